#pragma once
#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace adventure {

class DicePopup;

// One die of the dice popup: it cycles through random faces (1 to 10, never the same face twice
// in a row, also across uses) until its owner taps it - or, for a computer seat, until a random
// 2-3 s have passed - and then keeps the face it shows.
class Dice : public engine::Behaviour {
public:
    static constexpr int MIN_FACE = 1;
    static constexpr int MAX_FACE = 10;

    void Update() override;
    // A die hidden while it rolls (the board left mid-roll) stops its sound too.
    void OnDisable() override;

    int DiceValue() const { return diceValue; }
    void SetDiceValue(int value);
    // Starts rolling: currentIdx -1 is an order die (its seat is its own), else the seat.
    void OnShow(DicePopup* popup, int currentIdx, bool isPlayerControl);
    // A person's tap on an order die / the centre die (a computer seat's die ignores taps).
    void Select();
    void SelectCenter();
    // Keeps the face shown (also the computer's timer).
    void SelectDice();
    void SelectDiceCenter();
    bool rolling() const { return !isSelected; }

    int diceValue = 1;
    engine::Text* diceValueTxt = nullptr;
    engine::Image* diceImg = nullptr;
    engine::Button* button = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    framework::TypeControl typeControl = framework::TypeControl::AIControl;
    float timePerRoll = 0.15f;
    bool isSelected = true;
    int previousValue = 0;
    DicePopup* dicePopup = nullptr;
    engine::RoutineHandle rollCt;
    engine::RoutineHandle aiCt;
    // The centre die plays the step roll; the others are order dice.
    bool isCenter = false;

private:
    engine::Routine IRoll();
    engine::Routine IComputer();
    engine::Routine ISelected();
    void StopRolling();
    void Paint();
    // "DiceRolling" / "DiceSelected": a wobble while rolling, a pop when chosen.
    float anim_ = 0.0f;
    bool selectedAnim_ = false;
};

}  // namespace adventure
