#pragma once
#include <array>
#include <string>
#include <string_view>

// The enumerations every part of the game shares: play mode, mini-game, number of people, win flag,
// the computer's level, and the store and calendar states of the profile. All are stored as 32-bit integers
// (the saved lists hold their integer values), so the numbers below never change.

namespace core {

inline constexpr int GAME_COUNT = 20;
inline constexpr int SEAT_COUNT = 4;

enum class PlayMode : int { Tournament = 0, Adventure = 1, Quickgame = 2 };

// The number of people minus one, which is also the highest seat played by a person.
enum class TypeNumberPlayer : int { One = 0, Two = 1, Three = 2, Four = 3 };

enum class PlayState : int { Menu = 0, Win = 1 };

// Background music loops, 0..6; each mini-game names its track.
enum class MusicType : int {
    BGHome = 0,
    BGIsland = 1,
    BG1002 = 2,
    BGFever = 3,
    BGInGame = 4,
    BGGame02 = 5,
    BGMusicMain = 6,
};
inline constexpr int MUSIC_TYPE_COUNT = 7;

// The twenty mini-games. The value is also the index of every per-game table (controller registry,
// game list tiles, music table, catalogue).
enum class GameState : int {
    GhostAttack = 0,
    TruckPuller = 1,
    Soccer = 2,
    Shockwave = 3,
    StickBall = 4,
    ColorSwitch = 5,
    NinjaWarrior = 6,
    ChickenCatch = 7,
    Alive = 8,
    Dynamite = 9,
    Run = 10,
    Faster = 11,
    BankRobbery = 12,
    CaptureFlag = 13,
    PaintBall = 14,
    SnowBall = 15,
    MyGold = 16,
    RacingBoiz = 17,
    SlamDunk = 18,
    Warzone = 19,
};

// Ownership of a store item.
enum class ItemState : int { Normal = 0, Bought = 1, Selected = 2 };
// One entry of the daily calendar: Completed = ready to claim.
enum class RewardState : int { Unfinish = 0, Completed = 1, Claimed = 2 };
// How a store item is paid: Coin costs coins, Video unlocks after that many watched videos.
enum class CostType : int { Free = 0, Coin = 1, Video = 2 };
enum class RewardType : int { Daily = 0, Online = 1 };

inline constexpr std::array<std::string_view, GAME_COUNT> GAME_STATE_NAMES = {
    "GhostAttack",  "TruckPuller", "Soccer",   "Shockwave",  "StickBall", "ColorSwitch", "NinjaWarrior",
    "ChickenCatch", "Alive",       "Dynamite", "Run",        "Faster",    "BankRobbery", "CaptureFlag",
    "PaintBall",    "SnowBall",    "MyGold",   "RacingBoiz", "SlamDunk",  "Warzone",
};

// The enumeration name of a mini-game ("RacingBoiz"); a value outside 0..19 gives its number.
std::string GameStateName(GameState state);
// The reverse of GameStateName; false when the text names no mini-game.
bool GameStateFromName(std::string_view name, GameState& out);

inline constexpr bool IsValidGameState(int value) { return value >= 0 && value < GAME_COUNT; }

// How well the computer plays the empty seats (a profile setting). Easy plays each game's plain
// rules; Normal and Hard decide better and react sooner. Stored as its integer value.
enum class ComputerLevel : int { Easy = 0, Normal = 1, Hard = 2 };
inline constexpr int COMPUTER_LEVEL_COUNT = 3;
inline constexpr std::array<std::string_view, COMPUTER_LEVEL_COUNT> COMPUTER_LEVEL_NAMES = {"Easy", "Normal",
                                                                                            "Hard"};

// "Easy", "Normal" or "Hard"; a value outside 0..2 gives its number.
std::string ComputerLevelName(ComputerLevel level);
// The reverse of ComputerLevelName; false when the text names no level.
bool ComputerLevelFromName(std::string_view name, ComputerLevel& out);
inline constexpr bool IsValidComputerLevel(int value) { return value >= 0 && value < COMPUTER_LEVEL_COUNT; }

}  // namespace core
