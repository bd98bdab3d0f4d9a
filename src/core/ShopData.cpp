/*
 * Builds the store and level catalogue, either from constants or from JSON. FromJsonText parses
 * and hands over to FromJson, which reads the four lists into a local ShopData, with ReadCost
 * filling the price fields the three cosmetic types share. The result reaches the caller only
 * after the checks at the end pass. GetLevelData then serves rows by their position in the list.
 */
#include "core/ShopData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/ContentJson.h"
#include "engine/core/Log.h"

namespace core {

namespace {
// The position of a name is cast straight to CostType, and likewise for ItemState below, so both
// lists must keep the order of their enums.
constexpr const char* COST_NAMES[] = {"Free", "Coin", "Video"};
constexpr const char* ITEM_NAMES[] = {"Normal", "Bought", "Selected"};

// A template because the three record types have the same price fields but no common base.
template <class Record>
void ReadCost(const nlohmann::json& j, Record& r) {
    namespace cj = content_json;
    r.type = static_cast<CostType>(cj::EnumValue(j, "type", COST_NAMES, 3, static_cast<int>(r.type)));
    r.cost = cj::Int(j, "cost", r.cost);
    r.itemState =
        static_cast<ItemState>(cj::EnumValue(j, "itemState", ITEM_NAMES, 3, static_cast<int>(r.itemState)));
    // A free entry is owned from the start; the store has nothing to offer for one that is not.
    if (r.type == CostType::Free && r.itemState == ItemState::Normal) r.itemState = ItemState::Bought;
    if (r.cost < 0) r.cost = 0;
}
}  // namespace

const LevelData& ShopData::GetLevelData(int level) const {
    // Static because a reference is returned and must stay valid after the call.
    static const LevelData fallback{};
    if (levelDatas.empty()) return fallback;
    if (level < 1) return levelDatas.front();
    // The row's own level field is not consulted, so rows must be stored in order from level 1.
    // With 30 rows, level 30 reads index 29 and level 31 falls back to that same last row.
    const auto i = static_cast<std::size_t>(level - 1);
    return i < levelDatas.size() ? levelDatas[i] : levelDatas.back();
}

ShopData ShopData::Default() {
    ShopData d;
    // The four seat colours, owned from the start.
    for (const char* c : {"0A84FF", "FF9500", "FFE135", "E0529C"})
        d.colorDatas.push_back({c, CostType::Free, 0, ItemState::Bought});
    // Prices rise from 100 coins for the first hat to 700 for the 25th.
    for (int h = 0; h < HAT_COUNT; ++h)
        d.hatDatas.push_back({fmt::format("Hat {}", h + 1), CostType::Coin, 100 + 25 * h, ItemState::Normal});
    d.effectDatas.push_back({"None", CostType::Free, 0, ItemState::Bought});
    // Level 1 takes 3 points and pays 60 coins; level 30 takes 32 and pays 350.
    for (int l = 1; l <= 30; ++l) d.levelDatas.push_back({l, 2 + l, 50 + 10 * l});
    return d;
}

bool ShopData::FromJsonText(std::string_view text, ShopData& out) {
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool ShopData::FromJson(const nlohmann::json& j, ShopData& out) {
    namespace cj = content_json;
    if (!j.is_object()) return false;
    ShopData d;
    // A missing key and a value that is not an array both give null, so either one counts as an
    // empty list.
    auto list = [&](const char* name) -> const nlohmann::json* {
        const auto it = j.find(name);
        return it != j.end() && it->is_array() ? &*it : nullptr;
    };
    if (const auto* a = list("colorDatas"))
        for (const auto& e : *a) {
            ColorData r;
            r.nameColor = cj::String(e, "nameColor", "");
            ReadCost(e, r);
            d.colorDatas.push_back(std::move(r));
        }
    if (const auto* a = list("hatDatas"))
        for (const auto& e : *a) {
            HatData r;
            r.nameHat = cj::String(e, "nameHat", "");
            ReadCost(e, r);
            d.hatDatas.push_back(std::move(r));
        }
    if (const auto* a = list("effectDatas"))
        for (const auto& e : *a) {
            EffectData r;
            r.nameEffect = cj::String(e, "nameEffect", "");
            ReadCost(e, r);
            d.effectDatas.push_back(std::move(r));
        }
    if (const auto* a = list("levelDatas"))
        for (const auto& e : *a) {
            LevelData r;
            // The default is the row's 1-based position: the third row gets 3.
            r.level = cj::Int(e, "level", static_cast<int>(d.levelDatas.size()) + 1);
            r.exp = cj::Int(e, "exp", 1);
            r.reward = cj::Int(e, "reward", 0);
            // A row that needs no points would never complete: every level takes at least one.
            if (r.exp < 1) r.exp = 1;
            if (r.reward < 0) r.reward = 0;
            d.levelDatas.push_back(r);
        }
    // Four seats wear four different colours from the first start on.
    if (d.colorDatas.size() < SEAT_COUNT || d.levelDatas.empty()) return false;
    // Only hats and effects can be filled in from the built-in catalogue; too few colours or no
    // levels has already refused the whole document.
    const ShopData builtIn = Default();
    if (d.hatDatas.empty()) d.hatDatas = builtIn.hatDatas;
    // Every seat starts wearing effect 0.
    if (d.effectDatas.empty()) d.effectDatas = builtIn.effectDatas;
    // Written only on success, so a refused document leaves the caller's catalogue as it was.
    out = std::move(d);
    return true;
}

}  // namespace core
