#pragma once
#include <array>
#include <string>
#include <vector>

#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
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

    // The coins, and the standings of the game just played (read from the running game).
    void UpdateCoinReward(int coin);
    // All four seats best first: placing (equal scores share it), the seat, "CPU" for the
    // computer's seats and the score. Seats 0..highestPerson are people's. The far seats' lines
    // (seats 1 and 2) are turned toward them. An empty list hides the standings.
    void UpdateStandings(const std::vector<int>& scores, int highestPerson);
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
    // A spectator run (every seat the computer's): the result is shown, nothing is paid.
    bool spectator = false;
    bool isChecked = false;

    // What the popup says: its title, the ribbon's name and the far edge's line.
    const engine::Text& titleText() const { return *title_; }
    const engine::Text& winnerText() const { return *winnerName_; }
    const engine::Text& farText() const { return *farWinner_; }
    // Standing line k (0 = best): its whole text, e.g. "1st  P2  CPU  5", and its seat.
    std::string StandingLine(int k) const;
    int StandingSeat(int k) const { return standingSeat_[static_cast<std::size_t>(k)]; }
    const engine::GameObject& StandingRow(int k) const { return *rows_[static_cast<std::size_t>(k)].row; }

private:
    engine::GameObject* rewardRow_ = nullptr;
    void LeaveToHome();
    void PlaceWinnerName(bool besideEmblem);
    engine::Text* title_ = nullptr;
    engine::Text* winnerName_ = nullptr;
    engine::Text* farWinner_ = nullptr;
    bool claimPending_ = false;
    struct StandingRowWidgets {
        engine::GameObject* row = nullptr;
        engine::Image* emblem = nullptr;
        engine::Text* place = nullptr;
        engine::Text* name = nullptr;
        engine::Text* cpu = nullptr;
        engine::Text* score = nullptr;
    };
    engine::GameObject* standings_ = nullptr;
    std::array<StandingRowWidgets, 4> rows_{};
    std::array<int, 4> standingSeat_{{-1, -1, -1, -1}};
};

}  // namespace ui
