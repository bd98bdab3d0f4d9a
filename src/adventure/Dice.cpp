/*
 * Runs one die from its first random face to the value it hands on. OnShow resets the state and
 * starts the rolling routine, plus a timer for a computer seat; a tap or that timer ends in
 * SelectDice or SelectDiceCenter. isSelected is the shared switch: it lets the face loop run,
 * turns away a second choice and picks the animation. An order die reports to the popup at once,
 * the centre die to the board 2 s later.
 */
#include "adventure/Dice.h"

#include <fmt/format.h>

#include <cmath>

#include "adventure/Adventure.h"
#include "adventure/DicePopup.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"

namespace adventure {

void Dice::SetDiceValue(int value) {
    diceValue = value;
    if (diceValueTxt) diceValueTxt->SetText(fmt::format("{}", value));
}

void Dice::OnShow(DicePopup* popup, int currentIdx, bool isPlayerControl) {
    gameObject().SetActive(true);
    if (currentIdx >= 0) playerType = framework::PlayerType(currentIdx);
    dicePopup = popup;
    isSelected = false;
    selectedAnim_ = false;
    anim_ = 0.0f;
    Paint();
    // A die shown again before its last roll ended would otherwise have two loops changing its
    // face, or an old timer choosing for the new roll.
    StopRoutine(rollCt);
    StopRoutine(aiCt);
    rollCt = StartRoutine(IRoll());
    typeControl = isPlayerControl ? framework::TypeControl::PlayerControl : framework::TypeControl::AIControl;
    if (!isPlayerControl) aiCt = StartRoutine(IComputer());
}

void Dice::Paint() {
    const core::GameManager* gm = core::GameManager::Ins;
    if (diceImg && gm) {
        const engine::Color c = gm->GetColorPlayer(static_cast<int>(playerType));
        if (c.a > 0.0f) diceImg->color = c;
    }
}

engine::Routine Dice::IRoll() {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySoundRoll(static_cast<int>(playerType));
    engine::Random& random = scene().random();
    while (!isSelected) {
        // The integer range leaves out its upper bound, hence MAX_FACE + 1. previousValue starts
        // at 0, which is no face, so the very first draw stands.
        int face = random.Range(MIN_FACE, MAX_FACE + 1);
        while (face == previousValue) face = random.Range(MIN_FACE, MAX_FACE + 1);
        previousValue = face;
        SetDiceValue(face);
        co_await engine::WaitForSeconds(timePerRoll);
    }
}

engine::Routine Dice::IComputer() {
    co_await engine::WaitForSeconds(scene().random().Range(2.0f, 3.0f));
    if (isCenter) SelectDiceCenter();
    else SelectDice();
}

void Dice::StopRolling() {
    if (auto* audio = presentation::AudioManager::Ins) audio->TurnOffSoundRoll(static_cast<int>(playerType));
    StopRoutine(rollCt);
    StopRoutine(aiCt);
    isSelected = true;
}

void Dice::OnDisable() {
    if (isSelected) return;
    // Ends the roll without reporting a value; a chosen die has already stopped its sound.
    isSelected = true;
    if (auto* audio = presentation::AudioManager::Ins) audio->TurnOffSoundRoll(static_cast<int>(playerType));
}

void Dice::Select() {
    if (typeControl == framework::TypeControl::PlayerControl) SelectDice();
}

void Dice::SelectCenter() {
    if (typeControl == framework::TypeControl::PlayerControl) SelectDiceCenter();
}

void Dice::SelectDice() {
    if (isSelected || isCenter) return;
    StopRolling();
    selectedAnim_ = true;
    anim_ = 0.0f;
    if (dicePopup) dicePopup->UpdateDiceValue(static_cast<int>(playerType), diceValue);
}

engine::Routine Dice::ISelected() {
    co_await engine::WaitForSeconds(2.0f);
    core::GameController* gc = core::GameController::Ins;
    if (gc && gc->adventure) gc->adventure->UpdateDiceValueOfCurrentPlayer(diceValue);
}

void Dice::SelectDiceCenter() {
    if (isSelected || !isCenter) return;
    StopRolling();
    // The first step rolls after an order roll never give fewer than three steps.
    if (dicePopup && dicePopup->CountStart() > 0) {
        dicePopup->SetCountStart(dicePopup->CountStart() - 1);
        // A shown 1 or 2 is replaced by 3 to 10; a higher face stays, but still uses up one of the
        // counted rolls.
        if (diceValue <= 2) SetDiceValue(scene().random().Range(3, MAX_FACE + 1));
    }
    selectedAnim_ = true;
    anim_ = 0.0f;
    StartRoutine(ISelected());
}

void Dice::Update() {
    // "DiceRolling": a quick wobble; "DiceSelected": a pop that settles.
    anim_ += time().deltaTime;
    float scale = 1.0f, turn = 0.0f;
    if (!isSelected) {
        turn = std::sin(anim_ * 26.0f) * 7.0f;
        scale = 1.0f + std::sin(anim_ * 13.0f) * 0.04f;
    } else if (selectedAnim_) {
        // The pop lasts 0.35 s: at 0.175 s t is 0.5 and the scale peaks at 1.25, then it falls
        // back to about 1 and t stays at 1.
        const float t = std::min(anim_ / 0.35f, 1.0f);
        scale = 1.0f + 0.25f * std::sin(t * 3.14159f);
    }
    if (diceImg) {
        diceImg->transform().SetLocalRotation(turn);
        diceImg->transform().SetLocalScale({scale, scale});
    }
}

}  // namespace adventure
