/*
 * Animates the two pick-ups and sends out stunning bullets, which come from the pool. The gun's
 * ring and the cannon's single shot both go through FireColorSwitchBullet, which turns a bullet,
 * sets its lifetime and gives it its speed. While enabled, a bullet is listed in a shared vector,
 * and it leaves that vector when it is disabled, however its flight ended.
 */
#include "minigames/color_switch/ColorSwitchItems.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Bullet.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"

namespace minigames {

void ColorSwitchItem::Update() {
    age_ += time().deltaTime;
    if (picture) picture->SetLocalScale(glm::vec2(1.0f + 0.08f * std::sin(age_ * 6.0f)));
}

void ColorSwitchBullet::OnEnable() {
    PoolItem::OnEnable();
    if (live) live->push_back(this);
}

void ColorSwitchBullet::OnDisable() {
    if (live) std::erase(*live, this);
    PoolItem::OnDisable();
}

void ColorSwitchBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the arena's solid walls stop a bullet; tiles and items are triggers it flies over, and
    // the players take their own hits.
    const engine::Rigidbody2D* body = other.attachedRigidbody();
    // A collider without a body counts as solid here, just like one on a static body.
    if (other.isTrigger() || (body && body->bodyType() != engine::RigidbodyType2D::Static)) return;
    Burst();
}

void ColorSwitchBullet::Burst() {
    if (burst && framework::Poolers::Ins)
        framework::Poolers::Ins->GetObject(*burst, glm::vec3(transform().position(), 0.0f), 0.0f);
    gameObject().SetActive(false);
}

void FireColorSwitchBullet(const framework::MatchContext& match, const engine::Prefab& bullet, glm::vec2 at,
                           glm::vec2 direction) {
    // A direction of almost no length cannot be normalized, so such a shot is dropped before its
    // sound plays.
    if (!match.pools || glm::length(direction) < 1e-6f) return;
    match.PlaySound(presentation::SoundType::ColorSwitchShoot);
    const glm::vec2 d = glm::normalize(direction);
    // Zero degrees faces up and angles grow counter-clockwise: direction (1, 0) gives atan2(-1,
    // 0), which is -90.
    const float rotation = glm::degrees(std::atan2(-d.x, d.y));
    // The cast is unchecked, so the prefab passed in must have a ColorSwitchBullet as its pool
    // item.
    auto* b = static_cast<ColorSwitchBullet*>(match.pools->GetObject(bullet, glm::vec3(at, 0.0f), rotation));
    if (!b) return;
    b->transform().SetRotation(rotation);
    b->OnDespawn(framework::Projectile::LIFETIME, {});
    // The speed the shared projectile push gives, set at once: a bullet first made inside a
    // contact callback joins the physics world only after the step, and a force would be lost.
    if (b->rb)
        b->rb->SetVelocity(
            d * (framework::Projectile::FORCE * b->time().fixedDeltaTime / std::max(b->rb->mass(), 0.01f)));
}

void ColorSwitchGun::Shoot() {
    if (!bullet || !match) return;
    const glm::vec2 up = transform().up();
    const glm::vec2 right = transform().right();
    for (int k = 0; k < 8; ++k) {
        const float a = glm::radians(45.0f * static_cast<float>(k));
        // With k = 2 the angle is 90 degrees, so the cosine drops out and the bullet leaves along
        // the gun's right.
        FireColorSwitchBullet(*match, *bullet, transform().position(),
                              up * std::cos(a) + right * std::sin(a));
    }
}

void ColorSwitchGun::Update() {
    age_ += time().deltaTime;
    if (picture) picture->SetLocalScale(glm::vec2(1.0f + 0.08f * std::sin(age_ * 5.0f + 1.0f)));
}

glm::vec2 ColorSwitchCanon::FiringDirection() const { return -transform().right(); }

void ColorSwitchCanon::Shoot() {
    if (!bullet || !match) return;
    // Restarts the recoil clock, which is left running when the cannon has no bullet or match.
    sinceShot = 0.0f;
    FireColorSwitchBullet(*match, *bullet, transform().position() + FiringDirection() * muzzle,
                          FiringDirection());
}

void ColorSwitchCanon::Update() { sinceShot += time().deltaTime; }

}  // namespace minigames
