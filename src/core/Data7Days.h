#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace core {

// One entry of the daily calendar: time (hours after the previous claim's midnight at which it
// is offered), numberItem (the coins it pays), numberGem (unused by the calendar, 0).
struct RewardData {
    int time = 24;
    int numberItem = 0;
    int numberGem = 0;
};

// The five daily rewards, in day order.
struct Data7Days {
    static constexpr int ENTRY_COUNT = 5;
    static constexpr const char* FILE_NAME = "data_7days.json";

    std::vector<RewardData> rewards;

    // The coins of calendar entry index (0-4); an index with no entry pays the last one's.
    int CoinsOf(int index) const;

    static Data7Days Default();
    // Exactly five rewards are needed; false otherwise.
    static bool FromJsonText(std::string_view text, Data7Days& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, Data7Days& out);
};

}  // namespace core
