/*
 * Runs three kinds of pooled projectile that differ in whom they act for and what a hit does.
 * OnShow records the shooter's side and launches the projectile through the shared Fire. The first
 * trigger contact that counts deals damage and deactivates the object; otherwise the timer set by
 * Fire ends it.
 */
#include "framework/Bullet.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/IDamageable.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "presentation/AudioManager.h"

namespace framework {

namespace {
// The effect is optional: without a prefab or a live pooler nothing is spawned.
void SpawnFx(const engine::Prefab* fx, const engine::Transform& at) {
    if (fx && Poolers::Ins) Poolers::Ins->GetObject(*fx, glm::vec3(at.position(), 0.0f), 0.0f);
}
}  // namespace

void Projectile::Fire(PoolItem& item, engine::Rigidbody2D* rb) {
    item.OnDespawn(LIFETIME, Action{});
    if (rb) rb->AddForce(item.transform().up() * FORCE, engine::ForceMode2D::Force);
}

void Bullet::Awake() {
    PoolItem::Awake();
    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void Bullet::OnShow(const std::vector<engine::Transform*>& transforms) {
    Projectile::Fire(*this, rb);
    // Replaces the whole list, so a reused bullet forgets its previous shooter.
    ignores = transforms;
}

void Bullet::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Transform* t = &other.transform();
    // Comes before the damage, so ignored transforms are not hurt. Only the collider's own
    // transform is compared: a collider on a child object must be listed itself.
    if (std::find(ignores.begin(), ignores.end(), t) != ignores.end()) return;
    if (auto* d = other.gameObject().GetComponent<IDamageable>()) d->TakeDamage(0);
    if (other.CompareTag(ObjectTags::Tags().item)) return;
    gameObject().SetActive(false);
    SpawnFx(bulletFx, transform());
}

void BulletOwned::Awake() {
    PoolItem::Awake();
    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void BulletOwned::OnShow(PlayerType t) {
    type = t;
    Projectile::Fire(*this, rb);
}

// Reads `type` as it stands, and OnShow does not call this, so it belongs after OnShow.
void BulletOwned::ChangeColor() {
    if (spriteRenderer && core::GameManager::Ins)
        spriteRenderer->color = core::GameManager::Ins->GetColorPlayer(int(type));
}

// There is no ignore list here: whatever it touches ends the bullet, damageable or not.
void BulletOwned::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* d = other.gameObject().GetComponent<IDamageableOwned<PlayerType>>()) d->TakeDamage(type);
    gameObject().SetActive(false);
    if (presentation::AudioManager::Ins)
        presentation::AudioManager::Ins->PlaySound(presentation::SoundType::PaintHitBia);
    SpawnFx(bulletFx, transform());
}

void BulletOwnedTeam::Awake() {
    PoolItem::Awake();
    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

void BulletOwnedTeam::OnShow(PlayerTeam t) {
    team = t;
    Projectile::Fire(*this, rb);
}

// Hits like BulletOwned, but without sound or burst.
void BulletOwnedTeam::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* d = other.gameObject().GetComponent<IDamageableOwned<PlayerTeam>>()) d->TakeDamage(team);
    gameObject().SetActive(false);
}

}  // namespace framework
