/*
 * Moves a keeper along a three-leg loop in fixed steps and lets it hold one ball at a time. Both
 * contact callbacks lead to Catch, which ties ball and keeper together through _ball and heldBy
 * and starts the Release routine. While _ball is set, FixedUpdate pins the ball to the holder;
 * Release or OnDisable breaks the tie.
 */
#include "minigames/soccer/Goalie.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ObjectTags.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/SoccerController.h"
#include "minigames/soccer/SoccerPlayer.h"

namespace minigames {

void Goalie::Awake() {
    PlayerBase::Awake();
    startY_ = transform().localPosition().y;
}

void Goalie::OnEnable() {
    // ballHolder must be set before the first show; a keeper without one hides itself.
    isFailedConfig = ballHolder == nullptr;
    if (isFailedConfig) {
        gameObject().SetActive(false);
        return;
    }
    if (!paced_) {
        // Drawn once: the keeper keeps its own rhythm for the whole life of the arena.
        paced_ = true;
        legs_[0] = random().Range(0.5f, 1.0f);
        legs_[1] = random().Range(1.5f, 2.0f);
        legs_[2] = random().Range(0.5f, 1.0f);
    }
}

void Goalie::OnDisable() {
    if (_ball && _ball->heldBy == this) _ball->heldBy = nullptr;
    _ball = nullptr;
}

void Goalie::FixedUpdate() {
    // The pacing loop: up by RANGE, down to RANGE below the start, back to the start; linear.
    const float step = time().fixedDeltaTime;
    legTime_ += step;
    // Time left over is carried into the next leg, so the rhythm doesn't drift with the step
    // length. The drawn legs last at least 0.5 seconds, so the loop ends.
    while (legTime_ >= legs_[leg_]) {
        legTime_ -= legs_[leg_];
        leg_ = (leg_ + 1) % 3;
    }
    static constexpr float FROM[3] = {0.0f, RANGE, -RANGE};
    static constexpr float TO[3] = {RANGE, -RANGE, 0.0f};
    // With a first leg of 0.8 s, 0.2 s in gives k = 0.25 and y = startY_ + 0.1875.
    const float k = legTime_ / legs_[leg_];
    const float y = startY_ + FROM[leg_] + (TO[leg_] - FROM[leg_]) * k;
    engine::Transform& t = transform();
    const glm::vec2 local = t.localPosition();
    // A kinematic keeper is moved through its body, so the ball meets a moving keeper.
    if (rb && rb->simulated()) rb->MovePosition(t.position() + glm::vec2(0.0f, y - local.y));
    else t.SetLocalPosition({local.x, y});
    if (_ball && ballHolder) {
        _ball->transform().SetPosition(ballHolder->position());
        if (_ball->rb) _ball->rb->SetVelocity({0.0f, 0.0f});
    }
}

// raiseKeep is true for a touch with the body and false for the reach trigger; only the first
// reports the keep to the controller.
void Goalie::Catch(Ball& ball, bool raiseKeep) {
    // A keeper that already holds a ball ignores further contacts, so its hold time isn't
    // restarted.
    if (_ball || !ball.gameObject().activeSelf()) return;
    _ball = &ball;
    ball.heldBy = this;
    if (ballHolder) ball.transform().SetPosition(ballHolder->position());
    if (ball.rb) ball.rb->SetVelocity({0.0f, 0.0f});
    // The player who had the ball no longer carries it: the keeper has it now.
    if (soccerController && soccerController->currentPlayerKeepBall)
        soccerController->currentPlayerKeepBall->SetIsKeepBall(false);
    if (raiseKeep && soccerController) soccerController->ExcuteOnGoalieKeepBall();
    StopRoutine(releaseCt);
    releaseCt = StartRoutine(Release());
}

void Goalie::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.CompareTag(framework::ObjectTags::Tags().ball) || !collision.gameObject) return;
    if (Ball* b = collision.gameObject->GetComponent<Ball>()) Catch(*b, true);
}

void Goalie::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag() != framework::ObjectTags::Tags().ball) return;
    if (Ball* b = other.gameObject().GetComponent<Ball>()) Catch(*b, false);
}

engine::Routine Goalie::Release() {
    co_await engine::WaitForFixedSeconds(HOLD_SECONDS);
    Ball* b = _ball;
    // Cleared before the push, or FixedUpdate would go on pinning the ball and zeroing its
    // velocity.
    _ball = nullptr;
    if (b) {
        if (b->heldBy == this) b->heldBy = nullptr;
        if (b->rb) b->rb->AddForce(transform().up() * speedAddforceBall);
    }
    if (soccerController) {
        soccerController->ExcuteOnGoalieReleaseBall();
        soccerController->currentPlayerKeepBall = nullptr;
    }
}

}  // namespace minigames
