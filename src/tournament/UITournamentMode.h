#pragma once
#include "ui/IScreen.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace tournament {

enum class TournamentMode : int32_t;

// The choice of tournament: random (the roulette draws the games), championship (the players pick
// five) or tank battle (the roulette draws Alive's arenas). A kind this build cannot play (too few
// mini-games, no Alive) is shown greyed with the reason.
class UITournamentMode : public ui::IScreen {
public:
    UITournamentMode() : IScreen(ui::ScreenState::TournamentMode) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    engine::GameObject* FirstFocus() const override;

    // Sets the tournament's mode and opens the game picker (championship) or the roulette.
    void OnClick(TournamentMode mode);

    engine::Button* random = nullptr;
    engine::Button* champion = nullptr;
    engine::Button* tankBattle = nullptr;

private:
    engine::Text* randomNote_ = nullptr;
    engine::Text* championNote_ = nullptr;
    engine::Text* tankNote_ = nullptr;
};

}  // namespace tournament
