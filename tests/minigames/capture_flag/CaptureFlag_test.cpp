/*
 * Checks the two-team flag match, in which a tank takes the other team's flag and wins by bringing
 * it to its own goal. Rules are tested by calling TakeItem and TakeDamage directly, while lasers
 * and cannons are tested by placing tanks near them and running single fixed physics steps. Both
 * seats of a team get the same score: 3 each for a win, or 1 for everyone when nobody captures.
 * The kit's placing check needs four different scores, so the match tests here compare against the
 * team results instead.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/MiniGameKit.h"
#include "minigames/capture_flag/CaptureFlagController.h"
#include "minigames/capture_flag/CaptureFlagHazards.h"
#include "minigames/capture_flag/CaptureFlagPlayer.h"
#include "minigames/shared/SolidsCheck.h"

namespace {

using framework::PlayerTeam;
using minigames::CaptureFlagController;
using minigames::CaptureFlagPlayer;
using minigames::TypeItem;

constexpr PlayerTeam BLUE = PlayerTeam::TeamBlue;
constexpr PlayerTeam RED = PlayerTeam::TeamRed;

class CaptureFlagTest : public minigame_kit::MiniGameKit {
protected:
    CaptureFlagController& StartFlag(int people, int map = 0, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::CaptureFlag;
        s.people = people;
        s.map = map;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<CaptureFlagController>();
    }
    void PastFreeze() { runner().RunSeconds(1.1f); }
    CaptureFlagPlayer& Tank(CaptureFlagController& g, int seat) {
        return *g.captureFlagPlayers[static_cast<std::size_t>(seat)];
    }
    // Moves a tank; its body follows at the next physics step, which this runs.
    void Place(CaptureFlagPlayer& t, glm::vec2 at) {
        t.transform().SetPosition(at);
        Step();
    }
    // Exactly one fixed step.
    void Step() {
        // The tick has to stay shorter than a fixed step. With a longer one, a single tick could
        // run two steps before the counter is looked at again.
        const int64_t n = game().scene().time().fixedStepCount;
        while (game().scene().time().fixedStepCount == n) runner().Tick(1.0f / 240.0f);
    }
};

TEST_F(CaptureFlagTest, TeamsFollowSeatParityAndTwoPeopleSitOnOppositeTeams) {
    CaptureFlagController& g = StartFlag(2);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Tank(g, s).Team(), s % 2 ? RED : BLUE) << s;
    // The vectors are compared in order, so each team list must hold its tanks by rising seat
    // number.
    EXPECT_EQ(g.teamBlues,
              (std::vector<engine::Transform*>{&Tank(g, 0).transform(), &Tank(g, 2).transform()}));
    EXPECT_EQ(g.teamReds,
              (std::vector<engine::Transform*>{&Tank(g, 1).transform(), &Tank(g, 3).transform()}));
    EXPECT_EQ(Tank(g, 0).typeControl, framework::TypeControl::PlayerControl);
    EXPECT_EQ(Tank(g, 1).typeControl, framework::TypeControl::PlayerControl);
    EXPECT_EQ(Tank(g, 2).typeControl, framework::TypeControl::AIControl);
    EXPECT_EQ(Tank(g, 3).typeControl, framework::TypeControl::AIControl);
    // BotCheck answers whether the given tank is an enemy: false for the team-mate in seat 2, true
    // for seat 1.
    EXPECT_FALSE(Tank(g, 0).BotCheck(&Tank(g, 2).transform()));
    EXPECT_TRUE(Tank(g, 0).BotCheck(&Tank(g, 1).transform()));
}

TEST_F(CaptureFlagTest, FlagsAndGoalsFollowTheTeamRules) {
    struct Case {
        int seat;
        PlayerTeam flag;  // the team the touched flag belongs to
        bool taken;
    };
    // A team never takes its own flag.
    for (const Case& c :
         {Case{0, BLUE, false}, Case{0, RED, true}, Case{1, RED, false}, Case{1, BLUE, true}}) {
        // A new match for each case, because a taken flag would change what the next case finds.
        CaptureFlagController& g = StartFlag(4);
        // The second argument tells a flag (false) from a goal (true). The team names whose flag
        // or goal it is.
        EXPECT_EQ(Tank(g, c.seat).TakeItem(c.flag, false), c.taken);
        EXPECT_EQ(Tank(g, c.seat).HasFlag(), c.taken);
    }
    struct Win {
        int seat;
        std::vector<int> scores;
    };
    // A capture by one seat pays its whole team: seat 2 gives 3 to seats 0 and 2, and seat 3 gives
    // 3 to seats 1 and 3.
    for (const Win& w : {Win{2, {3, 0, 3, 0}}, Win{3, {0, 3, 0, 3}}}) {
        CaptureFlagController& g = StartFlag(4);
        CaptureFlagPlayer& t = Tank(g, w.seat);
        const PlayerTeam own = t.Team();
        const PlayerTeam other = own == BLUE ? RED : BLUE;
        // The own goal without a flag, and the other team's goal with one, change nothing.
        EXPECT_FALSE(t.TakeItem(own, true));
        ASSERT_TRUE(t.TakeItem(other, false));
        EXPECT_FALSE(t.TakeItem(other, true));
        EXPECT_FALSE(runner().won());
        // The capture decides the match inside this call, and the result is there before another
        // frame runs.
        EXPECT_TRUE(t.TakeItem(own, true));
        ASSERT_TRUE(runner().won());
        EXPECT_EQ(runner().scoreList(), w.scores);
        // A later capture changes nothing.
        CaptureFlagPlayer& rival = Tank(g, (w.seat + 1) % 4);
        // The next seat has the other parity and so plays for the other team: 2 leads to 3, and 3
        // wraps round to 0. What is own for the winner is the enemy's for this rival, so the two
        // calls form a full capture.
        rival.TakeItem(own, false);
        rival.TakeItem(other, true);
        EXPECT_EQ(g.lastScoreList, w.scores);
    }
}

TEST_F(CaptureFlagTest, ADestroyedCarrierDropsTheFlagAndComesBackTwoSecondsLater) {
    CaptureFlagController& g = StartFlag(4);
    PastFreeze();
    CaptureFlagPlayer& t = Tank(g, 0);
    const glm::vec2 start = t.startPos;
    ASSERT_TRUE(t.TakeItem(RED, false));
    // TakeItem is called here without the flag being touched, so the test hides the flag itself.
    // If it stayed visible, the later check that the drop brings it back would prove nothing.
    g.flags[0]->gameObject().SetActive(false);  // as the flag does when taken
    t.TakeItem(TypeItem::LevelUp);
    t.TakeItem(TypeItem::DesSize);
    t.TakeItem(TypeItem::InsSpeed);
    // Uses one shot, so the 5 found after the destruction shows that the magazine was refilled.
    runner().PressTab(0);
    runner().ReleaseTab(0);
    EXPECT_EQ(t.NumberBullets(), 4);
    // A spot other than the start position, so the dropped flag and the returning tank can be told
    // apart by place.
    const glm::vec2 spot(1.0f, 0.5f);
    Place(t, spot);
    t.TakeDamage(0);
    EXPECT_FALSE(t.gameObject().activeSelf());
    EXPECT_FALSE(t.HasFlag());
    ASSERT_TRUE(g.flags[0]->gameObject().activeSelf());
    EXPECT_LT(glm::length(g.flags[0]->transform().position() - spot), 1e-3f);
    // Every power-up is gone with the destruction.
    EXPECT_FALSE(t.isTrippleBullet);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, 1.0f);
    EXPECT_EQ(t.NumberBullets(), 5);
    // The two waits bracket the return: still away after 1.9 s, back after 2.1 s.
    runner().RunSeconds(1.9f);
    EXPECT_FALSE(t.gameObject().activeSelf());
    runner().RunSeconds(0.2f);
    EXPECT_TRUE(t.gameObject().activeSelf());
    EXPECT_LT(glm::length(t.transform().position() - start), 1e-3f);
    // An enemy leaves the dropped flag lying; a team-mate takes it.
    EXPECT_FALSE(Tank(g, 1).TakeItem(RED, false));
    EXPECT_TRUE(Tank(g, 2).TakeItem(RED, false));
}

TEST_F(CaptureFlagTest, ALaserSparesItsTeamAndTakesAShieldThenTheTank) {
    CaptureFlagController& g = StartFlag(4);
    PastFreeze();
    ASSERT_FALSE(g.lasers.empty());
    // Relies on the first two lasers belonging to different teams, in either order. The cannon
    // test picks its blue cannon the same way.
    const minigames::CaptureFlagLaser* blue = g.lasers[0]->team == BLUE ? g.lasers[0] : g.lasers[1];
    // The beam must be on, or sparing the blue tank would show nothing.
    ASSERT_TRUE(blue->isShowLine);
    const glm::vec2 inBeam = (blue->beamTop + blue->beamBottom) * 0.5f;
    CaptureFlagPlayer& friendTank = Tank(g, 0);
    Place(friendTank, inBeam);
    runner().RunFrames(3);
    EXPECT_TRUE(friendTank.gameObject().activeSelf());
    // Clears the beam before the enemy is moved to the very same point.
    Place(friendTank, friendTank.startPos);
    runner().RunFrames(2);

    CaptureFlagPlayer& enemy = Tank(g, 1);
    enemy.TakeItem(TypeItem::AliveShield);
    Place(enemy, inBeam);
    // Place has already run one step, so this is the second. By now the shield is gone and the
    // tank is still there; the next step in the beam destroys it. Running frames here instead
    // could pass both stages at once.
    Step();
    EXPECT_FALSE(enemy.IsShield());
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    Step();
    EXPECT_FALSE(enemy.gameObject().activeSelf());
}

TEST_F(CaptureFlagTest, ACannonFiresAtOnceAtAnEnemyInReachAndNeverAtItsOwnTeam) {
    CaptureFlagController& g = StartFlag(4);
    PastFreeze();
    ASSERT_FALSE(g.cannons.empty());
    minigames::CaptureFlagCanon* blue = g.cannons[0]->team == BLUE ? g.cannons[0] : g.cannons[1];
    // A quiet second lets the cannon's shot timer run down, which the last check depends on.
    runner().RunSeconds(1.0f);
    // Both tanks use this same point beside the cannon, so only their team can explain why one is
    // targeted and the other is not.
    const glm::vec2 near = blue->transform().position() + glm::vec2(1.3f, 0.0f);
    Place(Tank(g, 0), near);
    runner().RunFrames(3);
    EXPECT_EQ(blue->target, nullptr);
    Place(Tank(g, 0), Tank(g, 0).startPos);
    Place(Tank(g, 1), near);
    Step();
    EXPECT_EQ(blue->target, &Tank(g, 1).transform());
    // The timer ran down in the quiet spell: the first shot left at once and the next is 0.5 s off.
    EXPECT_GT(blue->timeSpawnPerBullet, 0.4f);
}

TEST_F(CaptureFlagTest, BoxesStandOnlyOnTheThirdArenaAndBreakAfterThreeHits) {
    CaptureFlagController& g = StartFlag(4, 2);
    // The outer list has one entry per arena, so boxes[2] holds those of the third.
    ASSERT_EQ(g.boxes.size(), 3u);
    EXPECT_TRUE(g.boxes[0].empty());
    ASSERT_FALSE(g.boxes[2].empty());
    minigames::CaptureFlagBox& box = *g.boxes[2][0];
    EXPECT_TRUE(box.gameObject().activeInHierarchy());
    // Two of the three hits; the box must survive them and go with the next.
    for (int k = 0; k < 2; ++k) box.TakeDamage(0);
    EXPECT_TRUE(box.gameObject().activeSelf());
    box.TakeDamage(0);
    EXPECT_FALSE(box.gameObject().activeSelf());
    // A new match on the arena puts it back whole.
    runner().RePlay();
    // The same box object is looked at after the replay, so it must have been restored and not
    // replaced by a new one.
    EXPECT_TRUE(box.gameObject().activeInHierarchy());
    EXPECT_EQ(box.count, 3);
}

TEST_F(CaptureFlagTest, OnEveryArenaALineTheSolidsGridCallsClearMeetsNoWallPostCannonOrBox) {
    for (int map = 0; map < 3; ++map) {
        CaptureFlagController& g = StartFlag(0, map);
        // Runs a physics step before the grid and the world are compared.
        Step();
        ASSERT_TRUE(g.solids.built()) << map;
        const auto* world = game().scene().GetSystem<engine::PhysicsWorld>();
        ASSERT_NE(world, nullptr);
        // The call returns how many lines the grid called clear. A grid that called everything
        // blocked would never contradict the world, so a minimum count is needed as well.
        const int clear = minigame_kit::ExpectClearLinesMeetNoSolid(g.solids, *world, engine::layers::ALL,
                                                                    {-8.5f, -4.8f}, {8.5f, 4.8f}, map + 1u);
        // The floor between the walls is known as open.
        EXPECT_GT(clear, 50) << map;
    }
}

TEST_F(CaptureFlagTest, EveryComputerMatchEndsWithATeamResult) {
    // The only allowed results: a blue win, a red win, and the draw when no flag is brought home.
    // The order matters, because the draw is used below as results[2].
    const std::vector<std::vector<int>> results = {{3, 0, 3, 0}, {0, 3, 0, 3}, {1, 1, 1, 1}};
    int decided = 0;
    for (int map = 0; map < 3; ++map)
        for (uint64_t seed : {1u, 4u, 9u}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " seed " << seed);
            StartFlag(0, map, seed);
            ASSERT_TRUE(runner().RunUntilWin(260.0f));
            const std::vector<int> scores = runner().scoreList();
            EXPECT_NE(std::find(results.begin(), results.end(), scores), results.end())
                << ::testing::PrintToString(scores);
            if (scores != results[2]) ++decided;
        }
    // Most matches are decided by a capture, not by the clock.
    EXPECT_GE(decided, 6);
}

}  // namespace

namespace {

TEST_F(CaptureFlagTest, NormalComputersBeatATeamWithASeatNobodyPlays) {
    // Seat 0 never acts, but its team-mate in seat 2 is a computer and can still win for blue.
    // That is why up to 5 wins in 20 are accepted here.
    int idleTeamWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        StartFlag(1, static_cast<int>(seed % 3), seed);
        ASSERT_TRUE(runner().RunUntilWin(260.0f)) << seed;
        // Both blue seats share one score, so seat 0 reading 3 means that the team won.
        if (runner().scoreList()[0] == 3) ++idleTeamWins;
    }
    EXPECT_LE(idleTeamWins, 5);
}

}  // namespace
