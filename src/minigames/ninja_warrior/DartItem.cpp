/*
 * Turns a touch on the dart item into a ring of darts and flies each of them until it hits or
 * times out. The touch switches the item off, notes the picker's pieces, fires the ring and tells
 * the controller that the item is gone. Every dart gets the same list of what it passes through,
 * made of the ring itself and the picker's pieces. Darts come from the pool, so OnShow has to
 * clear what the last flight left and arm them.
 */
#include "minigames/ninja_warrior/DartItem.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/ninja_warrior/NinjaWarriorController.h"
#include "minigames/ninja_warrior/NinjaWarriorPlayer.h"

namespace minigames {

void DartBullet::FixedUpdate() {
    // Its life is counted in fixed steps, so the frame rate never lets a dart fly a step longer.
    age_ += time().fixedDeltaTime;
    if (age_ >= LIFE) gameObject().SetActive(false);
}

void DartBullet::OnShow(const std::vector<engine::Transform*>& transforms) {
    age_ = 0.0f;
    ignores = transforms;
    if (rb) {
        // A pooled body may still carry its last flight's speed, which the push would add to.
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(SPIN);
        rb->AddForce(transform().up() * PUSH);
    }
    isTakeDamage_ = true;
}

void DartBullet::OnTriggerEnter2D(engine::Collider2D& other) {
    // Spent or not yet armed, the dart ignores contacts, so touching two pieces in one step hurts
    // only the first.
    if (!isTakeDamage_ || !gameObject().activeSelf()) return;
    engine::Transform* t = &other.transform();
    if (std::find(ignores.begin(), ignores.end(), t) != ignores.end()) return;
    // Other triggers (an item, a dart of another ring) do not stop a dart.
    if (other.isTrigger() && !other.gameObject().GetComponent<NinjaDamageable>()) return;
    if (auto* d = other.gameObject().GetComponent<NinjaDamageable>()) d->TakeDamage(damage);
    isTakeDamage_ = false;
    const glm::vec2 at = transform().position();
    gameObject().SetActive(false);
    if (bulletFx && framework::Poolers::Ins)
        framework::Poolers::Ins->GetObject(*bulletFx, glm::vec3(at, 0.0f), 0.0f);
}

DartItem::DartItem() {
    playerList.reserve(NINJA_PIECES);
    ring_.reserve(DARTS + NINJA_PIECES);
}

void DartItem::Show(float lifetime) {
    lifetime_ = lifetime;
    age_ = 0.0f;
}

void DartItem::FixedUpdate() {
    // Counted in fixed steps, like the darts; the picture bobs, the trigger keeps its size.
    age_ += time().fixedDeltaTime;
    if (look) look->SetLocalScale(glm::vec2(1.0f + 0.08f * std::sin(age_ * 6.0f)));
    if (lifetime_ > 0.0f && age_ >= lifetime_) {
        gameObject().SetActive(false);
        // An item the controller has already replaced must not report the current one as gone.
        if (controller && controller->currentItem == this) controller->ChangeExistingItem();
    }
}

void DartItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeSelf()) return;
    const auto* d = other.gameObject().GetComponent<NinjaDamageable>();
    if (!d || !d->player) return;
    // Off before firing, so a second piece of the same ninja touching it in this step cannot fire
    // another ring.
    gameObject().SetActive(false);
    playerList = d->GetListTransform();
    Shoot();
    if (controller) controller->ChangeExistingItem();
}

void DartItem::Shoot() {
    if (!controller || !bullet) return;
    const framework::MatchContext& c = controller->context();
    c.PlaySound(presentation::SoundType::NinjaDart);
    if (!c.pools) return;
    const glm::vec2 at = transform().position();
    const float base = transform().rotation();
    std::array<DartBullet*, DARTS> darts{};
    ring_.clear();
    for (int k = 0; k < DARTS; ++k) {
        // 0, 45, ... 315 degrees from up toward the right (clockwise).
        auto* dart = static_cast<DartBullet*>(
            c.pools->GetObject(*bullet, glm::vec3(at, 0.0f), base - 45.0f * static_cast<float>(k)));
        if (!dart) continue;
        dart->SetIsTakeDamage(false);
        // The pool hands the same darts out again, so the list takes each one once.
        if (std::find(controller->darts.begin(), controller->darts.end(), dart) == controller->darts.end())
            controller->darts.push_back(dart);
        darts[static_cast<std::size_t>(k)] = dart;
        ring_.push_back(&dart->transform());
    }
    ring_.insert(ring_.end(), playerList.begin(), playerList.end());
    // Armed in a second pass, since the ignore list is complete only after the last dart is out.
    for (DartBullet* dart : darts)
        if (dart) dart->OnShow(ring_);
}

}  // namespace minigames
