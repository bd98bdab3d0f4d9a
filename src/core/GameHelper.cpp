/*
 * Turns saved text into dates and colours; a seat's colour goes through the same colour parser as
 * any other text.
 */
#include "core/GameHelper.h"

#include <string>

#include "core/JsonPlayerData.h"
#include "core/ShopData.h"

namespace core {

std::optional<engine::DateTime> GameHelper::ConvertStringToDateTime(std::string_view text) {
    std::string t(text);
    // So "2024-03-05 10_20_30" reaches the parser as "2024/03/05 10:20:30".
    for (char& c : t) {
        if (c == '-') c = '/';
        else if (c == '_') c = ':';
    }
    return engine::DateTime::Parse(t);
}

engine::Color GameHelper::GetColorFromString(std::string_view text) {
    return engine::ParseHtmlColor(text).value_or(engine::colors::Clear);
}

engine::Color GameHelper::GetSeatColor(const ShopData& shop, const JsonPlayerData& seat) {
    // Checked before the cast: a negative index would become a huge unsigned one.
    if (seat.colorIndex < 0 || seat.colorIndex >= static_cast<int>(shop.colorDatas.size()))
        return engine::colors::Clear;
    return GetColorFromString("#" + shop.colorDatas[static_cast<std::size_t>(seat.colorIndex)].nameColor);
}

}  // namespace core
