// The desktop demo network (a rewarded video is a short card with a countdown; closing it early
// earns nothing) and the advertising settings file.
#include <gtest/gtest.h>

#include "app/Game.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/AdCardPresenter.h"
#include "ads/AdsSettings.h"
#include "ads/DemoAdNetwork.h"
#include "ads/ManagerAds.h"
#include "ads/OfflineAdNetwork.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace {

using ads::AdFormat;

// Stands in for the screen: it keeps the last values it was given and holds on to the callbacks,
// so a test can press the close button or tap the banner itself.
class FakePresenter : public ads::IAdPresenter {
public:
    void ShowCard(AdFormat format, float seconds, std::function<void()> closePressed) override {
        shown = true;
        cardFormat = format;
        remaining = seconds;
        close = std::move(closePressed);
        ++cards;
    }
    void SetCardRemaining(float seconds) override { remaining = seconds; }
    // `close` is kept on purpose: a test can still press the button of a card that is already
    // gone.
    void HideCard() override { shown = false; }
    void SetBannerVisible(bool visible, ads::BannerType, std::function<void()> tapped) override {
        bannerVisible = visible;
        tap = std::move(tapped);
    }
    bool shown = false;
    AdFormat cardFormat = AdFormat::Banner;
    // Negative until the first card, so an untouched value cannot pass for a countdown that ran
    // out.
    float remaining = -1.0f;
    int cards = 0;
    bool bannerVisible = false;
    std::function<void()> close, tap;
};

// Runs the real manager over the demo network with the fake presenter. The network holds a plain
// pointer to the presenter, so `presenter` is declared before `scene`: members are destroyed in
// reverse order, and the scene with its manager goes first.
class DemoAds : public ::testing::Test {
protected:
    void Build(ads::DemoAdSettings demo) {
        ads::AdsSettings s;
        s.demo = demo;
        manager = &scene.CreateObject("Ads").AddComponent<ads::ManagerAds>(
            s, std::make_unique<ads::DemoAdNetwork>(demo, &presenter), nullptr);
        // The start-up loads have been answered after these two frames; the tests ask for videos
        // straight after Build.
        scene.RunFrames(2);
    }
    FakePresenter presenter;
    engine::Scene scene;
    ads::ManagerAds* manager = nullptr;
};

TEST_F(DemoAds, ARewardedCardEarnsOnlyWhenItsCountdownRunsOut) {
    Build({});
    ASSERT_TRUE(manager->IsRewardVideoAvailable());
    std::vector<bool> results;
    manager->ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(presenter.shown);
    EXPECT_EQ(presenter.cardFormat, AdFormat::Rewarded);
    // The default settings give a rewarded card five seconds, so two seconds later about three
    // remain.
    EXPECT_FLOAT_EQ(presenter.remaining, 5.0f);
    scene.RunSeconds(2.0f);
    EXPECT_NEAR(presenter.remaining, 3.0f, 0.05f);
    presenter.close();  // closed early
    // The result does not come from inside the close press; it needs a few frames to reach the
    // caller.
    scene.RunFrames(3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(presenter.shown);

    // The next one watched to the end.
    scene.RunFrames(2);
    ASSERT_TRUE(manager->IsRewardVideoAvailable());
    manager->ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    // Five seconds for the countdown, and 0.2 more for the frames in which the result travels to
    // the callback.
    scene.RunSeconds(5.2f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(presenter.shown);
    // The stale close button of a card that is gone does nothing.
    presenter.close();
    scene.RunFrames(3);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(DemoAds, CardsCountRealTimeSoAPausedGameDoesNotStopThem) {
    Build({});
    bool earned = false;
    manager->ShowRewardedVideo([&](bool ok) { earned = ok; });
    // With the time scale at zero, scaled time stands still, so a countdown based on it would
    // never reach its end and the reward would not come.
    scene.time().timeScale = 0.0f;
    scene.RunSeconds(5.2f);
    EXPECT_TRUE(earned);
}

TEST_F(DemoAds, InterstitialsAndTheBannerAreOffUnlessSwitchedOn) {
    Build({});
    EXPECT_FALSE(manager->IsInterstitialAvailable());
    int ran = 0;
    manager->ShowInterstitial([&] { ++ran; });
    // The callback has run although no ad was shown and no frame has passed, so a caller waiting
    // on it is not held up.
    EXPECT_EQ(ran, 1);
    manager->ShowBanner();
    scene.RunFrames(2);
    EXPECT_FALSE(presenter.bannerVisible);
}

TEST_F(DemoAds, SwitchedOnInterstitialClosesByItselfAndTheBannerShows) {
    ads::DemoAdSettings demo;
    demo.interstitials = true;
    demo.banner = true;
    demo.interstitialSeconds = 1.0f;
    Build(demo);
    int ran = 0;
    manager->ShowInterstitial([&] { ++ran; });
    EXPECT_TRUE(presenter.shown);
    scene.RunSeconds(0.5f);
    EXPECT_EQ(ran, 0);
    // 0.5 + 0.6 = 1.1 seconds, just past the one-second card; nobody pressed its close button.
    scene.RunSeconds(0.6f);
    EXPECT_EQ(ran, 1);
    manager->ShowBanner();
    EXPECT_TRUE(presenter.bannerVisible);
    // The tap takes effect with the next frame: the banner goes away and the manager refuses to
    // show it for a while.
    presenter.tap();
    scene.RunFrames(1);
    EXPECT_FALSE(presenter.bannerVisible);
    EXPECT_FALSE(manager->isCanShowBanner);
}

// Starts the network with no presenter, then hands it one and later swaps it for another. Both
// fakes are declared before the scene so that they are still alive when the network is destroyed.
TEST(DemoAdsLate, APresenterGivenAfterStartUpGetsFreshLoads) {
    FakePresenter presenter, other;  // outlive the network
    engine::Scene scene;
    ads::DemoAdSettings demo;
    demo.banner = true;
    auto& m = scene.CreateObject("Ads").AddComponent<ads::ManagerAds>(
        ads::AdsSettings{}, std::make_unique<ads::DemoAdNetwork>(demo, nullptr), nullptr);
    scene.RunFrames(30);  // every load fails: nothing to draw on
    EXPECT_FALSE(m.IsRewardVideoAvailable());
    // The earlier requests have failed by now, so the video available two frames later comes from
    // a load that the new presenter set off.
    m.SetPresenter(&presenter);
    scene.RunFrames(2);
    EXPECT_TRUE(m.IsRewardVideoAvailable());
    // The banner was not asked for, so it stays away until a screen shows it.
    EXPECT_FALSE(presenter.bannerVisible);
    m.ShowBanner();
    EXPECT_TRUE(presenter.bannerVisible);
    // A banner that is up moves along: it is hidden on the old presenter and shown on the new one
    // without another ShowBanner.
    m.SetPresenter(&other);
    EXPECT_FALSE(presenter.bannerVisible);
    EXPECT_TRUE(other.bannerVisible);
}

TEST(OfflineAds, NothingLoadsAndEveryCallerGoesOnAtOnce) {
    engine::Scene scene;
    auto& m = scene.CreateObject("Ads").AddComponent<ads::ManagerAds>(
        ads::AdsSettings{}, std::make_unique<ads::OfflineAdNetwork>(), nullptr);
    scene.RunFrames(30);
    int ran = 0;
    m.ShowInterstitial([&] { ++ran; });
    std::vector<bool> results;
    m.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    // No frame runs between the calls and these checks, so both callbacks have to come before the
    // show methods return; the video reports false.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(AdsSettingsFile, ShippedFileLoadsCleanlyAndDamageFallsBackWithOneWarning) {
    {
        // Its own block ends this capture before the next one starts, so the damaged text below is
        // counted separately.
        engine::LogCapture log;
        const auto s = ads::AdsSettings::LoadFile(ads::AdsSettings::DefaultPath());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        EXPECT_EQ(s.network, "demo");
    }
    engine::LogCapture log;
    // The network name is unknown, the address is not a web address and the retry count is
    // negative. Each of these falls back to its own default, and together they log a single
    // warning.
    const auto s = ads::AdsSettings::FromJsonText(
        std::string(R"({"network": "elsewhere", "storePageAddress": "file:///x?id=", "maxRetryCount": -3,
                        "timeToAutoShow": 12.5, "ID_MORE": "Other"})"),
        "ads.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    const ads::AdsSettings defaults;
    EXPECT_EQ(s.network, defaults.network);
    EXPECT_EQ(s.storePageAddress, defaults.storePageAddress);
    EXPECT_EQ(s.maxRetryCount, defaults.maxRetryCount);
    // The healthy values of the file still apply.
    EXPECT_FLOAT_EQ(s.timeToAutoShow, 12.5f);
    EXPECT_EQ(s.ID_MORE, "Other");
}

}  // namespace

// The demo cards as the Game builds them: a card over every screen, closed with its button.
namespace {

// Runs the whole game on a fixed clock and a temporary data folder. The game is given a pointer to
// the clock, so `game` is declared last and destroyed first.
class GameAds : public ::testing::Test {
protected:
    GameAds() {
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = dir.path();
        game = std::make_unique<app::Game>(o);
        game->RunFrames(2);
    }
    testing_support::TempDir dir;
    engine::FakeClock clock{engine::DateTime::FromParts(2026, 5, 1, 18, 0, 0)};
    std::unique_ptr<app::Game> game;
};

TEST_F(GameAds, TheCloseButtonEndsARewardedCardWithoutTheReward) {
    auto& m = game->managerAds();
    ASSERT_TRUE(m.IsRewardVideoAvailable());
    std::vector<bool> results;
    m.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    engine::Canvas& canvas = *game->adCards().canvas();
    ASSERT_TRUE(game->adCards().CardShown());
    game->RunSeconds(1.0f);
    // One second into the five-second card, four are left.
    EXPECT_EQ(canvas.Find<engine::Text>("AdCountdown")->text, "4");
    EXPECT_TRUE(canvas.Press("AdClose"));
    game->RunFrames(3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(game->adCards().CardShown());

    game->RunFrames(2);
    // The first card's early close does not spoil the second: a new video is ready after a few
    // frames and earns its reward.
    m.ShowRewardedVideo([&](bool ok) { results.push_back(ok); });
    game->RunSeconds(5.2f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_FALSE(game->adCards().CardShown());
}

TEST_F(GameAds, TheGameGoesCleanlyWithACardAndTheBannerUp) {
    game->managerAds().ShowBanner();
    game->managerAds().ShowRewardedVideo([](bool) {});
    game->RunFrames(2);
    ASSERT_TRUE(game->adCards().CardShown());
    // Destroys the game while the card and the banner are both still up, which the test passes by
    // getting through without a crash.
    game.reset();
}

}  // namespace
