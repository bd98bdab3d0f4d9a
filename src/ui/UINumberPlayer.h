#pragma once
#include <array>

#include "core/GameEnums.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace ui {

class UINumberPlayer;

// One button per number of people.
class ChooseNumberPlayer : public engine::Component {
public:
    ChooseNumberPlayer(core::TypeNumberPlayer t, engine::Button* b) : type(t), button(b) {}
    // Sets the number of people and moves on: tournament modes, or the map screen.
    void Click();

    core::TypeNumberPlayer type;
    engine::Button* button;
};

// How many people play (and, for the adventure, how many cups win it); shows the computer's level.
class UINumberPlayer : public IScreen {
public:
    static constexpr int MIN_CUP = 1;
    static constexpr int MAX_CUP = 5;
    UINumberPlayer() : IScreen(ScreenState::NumberPlayer) {}
    void Build(UiKit& kit) override;
    void OnShow() override;

    int NumberCup() const { return _numberCup; }
    // A value outside 1..5 is ignored.
    void SetNumberCup(int value);

    engine::GameObject* adventureGroup = nullptr;
    engine::Button* insNumberCup = nullptr;
    engine::Button* desNumberCup = nullptr;
    engine::Text* numberCupTxt = nullptr;
    // "Computer: Normal": the level the computer seats play at (chosen in the settings).
    engine::Text* computerLevelTxt = nullptr;
    int _numberCup = 1;
    std::array<ChooseNumberPlayer*, 4> choosers{};
};

}  // namespace ui
