/*
 * Converts mini-games and computer levels to names and back through tables indexed by value, so
 * the table order must match the enumerations.
 */
#include "core/GameEnums.h"

namespace core {

std::string GameStateName(GameState state) {
    const int v = static_cast<int>(state);
    // The number form is one-way: 25 becomes "25", which GameStateFromName rejects.
    if (!IsValidGameState(v)) return std::to_string(v);
    return std::string(GAME_STATE_NAMES[static_cast<std::size_t>(v)]);
}

bool GameStateFromName(std::string_view name, GameState& out) {
    // Only an exact match counts, including case; otherwise out keeps its old value.
    for (std::size_t i = 0; i < GAME_STATE_NAMES.size(); ++i) {
        if (GAME_STATE_NAMES[i] == name) {
            out = static_cast<GameState>(i);
            return true;
        }
    }
    return false;
}

std::string ComputerLevelName(ComputerLevel level) {
    const int v = static_cast<int>(level);
    if (!IsValidComputerLevel(v)) return std::to_string(v);
    return std::string(COMPUTER_LEVEL_NAMES[static_cast<std::size_t>(v)]);
}

bool ComputerLevelFromName(std::string_view name, ComputerLevel& out) {
    for (std::size_t i = 0; i < COMPUTER_LEVEL_NAMES.size(); ++i) {
        if (COMPUTER_LEVEL_NAMES[i] == name) {
            out = static_cast<ComputerLevel>(i);
            return true;
        }
    }
    return false;
}

}  // namespace core
