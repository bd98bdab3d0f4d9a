/*
 * Drives the swinging gun that fires the balls and the goal lines that open and close. Fixed steps
 * add up the time, which becomes an angle around the rest rotation; Shoot takes a ball from the
 * pool, sets it up, registers it with the controller and only then sends it off. A wall changes
 * its flag, collider and both sprites together, so they stay in step.
 */
#include "minigames/stick_ball/StickBallGun.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/stick_ball/BallStickBall.h"
#include "minigames/stick_ball/StickBallController.h"

namespace minigames {

// A triangle wave: 0.25 s gives -7.5, 0.5 s gives -15, 1 s gives 0 and 1.5 s gives +15. A time of
// 2.25 s folds back to 0.25 s, and a negative time counts as 0.
float StickBallGun::SwingAt(float seconds) {
    const float t = std::fmod(std::max(0.0f, seconds), PERIOD);
    if (t < 0.5f) return -SWING * (t / 0.5f);
    if (t < 1.5f) return -SWING + 2.0f * SWING * ((t - 0.5f) / 1.0f);
    return SWING - SWING * ((t - 1.5f) / 0.5f);
}

void StickBallGun::OnEnable() {
    // The swing starts from wherever the gun stands when it is first shown.
    if (!restKnown_) {
        // Taken once only: on a later enabling the gun may stand mid-swing, and that tilt would
        // become the new centre.
        rest_ = transform().localRotation();
        restKnown_ = true;
    }
    seconds_ = 0.0f;
    transform().SetLocalRotation(rest_);
}

void StickBallGun::FixedUpdate() {
    seconds_ += time().fixedDeltaTime;
    transform().SetLocalRotation(rest_ + SwingAt(seconds_));
}

void StickBallGun::Shoot() {
    if (!controller || !ball || !pointShoot || !controller->context().pools) return;
    framework::PoolItem* item =
        controller->context().pools->GetObject(*ball, glm::vec3(pointShoot->position(), 0.0f), 0.0f);
    auto* b = dynamic_cast<BallStickBall*>(item);
    // A cast of a null pointer gives null, so this one test covers both no item and an item of
    // another type.
    if (!b) return;
    b->controller = controller;
    b->speed = ballSpeed;
    controller->TrackBall(b);
    b->Move(-transform().right());
}

void StickBallWall::Refresh() {
    closed_ = false;
    if (box) box->SetTrigger(true);
    if (sprite) sprite->gameObject().SetActive(true);
    if (lockWallSr) lockWallSr->gameObject().SetActive(false);
}

void StickBallWall::LockWall() {
    closed_ = true;
    if (box) box->SetTrigger(false);
    if (sprite) sprite->gameObject().SetActive(false);
    if (lockWallSr) lockWallSr->gameObject().SetActive(true);
}

}  // namespace minigames
