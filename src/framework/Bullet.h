#pragma once
#include <vector>

#include "framework/FrameworkTypes.h"
#include "framework/PoolItem.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {

// Firing, shared by the three projectile kinds: the projectile hides itself after LIFETIME
// seconds unless it hits first, and gets one push of FORCE along its own up axis. The shooter
// places and turns it when taking it from the pool.
struct Projectile {
    static constexpr float LIFETIME = 2.0f;
    static constexpr float FORCE = 300.0f;
    static void Fire(PoolItem& item, engine::Rigidbody2D* rb);
};

// A plain bullet: damages what it touches (TakeDamage(0)) and bursts there, passes through the
// transforms in `ignores` (its shooter) and through anything tagged "Item" (damaging it).
class Bullet : public PoolItem {
public:
    std::vector<engine::Transform*> ignores;
    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* bulletFx = nullptr;

    // Room for a volley's shooter, team and shots, so that firing allocates nothing.
    Bullet() { ignores.reserve(8); }
    void Awake() override;
    void OnShow(const std::vector<engine::Transform*>& transforms);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A seat's bullet, in the seat's colour: hits what it touches on behalf of the seat.
class BulletOwned : public PoolItem {
public:
    PlayerType type = PlayerType::Player1;
    engine::Rigidbody2D* rb = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    const engine::Prefab* bulletFx = nullptr;

    void Awake() override;
    void OnShow(PlayerType type);
    // The sprite takes the colour of seat `type`.
    void ChangeColor();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A team's bullet: hits what it touches on behalf of the team.
class BulletOwnedTeam : public PoolItem {
public:
    PlayerTeam team = PlayerTeam::TeamBlue;
    engine::Rigidbody2D* rb = nullptr;

    void Awake() override;
    void OnShow(PlayerTeam team);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace framework
