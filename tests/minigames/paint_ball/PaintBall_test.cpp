/*
 * Checks the shooting game's targets, guns, scoring and clock. StartPaint begins a match and
 * returns its controller, through which tests hit targets directly or tap a seat's button and let
 * frames pass. The guns hold a few balls and then reload, so the number of taps is not the number
 * of shots. Whole matches are run to confirm the end time and that an idle seat does not win.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/MiniGameKit.h"
#include "minigames/paint_ball/PaintBallController.h"
#include "minigames/paint_ball/PaintPlayer.h"
#include "minigames/paint_ball/PaintTarget.h"

namespace {

using minigames::PaintBallController;
using minigames::PaintTarget;
using minigames::PaintType;

class PaintBallTest : public minigame_kit::MiniGameKit {
protected:
    PaintBallController& StartPaint(int people, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::PaintBall;
        s.people = people;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<PaintBallController>();
    }
};

TEST_F(PaintBallTest, TargetKindsPayTheirPointsAndMoveAtTheirPace) {
    PaintBallController& g = StartPaint(4);
    struct Kind {
        PaintType type;
        int score;
        float timeMove;
    };
    const Kind kinds[] = {
        {PaintType::Low, 10, 4.0f}, {PaintType::Middle, 20, 4.0f / 1.5f}, {PaintType::High, 30, 2.0f}};
    for (const Kind& k : kinds) {
        PaintTarget* t = nullptr;
        // Keeps the last target of the wanted kind; one is enough, since score and pace are
        // checked by kind.
        for (PaintTarget* c : g.targets)
            if (c->type == k.type) t = c;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->score, k.score);
        EXPECT_NEAR(t->timeMove, k.timeMove, 1e-4f);
        // Up to 2 in a quarter of the cycle, down to -2 by three quarters, home at the end.
        EXPECT_NEAR(PaintTarget::HeightAt(k.timeMove * 0.25f, k.timeMove), 2.0f, 1e-3f);
        EXPECT_NEAR(PaintTarget::HeightAt(k.timeMove * 0.75f, k.timeMove), -2.0f, 1e-3f);
        // Halfway from -2 back to 0 the height is -1, so the target moves in straight lines; a
        // sine wave would be at about -1.41. For the Low kind this is 3.5 s into a cycle of 4 s.
        EXPECT_NEAR(PaintTarget::HeightAt(k.timeMove * 0.875f, k.timeMove), -1.0f, 1e-3f);
        // Every hit pays the ball's seat; the target stays.
        const int before = g.scores[2];
        t->TakeDamage(framework::PlayerType::Player3);
        t->TakeDamage(framework::PlayerType::Player3);
        // The score is compared with its value before this pass because earlier kinds have already
        // paid in. Two Low hits add 20, two Middle hits 40 and two High hits 60.
        EXPECT_EQ(g.scores[2], before + 2 * k.score);
        EXPECT_TRUE(t->gameObject().activeInHierarchy());
    }
}

TEST_F(PaintBallTest, FiveBallsThenTwoSecondsOfReloading) {
    PaintBallController& g = StartPaint(4);
    minigames::PaintPlayer& gun = *g.paintPlayers[1];
    runner().Tap(1);
    EXPECT_EQ(gun.NumberBullet(), 5) << "the start-of-game freeze holds the guns";
    runner().RunSeconds(1.1f);
    std::vector<int> counts;
    for (int k = 0; k < 6; ++k) {
        runner().Tap(1);
        runner().RunFrames(3);
        counts.push_back(gun.NumberBullet());
    }
    // The fifth shot empties the gun and starts the reload, so the sixth tap fires nothing and the
    // count stays at 0.
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, 0}));
    EXPECT_TRUE(gun.reloading());
    runner().RunSeconds(1.5f);
    EXPECT_EQ(gun.NumberBullet(), 0);
    runner().RunSeconds(0.6f);
    // About 2.1 s after the gun ran dry all five balls are back together; at 1.5 s there was still
    // none.
    EXPECT_EQ(gun.NumberBullet(), 5);
}

TEST_F(PaintBallTest, OnlyTheSeatThatFiresScores) {
    PaintBallController& g = StartPaint(4, 6);
    runner().RunSeconds(1.1f);
    // 2400 frames with a tap every 20 make 120 taps, some of which fall into a reload and fire
    // nothing.
    for (int f = 0; f < 40 * 60; ++f) {
        if (f % 20 == 0) runner().Tap(2);
        runner().RunFrames(1);
    }
    EXPECT_GT(g.scores[2], 0);
    EXPECT_EQ(g.scores[0] + g.scores[1] + g.scores[3], 0);
}

TEST_F(PaintBallTest, EveryComputerMatchEndsAfterTheClockWithAPlacing) {
    for (uint64_t seed : {1u, 2u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        StartPaint(0, seed);
        ExpectFinishedMatch(70.0f);
        // 1 s of opening wait and 60 s of play. The narrow margin leaves no room for overtime.
        EXPECT_NEAR(runner().simulatedSeconds(), 1.0f + 60.0f, 0.2f);
    }
}

TEST_F(PaintBallTest, NormalComputersBeatAnIdleSeat) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        PaintBallController& g = StartPaint(1, seed);
        ASSERT_TRUE(runner().RunUntilWin(70.0f));
        EXPECT_NE(runner().scoreList()[0], 3);
        // The idle seat must have no points at all, so no computer's hit was credited to it.
        EXPECT_EQ(g.scores[0], 0);
    }
}

}  // namespace
