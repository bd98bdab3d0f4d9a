/*
 * Runs one seat's gun on the fixed step: the swing angle is worked out from elapsed time, an empty
 * gun counts down to a full refill, and a computer seat then gets its turn to act. Firing spends a
 * ball and starts that countdown on the last one. OnShow has to come first, since it supplies the
 * controller, the seat and the rest angle that the other steps rely on.
 */
#include "minigames/paint_ball/PaintPlayer.h"

#include <cmath>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Bullet.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/paint_ball/PaintBallAI.h"
#include "minigames/paint_ball/PaintBallController.h"

namespace minigames {

void PaintPlayer::SetNumberBullet(int value) {
    numberBullet_ = value;
    if (controller)
        if (const auto& update = controller->context().display.updateBullet) update(seat(), value);
}

void PaintPlayer::OnShow(PaintBallController* c, bool isPlayerControl, framework::PlayerType type) {
    controller = c;
    playerType = type;
    const core::Configs* tuning = c->context().tuning();
    timeSpawnBullet = tuning ? tuning->paintTimeSpawnMaxBullet : 2.0f;
    swingAngle_ = tuning ? tuning->paintAngleRotate : 30.0f;
    reloadLeft_ = 0.0f;
    if (emblem && emblems[static_cast<std::size_t>(seat())])
        emblem->sprite = emblems[static_cast<std::size_t>(seat())];
    // Comes after controller and playerType are set, because the new count is reported to the
    // display under this seat.
    SetNumberBullet(tuning ? tuning->paintMaxBullet : 5);
    computer = nullptr;
    if (!bot) bot = gameObject().GetComponent<PaintBallAI>();
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        if (bot) bot->SetEnabled(false);
    } else {
        BecomeComputer();
    }
    // Takes the current rotation as the middle of the swing, so the controller turns the gun to
    // its facing before calling OnShow.
    Rotate();
}

// Also reached in mid-match through the controller's HandToComputer, so it leaves the swing, the
// ball count and a running reload as they are.
void PaintPlayer::BecomeComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot) bot = gameObject().GetComponent<PaintBallAI>();
    if (!bot || !controller) return;
    bot->gun = this;
    bot->SetEnabled(true);
    const framework::MatchContext& c = controller->context();
    bot->Begin(c.LevelOf(seat()) == core::ComputerLevel::Easy, c.ParamsOf(seat()));
}

void PaintPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    const core::GameManager* gm = controller ? controller->context().profile : nullptr;
    if (!body || !gm) return;
    const engine::Color c = gm->GetColorPlayer(indexPlayer);
    // A colour with zero alpha counts as no colour, and the body falls back to white instead of
    // vanishing.
    body->color = c.a > 0.0f ? c : engine::colors::White;
}

void PaintPlayer::Shoot() {
    // The ball count also blocks firing during a reload, as it stays at zero until the refill.
    if (!controller || controller->IsPreparing() || controller->isEnd || numberBullet_ <= 0) return;
    const framework::MatchContext& c = controller->context();
    c.PlaySound(presentation::SoundType::PaintShoot);
    if (bullet && posSpawnBullet && c.pools) {
        auto* ball = dynamic_cast<framework::BulletOwned*>(
            c.pools->GetObject(*bullet, glm::vec3(posSpawnBullet->position(), 0.0f), transform().rotation()));
        if (ball) {
            ball->OnShow(playerType);
            ball->ChangeColor();
        }
    }
    SetNumberBullet(numberBullet_ - 1);
    if (numberBullet_ <= 0) {
        c.PlaySound(presentation::SoundType::PaintNoneBullet);
        reloadLeft_ = timeSpawnBullet;
    }
}

void PaintPlayer::Rotate() {
    rest_ = transform().rotation();
    swingSeconds_ = 0.0f;
}

// Piecewise linear over a two-second cycle, with negative times treated as zero. For an angle of
// 30 it gives 15 at 0.5 s, 0 at 1 s, -15 at 1.5 s and -7.5 at 1.75 s.
float PaintPlayer::SwingAt(float seconds, float angle) {
    const float half = angle * 0.5f;
    const float t = std::fmod(std::max(0.0f, seconds), 2.0f);
    if (t < 0.5f) return half * (t / 0.5f);
    if (t < 1.5f) return half - angle * (t - 0.5f);
    return -half + half * ((t - 1.5f) / 0.5f);
}

float PaintPlayer::RotationIn(float ahead) const {
    return rest_ + SwingAt(swingSeconds_ + ahead, swingAngle_);
}

void PaintPlayer::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    swingSeconds_ += dt;
    // Set from the rest angle each step rather than added to the last rotation, so rounding
    // doesn't build up and RotationIn predicts with the same formula.
    transform().SetRotation(rest_ + SwingAt(swingSeconds_, swingAngle_));
    if (reloadLeft_ > 0.0f) {
        reloadLeft_ -= dt;
        if (reloadLeft_ <= 0.0f && controller) {
            const core::Configs* tuning = controller->context().tuning();
            SetNumberBullet(tuning ? tuning->paintMaxBullet : 5);
        }
    }
    // A seat given a mind of its own (a scripted player) plays through its button.
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(dt);
}

}  // namespace minigames
