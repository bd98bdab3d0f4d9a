/*
 * Plays slam dunk matches through the kit's runner and checks how balls are taken, thrown, stolen
 * and scored, how the clock and play-off settle a match, and what a replay restores. Each test
 * starts a match from a setup, places players and balls by writing their transforms directly, and
 * then runs frames so that physics and the controllers react. Results are read from the state of
 * the controller, players and balls, or from the runner's final placing. Posing has to come before
 * the frames that should notice it, because contacts are found while frames run.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/MiniGameKit.h"
#include "minigames/slam_dunk/SlamDunkAI.h"
#include "minigames/slam_dunk/SlamDunkBall.h"
#include "minigames/slam_dunk/SlamDunkController.h"
#include "minigames/slam_dunk/SlamDunkPlayer.h"

namespace {

using minigames::SlamDunkBall;
using minigames::SlamDunkController;
using minigames::SlamDunkPlayer;

class SlamDunkTest : public minigame_kit::MiniGameKit {
protected:
    // Seats below `people` are played by persons and the rest by the computer, so 3 leaves seat 3
    // to the computer and 0 leaves it all four. One level is written to every seat. The returned
    // match is already past its opening freeze, so about 1.1 seconds are off its clock.
    SlamDunkController& StartDunk(int people, uint64_t seed = 3,
                                  core::ComputerLevel level = core::ComputerLevel::Normal,
                                  bool steadySpot = false) {
        app::MatchSetup s;
        s.game = core::GameState::SlamDunk;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        if (steadySpot) {
            // The lit spot changes only when the test says so.
            game().configs().dunkMinTimeRan = game().configs().dunkMaxTimeRan = 1000.0f;
            // The match has already begun under the old interval range, so it is started again to
            // run under the new one from its first moment.
            runner().RePlay();
        }
        SlamDunkController& g = *runner().gamePlayAs<SlamDunkController>();
        // Past the start-of-match freeze.
        runner().RunSeconds(1.1f);
        return g;
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
    // A person's player walks into `ball` face first, from just behind it along `facing`.
    void TakeFaceFirst(SlamDunkPlayer& p, SlamDunkBall& ball, glm::vec2 facing) {
        // Unit length makes the offset below exactly one unit and the stick a full push, whatever
        // vector the caller passes.
        facing = glm::normalize(facing);
        p.transform().SetPosition(Pos(&ball) - facing * 1.0f);
        p.transform().SetUp(facing);
        runner().SetStick(p.playerType, facing);
        for (int i = 0; i < 60 && !p.isKeepingBall; ++i) runner().RunFrames(1);
        ASSERT_TRUE(p.isKeepingBall);
        ASSERT_EQ(p.currentBall, &ball);
    }
    // Stands the (carrying) player at `at` facing `facing`, stick held that way, and lets the
    // sensor report where it stands.
    void StandAt(SlamDunkPlayer& p, glm::vec2 at, glm::vec2 facing) {
        p.transform().SetPosition(at);
        p.transform().SetUp(glm::normalize(facing));
        runner().SetStick(p.playerType, glm::normalize(facing) * 0.05f);
        runner().RunFrames(2);
        p.transform().SetPosition(at);
        runner().RunFrames(1);
    }
    // A ball thrown by `seat` from just beside the basket straight at it.
    static void ThrowAtBasket(SlamDunkController& g, SlamDunkBall& ball, int seat, bool fromLitSpot) {
        const glm::vec2 hoop = Pos(g.basket);
        ball.type = seat;
        ball.ActiveAtPos(glm::vec3(hoop + glm::vec2(0.0f, -1.0f), 0.0f), {0.0f, 1.0f}, fromLitSpot);
    }
};

// A spot is worth its index plus one, and the spot lit at the moment of the basket decides. Thrown
// under spot 0 and landing under spot 3, the ball earns 3 + 1 = 4; the other way round it earns 1.
// A throw from off the spot earns 0 whatever is lit.
TEST_F(SlamDunkTest, ABasketScoresTheSpotLitWhenItGoesInAndNothingFromOffTheSpot) {
    struct Case {
        int litAtThrow;
        int litAtBasket;
        bool fromLitSpot;
        int points;
    };
    for (const Case c : {Case{2, 2, true, 3}, Case{0, 0, true, 1}, Case{0, 3, true, 4}, Case{3, 0, true, 1},
                         Case{2, 2, false, 0}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.litAtThrow << " -> " << c.litAtBasket << " valid " << c.fromLitSpot);
        // A new match for each case starts the scores at zero, and the steady spot keeps the lit
        // index as the test sets it between throw and basket.
        SlamDunkController& g = StartDunk(4, 3, core::ComputerLevel::Normal, true);
        SlamDunkBall& ball = *g.balls[0];
        g.LightSpot(c.litAtThrow);
        ThrowAtBasket(g, ball, 2, c.fromLitSpot);
        // Three frames put the ball in the air but not yet in the basket, so the change of spot
        // below happens in mid-flight.
        runner().RunFrames(3);
        ASSERT_TRUE(ball.IsFlying());
        // The spot may change while the ball is on its way.
        g.LightSpot(c.litAtBasket);
        runner().RunSeconds(0.6f);
        // Comparing the whole array also shows that no other seat was given points.
        EXPECT_EQ(g.playerScores, (std::array<int, 4>{0, 0, c.points, 0}));
        // One basket per throw, however the ball bounces afterwards.
        runner().RunSeconds(2.0f);
        EXPECT_EQ(g.playerScores[2], c.points);
    }
}

TEST_F(SlamDunkTest, LettingGoOfTheStickThrowsAlongTheFacingAndTheLitSpotMakesItCount) {
    for (bool onLitSpot : {true, false}) {
        SCOPED_TRACE(onLitSpot ? "on the lit spot" : "off the spots");
        SlamDunkController& g = StartDunk(4);
        SlamDunkPlayer& p = *g.slamDunkPlayers[1];
        SlamDunkBall& ball = *g.balls[1];
        // The ball is taken facing right but thrown along (0.6, 0.8), so a throw that kept the old
        // direction would fail the check below.
        TakeFaceFirst(p, ball, {1.0f, 0.0f});
        // A carried ball is hidden and the player's holder is shown in its place; the throw swaps
        // the two back.
        EXPECT_FALSE(ball.gameObject().activeSelf());
        EXPECT_TRUE(p.ballHolder->activeSelf());
        g.LightSpot(1);
        const glm::vec2 facing = glm::normalize(glm::vec2{0.6f, 0.8f});
        StandAt(p, onLitSpot ? g.SpotPosition(1) : glm::vec2{-3.5f, 0.0f}, facing);
        EXPECT_EQ(p.isValidPos, onLitSpot);
        runner().SetStick(1, {0.0f, 0.0f});
        runner().RunFrames(2);
        EXPECT_FALSE(p.isKeepingBall);
        EXPECT_FALSE(p.ballHolder->activeSelf());
        ASSERT_TRUE(ball.gameObject().activeSelf());
        EXPECT_TRUE(ball.IsFlying());
        EXPECT_EQ(ball.isValidPos, onLitSpot);
        EXPECT_EQ(ball.type, 1);
        const glm::vec2 v = ball.rb->velocity();
        // A dot product of 0.999 between unit vectors allows about 2.6 degrees of error.
        EXPECT_GT(glm::dot(glm::normalize(v), facing), 0.999f);
        // Its thrower's ring goes with it, solid only when the throw can score.
        ASSERT_NE(ball.mark, nullptr);
        EXPECT_TRUE(ball.mark->enabled());
        EXPECT_EQ(ball.mark->color.a == 1.0f, onLitSpot);
        // It comes down once it has slowed, where players can take it again.
        runner().RunSeconds(2.0f);
        EXPECT_FALSE(ball.IsFlying());
        EXPECT_FALSE(ball.mark->enabled());
    }
}

TEST_F(SlamDunkTest, ABallIsTakenOnlyFaceFirstAndAFlyingOneNotAtAll) {
    SlamDunkController& g = StartDunk(4);
    SlamDunkPlayer& p = *g.slamDunkPlayers[0];
    SlamDunkBall& ball = *g.balls[0];
    // Backing into the ball pushes it away.
    for (int i = 0; i < 30; ++i) {
        // The pose is written again on each of the 30 frames. Otherwise the ball, once pushed,
        // would roll out of touch and the test would prove little.
        p.transform().SetPosition(Pos(&ball) - glm::vec2(0.6f, 0.0f));
        p.transform().SetUp({-1.0f, 0.0f});
        runner().SetStick(0, {-1.0f, 0.0f});
        runner().RunFrames(1);
    }
    EXPECT_FALSE(p.isKeepingBall);
    // A ball flying past its face is not caught.
    ball.ActiveAtPos(glm::vec3(Pos(&p) + glm::vec2(0.0f, -1.2f), 0.0f), {0.0f, 1.0f}, false);
    p.transform().SetUp({0.0f, -1.0f});
    runner().SetStick(0, {0.0f, -1.0f});
    runner().RunFrames(20);
    EXPECT_FALSE(p.isKeepingBall);
}

TEST_F(SlamDunkTest, ARobbedPlayerCannotStealBackForASecond) {
    SlamDunkController& g = StartDunk(4);
    SlamDunkPlayer& owner = *g.slamDunkPlayers[0];
    SlamDunkPlayer& thief = *g.slamDunkPlayers[1];
    SlamDunkBall& ball = *g.balls[0];
    TakeFaceFirst(owner, ball, {0.0f, 1.0f});
    // Both stand still on open floor, face to face, sticks held toward each other.
    owner.transform().SetPosition({-2.0f, -3.0f});
    owner.transform().SetUp({0.0f, 1.0f});
    // A stick of 0.01 leaves the owner almost still without counting as let go, which would throw
    // the ball before the thief arrives.
    runner().SetStick(0, {0.0f, 0.01f});
    thief.transform().SetPosition({-2.0f, -1.4f});
    thief.transform().SetUp({0.0f, -1.0f});
    runner().SetStick(1, {0.0f, -1.0f});
    for (int i = 0; i < 60 && !thief.isKeepingBall; ++i) runner().RunFrames(1);
    ASSERT_TRUE(thief.isKeepingBall);
    EXPECT_EQ(thief.currentBall, &ball);
    EXPECT_EQ(ball.type, 1);
    EXPECT_FALSE(owner.isKeepingBall);
    EXPECT_FALSE(owner.ballHolder->activeSelf());
    // The loop above stops on the very frame of the steal, so the lock is read before it has
    // counted down.
    EXPECT_FLOAT_EQ(owner.timeLock, SlamDunkPlayer::STEAL_LOCK);
    // The robbed player pushes face first into the thief's ball: nothing for a second.
    runner().SetStick(1, {0.0f, -0.01f});
    runner().SetStick(0, {0.0f, 1.0f});
    // Ends 0.2 seconds before the lock runs out. The loop after it allows 60 more frames for the
    // rest of the lock and for the contact that takes the ball back.
    runner().RunSeconds(SlamDunkPlayer::STEAL_LOCK - 0.2f);
    EXPECT_TRUE(thief.isKeepingBall);
    EXPECT_FALSE(owner.isKeepingBall);
    for (int i = 0; i < 60 && !owner.isKeepingBall; ++i) runner().RunFrames(1);
    EXPECT_TRUE(owner.isKeepingBall);
    EXPECT_FALSE(thief.isKeepingBall);
    EXPECT_FLOAT_EQ(thief.timeLock, SlamDunkPlayer::STEAL_LOCK);
}

// Measures the time from the frame the computer takes a ball to the frame it lets go. The ball is
// remembered at the taking, since the checks need it after the throw. The 0.06 second margin
// covers timing that can only be seen in whole frames.
TEST_F(SlamDunkTest, EasyThrowsHalfASecondAfterTakingABall) {
    SlamDunkController& g = StartDunk(3, 3, core::ComputerLevel::Easy);
    SlamDunkPlayer& bot = *g.slamDunkPlayers[3];
    ASSERT_EQ(bot.typeControl, framework::TypeControl::AIControl);
    SlamDunkBall* ball = nullptr;
    float taken = -1.0f;
    for (int i = 0; i < 60 * 20; ++i) {
        runner().RunFrames(1);
        if (taken < 0.0f && bot.isKeepingBall) {
            taken = runner().simulatedSeconds();
            ball = bot.currentBall;
        }
        if (taken >= 0.0f && !bot.isKeepingBall) break;
    }
    ASSERT_GE(taken, 0.0f) << "the computer took no ball";
    ASSERT_NE(ball, nullptr);
    EXPECT_NEAR(runner().simulatedSeconds() - taken, minigames::SlamDunkAI::THROW_DELAY, 0.06f);
    EXPECT_TRUE(ball->IsFlying());
    EXPECT_EQ(ball->type, 3);
}

TEST_F(SlamDunkTest, TheClockStartsAtTheTuningAndEqualPointsArePlayedOffThenGoToTheHigherSeat) {
    SlamDunkController& g = StartDunk(4);
    EXPECT_LE(g.time, game().configs().dunkTimePlay);
    EXPECT_GT(g.time, game().configs().dunkTimePlay - 1.2f);
    // Seats 1 and 2 share the lead.
    g.playerScores = {0, 3, 3, 1};
    runner().RunSeconds(game().configs().dunkTimePlay + 1.5f);
    EXPECT_FALSE(runner().won());
    runner().RunSeconds(SlamDunkController::OVERTIME_SECONDS);
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(SlamDunkTest, ABasketThatBreaksASharedLeadInThePlayOffEndsTheMatch) {
    SlamDunkController& g = StartDunk(4);
    runner().RunSeconds(game().configs().dunkTimePlay + 2.0f);
    ASSERT_FALSE(runner().won());
    g.LightSpot(0);
    ThrowAtBasket(g, *g.balls[2], 0, true);
    runner().RunSeconds(0.6f);
    ASSERT_TRUE(runner().won());
    // Seat 0 wins with its single point. The other three are level on 0 and are placed by seat,
    // higher first, which gives 2, 1 and 0 to seats 3, 2 and 1.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{3, 0, 1, 2}));
}

TEST_F(SlamDunkTest, EveryComputerMatchEndsWithAPlacing) {
    for (core::ComputerLevel level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 5u, 9u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            SlamDunkController& g = StartDunk(0, seed, level);
            ExpectFinishedMatch(150.0f);
            int points = 0;
            for (int v : g.playerScores) points += v;
            // Easy matches must finish too, but are not held to a number of points. For the other
            // levels the sum is over all four seats.
            if (level != core::ComputerLevel::Easy) {
                EXPECT_GT(points, 6);
            }
        }
}

TEST_F(SlamDunkTest, ReplayPutsTheBallsBackAndClearsThePoints) {
    SlamDunkController& g = StartDunk(0, 4);
    ASSERT_TRUE(runner().RunUntilWin(150.0f));
    runner().RePlay();
    // `g` was fetched before the replay and is still used here, so a replay has to reset the same
    // controller rather than build a new one.
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{}));
    for (const SlamDunkBall* b : g.balls) {
        EXPECT_TRUE(b->gameObject().activeSelf());
        EXPECT_FALSE(b->isOwned);
        EXPECT_FALSE(b->IsFlying());
        EXPECT_LT(glm::length(Pos(b) - glm::vec2(b->startPos)), 1e-3f);
    }
    // Every player is back in its own seat's corner of the court.
    for (std::size_t s = 0; s < g.slamDunkPlayers.size(); ++s) {
        const SlamDunkPlayer& p = *g.slamDunkPlayers[s];
        EXPECT_FALSE(p.isKeepingBall);
        EXPECT_LT(glm::length(Pos(&p) - glm::vec2(g.posSpawnPlayers[s])), 0.05f);
        // Being on the spawn point would prove nothing if all of them lay at the centre, so each
        // must also be more than 5 units from the origin.
        EXPECT_GT(glm::length(glm::vec2(g.posSpawnPlayers[s])), 5.0f);
    }
    ExpectFinishedMatch(150.0f);
}

}  // namespace
