#pragma once
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Input;
class Joystick;
}  // namespace engine

namespace framework {

class MoveItem;
class PlayerBase;

// Delivers the people's input to the player of the same seat. Joystick games: every physics
// step each registered player receives Joystick(dir), computer seats included (their stick is
// hidden and reads zero). Tab games: the seat's Tab presses and releases call Tab()/UnTab().
// The delegates are prepared when the players are registered, so a step does no lookup and no
// allocation. A seat's stick is its on-screen joystick, or while that is untouched, its keys
// or game pad (engine Input).
class MoveController : public engine::Behaviour {
public:
    static MoveController* Ins;
    MoveController();
    ~MoveController() override;

    using Action = std::function<void()>;
    using JoyAction = std::function<void(glm::vec3)>;

    // The four on-screen joysticks, index = seat (set by the control layer).
    std::vector<engine::Joystick*> joysticks;
    std::vector<MoveItem*> moveItems;
    std::vector<PlayerBase*> playerBase;
    // seat -> that player's Tab() / UnTab() / Joystick(dir). Overwritten entry by entry.
    std::vector<Action> tabDiction;
    std::vector<Action> unTabDiction;
    std::vector<JoyAction> joyDiction;
    bool isUseTab = false;

    // The per-seat keys and pads; null: on-screen controls only. Must outlive its use.
    void SetInput(const engine::Input* input) { input_ = input; }
    const engine::Input* input() const { return input_; }

    void UpdateDiction(const std::vector<PlayerBase*>& list);
    void UpdateTab(const std::vector<PlayerBase*>& list);
    void UpdateUnTab(const std::vector<PlayerBase*>& list);
    // Registers the movers of a test arena: no players, their MoveItems listed.
    void UpdateListMoveTest(const std::vector<MoveItem*>& list);

    // Tab delivery for seat `index` (the tab widgets and the seat keys call these).
    void PressTab(int index);
    void ReleaseTab(int index);

    // The stick of seat k as delivered this step: (horizontal, vertical, 0).
    glm::vec3 SeatDirection(int seat) const;
    void FixedUpdate() override;

private:
    bool IsPersonSeat(int seat) const;
    const engine::Input* input_ = nullptr;
};

}  // namespace framework
