#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"

namespace core {

// One store entry. itemState is the state a new profile starts with.
struct ColorData {
    std::string nameColor;  // hexadecimal digits without the leading '#'
    CostType type = CostType::Coin;
    int cost = 0;  // coins for Coin, watched videos for Video
    ItemState itemState = ItemState::Normal;
};
struct HatData {
    std::string nameHat;
    CostType type = CostType::Coin;
    int cost = 0;
    ItemState itemState = ItemState::Normal;
};
struct EffectData {
    std::string nameEffect;
    CostType type = CostType::Coin;
    int cost = 0;
    ItemState itemState = ItemState::Normal;
};
// One row of the level table: points needed to complete the level and the coins it pays.
struct LevelData {
    int level = 1;
    int exp = 1;
    int reward = 0;
};

// The cosmetics and level catalogue. The pictures of hats, bodies, tanks and the other per-colour
// looks are drawn by the presentation layer from the colour index; this holds the data the rules
// read. Hat h has index h in hatDatas (there are HAT_COUNT hats: its pictures sit at h and h + 25).
struct ShopData {
    static constexpr int HAT_COUNT = 25;
    static constexpr const char* FILE_NAME = "shop_data.json";

    std::vector<ColorData> colorDatas;
    std::vector<HatData> hatDatas;
    std::vector<EffectData> effectDatas;
    std::vector<LevelData> levelDatas;

    // The level-table row of level (1-based). Levels past the end of the table keep using the
    // last row, levels below 1 the first, so a long-lived profile never reads outside the table.
    const LevelData& GetLevelData(int level) const;

    // A small catalogue that keeps the game playable when the content file is missing.
    static ShopData Default();
    // Reads the JSON of the content file; records missing from it keep the built-in ones.
    // A catalogue with no colours, too few to dress four seats, or no level rows is refused (false).
    static bool FromJsonText(std::string_view text, ShopData& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, ShopData& out);
};

}  // namespace core
