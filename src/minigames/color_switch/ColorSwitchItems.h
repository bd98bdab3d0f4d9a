#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/PoolItem.h"

namespace engine {
class Rigidbody2D;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {
class Poolers;
struct MatchContext;
}  // namespace framework

namespace minigames {

// The score item (tag "ScoreItem"): a marker with no behaviour of its own; it bobs so it reads
// as something to pick up.
class ColorSwitchItem : public framework::PoolItem {
public:
    // The picture, a child: only it bobs, so the pick-up circle stays the same at any frame rate.
    engine::Transform* picture = nullptr;
    void Update() override;

private:
    float age_ = 0.0f;
};

// A stunning bullet (tag "Bullet"): pushed once along its up axis, it bursts on the arena's walls
// and goes back to the pool after two seconds if it hits nothing.
class ColorSwitchBullet : public framework::PoolItem {
public:
    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* burst = nullptr;
    // The bullets in flight, for the computer drivers that watch them (the arena's list, shared so
    // that whichever of the arena and its pooled bullets goes first, the other stays safe).
    std::shared_ptr<std::vector<const ColorSwitchBullet*>> live;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Back to the pool at once, leaving its burst where it was.
    void Burst();
};

// Fires one bullet from `at` along `direction`: the pooled bullet is turned to face it, despawns
// after two seconds and gets the shared projectile push.
void FireColorSwitchBullet(const framework::MatchContext& match, const engine::Prefab& bullet, glm::vec2 at,
                           glm::vec2 direction);

// The gun item (tag "GunItem"): whoever drives over it fires its ring of eight bullets.
class ColorSwitchGun : public framework::PoolItem {
public:
    const engine::Prefab* bullet = nullptr;
    const framework::MatchContext* match = nullptr;
    engine::Transform* picture = nullptr;  // the bobbing picture (see ColorSwitchItem)
    // Eight bullets at 0, 45, ... 315 degrees from the gun's up toward its right.
    void Shoot();
    void Update() override;

private:
    float age_ = 0.0f;
};

// A cannon on the border of the cannon court: its shots leave along its left (the negated right).
class ColorSwitchCanon : public engine::Behaviour {
public:
    const engine::Prefab* bullet = nullptr;
    const framework::MatchContext* match = nullptr;
    // The muzzle, this far from the cannon's centre along the firing line.
    float muzzle = 0.5f;
    void Shoot();
    glm::vec2 FiringDirection() const;
    // Seconds since the last shot (the recoil and flash are drawn from it).
    float sinceShot = 10.0f;
    void Update() override;
};

}  // namespace minigames
