#pragma once
#include <array>

#include "core/GameEnums.h"
#include "framework/DataPlayer.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace adventure {

// One seat's panel on the board screen: its colour, health bar, cups, keys and steps left, turned
// toward the seat's edge of the table.
struct AdventureInfoPlayer {
    engine::GameObject* root = nullptr;
    engine::Image* back = nullptr;
    engine::Image* head = nullptr;
    engine::Image* health = nullptr;
    engine::Text* healthTxt = nullptr;
    engine::Text* cupTxt = nullptr;
    engine::Text* keyTxt = nullptr;
    engine::Text* stepTxt = nullptr;
    engine::Image* turnMark = nullptr;
};

// The board screen: the board shows through it, with a panel per seat along the edges and the
// seats' sticks in the corners; Home leaves the board.
class UIAdventure : public ui::IScreen {
public:
    UIAdventure() : ui::IScreen(ui::ScreenState::AdventureScreen) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    void OnHide() override;
    void OnBack() override { In_GoHome(); }

    void UpdateInfoPlayer(int seat, const framework::DataPlayer& data);
    void UpdateInfoStep(int seat, int step, bool isFirst);
    // Hides the turn mark of the seat whose turn ended.
    void InActiveInfoPlayer();
    void In_GoHome();
    // Paints the seats' colours into their panels (when the board is set up).
    void UpdateSeatLooks();

    std::array<AdventureInfoPlayer, 4> infoPlayers{};
    AdventureInfoPlayer* currentInfoPlayer = nullptr;
    engine::Button* homeBtn = nullptr;
    engine::Text* turnTxt = nullptr;
    // The seats' sticks: moved onto this page while it shows, back where they came from after.
    engine::GameObject* controls = nullptr;

private:
    engine::GameObject* controlsHome_ = nullptr;
};

// The screen between a round and its mini-game: the game's name and icon, then the game.
class UIAdventureMiniGameNotification : public ui::IScreen {
public:
    UIAdventureMiniGameNotification() : ui::IScreen(ui::ScreenState::AdventureMiniGameNotification) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    // The game starts by itself: Escape waits for it.
    void OnBack() override {}

    engine::Text* nameGameTxt = nullptr;
    engine::Image* iconGame = nullptr;
    engine::Text* roundTxt = nullptr;
    float timeDelayShowGame = 2.0f;
    core::GameState currentGame = core::GameState::GhostAttack;

private:
    engine::Routine IShowGame();
};

}  // namespace adventure
