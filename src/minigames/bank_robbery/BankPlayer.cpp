/*
 * Carries a robber through a match: OnShow resets it and hands computer seats to a BankAI, then
 * trigger events change its load and its stun. Touching the bank sets isKeepingMoney, and a boat
 * clears it and scores. A car starts IStun, which blocks Move through isStuned_ and then grants
 * immunity through isImmunity. Both human and computer movement end in Move, while a won match
 * stops everyone in FixedUpdate.
 */
#include "minigames/bank_robbery/BankPlayer.h"

#include <cmath>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/bank_robbery/BankAI.h"
#include "minigames/bank_robbery/BankBoat.h"
#include "minigames/bank_robbery/BankRobberyController.h"

namespace minigames {

void BankPlayer::OnShow(BankRobberyController* bank, bool isPlayerControl, int type, BankBoat* ownBoat) {
    controller = bank;
    boat = ownBoat;
    holder = money;
    ResetCarrier(bank->context(), type, isPlayerControl);
    const core::Configs* tuning = bank->context().tuning();
    speed = tuning ? tuning->speed : MAX_SPEED;
    dir = glm::vec3(0.0f);
    isKeepingMoney = false;
    isImmunity = false;
    stuns_ = 0;
    immunityClip_ = -1.0f;
    SetStunned(false);
    if (immunityFx) immunityFx->SetActive(false);
    // The object may come from an earlier match: a stun still waiting there would resume in this
    // one, lower stuns_ below zero and grant immunity.
    StopAllRoutines();
    computer = nullptr;
    state = BankPlayerState::FindTarget;
    if (isPlayerControl) {
        // A computer player left on a pooled object by an earlier match stays switched off.
        if (bot) bot->SetEnabled(false);
    } else {
        // Comes last because the AI's own OnShow picks a target at once, reading controller, boat
        // and isKeepingMoney.
        HandToComputer();
    }
}

void BankPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // The component is added once and reused, so a later match only enables it and sets it up
    // again.
    if (!bot) bot = &gameObject().AddComponent<BankAI>();
    bot->SetEnabled(true);
    const framework::MatchContext& match = controller->context();
    bot->OnShow(this, match.LevelOf(playerType), match.ParamsOf(playerType));
    computer = bot;
}

void BankPlayer::SetStunned(bool stunned) {
    isStuned_ = stunned;
    if (stunFx) stunFx->SetActive(stunned);
}

void BankPlayer::Move(glm::vec3 direction) {
    dir = direction;
    // Knocked down, a robber goes nowhere whatever its stick says.
    if (isStuned_) {
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    if (direction.x == 0.0f && direction.y == 0.0f) {
        // A released stick stands the robber still (a computer's too: its mind releases it to wait).
        speed = 0.0f;
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    const core::Configs* tuning = controller ? controller->context().tuning() : nullptr;
    // A released stick left speed at zero, so it is read anew here.
    speed = tuning ? tuning->speed : MAX_SPEED;
    CarryPlayer::Move(direction);
}

void BankPlayer::FixedUpdate() {
    if (!controller) return;
    if (controller->context().Won()) {
        // The match is over: everyone stops where they are.
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    // A computer robber asks its mind for a move each fixed step, even when stunned; a stunned
    // human is held still here without waiting for a Move call.
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
    else if (isStuned_ && rb) rb->SetVelocity({0.0f, 0.0f});
}

void BankPlayer::LateUpdate() {
    const float dt = time().deltaTime;
    // Looks only: the dizzy stars turn, the immunity ring blinks.
    if (stunFx && stunFx->activeSelf())
        stunFx->transform().SetLocalRotation(stunFx->transform().localRotation() + dt * 240.0f);
    if (immunityClip_ >= 0.0f) {
        immunityClip_ += dt;
        // Shown for the first 0.12 s of each 0.2 s: at 0.25 s the remainder is 0.05 and the ring
        // shows, at 0.35 s it is 0.15 and the ring is hidden.
        if (immunityFx) immunityFx->SetActive(isImmunity && std::fmod(immunityClip_, 0.2f) < 0.12f);
        if (!isImmunity) immunityClip_ = -1.0f;
    } else if (immunityFx && immunityFx->activeSelf()) {
        immunityFx->SetActive(false);
    }
}

void BankPlayer::OnDeath() {
    PlayerBase::OnDeath();
    gameObject().SetActive(false);
}

void BankPlayer::OnGoalEnter(carry::CarryGoal& goal) {
    auto* into = dynamic_cast<BankBoat*>(&goal);
    if (!into || !isKeepingMoney || !controller || controller->context().Won()) return;
    controller->context().PlaySound(presentation::SoundType::BankBoatHit);
    into->PlayAnim();
    // Cleared before Retarget below, which reads it to choose between the bank and the boat.
    isKeepingMoney = false;
    Release();
    // The boat's owner is passed, not this robber's seat, so a bag dropped in a rival's boat
    // counts for the rival.
    controller->CheckScore(into->PlayerType());
    if (bot && bot->enabled()) bot->Retarget();
}

void BankPlayer::OnOtherTriggerEnter(engine::Collider2D& other) {
    if (!controller || controller->context().Won()) return;
    const auto& tags = framework::ObjectTags::Tags();
    const engine::Tag tag = other.gameObject().tag();
    if (tag == tags.goal) {
        if (isKeepingMoney || !controller->vault) return;
        controller->context().PlaySound(presentation::SoundType::BankTakeMoney);
        isKeepingMoney = true;
        Carry(*controller->vault);
        if (bot && bot->enabled()) bot->Retarget();
    } else if (tag == tags.car) {
        if (isImmunity) return;
        controller->context().PlaySound(presentation::SoundType::BankCarHit);
        StartRoutine(IStun());
    }
}

// Runs in two waits. Without tuning, a robber hit at 0 s gets up at 2 s and loses its immunity at
// 3 s. The lines between the waits run without a pause, so immunity is already on as it gets up.
// isKeepingMoney is left alone, so the bag survives the hit.
engine::Routine BankPlayer::IStun() {
    const core::Configs* tuning = controller ? controller->context().tuning() : nullptr;
    const float stun = tuning ? tuning->bankTimeStun : 2.0f;
    const float super = tuning ? tuning->bankTimeSuper : 1.0f;
    ++stuns_;
    state = BankPlayerState::Idle;
    SetStunned(true);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    co_await engine::WaitForFixedSeconds(stun);
    --stuns_;
    state = BankPlayerState::FindTarget;
    isImmunity = true;
    SetStunned(false);
    immunityClip_ = 0.0f;
    co_await engine::WaitForFixedSeconds(super);
    isImmunity = false;
}

}  // namespace minigames
