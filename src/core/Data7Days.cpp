/*
 * Daily rewards, built in or read from JSON, with a coin lookup that accepts out-of-range indices.
 * Parsing fills a local table and moves it to the caller only at the end, so a failed read leaves
 * the caller's data unchanged.
 */
#include "core/Data7Days.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"

namespace core {

int Data7Days::CoinsOf(int index) const {
    if (rewards.empty()) return 0;
    // With the default table, -1 pays 50 and 7 pays 300.
    if (index < 0) index = 0;
    const auto i = static_cast<std::size_t>(index);
    return (i < rewards.size() ? rewards[i] : rewards.back()).numberItem;
}

Data7Days Data7Days::Default() {
    Data7Days d;
    for (int coins : {50, 100, 150, 200, 300}) d.rewards.push_back({24, coins, 0});
    return d;
}

bool Data7Days::FromJsonText(std::string_view text, Data7Days& out) {
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool Data7Days::FromJson(const nlohmann::json& j, Data7Days& out) {
    namespace cj = content_json;
    if (!j.is_object()) return false;
    const auto it = j.find("rewards");
    if (it == j.end() || !it->is_array() || it->size() != ENTRY_COUNT) return false;
    Data7Days d;
    for (const auto& e : *it) {
        RewardData r;
        // An entry that is not an object still counts towards the five and takes these fallbacks.
        r.time = cj::Int(e, "time", 24);
        r.numberItem = cj::Int(e, "numberItem", 0);
        r.numberGem = cj::Int(e, "numberGem", 0);
        if (r.numberItem < 0) r.numberItem = 0;
        d.rewards.push_back(r);
    }
    out = std::move(d);
    return true;
}

}  // namespace core
