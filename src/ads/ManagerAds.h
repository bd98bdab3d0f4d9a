#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdNetwork.h"
#include "ads/AdsSettings.h"
#include "ads/LinkOpener.h"
#include "engine/core/Behaviour.h"

namespace ads {

class IAdPresenter;

// The game's one way to advertisements: a banner at the bottom of the screen, an interstitial the
// game offers before a match or a screen change, and rewarded videos. It keeps one advertisement
// of each kind loaded, reloads after each use, retries failed rewarded loads up to maxRetryCount
// times in a row, and reports through callbacks:
//   - ShowInterstitial's callback always runs once: when the advertisement closes, or at once when
//     none is loaded (several calls while one is on screen all run when it closes);
//   - ShowRewardedVideo's callback always runs exactly once with the outcome: false at once when no
//     video is loaded (or another is on screen), else one frame after the reward is earned (true)
//     or one frame after the video closes without it (false);
//   - showing and hiding the banner is idempotent; tapping it hides it for timeToAutoShow seconds.
// It also opens the store pages and shares the app's link (RateApp, MoreGame, ShareApp).
//
// A Behaviour on a long-lived scene object; the first one made is ManagerAds::Ins until it goes.
// Starts the network in Start() and pumps it every Update() (unscaled time). Main thread only.
class ManagerAds : public engine::Behaviour {
public:
    static ManagerAds* Ins;
    using MaxAdContent = ads::MaxAdContent;

    // The network and the opener are owned; a null opener means store pages cannot be opened.
    ManagerAds(AdsSettings settings, std::unique_ptr<IAdNetwork> network, std::unique_ptr<ILinkOpener> links);
    ~ManagerAds() override;

    // The network the settings name ("demo" or "offline"); the presenter is for the demo cards.
    static std::unique_ptr<IAdNetwork> MakeNetwork(const AdsSettings& settings, IAdPresenter* presenter);

    void Start() override;
    void Update() override;

    void ShowInterstitial(std::function<void()> callback);
    void ShowRewardedVideo(std::function<void(bool)> callback);
    void ShowBanner();
    void HideBanner();
    void AutoShowBanner();
    void HideBannerClick();
    bool IsInterstitialAvailable() const;
    bool IsRewardVideoAvailable() const;
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RateApp();
    void MoreGame();
    void ShareApp();
    void LogEvent(std::string_view /*name*/, std::string_view /*parameter*/) {}

    // Gives the demo network the screen layer that draws its cards and banner (null: none), then
    // asks again for whatever could not load without one. Other networks ignore it. A presenter
    // that goes away before the manager must first be replaced (SetPresenter(nullptr)).
    void SetPresenter(IAdPresenter* presenter);

    IAdNetwork& network() { return *network_; }
    const AdsSettings& settings() const { return settings_; }
    ILinkOpener* links() { return links_.get(); }

private:
    // Declared before the advertisements so that it outlives them.
    AdsSettings settings_;
    std::unique_ptr<IAdNetwork> network_;
    std::unique_ptr<ILinkOpener> links_;

public:
    // State, named as the rest of the game knows it.
    BannerType bannerType = BannerType::SmartBanner;
    std::string ID_BANNER, ID_FULL, ID_REWARD;
    std::string ID_MORE;
    bool isStartBanner = false;
    bool triggerCompleteMethod = false;
    std::unique_ptr<Ad> bannerView, interstitial, rewardBasedVideo;
    bool isUsingTestAds = false;
    std::function<void(bool)> OnCompleteMethod;
    std::function<void()> OnInterstitialClosed;
    bool isAutoShowBannerAfterCloseAds = true;
    float timeToAutoShow = 20.0f;
    bool isCanShowBanner = true;
    bool hideBanner = false;
    bool bannerLoaded = false;
    AdTag forChildren = AdTag::Unspecified;
    AdTag underAgeOfConsent = AdTag::Unspecified;
    MaxAdContent maxAdContent = MaxAdContent::Unspecified;
    int maxRetryCount = 10;
    int currentRetryRewardedVideo = 0;

private:
    void RunInterstitialClosed();
    // Ends the pending rewarded callback with `rewarded`, delivered one frame later.
    void FinishRewarded(bool rewarded);
    void OpenPage(const std::string& url);
    void ShowOrRequestBanner();
    engine::Routine CoCompleteMethod(std::function<void(bool)> callback, bool rewarded);
    engine::Routine CoBannerCooldown();

    bool interstitialShowing_ = false;
    bool rewardShowing_ = false;
    bool rewardGaveUp_ = false;
    bool bannerFailed_ = false;
    bool started_ = false;
    bool bannerWanted_ = false;  // shown or asked for, and not hidden since
    engine::RoutineHandle cooldown_;
};

}  // namespace ads
