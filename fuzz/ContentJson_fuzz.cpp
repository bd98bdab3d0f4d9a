// The authored content and tuning files (catalogues, tuning, advertising settings) over any text:
// a damaged file falls back to built-in values; nothing crashes.
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "ads/AdsSettings.h"
#include "core/Configs.h"
#include "core/Data7Days.h"
#include "core/GameData.h"
#include "core/ShopData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(fuzz::AsText(data, size));
    core::ShopData shop;
    core::ShopData::FromJsonText(text, shop);
    core::GameData games;
    core::GameData::FromJsonText(text, games);
    core::Data7Days days;
    core::Data7Days::FromJsonText(text, days);
    auto configs = core::Configs::FromJsonText(std::optional<std::string>(text), "fuzz");
    ads::AdsSettings::FromJsonText(std::optional<std::string>(text), "fuzz");
    return 0;
}
