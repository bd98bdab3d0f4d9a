/*
 * Keeps an interstitial, a rewarded video and a banner on request from one network, and tells the
 * game's screens when a showing is over. Start configures the network and makes the first
 * requests; Update must then keep running, since it drives the network. The handlers set in each
 * Request method carry the flow from there: a close requests a replacement and lets the waiting
 * caller go on. The showing flags and the stored callbacks are shared by the Show methods, the
 * handlers and the Request methods, so the order in which they are cleared matters.
 */
#include "ads/ManagerAds.h"

#include "ads/DemoAdNetwork.h"
#include "ads/OfflineAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ads {

using engine::Log;

ManagerAds* ManagerAds::Ins = nullptr;

ManagerAds::ManagerAds(AdsSettings settings, std::unique_ptr<IAdNetwork> network,
                       std::unique_ptr<ILinkOpener> links)
    : settings_(std::move(settings)), network_(std::move(network)), links_(std::move(links)) {
    if (!network_) network_ = std::make_unique<OfflineAdNetwork>();
    // Later requests read these members and not settings_, so a changed value counts from the next
    // request. The test unit ids, the store addresses and appIdentifier are still read from
    // settings_.
    bannerType = settings_.bannerType;
    ID_BANNER = settings_.ID_BANNER;
    ID_FULL = settings_.ID_FULL;
    ID_REWARD = settings_.ID_REWARD;
    ID_MORE = settings_.ID_MORE;
    isStartBanner = settings_.isStartBanner;
    isUsingTestAds = settings_.isUsingTestAds;
    isAutoShowBannerAfterCloseAds = settings_.isAutoShowBannerAfterCloseAds;
    timeToAutoShow = settings_.timeToAutoShow;
    forChildren = settings_.forChildren;
    underAgeOfConsent = settings_.underAgeOfConsent;
    maxAdContent = settings_.maxAdContent;
    maxRetryCount = settings_.maxRetryCount;
    // The first manager keeps Ins; a later one leaves it alone, and the destructor clears it only
    // for its owner.
    if (!Ins) Ins = this;
}

ManagerAds::~ManagerAds() {
    if (Ins == this) Ins = nullptr;
    // The advertisements go before their network.
    bannerView.reset();
    interstitial.reset();
    rewardBasedVideo.reset();
}

std::unique_ptr<IAdNetwork> ManagerAds::MakeNetwork(const AdsSettings& settings, IAdPresenter* presenter) {
    if (settings.network == "demo") return std::make_unique<DemoAdNetwork>(settings.demo, presenter);
    // FromJsonText has already replaced unknown names, so this warning is for settings built in
    // code.
    if (settings.network != "offline")
        Log::Warning("Unknown advertising network \"{}\"; advertising is off", settings.network);
    return std::make_unique<OfflineAdNetwork>();
}

void ManagerAds::SetPresenter(IAdPresenter* presenter) {
    auto* demo = dynamic_cast<DemoAdNetwork*>(network_.get());
    if (!demo) return;
    demo->SetPresenter(presenter);
    // Before Start nothing has been requested yet, and without a presenter a new request would
    // only fail again.
    if (!started_ || !presenter) return;
    // What failed for want of a screen is asked for again; what is loaded or on screen stays.
    if (!rewardShowing_ && !IsRewardVideoAvailable()) {
        // Gives the new screen the full number of retries.
        currentRetryRewardedVideo = 0;
        RequestRewardBasedVideo();
    }
    if (!interstitialShowing_ && !IsInterstitialAvailable()) RequestInterstitial();
    if (!bannerView || bannerFailed_) {
        const bool wanted = bannerWanted_;
        // This clears bannerLoaded. It is set again below for a wanted banner, so that
        // HideBannerClick later hides the banner instead of destroying it.
        RequestBanner();
        // A banner shows as soon as it loads; it should only where the screens asked for it.
        if (wanted) bannerLoaded = true;
        else bannerView->Hide();
    }
}

void ManagerAds::Start() {
    started_ = true;
    RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = forChildren;
    configuration.tagForUnderAgeOfConsent = underAgeOfConsent;
    // The value serves as an index into the name table, so it is checked against the table's size.
    // Unspecified leaves the rating in the configuration untouched.
    const auto rating = static_cast<std::size_t>(maxAdContent);
    if (maxAdContent != MaxAdContent::Unspecified && rating < MaxAdContentNames().size())
        configuration.maxAdContentRating = std::string(MaxAdContentNames()[rating]);
    network_->Initialize([](const std::vector<AdapterStatus>& adapters) {
        for (const auto& a : adapters)
            Log::Debug("Adapter: {}, State: {}, Description: {}", a.name, a.ready ? "Ready" : "Not ready",
                       a.description);
    });
    network_->SetRequestConfiguration(configuration);
    // The partners get consent granted and the age-restricted flag set.
    network_->SetPrivacyFlags(true, true);
    RequestRewardBasedVideo();
    RequestInterstitial();
    RequestBanner();
    if (isStartBanner) ShowBanner();
    else if (bannerView) bannerView->Hide();  // a loaded banner would otherwise show on its own
}

void ManagerAds::Update() { network_->Update(time().unscaledDeltaTime); }

// ---- interstitial ------------------------------------------------------------------------------

bool ManagerAds::IsInterstitialAvailable() const { return interstitial && interstitial->IsLoaded(); }

// The callback runs when the interstitial closes, or inside this call when none is loaded, so a
// caller can put its next step there in both cases. A load still under way is not waited for.
void ManagerAds::ShowInterstitial(std::function<void()> callback) {
    if (interstitialShowing_) {
        // One is on screen already: this caller goes on when it closes, after the earlier ones.
        auto earlier = std::move(OnInterstitialClosed);
        // Each further caller wraps the earlier ones: after A, B and C the stored function is ((A,
        // B), C), which runs them in that order.
        OnInterstitialClosed = [earlier = std::move(earlier), callback = std::move(callback)] {
            if (earlier) earlier();
            if (callback) callback();
        };
        return;
    }
    OnInterstitialClosed = std::move(callback);
    if (IsInterstitialAvailable()) {
        // Set here and not in onOpening, which comes later, so a second call in the same frame
        // already joins the queue.
        interstitialShowing_ = true;
        interstitial->Show();
    } else {
        RunInterstitialClosed();
    }
}

void ManagerAds::RunInterstitialClosed() {
    // Taken out before it runs: the callback may call ShowInterstitial again, and the callback
    // stored by that call must not be wiped afterwards.
    auto callback = std::move(OnInterstitialClosed);
    OnInterstitialClosed = nullptr;
    if (callback) callback();
}

// Drops the current interstitial and loads a new one. A failed load is only logged, with no retry
// as for the rewarded video.
void ManagerAds::RequestInterstitial() {
    // Replacing the one on screen: its close will never be reported, so its callers go on now.
    const bool wasShowing = interstitialShowing_;
    interstitialShowing_ = false;
    interstitial.reset();
    AdHandlers h;
    h.onOpening = [] { Log::Info("OpenVideo"); };
    h.onClosed = [this] {
        Log::Info("Interstitial closed");
        // Cleared before the request, which would otherwise take the interstitial for one still on
        // screen and run the callers itself. The callers come last and so find the next one
        // already requested.
        interstitialShowing_ = false;
        RequestInterstitial();
        RunInterstitialClosed();
    };
    h.onFailedToLoad = [](const std::string& message) {
        Log::Debug("Interstitial failed to load: {}", message);
    };
    interstitial =
        network_->Create(AdFormat::Interstitial, isUsingTestAds ? settings_.testInterstitialId : ID_FULL,
                         bannerType, std::move(h));
    interstitial->Load();
    if (wasShowing) RunInterstitialClosed();
}

// ---- rewarded video ----------------------------------------------------------------------------

bool ManagerAds::IsRewardVideoAvailable() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

// The callback gets true for an earned reward and false otherwise. With no video loaded, or
// another one on screen, false comes inside this call; after a showing the answer comes through
// CoCompleteMethod.
void ManagerAds::ShowRewardedVideo(std::function<void(bool)> callback) {
    if (rewardShowing_) {
        // The video on screen keeps its caller; this one has nothing to watch.
        if (callback) callback(false);
        return;
    }
    OnCompleteMethod = std::move(callback);
    // Means that the caller is still owed an answer. The reward clears it, so a close that finds
    // it set was an early one.
    triggerCompleteMethod = true;
    if (IsRewardVideoAvailable()) {
        rewardShowing_ = true;
        rewardBasedVideo->Show();
        return;
    }
    triggerCompleteMethod = false;
    auto pending = std::move(OnCompleteMethod);
    OnCompleteMethod = nullptr;
    if (pending) pending(false);
    // After the retries gave up nothing would ever load again; someone wants a video now, so try
    // afresh (the network may be back).
    if (rewardGaveUp_) {
        currentRetryRewardedVideo = 0;
        RequestRewardBasedVideo();
    }
}

// Clears the flag and the callback together before the answer is scheduled, so one showing cannot
// be answered twice.
void ManagerAds::FinishRewarded(bool rewarded) {
    triggerCompleteMethod = false;
    auto callback = std::move(OnCompleteMethod);
    OnCompleteMethod = nullptr;
    if (callback) StartRoutine(CoCompleteMethod(std::move(callback), rewarded));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the wait. Waiting a frame also gets the callback out of the
// network's event handler.
engine::Routine ManagerAds::CoCompleteMethod(std::function<void(bool)> callback, bool rewarded) {
    co_await engine::NextFrame();
    callback(rewarded);
}

void ManagerAds::RequestRewardBasedVideo() {
    // Replacing the one on screen before it earned: its close will never be reported.
    const bool wasShowing = rewardShowing_;
    rewardShowing_ = false;
    rewardGaveUp_ = false;
    rewardBasedVideo.reset();
    // FinishRewarded comes before the new request, while the stored callback still belongs to the
    // old video.
    if (wasShowing && triggerCompleteMethod) FinishRewarded(false);
    AdHandlers h;
    h.onLoaded = [this] { currentRetryRewardedVideo = 0; };
    h.onFailedToLoad = [this](const std::string&) {
        // A limit of 10 allows the first request and 10 retries, 11 loads in all; a limit of 0
        // allows just the first. The request leaves the counter alone, or the retries would never
        // end, so callers that want a fresh start zero it themselves.
        if (currentRetryRewardedVideo < maxRetryCount) {
            ++currentRetryRewardedVideo;
            RequestRewardBasedVideo();
        } else {
            rewardGaveUp_ = true;  // until the next request
        }
    };
    h.onOpening = [] { Log::Info("OpenReward"); };
    h.onUserEarnedReward = [this](const Reward&) {
        // Settles the showing: neither the request below nor a later close may now answer false.
        triggerCompleteMethod = false;
        // Keep the callback before the request below replaces the video it belongs to.
        auto callback = std::move(OnCompleteMethod);
        OnCompleteMethod = nullptr;
        rewardShowing_ = false;
        RequestRewardBasedVideo();
        if (callback) StartRoutine(CoCompleteMethod(std::move(callback), true));
    };
    h.onClosed = [this] {
        rewardShowing_ = false;
        RequestRewardBasedVideo();
        // Still set only if no reward came, so an early close answers false.
        if (triggerCompleteMethod) FinishRewarded(false);
    };
    rewardBasedVideo = network_->Create(
        AdFormat::Rewarded, isUsingTestAds ? settings_.testRewardedId : ID_REWARD, bannerType, std::move(h));
    rewardBasedVideo->Load();
}

// ---- banner ------------------------------------------------------------------------------------

void ManagerAds::RequestBanner() {
    // The old banner goes first, and both flags are reset to describe the new one.
    bannerView.reset();
    bannerLoaded = false;
    bannerFailed_ = false;
    AdHandlers h;
    h.onLoaded = [] { Log::Info("Banner loaded"); };
    h.onFailedToLoad = [this](const std::string& message) {
        bannerFailed_ = true;
        Log::Debug("HandleFailedToReceiveAd event received with message: {}", message);
    };
    h.onClosed = [] { Log::Info("HandleAdClosed event received"); };
    h.onOpening = [this] {
        Log::Info("HandleAdOpened event received");
        // Hides the tapped banner without setting hideBanner, so that it may come back after the
        // cooldown.
        HideBannerClick();
        isCanShowBanner = false;
        // Another tap restarts the wait; two running timers would end the cooldown too early.
        StopRoutine(cooldown_);
        cooldown_ = StartRoutine(CoBannerCooldown());
    };
    bannerView = network_->Create(AdFormat::Banner, isUsingTestAds ? settings_.testBannerId : ID_BANNER,
                                  bannerType, std::move(h));
    bannerView->Load();
}

engine::Routine ManagerAds::CoBannerCooldown() {
    // With timeToAutoShow at 20, a tap at second 100 keeps the banner away until second 120.
    co_await engine::WaitForSeconds(timeToAutoShow);
    isCanShowBanner = true;
    // With the option off the cooldown still ends, but the banner waits for the next ShowBanner.
    if (isAutoShowBannerAfterCloseAds) {
        Log::Info("a");
        AutoShowBanner();
    }
}

// Sets bannerLoaded when it shows an existing banner; onLoaded does not touch the flag. After a
// new request it stays false, and the banner appears by itself once loaded.
void ManagerAds::ShowOrRequestBanner() {
    bannerWanted_ = true;
    bannerLoaded = false;
    // A banner that failed to load is asked for again, so a lost connection does not keep the
    // banner away for the rest of the session.
    if (bannerView && !bannerFailed_) {
        bannerLoaded = true;
        bannerView->Show();
    } else {
        RequestBanner();
    }
}

void ManagerAds::ShowBanner() {
    if (!isCanShowBanner) {
        Log::Info("can't show because cooldown show");
        return;
    }
    // An explicit show lifts an earlier HideBanner. A call refused during the cooldown leaves that
    // choice as it was.
    hideBanner = false;
    ShowOrRequestBanner();
}

// The show after a cooldown. Unlike ShowBanner it respects hideBanner and never clears it.
void ManagerAds::AutoShowBanner() {
    if (hideBanner) {
        Log::Info("can't show because banner is hide");
        return;
    }
    if (!isCanShowBanner) return;
    ShowOrRequestBanner();
}

void ManagerAds::HideBanner() {
    // Makes the hide last: AutoShowBanner refuses until a ShowBanner is accepted.
    hideBanner = true;
    HideBannerClick();
}

void ManagerAds::HideBannerClick() {
    bannerWanted_ = false;
    if (!bannerView) return;
    // A banner not yet marked as loaded could still appear by itself when its load ends, so it is
    // destroyed, and the next show requests a new one.
    if (bannerLoaded) bannerView->Hide();
    else bannerView.reset();
}

// ---- store pages -------------------------------------------------------------------------------

void ManagerAds::OpenPage(const std::string& url) {
    // The manager may be built without an opener; the page is then only logged.
    if (!links_) {
        Log::Info("Nothing can open {} here", url);
        return;
    }
    links_->OpenUrl(url);
}

void ManagerAds::RateApp() { OpenPage(settings_.storePageAddress + settings_.appIdentifier); }

void ManagerAds::MoreGame() { OpenPage(settings_.developerPageAddress + ID_MORE); }

// Shares the same address that RateApp opens. The result of Share is not used, so the caller does
// not learn whether a chooser appeared.
void ManagerAds::ShareApp() {
    const std::string text = settings_.storePageAddress + settings_.appIdentifier;
    if (!links_) {
        Log::Info("Nothing can share {} here", text);
        return;
    }
    links_->Share(text);
}

}  // namespace ads
