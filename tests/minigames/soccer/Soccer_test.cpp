/*
 * Plays soccer matches and checks goals, the golden-goal period, how players and keepers take and
 * release the ball, and what a replay resets. Tests place the ball and give it a velocity
 * directly, then run frames until the goal, player or keeper reacts. Seats 0 and 2 form one team
 * and seats 1 and 3 the other, so goals are counted per team while the placing is still given per
 * seat. State is read from the controller, its events and the runner's result.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <vector>

#include "core/Configs.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/MiniGameKit.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/Goalie.h"
#include "minigames/soccer/SoccerController.h"
#include "minigames/soccer/SoccerPlayer.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"

namespace {

using minigames::Ball;
using minigames::Goalie;
using minigames::PlayerState;
using minigames::SoccerController;
using minigames::SoccerPlayer;

class SoccerTest : public minigame_kit::MiniGameKit {
protected:
    // Returns before any time has run, so a test can still read the full clock. Those that need
    // moving players run 1.2 seconds first.
    SoccerController& StartSoccer(int people, int map = 0, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::Soccer;
        s.people = people;
        s.map = map;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<SoccerController>();
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
    static glm::vec2 Pos(const engine::Transform* t) { return t->position(); }
    // Puts the ball at `at` rolling with `velocity`.
    static void Roll(SoccerController& g, glm::vec2 at, glm::vec2 velocity) {
        g.ball->transform().SetPosition(at);
        g.ball->rb->SetVelocity(velocity);
    }
    // Rolls the ball into the right goal and waits for the kick-off.
    void ScoreRight(SoccerController& g) {
        Roll(g, Pos(g.goalRight) - glm::vec2(1.2f, 0.0f), {6.0f, 0.0f});
        runner().RunFrames(30);
    }
    // Maps with an even index use the first keeper group and odd ones the second. `side` is the
    // keeper's place among the group's children, so this relies on their order.
    static Goalie* GoalieOf(SoccerController& g, int side) {
        engine::GameObject* set = g.GoalieGroups[static_cast<std::size_t>(g.currentMap() % 2)];
        return set->children()[static_cast<std::size_t>(side)]->GetComponent<Goalie>();
    }
    // The winning pair gets 3 each and the losing pair 0. A draw, 1 for every seat, is not
    // accepted here, so callers check for it separately.
    static bool IsTeamResult(const std::vector<int>& s) {
        return s == std::vector<int>{3, 0, 3, 0} || s == std::vector<int>{0, 3, 0, 3};
    }
};

// Level at the end of the clock: golden-goal extra time, announced on the match screen; still
// level after it, a draw that favours neither team.
TEST_F(SoccerTest, ALevelMatchGoesToGoldenGoalThenEndsInADraw) {
    SoccerController& g = StartSoccer(4);
    EXPECT_FLOAT_EQ(g.time, game().configs().soccerTimePlay);
    // The clock does not run during the opening freeze, so the extra 1.5 seconds are there to
    // carry the match just past full time.
    runner().RunSeconds(game().configs().soccerTimePlay + 1.5f);
    EXPECT_TRUE(g.isGoldenGoal);
    EXPECT_FALSE(runner().won());
    EXPECT_TRUE(ui::UI::Ins->FindWidget("announceFar") != nullptr);
    ASSERT_TRUE(runner().RunUntilWin(SoccerController::GOLDEN_GOAL_SECONDS + 2.0f));
    EXPECT_TRUE(g.isEnd);
    EXPECT_EQ(g.numberGoal, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(SoccerTest, TheGoldenGoalWinsAtOnce) {
    SoccerController& g = StartSoccer(4);
    runner().RunSeconds(game().configs().soccerTimePlay + 1.5f);
    ASSERT_TRUE(g.isGoldenGoal);
    ScoreRight(g);
    ASSERT_TRUE(runner().won());
    // The first goal of extra time settles the match, with no wait for the rest of that period.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{3, 0, 3, 0}));
}

TEST_F(SoccerTest, TheGoalThatReachesTheLimitEndsTheMatchAndStopsTheClock) {
    SoccerController& g = StartSoccer(4);
    int popups = 0;
    engine::ScopedConnection c = ui::UI::Ins->popup->OnUpdatePlayerWin.Subscribe([&](int seat, bool team) {
        // Counting the calls shows that the win is announced once, even though frames go on
        // running long after the end. A team's win is reported through its first seat, 0 here,
        // with `team` true.
        ++popups;
        EXPECT_EQ(seat, 0);
        EXPECT_TRUE(team);
    });
    runner().RunSeconds(1.2f);
    const int limit = game().configs().soccerMaxGoal;
    // Stops one goal short of the limit, so that each of these goals leads to a kick-off and the
    // next one ends the match.
    for (int k = 0; k < limit - 1; ++k) {
        ScoreRight(g);
        EXPECT_EQ(g.numberGoal[0], k + 1);
        // Every player is frozen until the kick-off, then back on its spawn point.
        for (const SoccerPlayer* p : g.soccerPlayers) EXPECT_EQ(p->playerState, PlayerState::Idle);
        EXPECT_FALSE(g.ball->gameObject().activeSelf());
        // Long enough for the kick-off to bring the ball back and free the players.
        runner().RunSeconds(2.1f);
        EXPECT_TRUE(g.ball->gameObject().activeSelf());
        for (const SoccerPlayer* p : g.soccerPlayers) EXPECT_EQ(p->playerState, PlayerState::Free);
    }
    EXPECT_FALSE(runner().won());
    ScoreRight(g);
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{limit, 0, limit, 0}));
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{3, 0, 3, 0}));
    const float stopped = g.time;
    // More than a whole match's time is run after the end. A clock still counting, a second popup
    // or a late kick-off would all show up in the checks below.
    runner().RunSeconds(game().configs().soccerTimePlay + 5.0f);
    EXPECT_FLOAT_EQ(g.time, stopped);
    EXPECT_EQ(popups, 1);
    // The kick-off is skipped: the ball stays hidden and the players frozen.
    EXPECT_FALSE(g.ball->gameObject().activeSelf());
    for (const SoccerPlayer* p : g.soccerPlayers) EXPECT_EQ(p->playerState, PlayerState::Idle);
}

TEST_F(SoccerTest, OnlyABallMetFaceFirstIsTaken) {
    struct Case {
        float angle;  // degrees off the player's facing (up)
        bool taken;
    };
    for (const Case c :
         {Case{0.0f, true}, Case{30.0f, true}, Case{60.0f, false}, Case{90.0f, false}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.angle);
        SoccerController& g = StartSoccer(4);
        runner().RunSeconds(1.2f);
        SoccerPlayer* p = g.soccerPlayers[0];
        const float a = glm::radians(c.angle);
        // The angle is measured clockwise from up: 30 degrees gives (0.5, 0.87). The ball starts
        // 0.75 away in that direction and rolls back at the player, so each case differs only in
        // the side it comes from. The limit lies somewhere between 30 and 60 degrees.
        const glm::vec2 dir{std::sin(a), std::cos(a)};
        Roll(g, Pos(p) + dir * 0.75f, -dir * 2.0f);
        runner().RunFrames(20);
        EXPECT_EQ(g.currentPlayerKeepBall == p, c.taken);
    }
}

TEST_F(SoccerTest, AKeeperCatchRaisesTheKeepEventOnlyOnContact) {
    struct Case {
        const char* name;
        float offset;  // along the keeper's facing; the reach is in front, the body behind it
        int keepEvents;
    };
    for (const Case c : {Case{"reach", 0.75f, 0}, Case{"body", -0.9f, 1}}) {
        SCOPED_TRACE(c.name);
        SoccerController& g = StartSoccer(4);
        runner().RunSeconds(1.2f);
        int keeps = 0;
        int releases = 0;
        engine::ScopedConnection k = g.OnGoalieKeepBall.Subscribe([&] { ++keeps; });
        engine::ScopedConnection r = g.OnGoalieReleaseBall.Subscribe([&] { ++releases; });
        Goalie* keeper = GoalieOf(g, 0);
        const glm::vec2 facing = keeper->transform().up();
        // In front, the ball is laid at rest within the keeper's reach. Behind, it has to roll
        // forward at 3 to run into the body.
        Roll(g, Pos(keeper) + facing * c.offset, c.offset < 0.0f ? facing * 3.0f : glm::vec2(0.0f));
        runner().RunFrames(20);
        // Both ways end with the keeper holding the ball. What differs is the keep event, and the
        // players' `isGoalieKeepBall` follows that event rather than the hold itself.
        ASSERT_TRUE(keeper->holdsBall());
        EXPECT_EQ(keeps, c.keepEvents);
        EXPECT_LT(glm::length(Pos(g.ball) - Pos(keeper->ballHolder)), 0.05f);
        for (const SoccerPlayer* p : g.soccerPlayers) EXPECT_EQ(p->isGoalieKeepBall, c.keepEvents > 0);
        runner().RunSeconds(2.0f);
        EXPECT_FALSE(keeper->holdsBall());
        // The release event comes once in either case, even when no keep event went before it, so
        // a listener cannot count on the two being paired.
        EXPECT_EQ(releases, 1);
        EXPECT_GT(glm::dot(g.ball->rb->velocity(), facing), 2.0f);
        EXPECT_EQ(g.currentPlayerKeepBall, nullptr);
        for (const SoccerPlayer* p : g.soccerPlayers) EXPECT_FALSE(p->isGoalieKeepBall);
    }
}

TEST_F(SoccerTest, APersonCarriesTheBallAndShootsOnLettingGoOfTheStick) {
    SoccerController& g = StartSoccer(4);
    runner().RunSeconds(1.2f);
    SoccerPlayer* p = g.soccerPlayers[0];
    // The stick is pushed before the ball is laid 0.9 ahead, so the player walks up into it and
    // goes on carrying it.
    runner().SetStick(0, {0.0f, 1.0f});
    Roll(g, Pos(p) + glm::vec2(0.0f, 0.9f), {0.0f, 0.0f});
    runner().RunFrames(30);
    ASSERT_TRUE(p->isKeepBall());
    EXPECT_EQ(g.currentPlayerKeepBall, p);
    EXPECT_LT(glm::length(Pos(g.ball) - Pos(p->ballHolder)), 0.1f);
    runner().SetStick(0, {0.0f, 0.0f});
    runner().RunFrames(3);
    EXPECT_FALSE(p->isKeepBall());
    // A shot ends the hold but leaves the shooter as `currentPlayerKeepBall`, so that pointer does
    // not by itself mean the ball is being held. After a keeper's release it is null instead.
    EXPECT_EQ(g.currentPlayerKeepBall, p);
    EXPECT_GT(glm::dot(g.ball->rb->velocity(), p->transform().up()), 3.0f);
}

TEST_F(SoccerTest, ComputerMatchesEndWithATeamResultAndTheComputerScores) {
    int goals = 0;
    for (int map = 0; map < 2; ++map)
        for (uint64_t seed : {1u, 2u, 5u, 11u}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " seed " << seed);
            SoccerController& g = StartSoccer(0, map, seed);
            ASSERT_TRUE(runner().RunUntilWin(game().configs().soccerTimePlay +
                                             SoccerController::GOLDEN_GOAL_SECONDS + 10.0f));
            const std::vector<int> scores = runner().scoreList();
            const bool draw = g.numberGoal[0] == g.numberGoal[1];
            // A draw must give every seat exactly 1 and any other score a team result. The check
            // after it ties the winning pair to the side with more goals.
            EXPECT_TRUE(draw ? scores == std::vector<int>(4, 1) : IsTeamResult(scores))
                << ::testing::PrintToString(scores);
            if (!draw) {
                EXPECT_EQ(scores[0] == 3, g.numberGoal[0] > g.numberGoal[1]);
            }
            EXPECT_GE(runner().coins(), 0);
            goals += g.numberGoal[0] + g.numberGoal[1];
        }
    // Counted over all eight matches, two maps with four seeds each, so a single match may still
    // end without a goal.
    EXPECT_GE(goals, 8);
}

TEST_F(SoccerTest, ReplayStartsAFreshMatchWithTheSamePlayers) {
    SoccerController& g = StartSoccer(0, 1, 7);
    const float LONGEST = game().configs().soccerTimePlay + SoccerController::GOLDEN_GOAL_SECONDS + 5.0f;
    ASSERT_TRUE(runner().RunUntilWin(LONGEST));
    // Copies the pointers, not the players, so the comparison after the replay shows that the same
    // objects are used again in the same order.
    const std::vector<SoccerPlayer*> before = g.soccerPlayers;
    runner().RePlay();
    EXPECT_EQ(g.soccerPlayers, before);
    EXPECT_FALSE(g.isEnd);
    EXPECT_EQ(g.numberGoal, (std::array<int, 2>{0, 0}));
    EXPECT_FLOAT_EQ(g.time, game().configs().soccerTimePlay);
    EXPECT_TRUE(g.ball->gameObject().activeSelf());
    EXPECT_LT(glm::length(Pos(g.ball)), 1e-3f);
    for (const SoccerPlayer* p : g.soccerPlayers) {
        EXPECT_EQ(p->playerState, PlayerState::Free);
        EXPECT_FALSE(p->isKeepBall());
    }
    // The second match has to reach its end as well, which would fail if the replay left some
    // end-of-match state behind.
    ASSERT_TRUE(runner().RunUntilWin(LONGEST));
    EXPECT_TRUE(IsTeamResult(runner().scoreList()) || runner().scoreList() == std::vector<int>(4, 1));
}

}  // namespace
