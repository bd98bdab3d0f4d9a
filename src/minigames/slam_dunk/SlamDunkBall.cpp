/*
 * Runs the ball's three states (resting, flying, being pulled through the hoop) and the sideways
 * slide of the basket. The ball's layer is the flying flag: a throw moves it off the ball layer
 * and Land puts it back. Entering the goal trigger starts a timed dunk, which FixedUpdate carries
 * out and ends by reporting the score to the controller. The basket's place depends only on its
 * clock, so a future place can be worked out with the same formula that moves it.
 */
#include "minigames/slam_dunk/SlamDunkBall.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/slam_dunk/SlamDunkController.h"

namespace minigames {

void SlamDunkBall::ResetPos() {
    thrown_ = false;
    isOwned = false;
    type = 0;
    isValidPos = false;
    dunkLeft_ = 0.0f;
    gameObject().SetActive(true);
    transform().SetPosition(glm::vec2(startPos));
    Land();
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
}

void SlamDunkBall::Land() {
    sizeBall = minSize;
    gameObject().SetLayer(framework::Layers::BALL_LAYER);
    transform().SetLocalScale(glm::vec2(minSize));
    if (spriteRenderer) spriteRenderer->sortingOrder = 0;
    if (mark) mark->SetEnabled(false);
    if (rb) rb->SetDrag(restDrag);
}

// Landing, taking and goal checks all hang on the layer, so code that changes the layer also
// changes the ball's state.
bool SlamDunkBall::IsFlying() const { return gameObject().layer() != framework::Layers::BALL_LAYER; }

void SlamDunkBall::OnTaken() {
    dunkLeft_ = 0.0f;
    gameObject().SetActive(false);
}

void SlamDunkBall::ActiveAtPos(glm::vec3 pos) {
    gameObject().SetActive(true);
    transform().SetPosition(glm::vec2(pos));
}

// The flight layer is set before the ball is activated, so it does not reappear as a resting ball
// that players could take.
void SlamDunkBall::ActiveAtPos(glm::vec3 pos, glm::vec2 dirActive, bool validPos) {
    isValidPos = validPos;
    dunkLeft_ = 0.0f;
    thrown_ = true;
    transform().SetLocalScale(glm::vec2(FLIGHT_SCALE));
    gameObject().SetLayer(framework::Layers::SLAMDUNK_BALL);
    ActiveAtPos(pos);
    if (rb) {
        // Old motion is cleared first, so the throw's force alone sets the speed. The
        // squared-length test keeps a zero direction out of normalize, and such a ball gets no
        // push.
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
        rb->SetDrag(flightDrag);
        if (glm::dot(dirActive, dirActive) > 1e-12f) rb->AddForce(glm::normalize(dirActive) * THROW_FORCE);
    }
    if (spriteRenderer) spriteRenderer->sortingOrder = FLIGHT_ORDER;
    if (mark && controller) {
        engine::Color c = controller->seatColors[static_cast<std::size_t>(std::clamp(type, 0, 3))];
        c.a = validPos ? 1.0f : 0.45f;
        mark->color = c;
        mark->SetEnabled(true);
    }
}

void SlamDunkBall::CheckBasket(glm::vec2 pos) {
    if (!rb) return;
    // Saved before the zeroing, because FixedUpdate hands this speed back when the dunk ends.
    savedVelocity_ = rb->velocity();
    rb->SetVelocity({0.0f, 0.0f});
    dunkFrom_ = transform().position();
    dunkTo_ = pos;
    dunkLeft_ = DUNK_SECONDS;
}

void SlamDunkBall::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    if (dunkLeft_ > 0.0f) {
        // Pulled through the hoop, then on its way again with the speed it came with.
        dunkLeft_ = std::max(0.0f, dunkLeft_ - dt);
        // The fraction of the pull done: with 0.15 of the 0.2 seconds left, k is 0.25, a quarter
        // of the way to the hoop.
        const float k = 1.0f - dunkLeft_ / DUNK_SECONDS;
        if (rb) rb->MovePosition(dunkFrom_ + (dunkTo_ - dunkFrom_) * k);
        if (dunkLeft_ <= 0.0f) {
            if (rb) rb->SetVelocity(savedVelocity_);
            if (isValidPos && controller) controller->InsScore(type);
            // One basket per throw.
            isValidPos = false;
        } else if (rb) {
            rb->SetVelocity({0.0f, 0.0f});
        }
        // The landing test is skipped during a dunk, since the ball's zeroed speed would make it
        // land in mid-pull.
        return;
    }
    // A ball thrown outside the physics step has not felt the throw yet: it is not landing.
    if (thrown_) {
        thrown_ = false;
        return;
    }
    if (IsFlying() && rb && glm::length(rb->velocity()) < LAND_SPEED) Land();
}

void SlamDunkBall::OnTriggerEnter2D(engine::Collider2D& other) {
    // A ball already being pulled must not start again: CheckBasket would save the zeroed speed
    // and the ball would leave the hoop without any.
    if (!IsFlying() || dunkLeft_ > 0.0f || !controller) return;
    if (other.gameObject().tag() != framework::ObjectTags::Tags().goal) return;
    controller->context().PlaySound(presentation::SoundType::SlamDunkGoal);
    CheckBasket(other.transform().position());
}

}  // namespace minigames

namespace minigames {

float SlamDunkBasket::Cycle() const {
    const core::Configs* tuning = controller ? controller->context().tuning() : nullptr;
    // The floor of 0.1 keeps PositionAt from dividing by zero.
    return std::max(tuning ? tuning->dunkTimeBasketMove : 7.0f, 0.1f);
}

void SlamDunkBasket::Refresh() {
    clock_ = 0.0f;
    transform().SetPosition({0.0f, y});
}

glm::vec2 SlamDunkBasket::PositionAt(float seconds) const {
    const float cycle = Cycle();
    // The share of the cycle done, from 0 up to 1. With a 7 second cycle and a reach of 2.8, x is
    // -2.8 at 1.75 s, 0 at 3.5 s and 2.8 at 5.25 s.
    const float t = std::fmod(std::max(seconds, 0.0f), cycle) / cycle;
    float x = 0.0f;
    if (t < 0.25f) x = -reach * (t / 0.25f);
    else if (t < 0.75f) x = -reach + 2.0f * reach * ((t - 0.25f) / 0.5f);
    else x = reach * (1.0f - (t - 0.75f) / 0.25f);
    return {x, y};
}

// Measured as the slide's change over the next 0.02 seconds, so a step that spans a turning point
// gives a mix of both directions.
glm::vec2 SlamDunkBasket::Velocity() const {
    const float step = 0.02f;
    return (PositionAt(clock_ + step) - PositionAt(clock_)) / step;
}

void SlamDunkBasket::FixedUpdate() {
    clock_ += time().fixedDeltaTime;
    const glm::vec2 at = PositionAt(clock_);
    if (rb) rb->MovePosition(at);
    else transform().SetPosition(at);
}

}  // namespace minigames
