#pragma once
#include <nlohmann/json.hpp>

namespace core {
class GameController;
}

namespace app {

// The adventure as the automation driver reports it: null unless an adventure is being played,
// else the board, the cycle step, whose turn it is and the steps left, the turn order, the
// mini-game coming up, the chest's box and, per seat, the box it stands on, its health, keys,
// cups, shield, poison, state and items by name.
nlohmann::json AdventureState(const core::GameController& gc);

}  // namespace app
