/*
 * Turns JSON text into an AdsSettings record and supplies the name tables for its enums. LoadFile
 * reads the file and passes the text to FromJsonText, which fills a default record, puts unusable
 * values back to their defaults and reports the problems together under one source name.
 */
#include "ads/AdsSettings.h"

#include "ads/LinkOpener.h"
#include "core/ConfigsJson.h"
#include "core/ContentJson.h"

namespace ads {

// The order must follow the MaxAdContent values, because ManagerAds::Start uses the value as an
// index here: PG is 3 and so the fourth name.
const std::vector<std::string_view>& MaxAdContentNames() {
    static const std::vector<std::string_view> names = {"Unspecified", "G", "MA", "PG", "T"};
    return names;
}
const std::vector<std::string_view>& BannerTypeNames() {
    static const std::vector<std::string_view> names = {"Banner", "SmartBanner"};
    return names;
}
const std::vector<std::string_view>& AdTagNames() {
    static const std::vector<std::string_view> names = {"Unspecified", "False", "True"};
    return names;
}

std::filesystem::path AdsSettings::DefaultPath() {
    return core::content_json::ResolveContentDir({}) / "ads.json";
}

AdsSettings AdsSettings::LoadFile(const std::filesystem::path& path) {
    return FromJsonText(core::ReadTextFile(path), path.string());
}

AdsSettings AdsSettings::FromJsonText(const std::optional<std::string>& text, std::string_view source) {
    AdsSettings settings;
    core::JsonProblems problems = core::ReadRecordFromText(text, settings);
    const AdsSettings defaults;
    // Values the manager cannot work with go back to their defaults.
    if (settings.network != "demo" && settings.network != "offline") {
        problems.Add("network", "unknown network");
        settings.network = defaults.network;
    }
    if (!IsWebAddress(settings.storePageAddress)) {
        problems.Add("storePageAddress", "not an http or https address");
        settings.storePageAddress = defaults.storePageAddress;
    }
    if (!IsWebAddress(settings.developerPageAddress)) {
        problems.Add("developerPageAddress", "not an http or https address");
        settings.developerPageAddress = defaults.developerPageAddress;
    }
    // Written as a negated >= so that NaN, which fails every comparison, is replaced as well.
    if (!(settings.timeToAutoShow >= 0.0f)) {
        problems.Add("timeToAutoShow", "negative");
        settings.timeToAutoShow = defaults.timeToAutoShow;
    }
    if (settings.maxRetryCount < 0) {
        problems.Add("maxRetryCount", "negative");
        settings.maxRetryCount = defaults.maxRetryCount;
    }
    // One bad countdown resets the whole demo block, so the interstitials and banner switches read
    // from the file go back to their defaults too.
    if (!(settings.demo.rewardedSeconds >= 0.0f) || !(settings.demo.interstitialSeconds >= 0.0f)) {
        problems.Add("demo", "negative countdown");
        settings.demo = defaults.demo;
    }
    core::WarnJsonProblems(source, problems);
    return settings;
}

}  // namespace ads
