#pragma once
#include <glm/vec3.hpp>

#include <array>

#include "framework/PlayerBase.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace engine

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class Dynamite;
class DynamiteAI;
class DynamiteController;

// A seat of Dynamite. People steer with their stick (the figure turns toward it and walks); a
// computer seat's stick is held by its DynamiteAI. A held stick sits at dynamiteHolder, in front
// of the figure, so walking it into someone passes it on. A car that hits a player knocks him
// back and stuns him for a moment.
class DynamitePlayer : public framework::PlayerBase {
public:
    static constexpr float KNOCK_FORCE = 200.0f;
    static constexpr float KNOCK_SECONDS = 0.3f;

    DynamiteController* dynamiteController = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    engine::Transform* dynamiteHolder = nullptr;
    engine::GameObject* stunFx = nullptr;
    framework::PlayerAnimController* playerAnim = nullptr;
    // The seat's ring and emblem under the figure (tinted with the seat's colour).
    engine::SpriteRenderer* seatRing = nullptr;
    std::array<const engine::Sprite*, 4> seatRings{};
    Dynamite* dynamite = nullptr;
    DynamiteAI* bot = nullptr;
    float radius = 0.4f;

    bool IsStun() const { return isStun_; }
    void SetIsStun(bool stun);

    void OnShow(DynamiteController* controller, bool isPlayerControl, framework::PlayerType type);
    void HandToComputer();
    void UpdatePlayer(int indexPlayer) override;
    // Holds the stick and puts it at the holder point.
    void SelectDynamite(Dynamite* stick);
    void UnSelectDynamite();
    // The stick touched this player: he takes it over (the sound plays when it changes hands).
    void TakeOver(Dynamite& stick);
    void Move(glm::vec3 dir) override;
    void OnDeath() override;

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDisable() override;

    int seat() const { return static_cast<int>(playerType); }

private:
    void Carry();
    engine::Routine IKnockBack(glm::vec2 direction);
    bool isStun_ = false;
};

}  // namespace minigames
