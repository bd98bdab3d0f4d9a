#pragma once
#include <functional>

namespace framework {

// The seat of a player; also the index into score lists and the per-seat cosmetics.
enum class PlayerType : int { Player1 = 0, Player2 = 1, Player3 = 2, Player4 = 3 };
// Who drives a player: the computer or a person at the table.
enum class TypeControl : int { AIControl = 0, PlayerControl = 1 };
// The three animations of a figure; the values' names are the animations' names.
enum class SkeletonState : int { attack = 0, idle = 1, move = 2 };
// The item kinds of the adventure board.
enum class AdventureItemType : int {
    Bomb = 0,
    HealthRestore = 1,
    ShortGun = 2,
    Magnet = 3,
    SwapPortal = 4,
    Shield = 5,
    ToxicSmoke = 6,
    Rocket = 7
};
inline constexpr int ADVENTURE_ITEM_COUNT = 8;
enum class PlayerTeam : int { TeamBlue = 0, TeamRed = 1 };
// How a MoveItem pushes its body.
enum class MoveState : int { AddForce = 0, Velocity = 1 };
// The two kinds of on-screen control.
enum class TypeMove : int { Joystick = 0, Tab = 1 };

// A callback with no arguments (may be empty).
using Action = std::function<void()>;

// The animation names, as the figure knows them.
const char* SkeletonStateName(SkeletonState state);

}  // namespace framework
