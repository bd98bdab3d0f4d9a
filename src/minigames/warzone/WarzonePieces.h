#pragma once
#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/Behaviour.h"
#include "framework/IDamageable.h"
#include "framework/PoolItem.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Prefab;
}  // namespace engine

namespace minigames {

class WarzoneController;

// The three pick-ups of Warzone.
enum class TypeWarzoneItem : int { Rocket = 0, Health = 1, Shield = 2 };
inline constexpr int WARZONE_ITEM_KINDS = 3;

// A rocket in flight. It flies along its up axis from one push of 300 and is gone after 2 s of
// fixed steps (so it flies as far at any frame rate). Whatever it touches that can be damaged
// takes the rocket's damage; it bursts on anything solid and on other rockets, and passes over
// pick-ups and its own shooter.
class WarzoneBullet : public framework::PoolItem {
public:
    static constexpr float LIFETIME = 2.0f;
    static constexpr float FORCE = 300.0f;

    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* bulletFx = nullptr;
    WarzoneController* controller = nullptr;
    // The player that fired it.
    const engine::Transform* owner = nullptr;
    float lifeLeft = 0.0f;

    void OnShow();
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A pick-up lying in the arena for a limited time. The first player touching it takes it, except
// that a player already holding a rocket leaves further rockets lying. Its lifetime is counted on
// the fixed step; when it runs out the expiry callback lowers the controller's count and it goes.
class WarzoneItem : public framework::PoolItem {
public:
    TypeWarzoneItem type = TypeWarzoneItem::Rocket;
    engine::SpriteRenderer* icon = nullptr;
    float lifeLeft = 0.0f;
    float lifetime = 0.0f;
    framework::Action onExpire;

    // Seconds it has been lying.
    float age() const { return lifetime - lifeLeft; }

    // Starts its time on the floor.
    void Lie(float lifetime, framework::Action expire);
    // Gone before its time (the storm took it): counted out as if it had expired.
    void Expire();
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    // A gentle bob, and a blink over its last two seconds.
    void Update() override;

private:
    float phase_ = 0.0f;
};

// A wooden box standing on a map: any hit breaks it.
class WarzoneBox : public engine::Behaviour, public framework::IDamageable {
public:
    int health = 1;
    glm::vec3 startPos{0.0f};
    const engine::Prefab* boxFx = nullptr;
    WarzoneController* controller = nullptr;

    void Awake() override;
    void TakeDamage(int damage) override;
    // Back in place and whole for a new match.
    void OnShow();
};

// The charge's two looks: the idle glow, and the warning (a fast red blink that swells) while
// its fuse burns.
class NTNClip : public engine::Behaviour {
public:
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* flash = nullptr;
    void Play(std::string_view clip);
    void Update() override;
    bool warning() const { return warning_; }

private:
    bool warning_ = false;
    float t_ = 0.0f;
};

// An explosive charge standing on a map. A hit lights its fuse; 3 s later it explodes, damaging
// everything within 0.75 of it (players, boxes, other charges, which light their own fuses).
class WarzoneNTN : public engine::Behaviour, public framework::IDamageable {
public:
    static constexpr std::string_view PRE_WARNNING_ANIM = "WarzoneNTN";
    static constexpr std::string_view PRE_REFRESH_ANIM = "AliveIdle";
    static constexpr float RADIUS = 0.75f;

    const engine::Prefab* explosive = nullptr;
    NTNClip* animation = nullptr;
    glm::vec3 startPos{0.0f};
    WarzoneController* controller = nullptr;

    void Awake() override;
    void TakeDamage(int damage) override;
    void OnShow();
    // True while the fuse burns (the computer players see the warning and keep away).
    bool lit() const { return lit_; }
    float fuseLeft() const { return fuseLeft_; }
    void FixedUpdate() override;

private:
    engine::Routine Explosive();
    bool lit_ = false;
    float fuseLeft_ = 0.0f;
};

}  // namespace minigames
