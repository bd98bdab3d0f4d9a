/*
 * Supplies the weights and scores that computer players decide with. Load reads the file and
 * passes it to FromJson, which lays its values over Default; an unreadable file gives Default
 * alone.
 */
#include "minigames/warzone/BotWarzone.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"
#include "engine/core/Log.h"

namespace minigames {

namespace {

// A weight missing from the file becomes 0, not the built-in profile's value.
DataBalance BalanceOf(const nlohmann::json& j) {
    DataBalance d;
    d.bulletBalance = core::content_json::Int(j, "bulletBalance", 0);
    d.healthBalance = core::content_json::Int(j, "healthBalance", 0);
    d.shieldBalance = core::content_json::Int(j, "shieldBalance", 0);
    d.supplyBoxBalance = core::content_json::Int(j, "supplyBoxBalance", 0);
    return d;
}

// Kept in the order of BotWarzoneType, since the result of the lookup is cast straight to it.
constexpr const char* TYPE_NAMES[] = {"Aggressive", "FindSupplyBox", "Wander"};

}  // namespace

BotWarzone BotWarzone::Default() {
    BotWarzone b;
    // Attack, FindSupplyBox, Wander: {bullet, health, shield, supplyBox}.
    b.botWarzoneDatas = {
        {BotWarzoneType::Aggressive, {{10, 2, 2, 0}, {0, 0, 0, 4}, {1, 1, 1, 1}}},
        {BotWarzoneType::FindSupplyBox, {{6, 1, 1, 0}, {0, 1, 1, 8}, {1, 1, 0, 1}}},
        {BotWarzoneType::Wander, {{6, 1, 1, 0}, {0, 0, 0, 3}, {2, 3, 2, 1}}},
    };
    return b;
}

BotWarzone BotWarzone::FromJson(const nlohmann::json& j) {
    BotWarzone b = Default();
    if (!j.is_object()) return b;
    b.scoreB = core::content_json::Int(j, "scoreB", b.scoreB);
    b.scoreH = core::content_json::Int(j, "scoreH", b.scoreH);
    b.scoreS = core::content_json::Int(j, "scoreS", b.scoreS);
    b.scoreI = core::content_json::Int(j, "scoreI", b.scoreI);
    std::vector<BotWarzoneDataBalance> profiles;
    if (const auto it = j.find("botWarzoneDatas"); it != j.end() && it->is_array())
        for (const auto& p : *it) {
            if (!p.is_object()) continue;
            BotWarzoneDataBalance d;
            d.type = static_cast<BotWarzoneType>(core::content_json::EnumValue(p, "type", TYPE_NAMES, 3, 0));
            // Position gives a weight its meaning, and entries that are not objects are dropped,
            // so later ones move up: in {A}, 5, {B}, {C}, B becomes entry 1.
            if (const auto w = p.find("balances"); w != p.end() && w->is_array())
                for (const auto& e : *w)
                    if (e.is_object()) d.balances.push_back(BalanceOf(e));
            // WarzoneAI::CheckScore reads entries 0 to 2, so a shorter list cannot drive a
            // decision; extra entries are kept.
            if (d.balances.size() >= 3) profiles.push_back(std::move(d));
            else
                engine::Log::Warning(
                    "A Warzone computer profile has fewer than three weights; it is left out");
        }
    // The file's profiles replace the built-in ones as a whole: one usable profile leaves just
    // that one to draw from.
    if (!profiles.empty()) b.botWarzoneDatas = std::move(profiles);
    return b;
}

BotWarzone BotWarzone::Load() {
    const auto dir = core::content_json::ResolveContentDir("") / "minigames" / "warzone";
    if (const auto j = core::content_json::ReadFile(dir, FILE_NAME)) return FromJson(*j);
    return Default();
}

}  // namespace minigames
