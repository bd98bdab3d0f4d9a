#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "core/GameEnums.h"
#include "ui/IScreen.h"

namespace core {
struct GameDataItem;
}
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ui {

class UIChooseGame;

// One mini-game tile: its icon and title drawn by the program, a how-to-play line, and the pick
// number shown while a championship is being put together.
class GameItem : public engine::Behaviour {
public:
    void SetUp(UIChooseGame* chooseGame, const core::GameDataItem& item);
    // Every time the tile shows it starts deselected.
    void OnEnable() override { SelectInActive(); }
    void Click();
    // Shows the border and the pick number n (n = 0: nothing).
    void SelectActive(int n);
    void SelectInActive();

    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* nameGame = nullptr;
    engine::GameObject* border = nullptr;
    engine::GameObject* selected = nullptr;
    engine::Text* numberSelect = nullptr;
    UIChooseGame* chooseGame = nullptr;
    core::GameState state = core::GameState::GhostAttack;
};

// The twenty mini-games. In a quick game a tap chooses the game; in a championship five
// different taps fill the tournament's list.
class UIChooseGame : public IScreen {
public:
    static constexpr int CHAMPIONSHIP_GAMES = 5;
    UIChooseGame() : IScreen(ScreenState::ChooseGame) {}
    void Build(UiKit& kit) override;
    void OnShow() override;
    // Lays the tiles out again when the canvas changes shape.
    void Update() override;

    // Tile centre to centre, canvas units, before the grid's scale.
    static constexpr glm::vec2 TILE_PITCH{364.0f, 214.0f};
    struct GridShape {
        int columns = 5;
        float scale = 0.0f;
    };
    // The column count and scale that make the tiles largest on a canvas of this size.
    static GridShape ShapeFor(glm::vec2 canvasSize);
    static glm::vec2 TilePosition(int index, int columns);

    // Adds a pick; gives the new count, or 0 (nothing changes) for a repeated or a sixth pick.
    int UpdateListGameState(core::GameState state);
    void Clear();
    bool IsChampionship() const;

    std::array<GameItem*, core::GAME_COUNT> gameItems{};
    engine::GameObject* champion = nullptr;
    engine::Text* numberGameSelected = nullptr;
    engine::Button* clear = nullptr;
    std::vector<core::GameState> list;

private:
    engine::GameObject* grid_ = nullptr;
    glm::vec2 laidOutFor_{0.0f};
};

}  // namespace ui
