#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Color.h"

namespace core {

struct JsonPlayerData;
struct ShopData;

// Small helpers shared by the profile and the interface.
class GameHelper {
public:
    // The same calendar day at 00:00:00.
    static engine::DateTime StartOfDay(engine::DateTime date) { return date.Date(); }
    // Replaces every '-' by '/' and every '_' by ':' and parses the general date-and-time text.
    // Nothing for text that is not a date.
    static std::optional<engine::DateTime> ConvertStringToDateTime(std::string_view text);
    // An HTML colour text ("#RRGGBB", "#RGB", "#RRGGBBAA"); text that does not parse gives
    // transparent black.
    static engine::Color GetColorFromString(std::string_view text);
    // A seat's colour: "#" followed by nameColor of its colour entry; an index with no entry gives
    // transparent black.
    static engine::Color GetSeatColor(const ShopData& shop, const JsonPlayerData& seat);
};

}  // namespace core
