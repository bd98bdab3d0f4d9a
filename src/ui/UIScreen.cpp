/*
 * Switches full-screen pages and keeps the back history. Pages are registered by state first; a
 * request then goes through SetActiveState, which either calls Switch at once or hands it to the
 * interstitial as a callback, and Switch hides the old page, shows the new one and records it.
 * JumpBack takes the same route after trimming the history. In-game events reach the GamePlay page
 * through the subscriptions made in RegisterAll.
 */
#include "ui/UIScreen.h"

#include <algorithm>

#include "core/FlowLinks.h"
#include "core/GameManager.h"
#include "engine/core/Log.h"
#include "presentation/AudioManager.h"
#include "ui/IScreen.h"
#include "ui/UI.h"
#include "ui/UIGamePlay.h"

namespace ui {

bool InterstitialGateOpen() {
    const core::GameManager* gm = core::GameManager::Ins;
    // Without a game manager the gate stays shut, so screen changes run directly.
    return gm && gm->clock().Now() >= gm->TimeShowAds();
}

bool UIScreen::Register(IScreen* screen) {
    if (!screen) return false;
    if (screenDictionary.count(screen->state)) {
        engine::Log::Warning("The key <b>{0}</b> already exists in the menu dictionary!",
                             ScreenStateName(screen->state));
        return false;
    }
    screenDictionary[screen->state] = screen;
    return true;
}

void UIScreen::RegisterAll() {
    for (IScreen* s : allScreen) Register(s);
    // Emptied first so the list holds the connections of this call alone; the lambdas keep the raw
    // page pointer, so the page must outlive them.
    hud_.clear();
    if (auto* play = Get<UIGamePlay>(ScreenState::GamePlay)) {
        hud_.emplace_back(OnUpdateTime.Subscribe([play](float t) { play->UpdateTime(t); }));
        hud_.emplace_back(OnUpdateScore.Subscribe([play](std::span<const int> s) { play->UpdateScore(s); }));
        hud_.emplace_back(OnUpdateRace.Subscribe([play](int r) { play->UpdateRace(r); }));
        hud_.emplace_back(
            OnUpdateBullet.Subscribe([play](int seat, int n) { play->UpdateUIBullet(seat, n); }));
    }
    activeScreen = Get(ScreenState::Home);
}

IScreen* UIScreen::Get(ScreenState s) const {
    auto it = screenDictionary.find(s);
    return it == screenDictionary.end() ? nullptr : it->second;
}

ScreenState UIScreen::ActiveState() const { return activeScreen ? activeScreen->state : ScreenState::Home; }

void UIScreen::SetActiveState(ScreenState newState, bool isJumpingBack) {
    if (InterstitialGateOpen()) {
        // Captured by value, so the change still has its arguments if it runs after this call has
        // returned.
        auto run = [this, newState, isJumpingBack] { Switch(newState, isJumpingBack); };
        if (links_) links_->ShowInterstitial(run);
        else run();
        return;
    }
    Switch(newState, isJumpingBack);
}

void UIScreen::Switch(ScreenState newState, bool isJumpingBack) {
    if (UI* ui = UI::Ins) {
        const bool hide = std::find(screenInActiveBanner.begin(), screenInActiveBanner.end(), newState) !=
                          screenInActiveBanner.end();
        if (hide) ui->ads.HideBanner();
        else ui->ads.ShowBanner();
    }
    IScreen* next = Get(newState);
    if (!next) {
        engine::Log::Warning("The key <b>{0}</b> doesn't exist so you can't activate the menu!",
                             ScreenStateName(newState));
        return;
    }
    if (activeScreen) activeScreen->OnHide();
    activeScreen = next;
    activeScreen->OnShow();
    if (!isJumpingBack) stateHistory.push_back(newState);
}

void UIScreen::JumpBack() {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::Back);
    if (stateHistory.size() <= 1) {
        SetActiveState(ScreenState::Home, false);
        return;
    }
    stateHistory.pop_back();
    // With a history of Home, A, B the pop leaves Home, A; A is then shown with true so that
    // Switch doesn't push it a second time.
    SetActiveState(stateHistory.back(), true);
}

void UIScreen::InActiveState() {
    if (activeScreen) activeScreen->OnHide();
}

}  // namespace ui
