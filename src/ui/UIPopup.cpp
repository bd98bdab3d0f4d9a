/*
 * Runs the dialog layer through two slots, the active popup and an override above it. RegisterAll
 * fills the map from state to popup first, because opening a state looks it up there. OnShow swaps
 * the active slot and records the state in the history, OverrideShow swaps the upper slot, and
 * InActiveState closes both through FinishClose, at once or when the close animation ends. A slot
 * keeps its pointer after closing, so whether a popup is shown is judged by the objects' active
 * flags.
 */
#include "ui/UIPopup.h"

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/EffectTween.h"
#include "ui/IScreen.h"

namespace ui {

bool UIPopup::Register(IPopup* popup) {
    if (!popup) return false;
    if (popupDictionary.count(popup->state)) {
        engine::Log::Warning("The key <b>{0}</b> already exists in the menu dictionary!",
                             PopupStateName(popup->state));
        return false;
    }
    popupDictionary[popup->state] = popup;
    return true;
}

void UIPopup::RegisterAll() {
    for (IPopup* p : allPopup) Register(p);
}

IPopup* UIPopup::GetPopup(PopupState s) const {
    auto it = popupDictionary.find(s);
    return it == popupDictionary.end() ? nullptr : it->second;
}

bool UIPopup::IsOpen() const { return gameObject().activeSelf(); }

IPopup* UIPopup::TopPopup() const {
    if (!IsOpen()) return nullptr;
    if (activeOverridePopup && activeOverridePopup->gameObject().activeSelf()) return activeOverridePopup;
    if (activePopup && activePopup->gameObject().activeSelf()) return activePopup;
    return nullptr;
}

void UIPopup::OnShow(PopupState newState, bool isJumpingBack) {
    // Switched on before the lookup, since TopPopup below answers null while the layer is
    // inactive.
    gameObject().SetActive(true);
    closing_ = false;
    IPopup* next = GetPopup(newState);
    if (!next) {
        engine::Log::Warning("The key <b>{0}</b> doesn't exist so you can't activate the menu!",
                             PopupStateName(newState));
        // An open layer with no popup in it would only dim the screen and swallow every tap.
        if (!TopPopup()) gameObject().SetActive(false);
        return;
    }
    if (activePopup) activePopup->OnHide();
    activePopup = next;
    activePopup->OnShow();
    // Returning to an earlier popup adds nothing, so the history gains no second entry for it.
    if (!isJumpingBack) stateHistory.push_back(newState);
}

void UIPopup::OverrideShow(PopupState newState) {
    IPopup* next = GetPopup(newState);
    if (!next) {
        engine::Log::Warning("The key <b>{0}</b> doesn't exist so you can't activate the menu!",
                             PopupStateName(newState));
        return;
    }
    gameObject().SetActive(true);
    if (activeOverridePopup) activeOverridePopup->OnHide();
    activeOverridePopup = next;
    activeOverridePopup->OnShow();
}

void UIPopup::FinishClose() {
    closing_ = false;
    gameObject().SetActive(false);
    // The slots aren't cleared, so the next OnShow calls OnHide on this popup again; OnHide has to
    // bear a repeated call.
    if (activePopup) activePopup->OnHide();
    if (activeOverridePopup) activeOverridePopup->OnHide();
}

void UIPopup::InActiveState(bool isRightAway, std::function<void()> callback) {
    presentation::EffectTween* effects = presentation::EffectTween::Ins;
    // Without a tween runner or a visible active popup there is nothing to animate, and the layer
    // closes within this call.
    if (isRightAway || !effects || !activePopup || !activePopup->gameObject().activeInHierarchy()) {
        FinishClose();
        // The animated path runs the callback even when there is nothing to animate.
        if (!isRightAway && callback) callback();
        return;
    }
    // Marks the span in which the layer is still active while its closing tween runs.
    closing_ = true;
    effects->CloseButton(
        activePopup->transform(),
        [this, callback = std::move(callback)] {
            FinishClose();
            if (callback) callback();
        },
        0.0f);
}

void UIPopup::ShowDiceCenter(int idx) {
    gameObject().SetActive(true);
    if (activePopup) activePopup->gameObject().SetActive(false);
    if (IPopup* dice = GetPopup(PopupState::DicePopup)) activePopup = dice;
    if (showDiceCenter) showDiceCenter(idx);
}

void UIPopup::CheckWin() {
    const core::GameController* gc = core::GameController::Ins;
    if (!gc) return;
    if (gc->playMode == core::PlayMode::Tournament) OnShow(PopupState::TournamentPopup, false);
    else if (gc->playMode == core::PlayMode::Quickgame) OnShow(PopupState::QuickGameEnd, false);
}

}  // namespace ui
