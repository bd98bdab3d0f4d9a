// The daily calendar through its popup: claims in order, the doubled claim, the fifth claim's
// restart, a missed day, and a claim just before and just after midnight.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "progression/UI7Days.h"
#include "ui/IScreen.h"
#include "ui/UIHome.h"
#include "ui/UiFixture.h"

namespace progression_tests {
namespace {

using core::RewardState;
using engine::DateTime;

class Daily : public ui_tests::UiFixture {
protected:
    void Open() {
        popup().OnShow(ui::PopupState::DailyReward, false);
        game->RunFrames(1);
    }
    // Opens the popup, presses today's entry and claims it (x2 with a watched video).
    void ClaimToday(bool doubled = false) {
        Open();
        Press("DayItem:" + std::to_string(gm().CurrentCount7Days()));
        if (doubled) {
            Press("claimX2Btn");
            AnswerVideo(true);
        } else {
            Press("claimBtn");
        }
        FinishClose();
    }
    bool Badge() { return screen().Get<ui::UIHome>(ui::ScreenState::Home)->IsShowDaily(); }
    RewardState Entry(int i) { return gm().RewardState7Days()[static_cast<std::size_t>(i)]; }
};

TEST_F(Daily, ClaimsInOrderOncePerDayAndStartsOverAfterTheFifth) {
    const int values[] = {50, 100, 150, 200, 300};
    for (int day = 0; day < 5; ++day) {
        SCOPED_TRACE(day);
        ASSERT_EQ(Entry(day), RewardState::Completed);
        EXPECT_TRUE(Badge());
        Open();
        // A later entry, or an entry claimed before, does nothing.
        Press("DayItem:" + std::to_string((day + 1) % 5));
        EXPECT_FALSE(ui().FindWidget("claimBtn") && ui().FindWidget("claimBtn")->activeInHierarchy());
        const int before = gm().Coin();
        Press("DayItem:" + std::to_string(day));
        Press("claimBtn");
        ui().Press("claimBtn");  // a double tap while the popup closes
        FinishClose();
        EXPECT_EQ(gm().Coin(), before + values[day]);
        EXPECT_FALSE(Badge());
        // Not again the same day.
        game->RunSeconds(2.0f);
        EXPECT_NE(gm().RewardState7Days()[static_cast<std::size_t>(gm().CurrentCount7Days())],
                  RewardState::Completed);
        clock.Set(DateTime::FromParts(2026, 3, 11 + day, 0, 0, 1));
        game->RunSeconds(1.5f);
    }
    // After the fifth: the count is back at 0 and day one is ready again the next midnight.
    EXPECT_EQ(gm().CurrentCount7Days(), 0);
    EXPECT_EQ(Entry(0), RewardState::Completed);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Entry(i), RewardState::Unfinish);
}

TEST_F(Daily, DoubledClaimAndLateVideoPayOnce) {
    const int before = gm().Coin();
    ClaimToday(true);
    EXPECT_EQ(gm().Coin(), before + 100);
    // A video answered after the single claim pays nothing more.
    clock.Set(DateTime::FromParts(2026, 3, 11, 8, 0, 0));
    game->RunSeconds(1.5f);
    Open();
    Press("DayItem:1");
    Press("claimX2Btn");
    Press("claimBtn");
    FinishClose();
    AnswerVideo(true);  // after the popup closed
    EXPECT_EQ(gm().Coin(), before + 100 + 100);
}

TEST_F(Daily, NextEntryIsReadyAtTheFirstMidnightAfterAClaim) {
    const struct {
        const char* what;
        int claimHour, claimMinute;
        double readyAfterSeconds;  // from the claim
    } cases[] = {{"claim at 23:59", 23, 59, 60.0}, {"claim at 00:01", 0, 1, 23 * 3600.0 + 59 * 60.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.Set(DateTime::FromParts(2026, 3, 10, 12, 0, 0));
        Restart();
        clock.Set(DateTime::FromParts(2026, 3, 12, c.claimHour, c.claimMinute, 0));
        ClaimToday();
        const int next = gm().CurrentCount7Days();
        clock.Advance(c.readyAfterSeconds - 2.0);
        game->RunSeconds(1.5f);
        EXPECT_NE(Entry(next), RewardState::Completed);
        clock.Advance(2.0);
        game->RunSeconds(1.5f);
        EXPECT_EQ(Entry(next), RewardState::Completed);
        EXPECT_TRUE(Badge());
    }
}

TEST_F(Daily, TenDaysAwayOffersOnlyTheNextEntryAndTheClaimSurvivesARestart) {
    ClaimToday();
    clock.Set(DateTime::FromParts(2026, 3, 20, 9, 0, 0));
    Restart();
    EXPECT_EQ(gm().CurrentCount7Days(), 1);
    EXPECT_EQ(Entry(0), RewardState::Claimed);
    EXPECT_EQ(Entry(1), RewardState::Completed);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(Entry(i), RewardState::Unfinish);
    // The start opened the popup by itself for the ready entry (the fixture closed it): Escape
    // on a shown reward claims it once rather than losing it.
    Open();
    Press("DayItem:1");
    const int before = gm().Coin();
    popup().TopPopup()->OnBack();
    FinishClose();
    EXPECT_EQ(gm().Coin(), before + 100);
    EXPECT_EQ(Entry(1), RewardState::Claimed);
}

}  // namespace
}  // namespace progression_tests
