/*
 * Builds the mini-game catalogue, from defaults or from JSON, and looks items up by game. Reading
 * JSON settles each item's game first, since the fallback texts and the map icon keys are formed
 * from that game's name. The caller's catalogue is replaced only when at least one item was
 * accepted.
 */
#include "core/GameData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/ContentJson.h"

namespace core {

// The pointer refers into gameDataItems, so changing that list can invalidate it.
const GameDataItem* GameData::GetDataItem(GameState state) const {
    for (const auto& item : gameDataItems)
        if (item.gameState == state) return &item;
    return gameDataItems.empty() ? nullptr : &gameDataItems.front();
}

void GameData::Add() {
    for (auto& item : gameDataItems) item.strName = GameStateName(item.gameState);
}

GameData GameData::Default() {
    GameData d;
    for (int i = 0; i < GAME_COUNT; ++i) {
        GameDataItem item;
        item.gameState = static_cast<GameState>(i);
        item.strName = GameStateName(item.gameState);
        item.icon = fmt::format("game_icon/{}", item.strName);
        item.nameGame = fmt::format("game_name/{}", item.strName);
        d.gameDataItems.push_back(std::move(item));
    }
    return d;
}

bool GameData::FromJsonText(std::string_view text, GameData& out) {
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool GameData::FromJson(const nlohmann::json& j, GameData& out) {
    namespace cj = content_json;
    if (!j.is_object()) return false;
    const auto it = j.find("gameDataItems");
    if (it == j.end() || !it->is_array()) return false;
    GameData d;
    for (const auto& e : *it) {
        GameDataItem item;
        const std::string state = cj::String(e, "gameState", "");
        // The game may be given by name or by number. For the number 9, String returns empty text,
        // which matches no name, and the integer read then gives Dynamite. The text "9" fits
        // neither form, so that item is skipped.
        if (!GameStateFromName(state, item.gameState)) {
            const int v = cj::Int(e, "gameState", -1);
            if (!IsValidGameState(v)) continue;
            item.gameState = static_cast<GameState>(v);
        }
        const std::string name = GameStateName(item.gameState);
        item.strName = cj::String(e, "strName", name);
        item.icon = cj::String(e, "icon", fmt::format("game_icon/{}", name));
        item.nameGame = cj::String(e, "nameGame", fmt::format("game_name/{}", name));
        const int maps = cj::Int(e, "mapCount", 0);
        // A mapCount of 2 for Soccer gives "map_icon/Soccer/0" and "map_icon/Soccer/1"; zero or
        // less gives no icons.
        for (int m = 0; m < maps; ++m) item.mapIcons.push_back(fmt::format("map_icon/{}/{}", name, m));
        d.gameDataItems.push_back(std::move(item));
    }
    if (d.gameDataItems.empty()) return false;
    out = std::move(d);
    return true;
}

}  // namespace core
