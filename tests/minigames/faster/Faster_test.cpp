/*
 * Checks the slapping game, where a hand takes what a stopped box shows and is stunned for
 * slapping too early. Tests force the box into a known face and roll time, tap for a seat, run a
 * short while and read totals and stuns from the controller. The later tests play whole matches to
 * check the clock, the placing and the computer seats.
 */
#include <gtest/gtest.h>

#include <vector>

#include "minigames/MiniGameKit.h"
#include "minigames/faster/FasterBox.h"
#include "minigames/faster/FasterController.h"
#include "minigames/faster/FasterPlayer.h"

namespace {

using minigames::FasterBoxType;
using minigames::FasterController;

class FasterTest : public minigame_kit::MiniGameKit {
protected:
    FasterController& StartFaster(int people, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::Faster;
        s.people = people;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<FasterController>();
    }
    // Past the start freeze, with the box stopped on `type` (or still rolling).
    void StopBoxOn(FasterController& g, FasterBoxType type, bool stopped = true) {
        runner().RunSeconds(1.1f);
        g.box->boxType = type;
        // Zero roll time lets the box come to rest in the frames run below; 5 s keeps it rolling
        // well past a test's first slap.
        g.box->timeRoll = stopped ? 0.0f : 5.0f;
        runner().RunFrames(2);
    }
};

TEST_F(FasterTest, ASlapTakesWhatTheStoppedBoxShowsAndAnEarlySlapStuns) {
    struct Case {
        FasterBoxType type;
        bool stopped;
        int expected;
        bool stunned;
    };
    const Case cases[] = {
        {FasterBoxType::OneCoin, true, 1, false},
        {FasterBoxType::ThreeCoin, true, 3, false},
        {FasterBoxType::Bomb, true, -3, false},
        {FasterBoxType::TwoCoin, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Every case gets a fresh match, so totals and stuns from the one before cannot leak in.
        FasterController& g = StartFaster(4);
        StopBoxOn(g, c.type, c.stopped);
        const int rolls = g.box->rolls;
        runner().Tap(2);
        runner().RunSeconds(0.3f);
        EXPECT_EQ(g.playerScores[2], c.expected);
        EXPECT_EQ(g.fasterPlayers[2]->Stunned(), c.stunned);
        // A take starts the next roll at once.
        EXPECT_EQ(g.box->rolls, rolls + (c.stopped ? 1 : 0));
        EXPECT_FALSE(g.box->isDone);
    }
}

TEST_F(FasterTest, AStunnedHandCannotSlapUntilItsThreeSecondsAreOver) {
    FasterController& g = StartFaster(4);
    StopBoxOn(g, FasterBoxType::TwoCoin, false);
    runner().Tap(0);
    runner().RunSeconds(0.3f);
    ASSERT_TRUE(g.fasterPlayers[0]->Stunned());
    // With the 0.3 s above, the second tap falls about 2.8 s after the first, just inside the
    // three seconds. The last wait takes it to about 3.4 s, when the stun must be over.
    runner().RunSeconds(2.5f);
    // The box now rests on three coins, so a slap that got through would show up as a total of 3.
    g.box->boxType = FasterBoxType::ThreeCoin;
    g.box->timeRoll = 0.0f;
    runner().RunFrames(2);
    runner().Tap(0);
    runner().RunSeconds(0.2f);
    EXPECT_EQ(g.playerScores[0], 0) << "still stunned";
    runner().RunSeconds(0.4f);
    EXPECT_FALSE(g.fasterPlayers[0]->Stunned());
}

TEST_F(FasterTest, TwoHandsOnTheBoxInOneStepPayOneAndStunTheOther) {
    FasterController& g = StartFaster(4);
    StopBoxOn(g, FasterBoxType::TwoCoin);
    runner().Tap(1);
    // No frame runs between the two taps, so both hands are handled in the same step.
    runner().Tap(3);
    runner().RunSeconds(0.3f);
    // Which hand wins is left open: the sum is 2 whether the totals are 2 and 0 or 0 and 2, and
    // exactly one of the two is stunned.
    EXPECT_EQ(g.playerScores[1] + g.playerScores[3], 2);
    EXPECT_NE(g.fasterPlayers[1]->Stunned(), g.fasterPlayers[3]->Stunned());
}

TEST_F(FasterTest, TheClockRunsFortyFiveSecondsAndEqualTotalsAreDrawnNotGivenToASeat) {
    // Nobody slaps: every total is 0; the placing is still a strict order.
    std::vector<int> firsts(4, 0);
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        StartFaster(4, seed);
        ExpectFinishedMatch(50.0f);
        EXPECT_NEAR(runner().simulatedSeconds(), 1.0f + 45.0f, 0.2f);
        const std::vector<int> scores = runner().scoreList();
        for (int s = 0; s < 4; ++s)
            if (scores[static_cast<std::size_t>(s)] == 3) ++firsts[static_cast<std::size_t>(s)];
    }
    // Placing 3 is first place. If ties always went to the highest seat, seat 3 would come first
    // in all 12 matches.
    EXPECT_LT(firsts[3], 12);
}

TEST_F(FasterTest, EveryComputerMatchEndsWithAPlacing) {
    for (uint64_t seed : {1u, 2u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        StartFaster(0, seed);
        ExpectFinishedMatch(60.0f);
    }
}

TEST_F(FasterTest, NormalComputersBeatAnIdleSeatAndNeverTakeTheBomb) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        FasterController& g = StartFaster(1, seed);
        ASSERT_TRUE(runner().RunUntilWin(60.0f));
        // Seat 0 is the person who never taps; seats 1 to 3 are computers, which must keep it from
        // first place.
        EXPECT_NE(runner().scoreList()[0], 3);
        for (int s = 1; s < 4; ++s)
            EXPECT_GE(g.playerScores[static_cast<std::size_t>(s)], 0) << "a bomb was taken";
    }
}

}  // namespace
