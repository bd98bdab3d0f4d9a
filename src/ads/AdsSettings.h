#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/DemoAdNetwork.h"

namespace ads {

// The content rating limit passed to the network by name.
enum class MaxAdContent : int { Unspecified = 0, G = 1, MA = 2, PG = 3, T = 4 };
const std::vector<std::string_view>& MaxAdContentNames();

// The deployment's advertising settings: which network serves the advertisements, its unit and
// publisher identifiers, the privacy tags, the banner rules and the store pages. Shipped in
// content/ads.json; a field the file lacks or damages keeps the value below (one warning per file).
struct AdsSettings {
    // "demo" (in-game cards, desktop builds) or "offline" (nothing ever loads).
    std::string network = "demo";
    std::string ID_BANNER = "banner-main";
    std::string ID_FULL = "interstitial-main";
    std::string ID_REWARD = "rewarded-main";
    std::string ID_MORE = "PartyTableGames";               // the publisher, for MoreGame
    std::string appIdentifier = "org.partygame.tabletop";  // this app's own package identifier
    bool isUsingTestAds = false;
    std::string testBannerId = "test-banner";
    std::string testInterstitialId = "test-interstitial";
    std::string testRewardedId = "test-rewarded";
    BannerType bannerType = BannerType::SmartBanner;
    bool isStartBanner = false;
    bool isAutoShowBannerAfterCloseAds = true;
    float timeToAutoShow = 20.0f;
    int maxRetryCount = 10;
    AdTag forChildren = AdTag::Unspecified;
    AdTag underAgeOfConsent = AdTag::Unspecified;
    MaxAdContent maxAdContent = MaxAdContent::G;
    // Store pages; the app's identifier (or ID_MORE) is appended. Only http and https are opened.
    std::string storePageAddress = "https://play.google.com/store/apps/details?id=";
    std::string developerPageAddress = "https://play.google.com/store/apps/dev?id=";
    DemoAdSettings demo;

    static std::filesystem::path DefaultPath();
    // Settings read from a file; see the struct comment.
    static AdsSettings LoadFile(const std::filesystem::path& path);
    // The same from text; `source` names it in the warning. No text = a missing file.
    static AdsSettings FromJsonText(const std::optional<std::string>& text, std::string_view source);

    template <class Self, class V>
    static void Visit(Self& s, V& v);
};

const std::vector<std::string_view>& BannerTypeNames();
const std::vector<std::string_view>& AdTagNames();  // "Unspecified", "False", "True" for -1, 0, 1

template <class Self, class V>
void AdsSettings::Visit(Self& s, V& v) {
    v("network", s.network);
    v("ID_BANNER", s.ID_BANNER);
    v("ID_FULL", s.ID_FULL);
    v("ID_REWARD", s.ID_REWARD);
    v("ID_MORE", s.ID_MORE);
    v("appIdentifier", s.appIdentifier);
    v("isUsingTestAds", s.isUsingTestAds);
    v("testBannerId", s.testBannerId);
    v("testInterstitialId", s.testInterstitialId);
    v("testRewardedId", s.testRewardedId);
    v.Enum("bannerType", s.bannerType, BannerTypeNames());
    v("isStartBanner", s.isStartBanner);
    v("isAutoShowBannerAfterCloseAds", s.isAutoShowBannerAfterCloseAds);
    v("timeToAutoShow", s.timeToAutoShow);
    v("maxRetryCount", s.maxRetryCount);
    // Tags are stored by name; their values start at -1, so they go through an index.
    auto tag = [&](const char* name, auto& field) {
        int index = static_cast<int>(field) + 1;
        v.Enum(name, index, AdTagNames());
        if constexpr (!std::is_const_v<std::remove_reference_t<decltype(field)>>)
            field = static_cast<AdTag>(index - 1);
    };
    tag("forChildren", s.forChildren);
    tag("underAgeOfConsent", s.underAgeOfConsent);
    v.Enum("maxAdContent", s.maxAdContent, MaxAdContentNames());
    v("storePageAddress", s.storePageAddress);
    v("developerPageAddress", s.developerPageAddress);
    v("demo", s.demo);
}

}  // namespace ads
