#pragma once
#include <string>
#include <vector>

#include "ui/IScreen.h"

namespace engine {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace ui {

// One map tile.
class MapItem : public engine::Component {
public:
    void OnShow(int idx, const engine::Sprite* iconSprite);
    // Starts the match on this map (or, in the adventure, the board).
    void Click();

    engine::Button* button = nullptr;
    engine::Image* iconMap = nullptr;
    engine::Text* mapName = nullptr;
    int index = 0;
};

// The map of the chosen mini-game, with how to play it. A game without maps starts at once.
class UIChooseMap : public IScreen {
public:
    static constexpr int MAX_MAPS = 4;
    UIChooseMap() : IScreen(ScreenState::ChooseMap) {}
    void Build(UiKit& kit) override;
    void OnShow() override;

    std::vector<MapItem*> items;
    engine::Text* gameName = nullptr;
    engine::Text* howToPlay = nullptr;
    engine::Image* gameIcon = nullptr;
};

}  // namespace ui
