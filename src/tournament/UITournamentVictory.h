#pragma once
#include <array>

#include "core/GameEnums.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace tournament {

class SeatFigure;

// The end of a tournament: pays the bonus (30 coins for a random or tank battle, 40 for a
// championship, once per finished tournament), names the winner (the highest total, the lower
// seat on a tie) and shows the four characters on a podium in finishing order.
class UITournamentVictory : public ui::IScreen {
public:
    UITournamentVictory() : IScreen(ui::ScreenState::TournamentVictory) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    // Back goes home, as the button does.
    void OnBack() override { GoHome(); }
    engine::GameObject* FirstFocus() const override;
    void GoHome();

    // Index = finishing place, first place first.
    std::array<SeatFigure*, core::SEAT_COUNT> players{};
    engine::Image* playerWin = nullptr;
    engine::Button* button = nullptr;
    // The seats in finishing order as last shown.
    std::array<int, core::SEAT_COUNT> order{0, 1, 2, 3};
    int bonusShown = 0;

private:
    std::array<engine::Text*, core::SEAT_COUNT> names_{};
    std::array<engine::Text*, core::SEAT_COUNT> points_{};
    std::array<engine::Text*, 2> headline_{};
    engine::Text* winnerName_ = nullptr;
    engine::Text* bonus_ = nullptr;
};

}  // namespace tournament
