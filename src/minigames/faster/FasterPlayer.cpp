/*
 * Moves one seat's hand through a slap and a stun. Shoot arms the slap, the controller calls Step
 * once per fixed step to move the hand and learn of a touch, and it answers a touch with
 * CheckCollision, which pays or stuns. OnShow has to run first, as it supplies the controller that
 * the other methods depend on. Person and computer seats share this path and differ in typeControl
 * and in whether the FasterAI is enabled.
 */
#include "minigames/faster/FasterPlayer.h"

#include <algorithm>

#include "minigames/faster/FasterBox.h"

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "minigames/faster/FasterAI.h"
#include "minigames/faster/FasterController.h"

namespace minigames {

void FasterPlayer::SetStunned(bool value) {
    isStuned_ = value;
    if (stunFx) stunFx->SetActive(value);
}

void FasterPlayer::OnShow(FasterController* c, bool isPlayerControl) {
    controller = c;
    // Slap and stun are both cleared here, so one cut short by the end of a match is not carried
    // into the next.
    SetStunned(false);
    stunLeft_ = 0.0f;
    isPlaying = false;
    slapTime_ = 0.0f;
    touched_ = false;
    transform().SetPosition(restPos);
    computer = nullptr;
    if (!bot) bot = gameObject().GetComponent<FasterAI>();
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        if (bot) bot->SetEnabled(false);
    } else {
        BecomeComputer();
    }
}

void FasterPlayer::FixedUpdate() {
    // A seat given a mind of its own (a scripted player) plays through its button.
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
}

void FasterPlayer::BecomeComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot) bot = gameObject().GetComponent<FasterAI>();
    // OnShow stores the controller before it calls this, because the bot's level and parameters
    // are read from the controller's context.
    if (!bot || !controller) return;
    bot->player = this;
    bot->SetEnabled(true);
    const framework::MatchContext& c = controller->context();
    bot->Begin(c.LevelOf(seat()) == core::ComputerLevel::Easy, c.ParamsOf(seat()));
}

void FasterPlayer::UpdateHandColor(int indexPlayer) {
    const core::GameManager* gm = controller ? controller->context().profile : nullptr;
    if (!gm) return;
    engine::Color c = gm->GetColorPlayer(indexPlayer);
    // A fully transparent profile colour would hide the hand and mat, so white takes its place.
    if (c.a <= 0.0f) c = engine::colors::White;
    if (hand) hand->color = c;
    if (mat) mat->color = c;
}

void FasterPlayer::Shoot() {
    // A tap during a slap or a stun is dropped, not queued.
    if (isStuned_ || isPlaying || !controller || controller->IsPreparing() || controller->isEnd) return;
    isPlaying = true;
    slapTime_ = 0.0f;
    touched_ = false;
}

void FasterPlayer::CheckCollision(bool isEnded, int score) {
    if (!controller) return;
    if (isEnded) {
        controller->CheckScore(seat(), score);
        return;
    }
    const core::Configs* tuning = controller->context().tuning();
    SetStunned(true);
    stunLeft_ = tuning ? tuning->fasterTimeStun : 3.0f;
}

bool FasterPlayer::Step(float dt) {
    // The stun runs down before the isPlaying exit; otherwise a hand at rest would never recover.
    // A hand stunned in mid-slap still finishes its way back.
    if (isStuned_) {
        stunLeft_ -= dt;
        if (stunLeft_ <= 0.0f) SetStunned(false);
    }
    if (!isPlaying) return false;
    slapTime_ += dt;
    // The share of full reach goes up and down in a straight line: 0.5 at 0.0375 s, 1 at 0.075 s
    // and 0.5 again at 0.1125 s.
    const float out = slapTime_ < STROKE ? slapTime_ / STROKE : std::max(0.0f, 2.0f - slapTime_ / STROKE);
    const glm::vec2 at = restPos + multiVector * (REACH * out);
    transform().SetPosition(at);
    if (slapTime_ >= 2.0f * STROKE) {
        isPlaying = false;
        transform().SetPosition(restPos);
    }
    // The hand touches the box once per slap, on the step it comes within reach.
    if (touched_ || !controller || !controller->box) return false;
    const glm::vec2 d = at - controller->box->transform().position();
    // Squared lengths spare a square root: with a touch distance of 1.3 the limit is 1.69, so an
    // offset of (1.0, 0.8), squared 1.64, touches.
    if (d.x * d.x + d.y * d.y > touchDistance * touchDistance) return false;
    touched_ = true;
    return true;
}

void FasterPlayer::Update() {
    if (stunFx && stunFx->activeSelf()) stunFx->transform().Rotate(180.0f * time().deltaTime);
}

}  // namespace minigames
