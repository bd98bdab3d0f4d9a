/*
 * Plays snow ball matches and checks how snowballs roll, shrink and break, how players are knocked
 * out and placed, and how computer seats dodge and last. Most tests silence the game's own
 * spawning and roll snowballs by hand from a chosen side, so that each collision is the one the
 * test set up. Tests about whole matches or about the spawning itself build their setup directly
 * and keep the normal timing. After some frames the tests read positions, active flags, the out
 * order and the placing.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/MiniGameKit.h"
#include "minigames/snow_ball/BallSnowBall.h"
#include "minigames/snow_ball/SnowBallAI.h"
#include "minigames/snow_ball/SnowBallController.h"
#include "minigames/snow_ball/SnowBallPlayer.h"

namespace {

using framework::PlayerType;
using minigames::BallSnowBall;
using minigames::SnowBallController;
using minigames::SnowBallPlayer;

class SnowBallTest : public minigame_kit::MiniGameKit {
protected:
    // The match is returned at its very start. Tests that need players and snowballs moving run
    // 1.1 seconds themselves before acting.
    SnowBallController& StartSnow(int people, uint64_t seed = 3,
                                  core::ComputerLevel level = core::ComputerLevel::Easy) {
        app::MatchSetup s;
        s.game = core::GameState::SnowBall;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        SnowBallController& g = *runner().gamePlayAs<SnowBallController>();
        // No snowballs of the game's own unless a test wants them.
        game().configs().snowTimePerSpawnBall = 1000.0f;
        return g;
    }
    // A snowball rolling from `side` at `at`, of size `size`.
    BallSnowBall* Roll(SnowBallController& g, PlayerType side, glm::vec2 at, float size) {
        const bool right = side == PlayerType::Player2;
        auto* b = static_cast<BallSnowBall*>(
            g.context().pools->GetObject(*g.ball, glm::vec3(at, 0.0f), right ? 90.0f : -90.0f));
        b->controller = &g;
        b->OnShow(side);
        b->SetSize(size);
        return b;
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
};

TEST_F(SnowBallTest, SmallerSnowballsRollFasterAndShrinkAway) {
    struct Case {
        float size, speed;
    };
    // Speed is 3 divided by size: 3 / 1.0 = 3 and 3 / 0.4 = 7.5.
    for (const Case c : {Case{1.0f, 3.0f}, Case{0.4f, 7.5f}}) {
        SCOPED_TRACE(c.size);
        SnowBallController& g = StartSnow(4);
        runner().RunSeconds(1.1f);
        BallSnowBall* b = Roll(g, PlayerType::Player1, {-7.0f, 4.6f}, c.size);
        runner().RunFrames(2);
        // Up is world right for a snowball from the left; high up it bends down toward the middle.
        const glm::vec2 v = b->rb->velocity();
        // The downward bend adds a sideways part of 0.15 to a forward part of 1, so the expected
        // length is the speed times about 1.011, for example 3.03 for size 1.
        EXPECT_NEAR(glm::length(v), c.speed * glm::length(glm::vec2(0.15f, 1.0f)), 0.15f);
        EXPECT_GT(v.x, 0.0f);
        EXPECT_LT(v.y, 0.0f);
        // 0.2 of size a second.
        const float before = b->Size();
        runner().RunSeconds(0.5f);
        EXPECT_NEAR(before - b->Size(), 0.1f, 0.01f);
    }
}

// The pair start 2 units apart and roll at each other. Even the slowest pair, two of size 0.7 at
// about 4.3 each, could close some 3.4 units in 0.4 seconds, so every pair meets. Equal sizes
// leave both whole.
TEST_F(SnowBallTest, OfTwoSnowballsThatMeetTheSmallerBreaks) {
    struct Case {
        float left, right;
        bool leftBreaks, rightBreaks;
    };
    for (const Case c :
         {Case{0.9f, 0.5f, false, true}, Case{0.5f, 0.9f, true, false}, Case{0.7f, 0.7f, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.left << " against " << c.right);
        SnowBallController& g = StartSnow(4);
        runner().RunSeconds(1.1f);
        BallSnowBall* a = Roll(g, PlayerType::Player1, {-1.0f, 0.0f}, c.left);
        BallSnowBall* b = Roll(g, PlayerType::Player2, {1.0f, 0.0f}, c.right);
        runner().RunSeconds(0.4f);
        EXPECT_EQ(!a->gameObject().activeSelf(), c.leftBreaks);
        EXPECT_EQ(!b->gameObject().activeSelf(), c.rightBreaks);
    }
}

TEST_F(SnowBallTest, TheStripOnTheFarSideBreaksASnowballItsOwnLetsItPass) {
    SnowBallController& g = StartSnow(4);
    runner().RunSeconds(1.1f);
    // One starts behind the strip on its own side and rolls through it into the field; the other
    // starts just before the far side's strip.
    BallSnowBall* own = Roll(g, PlayerType::Player1, {g.bottomLeft.x - 3.6f, 4.9f}, 1.0f);
    BallSnowBall* far = Roll(g, PlayerType::Player1, {g.topRight.x + 2.0f, 4.9f}, 1.0f);
    runner().RunSeconds(0.5f);
    EXPECT_TRUE(own->gameObject().activeSelf());
    EXPECT_GT(Pos(own).x, g.bottomLeft.x - 2.5f);
    EXPECT_FALSE(far->gameObject().activeSelf());
}

TEST_F(SnowBallTest, ASnowballKnocksAPlayerOutAndBreaks) {
    SnowBallController& g = StartSnow(4);
    runner().RunSeconds(1.1f);
    SnowBallPlayer* p = g.snowBallPlayers[2];
    // Rolled from the right, so it heads left into the player 1.2 units away.
    BallSnowBall* b = Roll(g, PlayerType::Player2, Pos(p) + glm::vec2(1.2f, 0.0f), 0.8f);
    runner().RunSeconds(0.5f);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(g.outOrder, std::vector<int>{2});
    EXPECT_EQ(p->dataPlayer.score, 0);
}

TEST_F(SnowBallTest, SeatsScoreInTheOrderTheyWentOut) {
    SnowBallController& g = StartSnow(4);
    runner().RunSeconds(1.1f);
    for (int seat : {3, 1, 0}) g.snowBallPlayers[static_cast<std::size_t>(seat)]->TakeDamage(0);
    // A seat scores the number of seats that went out before it: seat 3 gets 0, seat 1 gets 1 and
    // seat 0 gets 2. Seat 2, still standing, already counts as first with 3, so its own knock-out
    // afterwards changes nothing.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{2, 1, 3, 0}));
    g.snowBallPlayers[2]->TakeDamage(0);
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{2, 1, 3, 0}));
}

TEST_F(SnowBallTest, EasyComputerSeatRunsAwayFromANearSnowball) {
    SnowBallController& g = StartSnow(1);
    runner().RunSeconds(1.1f);
    SnowBallPlayer* p = g.snowBallPlayers[1];
    ASSERT_TRUE(p->ai->enabled());
    EXPECT_FALSE(g.snowBallPlayers[0]->ai->enabled());
    // A snowball just to its right, rolling up the field (not at it): it heads left, away.
    BallSnowBall* b = Roll(g, PlayerType::Player1, Pos(p) + glm::vec2(0.9f, 0.0f), 0.4f);
    // Replaces the rightward heading given by Roll with straight up, so the snowball is near the
    // player without being on course to hit it.
    b->transform().SetRotation(0.0f);
    runner().RunFrames(2);
    EXPECT_TRUE(p->ai->isDodgeBall);
    EXPECT_LT(p->ai->stick.x, -0.5f);
    runner().RunSeconds(0.4f);
    EXPECT_LT(p->rb->velocity().x, -1.0f);
}

TEST_F(SnowBallTest, EveryComputerMatchEndsWithAPlacingAtEveryLevel) {
    for (const auto level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 2u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            // The setup is built here because StartSnow would stop the game's own snowballs, which
            // these matches need to reach an end.
            app::MatchSetup s;
            s.game = core::GameState::SnowBall;
            s.people = 0;
            s.seed = seed;
            s.levels.fill(level);
            Start(s);
            ExpectFinishedMatch(300.0f);
        }
}

TEST_F(SnowBallTest, NormalComputersOutlastAnIdlePerson) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        app::MatchSetup s;
        s.game = core::GameState::SnowBall;
        s.people = 1;
        s.seed = seed;
        Start(s);
        ASSERT_TRUE(runner().RunUntilWin(300.0f)) << seed;
        // A placing of 3 is first place. The person's stick is never touched, and at most 2 wins
        // in 20 seeded matches are accepted.
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    EXPECT_LE(idleWins, 2);
}

TEST_F(SnowBallTest, MoreSnowballsComeAsTheMatchGoesOn) {
    app::MatchSetup s;
    s.game = core::GameState::SnowBall;
    s.people = 4;
    Start(s);
    SnowBallController& g = *runner().gamePlayAs<SnowBallController>();
    const core::Configs& c = game().configs();
    // One second of opening freeze, one spawn interval and a small margin bring the first wave, of
    // one snowball.
    runner().RunSeconds(1.0f + c.snowTimePerSpawnBall + 0.1f);
    EXPECT_EQ(g.numberBallSpawn, 1);
    // Each further interval adds one, so two of them raise the number from 1 to 3. The last run is
    // longer than needed to reach the maximum, which shows that the number stops there.
    runner().RunSeconds(c.snowTimePerInsNumberBall * 2.0f);
    EXPECT_EQ(g.numberBallSpawn, 3);
    runner().RunSeconds(c.snowTimePerInsNumberBall * static_cast<float>(c.snowMaxNumberBall));
    EXPECT_EQ(g.numberBallSpawn, c.snowMaxNumberBall);
}

}  // namespace
