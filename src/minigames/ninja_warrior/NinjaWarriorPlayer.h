#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "framework/PlayerBase.h"

namespace engine {
class HingeJoint2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace engine

namespace minigames {

class NinjaWarriorAI;
class NinjaWarriorController;
class NinjaWarriorPlayer;

// The eleven pieces of a ninja, in this order everywhere (index = piece).
enum class NinjaPiece : int {
    head,
    body_Up,
    body_Down,
    hand_Top_L,
    hand_Down_L,
    hand_Top_R,
    hand_Down_R,
    foot_Top_L,
    foot_Down_L,
    foot_Top_R,
    foot_Down_R
};
inline constexpr int NINJA_PIECES = 11;
// The physics layers of the four seats' figures (a seat's pieces do not collide with each other).
inline constexpr int NINJA_LAYER_FIRST = 21;

// The figure's pieces: a sprite, a body and the hinge to its parent piece each, with the rest
// pose they go back to whenever the ninja is dressed again.
struct NinjaDataPlayer {
    // Each piece's object (its origin is its hinge) and its picture.
    std::array<engine::Transform*, NINJA_PIECES> bones{};
    std::array<engine::SpriteRenderer*, NINJA_PIECES> pieces{};
    std::array<engine::Rigidbody2D*, NINJA_PIECES> bodies{};
    // Null for the upper body (the figure's root).
    std::array<engine::HingeJoint2D*, NINJA_PIECES> joints{};
    std::array<glm::vec2, NINJA_PIECES> restLocal{};
    bool isStarted = false;

    // Rest angles about the screen normal, degrees.
    static float RestAngle(NinjaPiece piece);
    // Every piece back to its rest place and angle, at rest. The first call records the places.
    void ResetPose();
};

// A striking piece: it hurts the pieces of other ninjas it runs into.
class NinjaAttacker : public engine::Behaviour {
public:
    // Contacts of the same piece closer together than this are one blow (the pieces jostle). A
    // blow is the striking piece moving into the other at BLOW_SPEED or more: a fist that is run
    // into, or that only leans on someone, hurts nobody.
    static constexpr float BLOW_GAP = 0.5f;
    static constexpr float BLOW_SPEED = 1.0f;
    NinjaWarriorPlayer* player = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    int damage = 5;
    void OnEnable() override {
        sinceBlow_ = BLOW_GAP;
        velocity_ = glm::vec2(0.0f);
    }
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    float sinceBlow_ = BLOW_GAP;
    // The piece's velocity going into the last step (the contact is reported after it).
    glm::vec2 velocity_{0.0f};
};

// A piece that can be hit. A 5-point blow to the head costs 10.
class NinjaDamageable : public engine::Behaviour {
public:
    static constexpr const char* PRE_WARRIOR_DAMAGE_ANIM = "WarriorDamage";
    static constexpr const char* PRE_WARRIOR_NORMAL_ANIM = "WarriorNormal";
    static constexpr float DAMAGE_FLASH = 0.25f;
    NinjaWarriorPlayer* player = nullptr;
    bool isHead = false;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Color tint = engine::colors::White;

    // A blow from seat `type`.
    void TakeDamage(int damage, int type);
    // A dart.
    void TakeDamage(int damage);
    const std::vector<engine::Transform*>& GetListTransform() const;
    // "WarriorDamage" flashes the piece white-red; "WarriorNormal" shows its own colour.
    void PlayAnimation(const char* name);
    void OnEnable() override;
    void Update() override;

private:
    float flash_ = 0.0f;
};

// A seat of Ninja Warrior: a jointed figure pushed by its stick. It never turns on purpose; it
// tumbles as the physics moves it. At 0 health it is out.
class NinjaWarriorPlayer : public framework::PlayerBase {
public:
    // A piece further than this from its hinge has been torn by a teleport or a huge impact: the
    // figure is put back together around its upper body.
    static constexpr float TORN_DISTANCE = 0.25f;
    static constexpr float PIECE_MAX_SPEED = 14.0f;
    static constexpr float PIECE_MAX_SPIN = 1440.0f;  // degrees per second

    NinjaWarriorController* controller = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    engine::Rigidbody2D* rb = nullptr;
    NinjaDataPlayer ninjaDataPlayer;
    std::vector<engine::Transform*> ignoreList;
    std::array<NinjaDamageable*, NINJA_PIECES> damageables{};
    int health = 150;
    NinjaWarriorAI* bot = nullptr;
    // Pieces drawn in the seat's colour (head and fists) and in the suit.
    engine::Color suit{0.27f, 0.27f, 0.34f, 1.0f};
    // The seat's emblem on the chest.
    engine::SpriteRenderer* emblem = nullptr;
    std::array<const engine::Sprite*, 4> emblems{};

    void OnShow(NinjaWarriorController* controller, bool isPlayerControl, framework::PlayerType type);
    void HandToComputer();
    void UpdatePlayer(int indexPlayer) override;
    // A hit of `damge` from seat `type` (-1: a dart); a blow of his own seat is ignored.
    void CheckHP(int damge, int type);
    void OnDeath() override;
    void Move(glm::vec3 dir) override;
    void FixedUpdate() override;

    int seat() const { return static_cast<int>(playerType); }
    float HealthShare() const;
    // True when every piece sits at its hinge (the figure holds together).
    bool Intact(float tolerance = TORN_DISTANCE) const;
};

}  // namespace minigames
