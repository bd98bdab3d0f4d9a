// The ad manager over a scripted network: callbacks exactly once, one frame late for rewarded
// videos, the bounded retries, the banner's cool-down after a tap, and the store pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/FakeAdNetwork.h"
#include "ads/ManagerAds.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

using ads::AdFormat;
using ads::FakeAdNetwork;
using ads::ManagerAds;
using Outcome = ads::FakeAdNetwork::LoadOutcome;

// Records each address and text instead of opening anything, and reports success every time.
class RecordingOpener : public ads::ILinkOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool Share(const std::string& text) override {
        shared.push_back(text);
        return true;
    }
    std::vector<std::string> opened, shared;
};

// Runs the manager over a scripted network. The manager owns the network and the opener; `net` and
// `links` are plain pointers into them, usable only while the scene keeps the manager alive.
class ManagerAdsTest : public ::testing::Test {
protected:
    // Builds the manager; `script` prepares the network before the start-up requests.
    void Build(ads::AdsSettings settings = {}, const std::function<void(FakeAdNetwork&)>& script = {}) {
        auto network = std::make_unique<FakeAdNetwork>();
        // The pointer is taken before the move below, which leaves the unique_ptr empty.
        net = network.get();
        // Has to come before the manager's first frames: an outcome set later would miss the
        // start-up loads.
        if (script) script(*net);
        auto opener = std::make_unique<RecordingOpener>();
        links = opener.get();
        manager = &scene.CreateObject("ManagerAds")
                       .AddComponent<ManagerAds>(std::move(settings), std::move(network), std::move(opener));
        scene.RunFrames(2);  // start-up requests, then their answers
    }
    engine::Scene scene;
    FakeAdNetwork* net = nullptr;
    RecordingOpener* links = nullptr;
    ManagerAds* manager = nullptr;
};

TEST_F(ManagerAdsTest, StartUpConfiguresTheNetworkAndLoadsOneOfEachKind) {
    ads::AdsSettings s;
    s.forChildren = ads::AdTag::True;
    s.underAgeOfConsent = ads::AdTag::False;
    s.maxAdContent = ads::MaxAdContent::PG;
    s.bannerType = ads::BannerType::Banner;
    Build(s);
    EXPECT_EQ(ManagerAds::Ins, manager);
    EXPECT_TRUE(net->initialized());
    EXPECT_EQ(net->requestConfiguration().tagForChildDirectedTreatment, ads::AdTag::True);
    EXPECT_EQ(net->requestConfiguration().tagForUnderAgeOfConsent, ads::AdTag::False);
    EXPECT_EQ(net->requestConfiguration().maxAdContentRating, "PG");
    EXPECT_TRUE(net->consentGranted());
    // The child tag is True and the under-age tag False here, and the user still counts as
    // age-restricted.
    EXPECT_TRUE(net->ageRestrictedUser());
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(net->LoadCount(f), 1);
    EXPECT_TRUE(manager->IsInterstitialAvailable());
    EXPECT_TRUE(manager->IsRewardVideoAvailable());
    EXPECT_EQ(net->LastUnitId(AdFormat::Rewarded), s.ID_REWARD);
    EXPECT_EQ(net->LastBannerType(), ads::BannerType::Banner);
    // isStartBanner is off: the loaded banner stays hidden.
    EXPECT_FALSE(net->BannerVisible());
}

TEST_F(ManagerAdsTest, TestAdsUseTheTestUnits) {
    ads::AdsSettings s;
    s.isUsingTestAds = true;
    s.isStartBanner = true;
    // The settings also ask for a start banner, so it is visible after start-up without a
    // ShowBanner call.
    Build(s);
    EXPECT_EQ(net->LastUnitId(AdFormat::Banner), s.testBannerId);
    EXPECT_EQ(net->LastUnitId(AdFormat::Interstitial), s.testInterstitialId);
    EXPECT_EQ(net->LastUnitId(AdFormat::Rewarded), s.testRewardedId);
    EXPECT_TRUE(net->BannerVisible());
}

TEST_F(ManagerAdsTest, InterstitialNotLoadedRunsTheCallbackBeforeReturning) {
    Build({}, [](FakeAdNetwork& n) { n.SetLoadOutcome(AdFormat::Interstitial, Outcome::Fail); });
    int ran = 0;
    manager->ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // Further frames show that the callback, already run inside ShowInterstitial, does not come a
    // second time.
    scene.RunFrames(3);
    EXPECT_EQ(ran, 1);
    // A failed interstitial load is not retried.
    EXPECT_EQ(net->LoadCount(AdFormat::Interstitial), 1);
}

TEST_F(ManagerAdsTest, InterstitialRunsTheCallbackOnceWhenItClosesAndReloads) {
    Build();
    int ran = 0;
    manager->ShowInterstitial([&] { ++ran; });
    EXPECT_EQ(net->ShowCount(AdFormat::Interstitial), 1);
    // The callback is tied to the closing, not to elapsed frames: nothing runs while the ad stays
    // open.
    scene.RunFrames(5);
    EXPECT_EQ(ran, 0);
    // A second caller while it is on screen goes on when it closes too.
    int second = 0;
    // The second call does not replace the first caller's callback; one Close serves both, each
    // exactly once.
    manager->ShowInterstitial([&] { ++second; });
    ASSERT_TRUE(net->Close(AdFormat::Interstitial));
    scene.RunFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(second, 1);
    // One load at start-up and one after the closing, which makes the next interstitial available.
    EXPECT_EQ(net->LoadCount(AdFormat::Interstitial), 2);
    scene.RunFrames(5);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(manager->IsInterstitialAvailable());
}

// One way a rewarded video can go, from a failed load to a reward earned with the video still
// open.
struct RewardCase {
    const char* name;
    bool loaded;
    bool earn;        // the person earns the reward
    bool close;       // the person closes the video
    int frameOfCall;  // frames after the event until the callback (0 = before ShowRewardedVideo returns)
    bool expected;
};

class RewardedVideo : public ManagerAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedVideo, CallbackRunsExactlyOnceWithTheOutcome) {
    const RewardCase& c = GetParam();
    Build({}, [&](FakeAdNetwork& n) {
        if (!c.loaded) n.SetLoadOutcome(AdFormat::Rewarded, Outcome::Fail);
    });
    std::vector<bool> results;
    manager->ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    // Only zero is told apart: a video that is not loaded answers false at once. The other cases
    // share the fixed frame steps below.
    if (c.frameOfCall == 0) {
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        return;
    }
    scene.RunFrames(1);  // opening
    // Earning goes first when both flags are set: Completed earns here and closes only after its
    // callback, while ClosedEarly closes here without a reward.
    if (c.earn) {
        ASSERT_TRUE(net->EarnReward());
    } else if (c.close) {
        ASSERT_TRUE(net->Close(AdFormat::Rewarded));
    }
    scene.RunFrames(1);  // the event arrives: the callback waits one frame
    EXPECT_TRUE(results.empty());
    scene.RunFrames(1);
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    // Closing after the reward reports nothing more.
    if (c.earn && c.close) net->Close(AdFormat::Rewarded);
    // Gives a second report time to arrive; `results` must still hold the single entry.
    scene.RunFrames(5);
    EXPECT_EQ(results, std::vector<bool>{c.expected});
    EXPECT_FALSE(manager->triggerCompleteMethod);
    // A new video was asked for after the use.
    EXPECT_GE(net->LoadCount(AdFormat::Rewarded), 2);
    EXPECT_TRUE(manager->IsRewardVideoAvailable());
}

// The last argument names each test after its case, so a failure reads as ClosedEarly rather than
// as an index.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedVideo,
                         ::testing::Values(RewardCase{"NotLoaded", false, false, false, 0, false},
                                           RewardCase{"ClosedEarly", true, false, true, 2, false},
                                           RewardCase{"Completed", true, true, true, 2, true},
                                           RewardCase{"EarnedStillOnScreen", true, true, false, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerAdsTest, TenFailedRewardedLoadsAreRetriedTheEleventhIsNot) {
    Build({}, [](FakeAdNetwork& n) { n.SetLoadOutcome(AdFormat::Rewarded, Outcome::Fail); });
    scene.RunFrames(20);  // each retry's answer comes one frame later
    // The start-up load and ten retries make 11 requests. The next 20 frames add none, so the
    // manager has given up and not just slowed down.
    EXPECT_EQ(net->LoadCount(AdFormat::Rewarded), 11);
    EXPECT_EQ(manager->currentRetryRewardedVideo, 10);
    scene.RunFrames(20);
    EXPECT_EQ(net->LoadCount(AdFormat::Rewarded), 11);
    EXPECT_FALSE(manager->IsRewardVideoAvailable());
}

TEST_F(ManagerAdsTest, ASuccessfulLoadStartsTheRetryCountAgain) {
    Build({}, [](FakeAdNetwork& n) {
        // Only the first four loads are scripted to fail; the fifth succeeds, so five requests are
        // counted and the retry count is back at 0.
        for (int i = 0; i < 4; ++i) n.QueueLoadOutcome(AdFormat::Rewarded, Outcome::Fail);
    });
    scene.RunFrames(10);
    EXPECT_EQ(net->LoadCount(AdFormat::Rewarded), 5);
    EXPECT_EQ(manager->currentRetryRewardedVideo, 0);
    EXPECT_TRUE(manager->IsRewardVideoAvailable());
}

// Follows the 20-second cool-down that a tap starts. At 10 seconds ShowBanner is refused with a
// log line, at 19.5 the banner is still hidden, and at 20.5 it has returned without another call.
TEST_F(ManagerAdsTest, TappingTheBannerHidesItForTheCoolDown) {
    Build();
    manager->ShowBanner();
    ASSERT_TRUE(net->BannerVisible());
    engine::LogCapture log;
    ASSERT_TRUE(net->TapBanner());
    scene.RunFrames(1);
    EXPECT_FALSE(net->BannerVisible());
    EXPECT_FALSE(manager->isCanShowBanner);
    EXPECT_TRUE(log.Contains("HandleAdOpened event received"));

    scene.RunSeconds(10.0f);
    manager->ShowBanner();
    EXPECT_TRUE(log.Contains("can't show because cooldown show"));
    EXPECT_FALSE(net->BannerVisible());
    scene.RunSeconds(9.5f);
    EXPECT_FALSE(net->BannerVisible());
    // After 20 s it comes back by itself.
    scene.RunSeconds(1.0f);
    EXPECT_TRUE(manager->isCanShowBanner);
    EXPECT_TRUE(net->BannerVisible());
}

TEST_F(ManagerAdsTest, BannerShowAndHideAreIdempotentAndAnExplicitHideWins) {
    Build();
    manager->ShowBanner();
    manager->ShowBanner();
    EXPECT_TRUE(net->BannerVisible());
    // The second ShowBanner reuses the banner that is there and does not create another.
    EXPECT_EQ(net->LiveCount(AdFormat::Banner), 1);
    manager->HideBanner();
    manager->HideBanner();
    EXPECT_FALSE(net->BannerVisible());
    EXPECT_TRUE(manager->hideBanner);
    engine::LogCapture log;
    // AutoShowBanner respects the `hideBanner` flag that HideBanner set, so the banner stays away.
    // Only the explicit ShowBanner below clears the flag.
    manager->AutoShowBanner();
    EXPECT_TRUE(log.Contains("can't show because banner is hide"));
    EXPECT_FALSE(net->BannerVisible());
    manager->ShowBanner();
    EXPECT_FALSE(manager->hideBanner);
    EXPECT_TRUE(net->BannerVisible());
}

TEST_F(ManagerAdsTest, ABannerNeverShownIsDestroyedOnHideAndRequestedAgainOnShow) {
    Build();
    ASSERT_EQ(net->LiveCount(AdFormat::Banner), 1);
    // Unlike a banner that has been on screen, one that is loaded but never shown is dropped, so
    // the live count falls from 1 to 0.
    manager->HideBanner();
    EXPECT_EQ(net->LiveCount(AdFormat::Banner), 0);
    manager->ShowBanner();
    EXPECT_EQ(net->LoadCount(AdFormat::Banner), 2);
    // ShowBanner has to load a new banner, the second request in all, and the answer takes a
    // frame.
    scene.RunFrames(1);
    EXPECT_TRUE(net->BannerVisible());
}

TEST_F(ManagerAdsTest, StorePagesAndSharing) {
    ads::AdsSettings s;
    s.appIdentifier = "org.example.party";
    s.ID_MORE = "Publisher";
    Build(s);
    manager->RateApp();
    manager->MoreGame();
    manager->ShareApp();
    // Each page address is the configured prefix with the id appended: the app identifier for
    // rating, ID_MORE for more games. Sharing sends the same store address as rating.
    EXPECT_EQ(links->opened, (std::vector<std::string>{s.storePageAddress + "org.example.party",
                                                       s.developerPageAddress + "Publisher"}));
    EXPECT_EQ(links->shared, std::vector<std::string>{s.storePageAddress + "org.example.party"});
}

TEST(ManagerAdsAlone, WithoutAnOpenerPagesOnlyLog) {
    engine::Scene scene;
    auto& m = scene.CreateObject("Ads").AddComponent<ManagerAds>(ads::AdsSettings{},
                                                                 std::make_unique<FakeAdNetwork>(), nullptr);
    engine::LogCapture log;
    m.RateApp();
    m.ShareApp();
    // With a null opener each of the two calls writes one info line and no warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Checks which addresses pass: the scheme must be http or https in any letter case, a host must
// follow it, and spaces, line breaks or a leading dash are refused.
TEST(LinkOpener, OnlyWebAddressesAreHandedOn) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"https://play.example.org/store?id=x", true},
        {"HTTP://example.org", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(ads::IsWebAddress(url), ok) << url;
    // This launcher cannot be started, so the test opens no browser. The file address is turned
    // down with a log line about its scheme; the web address passes that check and still returns
    // false because the launch fails.
    ads::SystemLinkOpener opener("a-launcher-that-does-not-exist");
    engine::LogCapture log;
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("only http and https"));
    EXPECT_FALSE(opener.OpenUrl("https://example.org"));
}

}  // namespace
