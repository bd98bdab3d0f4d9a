#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ui {

// A countdown bar: its first child's fill runs from full to empty over `time` seconds of game
// time, then the callback runs once.
class TimeValid : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void OnShow(float seconds, std::function<void()> cb);

    engine::Image* time = nullptr;
    float currentTime = 0.0f;
    float maxTime = 0.0f;
    std::function<void()> callback;
    bool isEnd = true;
    // Held while a rewarded video for this popup is on screen.
    bool paused = false;
};

// The end of a tournament or adventure mini-game: shows the coins for a moment, pays them by
// itself when the countdown ends (or five times after a rewarded video) and moves on.
class EndPopup : public IPopup {
public:
    static constexpr int CLAIM_MULTIPLIER = 5;
    EndPopup() : IPopup(PopupState::EndPopup) {}
    void Build(UiKit& kit) override;
    void OnShow() override;
    // The countdown runs on: Escape does nothing here.
    void OnBack() override {}

    void UpdateCoinReward(int coin) { SetCoinReward(coin); }
    void SetCoinReward(int value);
    const std::vector<int>& ListSorted() const { return listSorted; }
    void SetListSorted(std::vector<int> ranking) { listSorted = std::move(ranking); }
    void ClaimX();
    // Pays multiValue x coinReward, closes at once and moves on (next tournament game or the board).
    void Close();
    void ReShowAdventure();

    TimeValid* timeValid = nullptr;
    float maxTime = 2.0f;
    engine::Text* rewardCoin = nullptr;
    engine::Button* claimX = nullptr;
    std::vector<int> listSorted;
    int multiValue = 1;
    int coinReward = 0;

private:
    bool closed_ = false;
};

}  // namespace ui
