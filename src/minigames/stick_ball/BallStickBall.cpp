/*
 * Carries a ball from its launch to a goal line. A launch clears the ownership; a paddle hit only
 * starts a countdown, which the fixed step turns into ownership when it runs out, before it
 * corrects the ball's speed and direction. Crossing a goal line hides the ball, and the controller
 * hears of it only if the ball is owned by then.
 */
#include "minigames/stick_ball/BallStickBall.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/stick_ball/StickBallController.h"
#include "minigames/stick_ball/StickBallGun.h"
#include "minigames/stick_ball/StickBallPlayer.h"

namespace minigames {

namespace {
// A ball running almost along a side could shuttle between two closed goals for ever; below
// this share of its speed across the arena it is turned a little.
constexpr float MIN_CROSS_SHARE = 0.12f;
}  // namespace

// Clears what an earlier launch left behind, so a ball that meets no paddle has no owner to
// report. A dir longer than one would launch it faster than speed.
void BallStickBall::Move(glm::vec2 dir) {
    isOwned = false;
    pendingOwner_ = -1;
    pendingSeconds_ = 0.0f;
    if (rb) {
        rb->SetAngularVelocity(0.0f);
        rb->SetVelocity(dir * speed);
    }
    if (spriteRenderer) spriteRenderer->color = engine::colors::White;
}

glm::vec2 BallStickBall::velocity() const { return rb ? rb->velocity() : glm::vec2(0.0f); }

void BallStickBall::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    if (pendingOwner_ >= 0) {
        pendingSeconds_ -= dt;
        if (pendingSeconds_ <= 0.0f) {
            isOwned = true;
            player = static_cast<framework::PlayerType>(pendingOwner_);
            pendingOwner_ = -1;
        }
    }
    if (!rb) return;
    glm::vec2 v = rb->velocity();
    const float s = glm::length(v);
    // A ball at rest stays at rest; a slower one gets its speed back along its way.
    if (s <= 1e-4f) return;
    if (s < speed) v *= speed / s;
    const float len = glm::length(v);
    // At length 2 the least share is 0.24: about (0.1, 2.0) becomes (0.24, 2.0), then is scaled
    // back to length 2. A component of exactly zero is turned to the positive side.
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(v[axis]) < len * MIN_CROSS_SHARE) {
            v[axis] = (v[axis] < 0.0f ? -1.0f : 1.0f) * len * MIN_CROSS_SHARE;
            v = glm::normalize(v) * len;
        }
    }
    if (v != rb->velocity()) rb->SetVelocity(v);
}

void BallStickBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.CompareTag(framework::ObjectTags::Tags().player) || !collision.gameObject) return;
    const StickBallPlayer* paddle = collision.gameObject->GetComponent<StickBallPlayer>();
    if (!paddle || !controller) return;
    const int64_t step = time().fixedStepCount;
    // Only hits within one step draw lots; a hit in a later step takes over and restarts the
    // delay.
    if (pendingOwner_ >= 0 && pendingOwner_ != paddle->seat() && pendingStep_ == step &&
        controller->context().random().Value() < 0.5f)
        return;
    pendingStep_ = step;
    if (spriteRenderer && controller->context().profile)
        spriteRenderer->color = controller->context().profile->GetColorPlayer(paddle->seat());
    pendingOwner_ = paddle->seat();
    pendingSeconds_ = OWN_DELAY;
}

void BallStickBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!controller || !gameObject().activeSelf()) return;
    controller->context().PlaySound(presentation::SoundType::StickBallBounce);
    if (!other.gameObject().CompareTag(framework::ObjectTags::Tags().checkWin)) return;
    const StickBallWall* line = other.gameObject().GetComponent<StickBallWall>();
    const bool owned = isOwned;
    const int owner = static_cast<int>(player);
    gameObject().SetActive(false);
    // A hit younger than OWN_DELAY does not count yet: the crossing is reported for the former
    // owner, or not at all if the ball was white.
    if (owned && line) {
        wall = static_cast<framework::PlayerType>(line->type);
        controller->CheckBall(owner, line->type);
    }
}

}  // namespace minigames
