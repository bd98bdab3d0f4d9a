/*
 * Checks the chase game, in which a ghost turns humans into ghosts until one is left, who wins.
 * Tests start a match on one of three layouts, then either run it with sticks and computers or
 * call the catch steps on a player directly. Each catch shows in several places that have to
 * agree: the player's own flag, tag, layer and visuals, the ghost's list of targets, and the
 * scores. Replay has to undo all of them on the same player objects. A last test reads the arena
 * data without a match.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ComputerPlayer.h"
#include "framework/Layers.h"
#include "framework/ObjectTags.h"
#include "minigames/MiniGameKit.h"
#include "minigames/ghost_attack/GhostAI.h"
#include "minigames/ghost_attack/GhostArena.h"
#include "minigames/ghost_attack/GhostAttackController.h"
#include "minigames/ghost_attack/GhostPlayer.h"

namespace {

using minigames::GhostAttackController;
using minigames::GhostPlayer;

class GhostAttackTest : public minigame_kit::MiniGameKit {
protected:
    // Runs no time of its own, so each test first has to step past the one-second start freeze.
    GhostAttackController& StartGhost(int people, int map, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::GhostAttack;
        s.people = people;
        s.map = map;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<GhostAttackController>();
    }
    static glm::vec2 Pos(const GhostPlayer* p) { return p->transform().position(); }
};

TEST_F(GhostAttackTest, PeopleSeatsWaitForTheirSticksWhileComputerSeatsWander) {
    for (int people = 1; people <= 4; ++people) {
        SCOPED_TRACE(people);
        GhostAttackController& g = StartGhost(people, 0);
        ASSERT_EQ(g.ghostPlayers.size(), 4u);
        // One second of freeze and 0.5 s to the first direction leave the computer seats about a
        // second to move.
        runner().RunSeconds(2.5f);
        for (int seat = 0; seat < 4; ++seat) {
            const GhostPlayer* p = g.ghostPlayers[static_cast<std::size_t>(seat)];
            const bool person = seat < people;
            EXPECT_EQ(p->typeControl,
                      person ? framework::TypeControl::PlayerControl : framework::TypeControl::AIControl);
            // Nobody touched a stick: a person's seat stands on its spawn point, a computer seat
            // has set off (its first direction comes 0.5 s after the start-of-game freeze).
            const float moved = glm::length(Pos(p) - glm::vec2(g.Pos[static_cast<std::size_t>(seat)]));
            if (person) EXPECT_LT(moved, 1e-3f) << "seat " << seat;
            else EXPECT_GT(moved, 0.2f) << "seat " << seat;
        }
    }
}

TEST_F(GhostAttackTest, SpeedIsTheTunedSpeedButNeverAboveTwo) {
    struct Case {
        float tuned, expected;
    };
    for (const Case c : {Case{1.5f, 1.5f}, Case{2.0f, 2.0f}, Case{5.0f, 2.0f}}) {
        SCOPED_TRACE(c.tuned);
        GhostAttackController& g = StartGhost(4, 0);
        // Written anew for every case before play gets going, because each case needs its own
        // tuned speed.
        game().configs().speed = c.tuned;
        // This stick is about 1.04 long, yet the speed must match the tuned value to 0.001, so
        // only its direction counts.
        runner().SetStick(0, {1.0f, 0.3f});
        runner().RunSeconds(1.5f);
        const GhostPlayer* p = g.ghostPlayers[0];
        EXPECT_NEAR(glm::length(p->rb->velocity()), c.expected, 1e-3f);
        // A released stick changes nothing: the player glides on at the same speed.
        const glm::vec2 before = p->rb->velocity();
        runner().SetStick(0, {0.0f, 0.0f});
        runner().RunFrames(6);
        EXPECT_NEAR(glm::length(p->rb->velocity() - before), 0.0f, 1e-3f);
    }
}

TEST_F(GhostAttackTest, OnlyTheSecondLayoutSwitchesWallsAndOnlyTheThirdHasLights) {
    struct Case {
        int map;
        bool wallsSwitch, lights;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.map);
        GhostAttackController& g = StartGhost(4, c.map, 5);
        ASSERT_GE(g.waves.size(), 4u);
        // Collects the index of every wall group seen active in 30 samples a second apart. Two
        // different indices prove a switch; on the other layouts the set has to stay empty.
        std::set<int> shown;
        for (int k = 0; k < 30; ++k) {
            runner().RunSeconds(1.0f);
            for (std::size_t w = 0; w < g.waves.size(); ++w)
                if (g.waves[w]->activeInHierarchy()) shown.insert(static_cast<int>(w));
        }
        if (c.wallsSwitch) EXPECT_GE(shown.size(), 2u);
        else EXPECT_TRUE(shown.empty());
        for (std::size_t m = 0; m < g.maps.size(); ++m)
            EXPECT_EQ(g.maps[m]->activeSelf(), static_cast<int>(m) == c.map);
        // Half a minute of play may have turned some seats into ghosts, and those have no light
        // even on the dark layout.
        for (const GhostPlayer* p : g.ghostPlayers)
            EXPECT_EQ(p->lightHolder->gameObject().activeInHierarchy(), c.lights && !p->isGhost);
    }
}

TEST_F(GhostAttackTest, ComputerSeatWithNoDirectionKeepsItsVelocity) {
    GhostAttackController& g = StartGhost(4, 0);
    GhostPlayer* p = g.ghostPlayers[3];
    runner().SetStick(3, {0.0f, 1.0f});
    runner().RunSeconds(1.4f);
    const glm::vec2 before = p->rb->velocity();
    // The seat must really be moving, or an unchanged velocity would prove nothing.
    ASSERT_GT(glm::length(before), 1.0f);
    // A caught computer seat that picks itself steers toward its own position: a zero stick.
    struct Still : framework::ComputerPlayer {
        // An empty command stands for the zero stick, repeated on each decision.
        framework::SeatCommand Decide(float) override { return {}; }
    } still;
    p->TransFigure();
    p->typeControl = framework::TypeControl::AIControl;
    // The player keeps a pointer to this local object, so the frames have to run while it is in
    // scope.
    p->computer = &still;
    runner().RunFrames(6);
    EXPECT_NEAR(glm::length(p->rb->velocity() - before), 0.0f, 1e-3f);
}

TEST_F(GhostAttackTest, CaughtSeatsScoreInOrderAndTheLastHumanWins) {
    GhostAttackController& g = StartGhost(4, 0);
    runner().RunSeconds(1.2f);
    // Seats 2, 0 and 3 are caught in that order; seat 1 is the last human.
    for (int seat : {2, 0, 3}) {
        GhostPlayer* p = g.ghostPlayers[static_cast<std::size_t>(seat)];
        p->TransFigure();
        p->OnDeath();
        EXPECT_EQ(p->gameObject().tag(), framework::ObjectTags::Tags().ghost);
        EXPECT_EQ(p->gameObject().layer(), framework::Layers::GHOST_LAYER);
    }
    // No frame has run since the last catch, so the third OnDeath itself must have settled the
    // result.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(runner().ranking(), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(runner().coins(), core::GameController::QUICK_GAME_MAX_COIN);
    // The size is tested first, so front() is not called on an empty list.
    EXPECT_TRUE(g.ghostAi->players.size() == 1u && g.ghostAi->players.front() == g.ghostPlayers[1]);
}

TEST_F(GhostAttackTest, GhostTouchConvertsAHumanOnce) {
    GhostAttackController& g = StartGhost(4, 0);
    runner().RunSeconds(1.1f);
    GhostPlayer* p = g.ghostPlayers[0];
    // Put the ghost right on seat 0.
    g.ghostAi->transform().SetPosition(Pos(p) + glm::vec2(0.5f, 0.0f));
    // Ten frames keep the two together past the first contact; three entries left in playerTypes
    // show that the catch was counted once.
    runner().RunFrames(10);
    EXPECT_TRUE(p->isGhost);
    EXPECT_FALSE(p->skeleton->activeSelf());
    EXPECT_TRUE(p->ghostAsset->activeSelf());
    EXPECT_EQ(p->dataPlayer.score, 0);
    EXPECT_EQ(g.playerTypes.size(), 3u);
    EXPECT_EQ(std::count(g.ghostAi->players.begin(), g.ghostAi->players.end(), p), 0);
}

TEST_F(GhostAttackTest, ReplayResetsEverySeat) {
    GhostAttackController& g = StartGhost(0, 2, 9);
    // A finished match leaves three seats as ghosts with their lights out, which gives the replay
    // something to undo in each check below.
    ASSERT_TRUE(runner().RunUntilWin(240.0f));
    runner().RePlay();
    EXPECT_EQ(game().gameStates().playState, core::PlayState::Menu);
    EXPECT_TRUE(runner().scoreList().empty());
    // Still four, not eight: the replay must not add players to those already there. All these
    // checks come before any frame runs, so RePlay has to finish the reset itself.
    ASSERT_EQ(g.ghostPlayers.size(), 4u);
    for (int seat = 0; seat < 4; ++seat) {
        const GhostPlayer* p = g.ghostPlayers[static_cast<std::size_t>(seat)];
        EXPECT_FALSE(p->isGhost);
        EXPECT_EQ(p->dataPlayer.score, 0);
        EXPECT_EQ(p->gameObject().tag(), framework::ObjectTags::Tags().player);
        EXPECT_EQ(p->gameObject().layer(), framework::Layers::PLAYER_LAYER);
        EXPECT_TRUE(p->skeleton->activeSelf());
        EXPECT_FALSE(p->ghostAsset->activeSelf());
        EXPECT_TRUE(p->lightHolder->gameObject().activeSelf());
        EXPECT_LT(glm::length(Pos(p) - glm::vec2(g.Pos[static_cast<std::size_t>(seat)])), 1e-3f);
    }
    // The ghost's target list shrinks with every catch, so it has to be filled again with all four
    // seats.
    EXPECT_EQ(g.ghostAi->players.size(), 4u);
    EXPECT_LT(glm::length(g.ghostAi->transform().position()), 1e-3f);
    // The same four players come back from the pool, and the replay plays out again.
    ExpectFinishedMatch(240.0f);
}

TEST_F(GhostAttackTest, EveryComputerMatchEndsWithAPlacingWithinMinutes) {
    for (int map = 0; map < 3; ++map)
        for (uint64_t seed : {1u, 2u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " seed " << seed);
            GhostAttackController& g = StartGhost(0, map, seed);
            ExpectFinishedMatch(240.0f);
            // The seat placed 3 is the only one still human.
            const std::vector<int> scores = runner().scoreList();
            // Holds in both directions: the seat with score 3 is not a ghost, and the seats with
            // 0, 1 and 2 are.
            for (int seat = 0; seat < 4; ++seat)
                EXPECT_EQ(g.ghostPlayers[static_cast<std::size_t>(seat)]->isGhost,
                          scores[static_cast<std::size_t>(seat)] != 3);
        }
}

TEST(GhostArenaTest, AuthoredArenaHasThreeLayoutsAndDamagedTextIsRefused) {
    const minigames::GhostArena a = minigames::GhostArena::Load(PARTY_CONTENT_DIR);
    // Fatal on failure, because the lines below index the three layouts.
    ASSERT_EQ(a.maps.size(), 3u);
    EXPECT_TRUE(a.maps[0].waves.empty());
    EXPECT_GE(a.maps[1].waves.size(), 4u);
    EXPECT_LE(a.maps[1].waves.size(), static_cast<std::size_t>(minigames::WAVE_TYPE_COUNT));
    EXPECT_TRUE(a.maps[2].dark);
    // The arena with its walls fits the 16:9 view.
    EXPECT_LE(a.halfSize.x + a.wallThickness, 8.89f);
    EXPECT_LE(a.halfSize.y + a.wallThickness, 5.0f);
    minigames::GhostArena out;
    // Two kinds of refusal: text that does not parse, and valid JSON whose list of maps is empty.
    EXPECT_FALSE(minigames::GhostArena::FromJsonText("{ not json", out));
    EXPECT_FALSE(minigames::GhostArena::FromJsonText(R"({"maps": []})", out));
}

}  // namespace
