#pragma once
#include "ui/IScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ui {

// The end of a quick game (and of an adventure): the winner, the coins earned, and home, play
// again, or five times the coins for a rewarded video.
class QuickGameEnd : public IPopup {
public:
    static constexpr int CLAIM_MULTIPLIER = 5;
    QuickGameEnd() : IPopup(PopupState::QuickGameEnd) {}
    void Build(UiKit& kit) override;
    void OnShow() override;
    // Escape is the home button.
    void OnBack() override { GoHome(); }

    void UpdateCoinReward(int coin) { SetCoinReward(coin); }
    void SetCoinReward(int value);
    int CoinReward() const { return coinReward; }
    // The winner's name label in the seat's colour; a team result shows no name.
    void UpdatePlayerWin(int seat, bool isTeam);
    // Credits the coins once and goes home.
    void GoHome();
    // Credits the coins once and plays the same game again.
    void PlayAgain();
    // Five times the coins after a completed rewarded video, then home.
    void ClaimX();

    engine::Button* home = nullptr;
    engine::Button* playAgain = nullptr;
    engine::Button* claimX = nullptr;
    engine::Image* namePlayerWin = nullptr;
    engine::Text* rewardCoin = nullptr;
    int coinReward = 0;
    bool isChecked = false;

    // What the popup says: its title, the ribbon's name and the far edge's line.
    const engine::Text& titleText() const { return *title_; }
    const engine::Text& winnerText() const { return *winnerName_; }
    const engine::Text& farText() const { return *farWinner_; }

private:
    void LeaveToHome();
    engine::Text* title_ = nullptr;
    engine::Text* winnerName_ = nullptr;
    engine::Text* farWinner_ = nullptr;
    bool claimPending_ = false;
};

}  // namespace ui
