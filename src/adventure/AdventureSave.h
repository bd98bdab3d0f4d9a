#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "framework/FrameworkTypes.h"

namespace adventure {

class Adventure;

// One seat of an adventure left mid-way: where its pawn stands and its DataPlayer record (items
// as counts in AdventureItemType order), with its poison and, for a computer seat, how far along
// its route it had walked.
struct SavedSeat {
    std::array<float, 2> position{};
    int health = 0;
    int numberKey = 0;
    int numberCup = 0;
    bool isShield = false;
    bool isToxicSmoke = false;
    int numberToxicSmokeExcuted = 0;
    std::array<int, framework::ADVENTURE_ITEM_COUNT> items{};
    bool onRoute = false;
    float routeDistance = 0.0f;
};

// A claimed land's box: its index on the board, its owner and what it charges.
struct SavedLand {
    int box = 0;
    int owner = 0;
    int numberKey = 0;
    int numberHealth = 0;
};

// An adventure between two turns, as it is kept in the profile folder. `nextTurn` is the place
// in `order` of the seat that moves next (4: the round is over, its mini-game comes next).
struct SavedAdventure {
    static constexpr int VERSION = 1;
    int board = 0;
    int numberCup = 1;
    core::TypeNumberPlayer people = core::TypeNumberPlayer::One;
    std::vector<core::GameState> gameStates;
    int currentMiniGame = 0;
    std::vector<int> order;
    int nextTurn = 0;
    int chestCup = -1;  // index in Adventure::cups, -1 while no chest waits
    std::array<SavedSeat, 4> seats{};
    std::vector<SavedLand> lands;
};

// The record as a versioned JSON object (new fields can be added beside the old ones).
nlohmann::json ToJson(const SavedAdventure& s);
// The record back, or nothing (with the reason in `why`) when it is not a whole adventure record
// of this version.
std::optional<SavedAdventure> FromJson(const nlohmann::json& j, std::string* why = nullptr);

// The state of `a` at the start of a turn (or of its round's mini-game).
SavedAdventure CaptureAdventure(const Adventure& a, int nextTurn);
// Whether `s` fits the boards of this build (board, boxes, cup boxes, mini-games); the reason
// in `why` when it does not.
bool FitsBoards(const Adventure& a, const SavedAdventure& s, std::string* why = nullptr);

// The file of the profile folder an adventure left mid-way is kept in.
inline constexpr std::string_view ADVENTURE_SAVE_NAME = "Adventure Progress";

}  // namespace adventure
