/*
 * Shared play for games in which a player carries things to a goal. Move turns and drives the
 * player, Carry and Release keep the single carried item in step with the holder's visibility, and
 * the trigger callbacks pass goals and other contacts to hooks for the derived games. ResetCarrier
 * must run before a pooled player is used again, as it replaces the match pointer that Move reads
 * tuning from. Two free functions turn points into a ranking.
 */
#include "minigames/shared/Carry.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/PlayerAnimController.h"

namespace minigames::carry {

glm::vec2 CarryGoal::center() const { return transform().position(); }

glm::vec3 CarryGoal::RandomDropPoint(engine::Random& random) const {
    return glm::vec3(center() + random.InsideUnitCircle() * dropRadius, 0.0f);
}

void CarryPlayer::ResetCarrier(const framework::MatchContext& match, int seat, bool isPlayerControl) {
    match_ = &match;
    playerType = seat;
    typeControl = isPlayerControl ? framework::TypeControl::PlayerControl : framework::TypeControl::AIControl;
    // The old item is merely forgotten: nothing is called on it, so it is neither shown nor placed
    // by this reset.
    carried_ = nullptr;
    if (holder) holder->SetActive(false);
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    if (anim) anim->PlayState(framework::SkeletonState::idle);
}

bool CarryPlayer::Carry(ICarryable& item) {
    if (carried_) return false;
    // Set before OnTaken, so IsCarrying is already true while the item reacts.
    carried_ = &item;
    item.OnTaken();
    if (holder) holder->SetActive(true);
    return true;
}

// Returns null when the hands are empty. Otherwise the item is still hidden, and the caller has to
// place it with ActiveAtPos.
ICarryable* CarryPlayer::Release() {
    ICarryable* item = carried_;
    carried_ = nullptr;
    if (holder) holder->SetActive(false);
    return item;
}

void CarryPlayer::Move(glm::vec3 dir) {
    if (!rb) return;
    if (dir.x == 0.0f && dir.y == 0.0f) {
        // A computer seat's stick on screen is hidden and always reads zero: only its own
        // computer player steers it.
        if (typeControl == framework::TypeControl::PlayerControl) rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    const core::Configs* tuning = match_ ? match_->tuning() : nullptr;
    const float turnRate = tuning ? tuning->speedRotate : 5.0f;
    const float speed = tuning ? tuning->speed : MAX_SPEED;
    engine::Transform& t = transform();
    // The player runs along its facing, not along the stick, so a sharp change of direction is
    // travelled as a curve.
    t.SetRotation(
        framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), time().fixedDeltaTime * turnRate));
    glm::vec2 v = t.up() * speed;
    const float length = glm::length(v);
    // Scaling keeps the direction: a tuned speed of 3 is multiplied by 2/3 and comes out at 2.
    if (length > MAX_SPEED) v *= MAX_SPEED / length;
    rb->SetVelocity(v);
}

void CarryPlayer::Update() {
    if (anim)
        anim->PlayState(rb && glm::length(rb->velocity()) > 0.2f ? framework::SkeletonState::move
                                                                 : framework::SkeletonState::idle);
}

void CarryPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (CarryGoal* goal = other.gameObject().GetComponent<CarryGoal>()) OnGoalEnter(*goal);
    else OnOtherTriggerEnter(other);
}

// Staying in a trigger that is not a goal is ignored; such triggers count only on entry.
void CarryPlayer::OnTriggerStay2D(engine::Collider2D& other) {
    if (CarryGoal* goal = other.gameObject().GetComponent<CarryGoal>()) OnGoalStay(*goal);
}

float CarryPlayer::AngleTo(glm::vec2 point) const {
    const glm::vec2 to = point - transform().position();
    const glm::vec2 up = transform().up();
    const float lengths = glm::dot(to, to) * glm::dot(up, up);
    // Guards the division when the point lies practically on the player. The clamp below keeps
    // rounding from pushing the cosine past 1, where acos gives no number.
    if (lengths < 1e-15f) return 0.0f;
    const float c = std::clamp(glm::dot(to, up) / std::sqrt(lengths), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

PointsResult RankByPoints(const std::array<int, 4>& points) {
    std::array<int, 4> order{};
    std::iota(order.begin(), order.end(), 0);
    // Points {3, 5, 5, 1} sort to seats 3, 0, 1, 2, giving scores {1, 2, 3, 0} and winner 2. The
    // sort must be stable for seat 1 to stay before seat 2.
    std::stable_sort(order.begin(), order.end(), [&points](int a, int b) {
        return points[static_cast<std::size_t>(a)] < points[static_cast<std::size_t>(b)];
    });
    PointsResult r;
    r.scores.assign(4, 0);
    for (std::size_t i = 0; i < order.size(); ++i)
        r.scores[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    r.winner = order.back();
    return r;
}

bool LeadIsShared(const std::array<int, 4>& points) {
    // For {3, 5, 5, 1} the most is 5, held twice, so the lead is shared; four zeros also count as
    // shared.
    const int most = *std::max_element(points.begin(), points.end());
    return std::count(points.begin(), points.end(), most) > 1;
}

}  // namespace minigames::carry
