/*
 * Runs one paddle through a match: its set-up, its sliding, its score and its stops at the ends of
 * its side. A tap reaches Move, which flips the sign of the speed, and Slide turns that speed into
 * a body velocity; FixedUpdate then checks each step against the travel limit. A computer seat
 * shares this path and differs in that it starts sliding by itself and bounces at the ends. OnShow
 * has to run first, since it sets the controller and the seat the other methods rely on.
 */
#include "minigames/stick_ball/StickBallPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "minigames/stick_ball/StickBallAI.h"
#include "minigames/stick_ball/StickBallController.h"

namespace minigames {

void StickBallPlayer::OnShow(StickBallController* controller, bool isPlayerControl,
                             framework::PlayerType type, int idxMap) {
    stickBallController = controller;
    playerType = type;
    const core::Configs* tuning = controller->context().tuning();
    speed = tuning ? tuning->speed : 2.0f;
    // Map 0 counts points up from 0; the other maps count lives down from 5, as CheckScore does.
    score = idxMap != 0 ? 5 : 0;
    moving = false;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (emblem && emblems[static_cast<std::size_t>(seat())])
        emblem->sprite = emblems[static_cast<std::size_t>(seat())];
    controller->CheckScore(*this, score);
    computer = nullptr;
    if (!bot) bot = gameObject().GetComponent<StickBallAI>();
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        // A paddle reused from a computer seat of an earlier match stops deciding.
        if (bot) bot->SetEnabled(false);
    } else {
        // Needs the controller, the seat and the speed set above, as the level, the parameters and
        // the first slide come from them.
        BecomeComputer();
    }
}

void StickBallPlayer::BecomeComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot) bot = gameObject().GetComponent<StickBallAI>();
    if (bot && stickBallController) {
        bot->paddle = this;
        bot->SetEnabled(true);
        const framework::MatchContext& c = stickBallController->context();
        bot->Begin(c.LevelOf(seat()) == core::ComputerLevel::Easy, c.ParamsOf(seat()));
    }
    // A computer paddle slides from the moment its control starts.
    speed = std::abs(speed);
    Slide();
}

void StickBallPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    const core::GameManager* gm = stickBallController ? stickBallController->context().profile : nullptr;
    if (spriteRenderer && gm) {
        const engine::Color c = gm->GetColorPlayer(indexPlayer);
        // A colour with zero alpha would make the paddle invisible, so white takes its place.
        spriteRenderer->color = c.a > 0.0f ? c : engine::colors::White;
    }
}

// With a limit of 5, map 0 calls CheckWin when the score goes from 4 to 5. On the other maps the
// call comes when it goes from 1 to 0, so the seat passed is then the one that has run out of
// lives.
void StickBallPlayer::CheckScore(int mapCheck) {
    if (!stickBallController) return;
    score += mapCheck == 0 ? 1 : -1;
    stickBallController->CheckScore(*this, score);
    const core::Configs* tuning = stickBallController->context().tuning();
    const int maxScore = tuning ? tuning->stickBallMaxScore : 5;
    if ((mapCheck == 0 && score >= maxScore) || (mapCheck != 0 && score <= 0))
        stickBallController->CheckWin(seat());
}

void StickBallPlayer::Move() {
    // The start-of-game freeze holds every paddle.
    if (!stickBallController || stickBallController->IsPreparing() || stickBallController->isEnd) return;
    // The sign flips before the slide, so a person's first tap turns the starting speed of 2 into
    // -2 and the paddle leaves to its left.
    speed = -speed;
    Slide();
}

void StickBallPlayer::Slide() {
    moving = true;
    if (rb) rb->SetVelocity(transform().right() * speed);
}

void StickBallPlayer::OnWin() {
    // Also switches off the end test in FixedUpdate, whose bounce would give a computer's paddle a
    // new velocity.
    moving = false;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
}

// Projects the offset from the home position onto the paddle's right axis, so one signed number
// serves whichever way the side faces. With home (0, -4), right (1, 0) and position (1.5, -4) it
// gives 1.5.
float StickBallPlayer::Along() const {
    if (!stickBallController) return 0.0f;
    const glm::vec2 home = stickBallController->PosForSpawnPlayer[static_cast<std::size_t>(seat())].position;
    const glm::vec2 d = transform().position() - home;
    const glm::vec2 r = transform().right();
    return d.x * r.x + d.y * r.y;
}

void StickBallPlayer::FixedUpdate() {
    // A seat given a mind of its own (a scripted player) plays through its button.
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
    if (!stickBallController || !moving) return;
    // The ends of the side are its walls: a person's paddle stops there until the next tap, a
    // computer's bounces back. Judged on where the step will take it, so it never pokes past.
    const float travel = stickBallController->paddleTravel;
    // With a travel of 2, a place of 1.98, a speed of 2 and a step of 0.02 s, next is 2.02, so the
    // paddle is put at exactly 2. A bounce then makes the speed -2 and the following step aims for
    // 1.96, inside the limit.
    const float next = Along() + speed * time().fixedDeltaTime;
    if (std::abs(next) <= travel) return;
    const glm::vec2 home = stickBallController->PosForSpawnPlayer[static_cast<std::size_t>(seat())].position;
    transform().SetPosition(home + transform().right() * std::clamp(next, -travel, travel));
    if (typeControl == framework::TypeControl::PlayerControl) {
        // The speed keeps its outward sign here, so the next tap flips it and sends the paddle
        // back inward.
        moving = false;
        if (rb) rb->SetVelocity({0.0f, 0.0f});
    } else {
        speed = -speed;
        Slide();
    }
}

}  // namespace minigames
