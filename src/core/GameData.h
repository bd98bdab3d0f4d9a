#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"

namespace core {

// One mini-game of the catalogue. The pictures are named by sprite keys that the presentation
// layer resolves; mapIcons has one entry per map, so its length is the game's number of maps
// (a game with no map icons starts at once from the map screen).
struct GameDataItem {
    GameState gameState = GameState::GhostAttack;
    std::string icon;
    std::string nameGame;
    std::vector<std::string> mapIcons;
    std::string strName;
    int MapCount() const { return static_cast<int>(mapIcons.size()); }
};

// The mini-game catalogue read by the game list, the map screen and the adventure announcement.
struct GameData {
    static constexpr const char* FILE_NAME = "game_data.json";

    std::vector<GameDataItem> gameDataItems;

    // The first item of that game, or the first item of all when none matches (null when empty).
    const GameDataItem* GetDataItem(GameState state) const;
    // Authoring aid: every item's strName becomes the name of its game's enumeration value.
    void Add();

    // Twenty games in GameState order, each named after its value, with no map icons.
    static GameData Default();
    // Items with an unknown gameState are skipped; false when none is left.
    static bool FromJsonText(std::string_view text, GameData& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, GameData& out);
};

}  // namespace core
