#pragma once
#include <functional>
#include <vector>

#include "core/GameEnums.h"

namespace core {

// The calls the game flow makes into the interface, the pool, the modes and the ad manager.
// The Game wires each slot to the manager that serves it; a slot left empty does nothing, except
// showInterstitial, which then runs its callback at once (as the ad manager does when no
// interstitial is loaded).
struct FlowLinks {
    // ManagerAds.ShowInterstitial(callback): runs callback when the ad closes, or at once.
    std::function<void(std::function<void()>)> showInterstitial;
    // ManagerAds.HideBanner().
    std::function<void()> hideBanner;
    // UI.SetUpControl(isAdventure): lays out the on-screen controls.
    std::function<void(bool)> setUpControl;
    // UIScreen.SetActiveState(GamePlay, false).
    std::function<void()> showGamePlayScreen;
    // UIPopup.OnShow(DailyReward, false).
    std::function<void()> showDailyReward;
    // UIPopup.CheckWin(): the play mode's result popup.
    std::function<void()> checkWin;
    // QuickGameEnd.UpdateCoinReward(coin).
    std::function<void(int)> quickGameEndCoinReward;
    // EndPopup.UpdateCoinReward(coin).
    std::function<void(int)> endPopupCoinReward;
    // EndPopup.listSorted := ranking, then UIPopup.OnShow(EndPopup, false) (adventure).
    std::function<void(const std::vector<int>&)> showEndPopupRanking;
    // Tournament.UpdateScore(scores), with the unsorted score list.
    std::function<void(const std::vector<int>&)> tournamentUpdateScore;
    // Poolers.ClearAll().
    std::function<void()> clearPool;
    // AudioManager.PlayMusic(track) and AudioManager.OnMusic().
    std::function<void(MusicType)> playMusic;
    std::function<void()> resumeMusic;

    void ShowInterstitial(std::function<void()> callback) const {
        if (showInterstitial) showInterstitial(std::move(callback));
        else if (callback) callback();
    }
    template <class F, class... A>
    static void Call(const F& f, A&&... args) {
        if (f) f(std::forward<A>(args)...);
    }
};

}  // namespace core
