#pragma once
#include <array>
#include <string_view>

namespace adventure {

// What a box of the board does when a walk ends on it. Stored as a 32-bit integer.
enum class AdventureBoxType : int {
    Cup = 0,
    Arrow = 1,
    Star = 2,
    Skullcap = 3,
    Attack = 4,
    Health = 5,
    Key = 6
};
inline constexpr int ADVENTURE_BOX_TYPE_COUNT = 7;
inline constexpr std::array<std::string_view, ADVENTURE_BOX_TYPE_COUNT> ADVENTURE_BOX_TYPE_NAMES = {
    "Cup", "Arrow", "Star", "Skullcap", "Attack", "Health", "Key"};

// A pawn's state on the board. Stored as a 32-bit integer.
enum class AdventurePlayerState : int {
    Idle = 0,       // not its move: kinematic, route blocked, box entries ignored
    Normal = 1,     // moving: the stick or the route drives it
    UsingItem = 2,  // aiming an item: the stick only turns it, a short tap fires
};

}  // namespace adventure
