#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {
class GameObject;
class Input;
class Joystick;
class UiFactory;
struct Sprite;
}  // namespace engine

namespace core {
enum class GameState : int;
}

namespace framework {

class Tab;

// The per-seat controls for a table: four joysticks and four tabs, one in each corner by the
// seat that uses it. Seats 0 and 3 sit at the near edge (bottom left and right), seats 1 and 2 at
// the far edge (top left and right), their controls turned by 180 degrees to face them. Only the
// people's seats get a control; a match shows either the joysticks or the tabs.
class UIGamePlayControl : public engine::Behaviour {
public:
    static constexpr float JOYSTICK_SIZE = 300.0f;
    static constexpr float TAB_SIZE = 280.0f;
    // Distance from the screen's corner to a control's middle, in canvas units.
    static constexpr float CORNER_INSET = 230.0f;

    std::array<engine::Joystick*, 4> joysticks{};
    std::array<Tab*, 4> tabs{};
    // Entry 0 holds the joysticks, entry 1 the tabs.
    std::array<engine::GameObject*, 2> ObjControlHolder{};

    // Builds the layer (a full-screen group named "GamePlayControl") under `parent`, hidden
    // controls included, and gives the joysticks to MoveController::Ins when there is one.
    static UIGamePlayControl& Build(engine::UiFactory& ui, engine::GameObject& parent);
    // The canvas corner (0..1) seat s's control is pinned to; far seats' controls are turned.
    static glm::vec2 Corner(int seat);
    static bool IsFarSeat(int seat) { return seat == 1 || seat == 2; }

    // Lays the controls out for the match GameController has set: tabs for the one-button games
    // (never on the adventure board), joysticks otherwise, one per person.
    void SetUpControl(bool isAdventure);
    // The same from plain values: seats 0..highestPersonSeat get a control showing their head.
    struct SeatLook {
        const engine::Sprite* head = nullptr;
        engine::Color color = engine::colors::White;
    };
    void ApplyLayout(bool useTab, int highestPersonSeat, const std::array<SeatLook, 4>& looks);
    static bool UsesTab(core::GameState state, bool isAdventure);

    // The seat keys and pads press the visible tabs too; null: on-screen only.
    void SetInput(const engine::Input* input) { input_ = input; }
    void Update() override;

private:
    const engine::Input* input_ = nullptr;
};

}  // namespace framework
