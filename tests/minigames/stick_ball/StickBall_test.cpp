#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "minigames/MiniGameKit.h"
#include "minigames/stick_ball/BallStickBall.h"
#include "minigames/stick_ball/StickBallAI.h"
#include "minigames/stick_ball/StickBallController.h"
#include "minigames/stick_ball/StickBallGun.h"
#include "minigames/stick_ball/StickBallPlayer.h"

namespace {

using minigames::StickBallController;
using minigames::StickBallPlayer;

class StickBallTest : public minigame_kit::MiniGameKit {
protected:
    StickBallController& StartStick(int people, int map, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::StickBall;
        s.people = people;
        s.map = map;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<StickBallController>();
    }
    StickBallController& StartWithHardAt(int hardSeat, int map, uint64_t seed) {
        app::MatchSetup s;
        s.game = core::GameState::StickBall;
        s.people = 0;
        s.map = map;
        s.seed = seed;
        s.levels[static_cast<std::size_t>(hardSeat)] = core::ComputerLevel::Hard;
        Start(s);
        return *runner().gamePlayAs<StickBallController>();
    }
    std::vector<int> Scores(const StickBallController& g) {
        return {g.playerScores.begin(), g.playerScores.end()};
    }
};

TEST_F(StickBallTest, GoalLineRulesOfBothMaps) {
    struct Case {
        int map, owner, wall;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Points: the owner scores wherever its ball crosses, its own goal included.
        {0, 2, 1, {0, 0, 1, 0}},
        {0, 3, 3, {0, 0, 0, 1}},
        // Lives: the goal's owner loses one, unless the ball was its own.
        {1, 2, 1, {5, 4, 5, 5}},
        {1, 0, 0, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "map " << c.map << " owner " << c.owner << " wall " << c.wall);
        StickBallController& g = StartStick(4, c.map);
        g.CheckBall(c.owner, c.wall);
        EXPECT_EQ(Scores(g), c.expected);
    }
}

TEST_F(StickBallTest, FirstToTheScoreLimitWinsMapZero) {
    StickBallController& g = StartStick(4, 0);
    for (int k = 0; k < 4; ++k) g.CheckBall(1, 0);
    g.CheckBall(2, 3);
    EXPECT_FALSE(runner().won());
    g.CheckBall(1, 2);
    ASSERT_TRUE(runner().won());
    // Seats 0 and 3 both have nothing: a drawn lot orders them, never the seat number.
    const std::vector<int> scores = runner().scoreList();
    EXPECT_EQ(scores[1], 3);
    EXPECT_EQ(scores[2], 2);
    EXPECT_EQ(scores[0] + scores[3], 1);
    // A ball still in flight after the end changes nothing.
    g.CheckBall(2, 0);
    EXPECT_EQ(runner().scoreList(), scores);
}

TEST_F(StickBallTest, LivesMapClosesTheGoalsOfSeatsThatAreOutAndRanksThemByTheOrderTheyLeft) {
    StickBallController& g = StartStick(4, 1);
    runner().RunSeconds(1.2f);
    auto knockOut = [&](int seat, int by) {
        for (int k = 0; k < 5; ++k) g.CheckBall(by, seat);
    };
    knockOut(2, 0);
    EXPECT_TRUE(g.walls[2]->closed());
    EXPECT_FALSE(g.stickBallPlayers[2]->gameObject().activeSelf());
    // A ball hit last by a seat that is out still costs a life.
    g.CheckBall(2, 1);
    EXPECT_EQ(g.playerScores[1], 4);
    knockOut(0, 3);
    EXPECT_FALSE(runner().won());
    for (int k = 0; k < 4; ++k) g.CheckBall(3, 1);
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_FALSE(g.walls[3]->closed());
}

TEST_F(StickBallTest, ATapTurnsThePaddleAndAPersonsPaddleStopsAtTheEndOfItsSide) {
    StickBallController& g = StartStick(4, 0);
    StickBallPlayer& p = *g.stickBallPlayers[0];
    runner().Tap(0);
    runner().RunFrames(2);
    EXPECT_FALSE(p.moving) << "the start-of-game freeze holds the paddles";
    runner().RunSeconds(1.2f);
    const float start = p.Along();
    runner().Tap(0);
    runner().RunSeconds(0.5f);
    // The first tap sends it along its left.
    EXPECT_NEAR(p.Along(), start - 1.0f, 0.05f);
    runner().RunSeconds(3.0f);
    EXPECT_FALSE(p.moving);
    EXPECT_NEAR(p.Along(), -g.paddleTravel, 1e-3f);
    runner().Tap(0);
    runner().RunSeconds(0.5f);
    EXPECT_NEAR(p.Along(), -g.paddleTravel + 1.0f, 0.05f);
}

TEST_F(StickBallTest, TwoPaddlesMeetingABallInOneStepDrawLotsForIt) {
    StickBallController& g = StartStick(4, 0);
    g.guns[0]->Shoot();
    ASSERT_FALSE(g.balls.empty());
    minigames::BallStickBall& ball = *g.balls[0];
    auto hit = [&](int seat) {
        engine::Collision2D c;
        c.gameObject = &g.stickBallPlayers[static_cast<std::size_t>(seat)]->gameObject();
        ball.OnCollisionEnter2D(c);
    };
    // Whichever the physics reports last, a corner ball met by two paddles at once goes to
    // either of them, not always the same one.
    int second = 0;
    for (int k = 0; k < 40; ++k) {
        ball.Move({0.0f, -1.0f});
        hit(0);
        hit(2);
        ASSERT_TRUE(ball.shownOwner() == 0 || ball.shownOwner() == 2);
        if (ball.shownOwner() == 2) ++second;
    }
    EXPECT_GT(second, 8);
    EXPECT_LT(second, 32);
    // A hit on a later step is the last paddle's, as always.
    ball.Move({0.0f, -1.0f});
    hit(0);
    runner().RunFrames(1);
    hit(2);
    EXPECT_EQ(ball.shownOwner(), 2);
}

TEST_F(StickBallTest, GunsSwingFifteenDegreesEitherWay) {
    using minigames::StickBallGun;
    const float table[][2] = {{0.0f, 0.0f},  {0.5f, -15.0f}, {1.0f, 0.0f},
                              {1.5f, 15.0f}, {2.0f, 0.0f},   {2.25f, -7.5f}};
    for (const auto& row : table) EXPECT_NEAR(StickBallGun::SwingAt(row[0]), row[1], 1e-4f) << row[0];
}

TEST_F(StickBallTest, ComputersFollowABallOffTheHubAndClosedGoalsAndShareTheCorners) {
    using minigames::StickBallAI;
    StickBallController& g = StartStick(0, 1);
    g.walls[1]->LockWall();
    const float face = g.paddleLine - g.paddleHalfWidth - g.ballRadius;
    const float d = 1.0f / std::sqrt(2.0f);
    struct Case {
        const char* what;
        glm::vec2 position, velocity;
        int bounces;
        std::vector<int> seats;  // the seats it reaches
        float along;             // where along seat `seats[0]`'s side
    };
    const Case cases[] = {
        {"straight down", {0.5f, 0.0f}, {0.0f, -2.0f}, 0, {0}, 0.5f},
        {"off the hub", {0.0f, -2.0f}, {0.0f, 2.0f}, 1, {0}, 0.0f},
        {"off the hub, not looked that far", {0.0f, -2.0f}, {0.0f, 2.0f}, 0, {}, 0.0f},
        {"off seat 1's closed goal", {-1.0f, 1.5f}, {0.0f, 2.0f}, 1, {0}, -1.0f},
        {"into seat 3's open goal", {1.0f, 0.5f}, {2.0f, 0.0f}, 2, {3}, 0.5f},
        // A ball into a corner is either paddle's to play, whatever their seat numbers.
        {"into the lower left corner", {-d, -d}, {-2.0f * d, -2.0f * d}, 0, {0, 2}, -face},
        {"into the lower right corner", {d, -d}, {2.0f * d, -2.0f * d}, 0, {0, 3}, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> reached;
        for (int seat = 0; seat < 4; ++seat)
            if (const auto at =
                    StickBallAI::PredictArrival(g, seat, c.position, c.velocity, 10.0f, c.bounces)) {
                reached.push_back(seat);
                if (seat == (c.seats.empty() ? -1 : c.seats[0])) {
                    EXPECT_NEAR(at->along, c.along, 0.02f);
                }
            }
        EXPECT_EQ(reached, c.seats);
    }
}

TEST_F(StickBallTest, AHardPaddleOutplaysNormalOnesFromEverySide) {
    // One Hard seat against three Normal ones, moved round all four sides: it wins well over a
    // fair quarter of the matches whichever side it sits on.
    for (int map : {0, 1}) {
        int wins = 0;
        for (int hard = 0; hard < 4; ++hard)
            for (uint64_t seed = 1; seed <= 8; ++seed) {
                StartWithHardAt(hard, map, seed + 10 * static_cast<uint64_t>(hard));
                ASSERT_TRUE(runner().RunUntilWin(300.0f));
                if (runner().scoreList()[static_cast<std::size_t>(hard)] == 3) ++wins;
            }
        EXPECT_GE(wins, 11) << "map " << map << ": Hard won " << wins << " of 32";
    }
}

TEST_F(StickBallTest, EveryComputerMatchEndsWithAPlacing) {
    for (int map : {0, 1})
        for (uint64_t seed : {1u, 2u, 5u, 9u}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " seed " << seed);
            StartStick(0, map, seed);
            ExpectFinishedMatch(300.0f);
        }
}

TEST_F(StickBallTest, NormalComputersBeatAnIdleSeat) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        StartStick(1, 1, seed);
        ASSERT_TRUE(runner().RunUntilWin(300.0f));
        if (runner().scoreList()[0] == 3) ++idleWins;
    }
    EXPECT_LE(idleWins, 1);
}

TEST_F(StickBallTest, ATableNobodyPlaysEndsAtTheTimeLimit) {
    StickBallController& g = StartStick(4, 0, 4);
    // Paddles left standing in the middle still meet the odd ball; a minute is too short for
    // those to add up to a win.
    g.timeLimit = 60.0f;
    ExpectFinishedMatch(g.timeLimit + 5.0f);
    EXPECT_GE(runner().simulatedSeconds(), g.timeLimit);
}

}  // namespace
