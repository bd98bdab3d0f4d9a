/*
 * Turns a running adventure into a plain record, the record into JSON, and JSON back into a record
 * that has been checked. Saving goes through CaptureAdventure and then ToJson; loading goes
 * through FromJson and then FitsBoards. FromJson judges what the record can prove by itself, such
 * as types, list lengths and fixed ranges, while FitsBoards compares it with the live boards and
 * mini-games. Both stop at the first failure and give its reason, and neither changes the
 * adventure, so a refused record leaves no half-applied state.
 */
#include "adventure/AdventureSave.h"

#include <algorithm>
#include <cmath>

#include "adventure/Adventure.h"
#include "adventure/AdventureBox.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/AdventurePlayer.h"
#include "core/GameController.h"
#include "engine/core/Transform.h"

namespace adventure {

namespace {
// Written into each record and demanded on reading, so changing it makes existing records
// unreadable.
constexpr std::string_view KIND = "adventure";

// Returns false so that a check can give its reason and fail in one statement; a null `why` just
// drops the reason.
bool Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}
// These four ask contains() first because operator[] on a const json object must not be given a
// missing key. On a value that is not an object contains() is false, so they simply fail.
bool IsInt(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_number_integer(); }
bool IsNumber(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_number(); }
bool IsBool(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_boolean(); }
bool IsArray(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_array(); }
}  // namespace

// The key names are the contract with FromJson, which looks up the same strings: rename one on
// both sides or not at all. Enums are stored as their integer values, so reordering an enum
// changes what older records mean. Seats and items carry no index of their own; their place in the
// list is their identity.
nlohmann::json ToJson(const SavedAdventure& s) {
    using nlohmann::json;
    json seats = json::array();
    for (const SavedSeat& p : s.seats)
        seats.push_back({{"position", p.position},
                         {"health", p.health},
                         {"numberKey", p.numberKey},
                         {"numberCup", p.numberCup},
                         {"isShield", p.isShield},
                         {"isToxicSmoke", p.isToxicSmoke},
                         {"numberToxicSmokeExcuted", p.numberToxicSmokeExcuted},
                         {"items", p.items},
                         {"onRoute", p.onRoute},
                         {"routeDistance", p.routeDistance}});
    json lands = json::array();
    for (const SavedLand& l : s.lands)
        lands.push_back({{"box", l.box},
                         {"owner", l.owner},
                         {"numberKey", l.numberKey},
                         {"numberHealth", l.numberHealth}});
    std::vector<int> games;
    for (core::GameState g : s.gameStates) games.push_back(static_cast<int>(g));
    return {{"kind", KIND},
            {"version", SavedAdventure::VERSION},
            {"board", s.board},
            {"numberCup", s.numberCup},
            {"people", static_cast<int>(s.people)},
            {"gameStates", games},
            {"currentMiniGame", s.currentMiniGame},
            {"order", s.order},
            {"nextTurn", s.nextTurn},
            {"chestCup", s.chestCup},
            {"seats", seats},
            {"lands", lands}};
}

// Each value is tested for its type before get() reads it, since get() throws on a type it cannot
// convert. Unknown keys are ignored. The board, the chest's cup box and the land boxes are not
// range-checked here, because their limits depend on the boards; FitsBoards does that.
std::optional<SavedAdventure> FromJson(const nlohmann::json& j, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<SavedAdventure> {
        Fail(why, reason);
        return std::nullopt;
    };
    if (!j.is_object() || !j.contains("kind") || j["kind"] != KIND) return fail("not an adventure record");
    // Checked before the other fields, so a record with another layout is refused for its version
    // and not for some missing field.
    if (!IsInt(j, "version") || j["version"].get<int>() != SavedAdventure::VERSION)
        return fail("an adventure record of another version");
    for (const char* key : {"board", "numberCup", "people", "currentMiniGame", "nextTurn", "chestCup"})
        if (!IsInt(j, key)) return fail("a field is missing or not a number");
    for (const char* key : {"gameStates", "order", "seats", "lands"})
        if (!IsArray(j, key)) return fail("a list is missing");
    SavedAdventure s;
    s.board = j["board"].get<int>();
    s.numberCup = j["numberCup"].get<int>();
    const int people = j["people"].get<int>();
    s.currentMiniGame = j["currentMiniGame"].get<int>();
    s.nextTurn = j["nextTurn"].get<int>();
    s.chestCup = j["chestCup"].get<int>();
    if (s.numberCup < 1 || s.numberCup > 5) return fail("the cups to win are out of range");
    if (people < 0 || people > 3) return fail("the number of people is out of range");
    s.people = static_cast<core::TypeNumberPlayer>(people);
    // 4 is valid although there are only four places: it is one past the last, for a round whose
    // turns are all done.
    if (s.nextTurn < 0 || s.nextTurn > 4) return fail("the turn is out of range");
    for (const nlohmann::json& g : j["gameStates"]) {
        if (!g.is_number_integer() || g.get<int>() < 0 || g.get<int>() >= core::GAME_COUNT)
            return fail("a mini-game of the list is unknown");
        s.gameStates.push_back(static_cast<core::GameState>(g.get<int>()));
    }
    for (const nlohmann::json& o : j["order"]) {
        if (!o.is_number_integer()) return fail("the turn order is damaged");
        s.order.push_back(o.get<int>());
    }
    // Sorting a copy tests for a permutation while s.order keeps its sequence: 2, 0, 3, 1 passes,
    // while 0, 0, 2, 3 or a list of three seats fails.
    std::vector<int> sorted = s.order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != std::vector<int>{0, 1, 2, 3}) return fail("the turn order is not one of the four seats");
    // The size must be known before the loop below, which indexes seats 0 to 3 directly.
    if (j["seats"].size() != 4) return fail("the record does not hold four seats");
    for (std::size_t k = 0; k < 4; ++k) {
        const nlohmann::json& p = j["seats"][k];
        SavedSeat& seat = s.seats[k];
        if (!p.is_object() || !IsArray(p, "position") || p["position"].size() != 2 ||
            !p["position"][0].is_number() || !p["position"][1].is_number())
            return fail("a seat's place is damaged");
        for (const char* key : {"health", "numberKey", "numberCup", "numberToxicSmokeExcuted"})
            if (!IsInt(p, key)) return fail("a seat's record is damaged");
        for (const char* key : {"isShield", "isToxicSmoke", "onRoute"})
            if (!IsBool(p, key)) return fail("a seat's record is damaged");
        // The exact item count matters: the loop further down walks seat.items and reads
        // p["items"] at the same index.
        if (!IsNumber(p, "routeDistance") || !IsArray(p, "items") ||
            p["items"].size() != framework::ADVENTURE_ITEM_COUNT)
            return fail("a seat's record is damaged");
        seat.position = {p["position"][0].get<float>(), p["position"][1].get<float>()};
        seat.health = p["health"].get<int>();
        seat.numberKey = p["numberKey"].get<int>();
        seat.numberCup = p["numberCup"].get<int>();
        seat.numberToxicSmokeExcuted = p["numberToxicSmokeExcuted"].get<int>();
        seat.isShield = p["isShield"].get<bool>();
        seat.isToxicSmoke = p["isToxicSmoke"].get<bool>();
        seat.onRoute = p["onRoute"].get<bool>();
        seat.routeDistance = p["routeDistance"].get<float>();
        // A seat that already had the cups needed would have won, so its count must stay below the
        // target: with 3 cups to win, only 0 to 2 are accepted. Zero health is refused too.
        if (seat.health <= 0 || seat.numberKey < 0 || seat.numberCup < 0 || seat.numberCup >= s.numberCup)
            return fail("a seat's health, keys or cups are out of range");
        for (std::size_t i = 0; i < seat.items.size(); ++i) {
            const nlohmann::json& n = p["items"][i];
            if (!n.is_number_integer() || n.get<int>() < 0) return fail("a seat's items are damaged");
            seat.items[i] = n.get<int>();
        }
    }
    // An empty list is fine and means that nobody owns a land.
    for (const nlohmann::json& l : j["lands"]) {
        if (!l.is_object() || !IsInt(l, "box") || !IsInt(l, "owner") || !IsInt(l, "numberKey") ||
            !IsInt(l, "numberHealth"))
            return fail("a land is damaged");
        SavedLand land{l["box"].get<int>(), l["owner"].get<int>(), l["numberKey"].get<int>(),
                       l["numberHealth"].get<int>()};
        if (land.owner < 0 || land.owner > 3 || land.numberKey < 0 || land.numberHealth < 0)
            return fail("a land is damaged");
        s.lands.push_back(land);
    }
    return s;
}

// Only reads the adventure. It relies on being called between moves, because a step in progress
// has no field of its own in the record.
SavedAdventure CaptureAdventure(const Adventure& a, int nextTurn) {
    SavedAdventure s;
    s.board = a.MapIndex();
    s.numberCup = a.numberCup;
    // Without a controller the record keeps its default of one person.
    if (const core::GameController* gc = core::GameController::Ins) s.people = gc->typeNumberPlayer;
    s.gameStates = a.ListGameStates();
    s.currentMiniGame = a.CurrentMiniGame();
    s.order = a.listSorted;
    s.nextTurn = std::clamp(nextTurn, 0, 4);
    // indexCup alone does not prove that a chest is waiting: the box it points at must be marked
    // as the chest, otherwise -1 is stored.
    const bool chest = a.indexCup >= 0 && a.indexCup < static_cast<int>(a.cups.size()) &&
                       a.cups[static_cast<std::size_t>(a.indexCup)]->isBoxChest;
    s.chestCup = chest ? a.indexCup : -1;
    for (std::size_t k = 0; k < a.players.size() && k < s.seats.size(); ++k) {
        const AdventurePlayer& p = *a.players[k];
        SavedSeat& seat = s.seats[k];
        const glm::vec2 at = p.transform().position();
        seat.position = {at.x, at.y};
        seat.health = p.dataPlayer.health;
        seat.numberKey = p.dataPlayer.numberKey;
        seat.numberCup = p.dataPlayer.numberCup;
        seat.isShield = p.dataPlayer.isShield;
        seat.isToxicSmoke = p.isToxicSmoke;
        seat.numberToxicSmokeExcuted = p.numberToxicSmokeExcuted;
        for (const framework::AdventureDataItem& it : p.dataPlayer.items) {
            // Stored by type and not by place in the pawn's list, so that list may be in any order
            // or lack types: a missing type stays 0, and one beyond the array is skipped.
            const auto i = static_cast<std::size_t>(it.type);
            if (i < seat.items.size()) seat.items[i] = it.numberItem;
        }
        // A pawn on its way to the chest (or back) walks back onto its route after a resume and
        // plans its way again on its turn.
        seat.onRoute = !p.isPerson() && p.isAllowMovePath && p.detour() == AdventurePlayer::Detour::None;
        // Kept even when onRoute is false, so the distance alone does not say that the pawn is on
        // its route.
        seat.routeDistance = p.pathFollow ? p.pathFollow->distanceTravelled : 0.0f;
    }
    const auto& boxes = a.Map().boxes;
    // The index counts through all boxes of the map, not just the lands, which is how FitsBoards
    // looks it up again.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const AdventureBox& b = *boxes[i];
        if (b.BoxType() != AdventureBoxType::Attack || !b.isOwned) continue;
        s.lands.push_back({static_cast<int>(i), static_cast<int>(b.typeOwned), b.numberKey, b.numberHealth});
    }
    return s;
}

// The order of the checks matters: the board index is proven first because the map used by the
// later checks is fetched with it.
bool FitsBoards(const Adventure& a, const SavedAdventure& s, std::string* why) {
    if (s.board < 0 || s.board >= a.MapCount()) return Fail(why, "its board is not in this build");
    const AdventureMap& map = a.mapsData[static_cast<std::size_t>(s.board)];
    // Compared as sorted copies, so the sequence may differ but the contents may not: 3, 1, 2
    // matches 1, 2, 3, while a game added, dropped or repeated refuses the record.
    std::vector<core::GameState> games = s.gameStates, all = Adventure::BetweenRoundGames();
    std::sort(games.begin(), games.end());
    std::sort(all.begin(), all.end());
    if (games != all) return Fail(why, "its list of mini-games is not this build's");
    if (s.currentMiniGame < 0 || s.currentMiniGame >= static_cast<int>(s.gameStates.size()))
        return Fail(why, "its place in the mini-game list is out of range");
    if (s.chestCup >= 0) {
        // chestCup indexes one list in which the first board's cup boxes come first. If that board
        // has 4 and the second has 3, a record of the second board may name 4 to 6. A negative
        // value means no chest and skips the check.
        const int first = s.board == 0 ? 0 : static_cast<int>(a.mapsData.front().cups.size());
        if (s.chestCup < first || s.chestCup >= first + static_cast<int>(map.cups.size()))
            return Fail(why, "its chest stands on no cup box of its board");
    }
    for (const SavedLand& l : s.lands)
        if (l.box < 0 || l.box >= static_cast<int>(map.boxes.size()) ||
            map.boxes[static_cast<std::size_t>(l.box)]->BoxType() != AdventureBoxType::Attack)
            return Fail(why, "a land names no land box of its board");
    // Every pawn on the board (a little room around it for a pawn standing at the water's edge).
    for (const SavedSeat& p : s.seats)
        if (std::abs(p.position[0]) > map.size.x * 0.5f || std::abs(p.position[1]) > map.size.y * 0.5f)
            return Fail(why, "a pawn stands off its board");
    return true;
}

}  // namespace adventure
