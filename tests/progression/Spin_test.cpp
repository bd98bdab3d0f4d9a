// The lucky spin: its prize table, the three-hour wait under a clock set back and forward, the
// video spin, and prizes that can never be paid twice.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/UISpin.h"
#include "ui/IScreen.h"
#include "ui/UIHome.h"
#include "ui/UiFixture.h"

namespace progression_tests {
namespace {

using progression::TypeRewardSpin;

TEST(SpinPrizes, EveryDrawHasItsPrize) {
    const struct {
        int draw;
        TypeRewardSpin prize;
    } cases[] = {{0, TypeRewardSpin::Random_1_Hat},    {2, TypeRewardSpin::Random_1_Hat},
                 {3, TypeRewardSpin::Unlucky},         {22, TypeRewardSpin::Unlucky},
                 {23, TypeRewardSpin::Coin_50},        {62, TypeRewardSpin::Coin_50},
                 {63, TypeRewardSpin::Coin_100},       {86, TypeRewardSpin::Coin_100},
                 {87, TypeRewardSpin::Coin_250},       {96, TypeRewardSpin::Coin_250},
                 {97, TypeRewardSpin::Random_1_Color}, {99, TypeRewardSpin::Random_1_Color}};
    for (const auto& c : cases) EXPECT_EQ(progression::PrizeOfDraw(c.draw), c.prize) << c.draw;
}

class Spin : public ui_tests::UiFixture {
protected:
    void Open() {
        screen().SetActiveState(ui::ScreenState::Spin, false);
        game->RunFrames(1);
        ASSERT_EQ(Shown(), ui::ScreenState::Spin);
    }
    progression::UISpin& spin() {
        return *screen().Get(ui::ScreenState::Spin)->gameObject().GetComponent<progression::UISpin>();
    }
    bool Shows(const char* widget) {
        return ui().FindWidget(widget) && ui().FindWidget(widget)->activeInHierarchy();
    }
    // Spins (the button must be offered) and lets the wheel stop.
    void SpinOnce(const char* button = "spinBtn") {
        Press(button);
        game->RunFrames(90);
        ASSERT_FALSE(spin().IsSpinning());
    }
    // Claims whatever the wheel gave (the blank needs nothing).
    void ClaimIfAny() {
        if (Shows("claimBtn")) {
            Press("claimBtn");
            FinishClose();
        }
    }
};

TEST_F(Spin, EachPrizePaysOnceAndLocksTheWheelForThreeHours) {
    Open();
    int coinPrizes = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        gm().SetTimeWaitSpin(clock.Now());
        game->RunSeconds(1.5f);
        ASSERT_TRUE(Shows("spinBtn"));
        const int before = gm().Coin();
        SpinOnce();
        // Locked from the moment the prize is decided.
        EXPECT_GT(gm().TimeWaitSpin(), clock.Now());
        const int prize = progression::CoinsOf(spin().type);
        if (prize > 0) {
            ++coinPrizes;
            EXPECT_EQ(gm().Coin(), before);  // not before the claim
            ui().Press("claimBtn");
            ui().Press("claimBtn");  // a double tap during the closing animation
            FinishClose();
            EXPECT_EQ(gm().Coin(), before + prize);
        } else {
            ClaimIfAny();
            EXPECT_EQ(gm().Coin(), before);
        }
        EXPECT_FALSE(Shows("spinBtn"));
        const double left = gm().TimeWaitSpin().SecondsSince(clock.Now());
        EXPECT_GT(left, 3 * 3600.0 - 5);
        EXPECT_LE(left, 3 * 3600.0);
    }
    EXPECT_GT(coinPrizes, 0);
}

TEST_F(Spin, CountdownFollowsTheClockSetBackAndForward) {
    Open();
    SpinOnce();
    ClaimIfAny();
    clock.Advance(1.0);
    game->RunSeconds(1.1f);
    EXPECT_EQ(spin().timeWaitSpin->text, "02:59:59");
    // Set back an hour: the wait is longer, never shorter (the saved time stands).
    clock.Advance(-3600.0);
    game->RunSeconds(1.0f);
    EXPECT_FALSE(Shows("spinBtn"));
    EXPECT_EQ(spin().timeWaitSpin->text.substr(0, 2), "03");
    // Forward past the end: free again, and the home badge comes back.
    clock.Advance(5 * 3600.0);
    game->RunSeconds(1.1f);
    EXPECT_TRUE(Shows("spinBtn"));
    EXPECT_TRUE(game->ui().screen->Get<ui::UIHome>(ui::ScreenState::Home)->IsShowSpin());
}

TEST_F(Spin, OneVideoSpinPerWaitAndNoPayAfterTheClaim) {
    Open();
    SpinOnce();
    ClaimIfAny();
    ASSERT_TRUE(Shows("videoSpin"));
    Press("videoSpin");
    AnswerVideo(false);  // refused: nothing
    EXPECT_TRUE(Shows("videoSpin"));
    Press("videoSpin");
    AnswerVideo(true);
    game->RunFrames(90);
    ClaimIfAny();
    // Used: neither spin button until the wait ends.
    EXPECT_FALSE(Shows("videoSpin"));
    EXPECT_FALSE(Shows("spinBtn"));

    // A doubled claim whose video answers after the single claim pays nothing more.
    gm().SetTimeWaitSpin(clock.Now());
    game->RunSeconds(1.5f);
    for (int i = 0; i < 30 && !Shows("claimXBtn"); ++i) {
        SpinOnce();
        if (!Shows("claimXBtn")) {
            ClaimIfAny();
            gm().SetTimeWaitSpin(clock.Now());
            game->RunSeconds(1.5f);
        }
    }
    ASSERT_TRUE(Shows("claimXBtn"));
    const int before = gm().Coin();
    const int prize = progression::CoinsOf(spin().type);
    Press("claimXBtn");
    Press("claimBtn");
    FinishClose();
    AnswerVideo(true);
    EXPECT_EQ(gm().Coin(), before + prize);
}

TEST_F(Spin, ItemPrizesAreOwnedAtOnceAndFallBackToCoinsWhenAllAreOwned) {
    // Only one colour left to win, every hat owned.
    auto colours = gm().ColorDatas();
    for (auto& c : colours) c = core::ItemState::Bought;
    colours[9] = core::ItemState::Normal;
    gm().SetColorDatas(colours);
    gm().SetHatDatas(std::vector<core::ItemState>(gm().HatDatas().size(), core::ItemState::Bought));
    Open();
    bool sawColour = false;
    for (int i = 0; i < 400 && !sawColour; ++i) {
        gm().SetTimeWaitSpin(clock.Now());
        game->RunSeconds(1.1f);
        SpinOnce();
        EXPECT_NE(spin().type, TypeRewardSpin::Random_1_Hat);  // no hat left: coins instead
        if (spin().type == TypeRewardSpin::Random_1_Color) {
            sawColour = true;
            EXPECT_EQ(spin().lastItemIndex, 9);
            EXPECT_EQ(gm().ColorDatas()[9], core::ItemState::Bought);  // before any claim
            const int before = gm().Coin();
            Restart();
            EXPECT_EQ(gm().ColorDatas()[9], core::ItemState::Bought);
            EXPECT_EQ(gm().Coin(), before);
            EXPECT_GT(gm().TimeWaitSpin(), clock.Now());
            break;
        }
        ClaimIfAny();
    }
    EXPECT_TRUE(sawColour);
}

}  // namespace
}  // namespace progression_tests
