#pragma once
#include <array>

#include "ui/IScreen.h"

namespace engine {
class Text;
}

namespace adventure {

class Adventure;
class Dice;

// The dice of the board: four order dice at the start of an adventure (one by each seat, turned
// toward its edge of the table) and the centre die that gives the steps of each turn. A person
// taps its die (or presses its seat's action key or pad button); a computer's die stops by itself.
class DicePopup : public ui::IPopup {
public:
    DicePopup() : ui::IPopup(ui::PopupState::DicePopup) {}
    void Build(ui::UiKit& kit) override;
    void Update() override;
    // The popup stays until its dice are chosen.
    void OnBack() override {}

    // The order roll: four dice at once.
    void OnShow() override;
    // The step roll of one seat.
    void OnShowDiceCenter(int seat);
    // An order die was chosen: after the fourth, 2 s later, the board gets the values.
    void UpdateDiceValue(int seat, int value);
    int CountStart() const { return countStart; }
    void SetCountStart(int value) { countStart = value; }
    // Whether the dice show the step roll (else the order roll).
    bool isCenterMode() const { return centerMode_; }

    std::array<Dice*, 4> dices{};
    std::array<int, 4> diceValues{};
    Dice* diceCenter = nullptr;
    int count = 0;
    int countStart = 0;
    engine::Text* titleTxt = nullptr;
    engine::Text* centerCaption = nullptr;
    // Each order die's caption ("PLAYER 1: TAP!" for a person's).
    std::array<engine::Text*, 4> captions{};

private:
    engine::Routine IDeliver();
    // Places the order dice for the screen's shape.
    void LayOut();
    bool centerMode_ = false;
};

}  // namespace adventure
