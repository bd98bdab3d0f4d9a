/*
 * Gives rockets, pick-ups, boxes and charges their behaviour between being shown and being hidden
 * again. They are switched off rather than destroyed, so OnShow or OnEnable has to restore
 * whatever the last use changed. Damage travels through IDamageable: a rocket hits what it
 * touches, a hit breaks a box or lights a charge, and a charge's blast can do the same to its
 * neighbours. Lifetimes and fuses run on fixed steps, the visuals on frame time.
 */
#include "minigames/warzone/WarzonePieces.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ITakeItemable.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/warzone/WarzoneController.h"
#include "minigames/warzone/WarzonePlayer.h"

namespace minigames {

namespace {

void Spawn(WarzoneController* c, const engine::Prefab* fx, glm::vec2 at) {
    // Effects are optional: without a controller, template or pool the event goes on with no
    // visual.
    if (!c || !fx || !c->context().pools) return;
    c->context().pools->GetObject(*fx, glm::vec3(at, 0.0f), 0.0f);
}

}  // namespace

// --- Rocket ------------------------------------------------------------------------------------

void WarzoneBullet::OnShow() {
    lifeLeft = LIFETIME;
    if (rb) {
        // A reused body may still carry the speed of its last flight, which would add to the push.
        // The push follows the rocket's up direction at this moment, so it has to be turned before
        // OnShow.
        rb->SetVelocity({0.0f, 0.0f});
        rb->AddForce(transform().up() * FORCE, engine::ForceMode2D::Force);
    }
}

void WarzoneBullet::FixedUpdate() {
    if (lifeLeft <= 0.0f) return;
    lifeLeft -= time().fixedDeltaTime;
    if (lifeLeft <= 0.0f) gameObject().SetActive(false);
}

void WarzoneBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // One step can report several contacts. The first hit hides the rocket, and this test drops
    // the rest, so a rocket damages one thing at most.
    if (!gameObject().activeInHierarchy()) return;
    const engine::GameObject& o = other.gameObject();
    // Pick-ups lie on the floor under the rockets' flight; the shooter is behind the muzzle.
    if (o.layer() == framework::Layers::ITEM_LAYER || &other.transform() == owner) return;
    if (auto* d = other.gameObject().GetComponent<framework::IDamageable>()) {
        const core::Configs* c = controller ? controller->tuning() : nullptr;
        d->TakeDamage(c ? c->warzoneRocketDamage : 10);
    }
    const glm::vec2 at = transform().position();
    gameObject().SetActive(false);
    Spawn(controller, bulletFx, at);
}

// --- Pick-up -----------------------------------------------------------------------------------

void WarzoneItem::Lie(float lifetime, framework::Action expire) {
    lifeLeft = lifetime;
    this->lifetime = lifetime;
    onExpire = std::move(expire);
}

// Clears what the previous use left behind. Until Lie sets a lifetime, lifeLeft is 0 and
// FixedUpdate leaves the pick-up lying.
void WarzoneItem::OnEnable() {
    phase_ = 0.0f;
    lifeLeft = 0.0f;
    lifetime = 0.0f;
    onExpire = {};
    if (icon) icon->color = engine::colors::White;
}

void WarzoneItem::FixedUpdate() {
    if (lifeLeft <= 0.0f) return;
    lifeLeft -= time().fixedDeltaTime;
    if (lifeLeft > 0.0f) return;
    Expire();
}

void WarzoneItem::Expire() {
    lifeLeft = 0.0f;
    // The callback is taken out and the member emptied before the call, so it runs at most once
    // even if it leads back here.
    framework::Action expire = std::move(onExpire);
    onExpire = {};
    if (expire) expire();
    gameObject().SetActive(false);
}

// Checked for as long as the contact lasts, not just on entry: a tank that holds a rocket can
// stand on another and gets it once it has fired.
void WarzoneItem::OnTriggerStay2D(engine::Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    auto* player = other.gameObject().GetComponent<WarzonePlayer>();
    if (!player || !player->gameObject().activeInHierarchy()) return;
    if (type == TypeWarzoneItem::Rocket && player->data.numberRestBullet > 0) return;
    // A taken pick-up must not count as expired, so the callback goes first. It is hidden before
    // the player gets it, so a second tank touching it in the same step finds it inactive.
    onExpire = {};
    gameObject().SetActive(false);
    player->TakeItem(type);
}

void WarzoneItem::Update() {
    phase_ += time().deltaTime;
    if (!icon) return;
    icon->transform().SetLocalPosition({0.0f, 0.05f * std::sin(phase_ * 4.0f)});
    const bool fading = lifeLeft > 0.0f && lifeLeft < 2.0f;
    // In the last two seconds the icon is dim for 0.12 s of every 0.3 s as a warning.
    icon->color.a = fading && std::fmod(phase_, 0.3f) < 0.12f ? 0.35f : 1.0f;
}

// --- Box ---------------------------------------------------------------------------------------

void WarzoneBox::Awake() {
    // Where the map puts it: a later match brings it back there.
    if (startPos == glm::vec3(0.0f)) startPos = glm::vec3(transform().position(), 0.0f);
}

void WarzoneBox::TakeDamage(int damage) {
    (void)damage;
    if (!gameObject().activeInHierarchy()) return;
    // The strength of the blow is ignored; with the health of 1 set by OnShow, a single hit breaks
    // the box.
    health -= 1;
    if (health > 0) return;
    const glm::vec2 at = transform().position();
    gameObject().SetActive(false);
    if (controller) controller->context().PlaySound(presentation::SoundType::Warzone_WoodBox);
    Spawn(controller, boxFx, at);
}

void WarzoneBox::OnShow() {
    gameObject().SetActive(true);
    health = 1;
    if (startPos != glm::vec3(0.0f)) {
        transform().SetPosition(glm::vec2(startPos));
        transform().SetRotation(0.0f);
    }
}

// --- Charge ------------------------------------------------------------------------------------

void NTNClip::Play(std::string_view clip) {
    warning_ = clip == WarzoneNTN::PRE_WARNNING_ANIM;
    t_ = 0.0f;
    // Applies the new look at once instead of leaving the old clip's colour and scale until the
    // next frame.
    Update();
}

void NTNClip::Update() {
    t_ += time().deltaTime;
    if (warning_) {
        // Faster and faster over the fuse, swelling: it is about to go.
        const float rate = 4.0f + t_ * 6.0f;
        // The phase is t * (4 + 6t), so the blinking speeds up: 10 flashes after 1 s and 66 after
        // 3 s.
        const bool on = std::fmod(t_ * rate, 1.0f) < 0.5f;
        if (flash) flash->color.a = on ? 0.9f : 0.15f;
        const float s = 1.0f + 0.08f * std::sin(t_ * 18.0f) + 0.05f * t_;
        transform().SetLocalScale({s, s});
    } else {
        if (flash) flash->color.a = 0.25f + 0.2f * std::sin(t_ * 2.5f);
        transform().SetLocalScale({1.0f, 1.0f});
    }
}

void WarzoneNTN::Awake() {
    if (startPos == glm::vec3(0.0f)) startPos = glm::vec3(transform().position(), 0.0f);
}

void WarzoneNTN::TakeDamage(int damage) {
    (void)damage;
    // A second hit while the fuse burns changes nothing: the first fuse sets it off.
    if (lit_ || !gameObject().activeInHierarchy()) return;
    lit_ = true;
    if (animation) animation->Play(PRE_WARNNING_ANIM);
    StartRoutine(Explosive());
}

void WarzoneNTN::FixedUpdate() {
    // This is only a readable countdown; the wait inside Explosive decides when the charge goes
    // off.
    if (lit_) fuseLeft_ = std::max(0.0f, fuseLeft_ - time().fixedDeltaTime);
}

engine::Routine WarzoneNTN::Explosive() {
    const core::Configs* c = controller ? controller->tuning() : nullptr;
    fuseLeft_ = c ? c->warzoneTimeNTNExplosive : 3.0f;
    co_await engine::WaitForFixedSeconds(fuseLeft_);
    if (controller) controller->context().PlaySound(presentation::SoundType::Warzone_NTN);
    const glm::vec2 at = transform().position();
    const int damage = c ? c->warzoneNTNDamage : 20;
    if (const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>()) {
        std::array<engine::Collider2D*, 32> found{};
        // The array bounds the blast to 32 colliders.
        const int n = world->OverlapCircle(at, RADIUS, engine::layers::ALL, std::span(found));
        // One blow for each thing, however many colliders it has; handled in the order found.
        std::array<framework::IDamageable*, 32> hit{};
        int hits = 0;
        for (int k = 0; k < n; ++k) {
            auto* d = found[static_cast<std::size_t>(k)]->gameObject().GetComponent<framework::IDamageable>();
            if (!d || std::find(hit.begin(), hit.begin() + hits, d) != hit.begin() + hits) continue;
            hit[static_cast<std::size_t>(hits++)] = d;
        }
        // Targets are gathered before the first blow, since a blow can hide objects. A
        // neighbouring charge is only lit here and explodes after its own fuse, so chains run in
        // steps.
        for (int k = 0; k < hits; ++k) hit[static_cast<std::size_t>(k)]->TakeDamage(damage);
    }
    // Cleared only after the blows: the circle can find this charge too, and while lit_ is true
    // its own TakeDamage does nothing instead of starting another fuse.
    lit_ = false;
    gameObject().SetActive(false);
    Spawn(controller, explosive, at);
}

void WarzoneNTN::OnShow() {
    gameObject().SetActive(true);
    // A fuse still burning from the last match would otherwise explode in the new one.
    StopAllRoutines();
    lit_ = false;
    fuseLeft_ = 0.0f;
    if (startPos != glm::vec3(0.0f)) {
        transform().SetPosition(glm::vec2(startPos));
        transform().SetRotation(0.0f);
    }
    // Playing the calm clip also undoes the swelling and bright flash of a warning that was cut
    // short.
    if (animation) animation->Play(PRE_REFRESH_ANIM);
}

}  // namespace minigames
