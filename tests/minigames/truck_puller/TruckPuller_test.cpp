#include <gtest/gtest.h>

#include <vector>

#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "minigames/MiniGameKit.h"
#include "minigames/truck_puller/TruckPullerController.h"
#include "minigames/truck_puller/TruckPullerPlayer.h"

namespace {

using minigames::TruckPullerController;
using minigames::TruckPullerPlayer;

class TruckPullerTest : public minigame_kit::MiniGameKit {
protected:
    TruckPullerController& StartTruck(int people, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::TruckPuller;
        s.people = people;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<TruckPullerController>();
    }
    static float X(const TruckPullerPlayer* p) { return p->transform().position().x; }
    // Taps seat `seat` every `every` frames for `seconds`.
    void TapFor(const std::vector<int>& seats, int every, float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames; ++f) {
            if (f % every == 0)
                for (int s : seats) runner().Tap(s);
            runner().RunFrames(1);
        }
    }
};

TEST_F(TruckPullerTest, WithFourPeopleNobodyMovesUntilTheyTap) {
    TruckPullerController& g = StartTruck(4);
    runner().RunSeconds(8.0f);
    for (const TruckPullerPlayer* p : g.truckPullerPlayers) {
        EXPECT_EQ(p->typeControl, framework::TypeControl::PlayerControl);
        EXPECT_FLOAT_EQ(p->speed, 0.0f);
        EXPECT_FLOAT_EQ(X(p), p->starPos.x);
    }
    EXPECT_FALSE(runner().won());
}

TEST_F(TruckPullerTest, TapsDuringTheStartFreezeDoNothing) {
    TruckPullerController& g = StartTruck(4);
    ASSERT_TRUE(g.IsPreparing());
    for (int k = 0; k < 10; ++k) runner().Tap(0);
    EXPECT_FLOAT_EQ(g.truckPullerPlayers[0]->speed, 0.0f);
    runner().RunSeconds(1.5f);
    EXPECT_FALSE(g.IsPreparing());
    EXPECT_FLOAT_EQ(X(g.truckPullerPlayers[0]), g.truckPullerPlayers[0]->starPos.x);
    // After the freeze a tap adds pull speed, which bleeds away by one unit a second.
    runner().Tap(0);
    EXPECT_FLOAT_EQ(g.truckPullerPlayers[0]->speed, TruckPullerPlayer::TAP_SPEED);
    runner().RunFrames(6);
    EXPECT_NEAR(g.truckPullerPlayers[0]->speed, TruckPullerPlayer::TAP_SPEED - 0.1f, 1e-4f);
    EXPECT_GT(X(g.truckPullerPlayers[0]), g.truckPullerPlayers[0]->starPos.x);
}

TEST_F(TruckPullerTest, CrossingOrderScoresThreeTwoOneAndTheSilentSeatIsLast) {
    TruckPullerController& g = StartTruck(4);
    runner().RunSeconds(1.2f);
    // Seat 2 taps fastest, then 0, then 3; seat 1 never taps.
    const int frames = 60 * 60;
    for (int f = 0; f < frames && !runner().won(); ++f) {
        if (f % 3 == 0) runner().Tap(2);
        if (f % 4 == 0) runner().Tap(0);
        if (f % 5 == 0) runner().Tap(3);
        runner().RunFrames(1);
    }
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(g.checkedPlayers, (std::vector<int>{2, 0, 3, 1}));
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{2, 0, 3, 1}));
    EXPECT_EQ(runner().ranking(), (std::vector<int>{2, 0, 3, 1}));
    // After the result taps are ignored; the trucks roll out what speed they had.
    const float before = g.truckPullerPlayers[1]->speed;
    runner().Tap(1);
    EXPECT_FLOAT_EQ(g.truckPullerPlayers[1]->speed, before);
}

TEST_F(TruckPullerTest, ComputerSeatThatNeverTapsFinishesLast) {
    // Two people: seat 0 taps hard, seat 1 never; the computer seats race on their own.
    TruckPullerController& g = StartTruck(2, 5);
    runner().RunSeconds(1.2f);
    for (int f = 0; f < 240 * 60 && !runner().won(); ++f) {
        if (f % 4 == 0) runner().Tap(0);
        runner().RunFrames(1);
    }
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(runner().scoreList()[1], 0);
    EXPECT_EQ(runner().scoreList()[0], 3);
    EXPECT_EQ(g.checkedPlayers.front(), 0);
    EXPECT_FLOAT_EQ(X(g.truckPullerPlayers[1]), g.truckPullerPlayers[1]->starPos.x);
}

TEST_F(TruckPullerTest, ReplayPutsEveryTruckBackAtItsStart) {
    TruckPullerController& g = StartTruck(0, 8);
    ASSERT_TRUE(runner().RunUntilWin(240.0f));
    runner().RePlay();
    for (const TruckPullerPlayer* p : g.truckPullerPlayers) {
        EXPECT_FLOAT_EQ(X(p), p->starPos.x);
        EXPECT_FLOAT_EQ(p->speed, 0.0f);
        EXPECT_FALSE(p->isChecked);
    }
    EXPECT_TRUE(g.checkedPlayers.empty());
    ExpectFinishedMatch(240.0f);
}

TEST_F(TruckPullerTest, EveryComputerMatchEndsWithAPlacing) {
    for (uint64_t seed : {1u, 2u, 7u, 42u, 99u}) {
        SCOPED_TRACE(seed);
        TruckPullerController& g = StartTruck(0, seed);
        ExpectFinishedMatch(240.0f);
        // The three that crossed are at or beyond the line.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_GE(X(g.truckPullerPlayers[static_cast<std::size_t>(g.checkedPlayers[i])]),
                      g.target->position().x);
    }
}

}  // namespace

namespace {

// People who stop tapping do not hold the table: at the time limit the trucks across the line
// come first, then the rest by how far they got.
TEST_F(TruckPullerTest, ARaceNobodyFinishesEndsAtTheTimeLimitByDistance) {
    TruckPullerController& g = StartTruck(2, 5);
    ASSERT_TRUE(runner().RunUntilWin(g.timeLimit + 5.0f)) << "the race must end at its time limit";
    const std::vector<int> scores = runner().scoreList();
    EXPECT_EQ(scores[2] + scores[3], 3 + 2) << "the computer seats crossed first";
    EXPECT_EQ(scores[0], 1) << "equal distances keep the seat order";
    EXPECT_EQ(scores[1], 0);
    EXPECT_GE(runner().simulatedSeconds(), g.timeLimit);
}

}  // namespace
