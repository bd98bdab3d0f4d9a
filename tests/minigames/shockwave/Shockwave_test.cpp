/*
 * Simulates matches on a floor of thirty tiles, where each wave marks tiles as dangerous and then
 * blows them up. StartShock begins a seeded match, and the tests step time to chosen moments on
 * the wave clock: the first marking at FIRST_WAVE, its blast between 2.4 and 2.7 s later, and a
 * new marking every 3 s. At those moments they compare the controller's boxSaves with the flags on
 * the tiles and look at which players are still active. The fixed durations depend on that clock,
 * so a change to the wave timing means going through them again.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "minigames/MiniGameKit.h"
#include "minigames/shockwave/ShockWaveAIPlayer.h"
#include "minigames/shockwave/ShockWaveBox.h"
#include "minigames/shockwave/ShockWaveController.h"
#include "minigames/shockwave/ShockWavePlayer.h"

namespace {

using minigames::ShockWaveBox;
using minigames::ShockWaveController;
using minigames::ShockWavePlayer;

// The start-of-game freeze, then the first wave 3 s later and its blast after the warning.
constexpr float FREEZE = 1.0f;
// Comes to 4 s after the match begins. Tests add a little to look just after the tiles are marked,
// or subtract a little to act just before.
constexpr float FIRST_WAVE = FREEZE + 3.0f;

class ShockwaveTest : public minigame_kit::MiniGameKit {
protected:
    // Seats below people are persons and the rest are computers, so StartShock(1) gives seats 1 to
    // 3 to the computer at the given level.
    ShockWaveController& StartShock(int people, uint64_t seed = 3,
                                    core::ComputerLevel level = core::ComputerLevel::Easy) {
        app::MatchSetup s;
        s.game = core::GameState::Shockwave;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        return *runner().gamePlayAs<ShockWaveController>();
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
    static int Index(const ShockWaveController& g, const ShockWaveBox* b) {
        return static_cast<int>(std::find(g.shockWaveBoxes.begin(), g.shockWaveBoxes.end(), b) -
                                g.shockWaveBoxes.begin());
    }
    // Places a seat's player on a spot and keeps it still there.
    void Park(ShockWaveController& g, int seat, glm::vec2 at) {
        ShockWavePlayer* p = g.shockWavePlayers[static_cast<std::size_t>(seat)];
        p->transform().SetPosition(at);
        // Centres the stick so that no earlier input carries the player off the spot. This suits
        // seats driven by a stick, and the tests park players only in matches with four people.
        runner().SetStick(seat, {0.0f, 0.0f});
    }
};

TEST_F(ShockwaveTest, FirstWaveMarksTheBorderAndSparesTheInnerBlock) {
    ShockWaveController& g = StartShock(4);
    ASSERT_EQ(g.shockWaveBoxes.size(), 30u);
    runner().RunSeconds(FIRST_WAVE + 0.1f);
    EXPECT_EQ(g.Wave(), minigames::WaveType::Wave1);
    // Five rows of six make the 30 tiles; without the border, three rows of four are left, the 12
    // spared ones.
    ASSERT_EQ(g.boxSaves.size(), 12u);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 6; ++c) {
            // Tiles are stored row by row: row 1, column 1 is index 7, the first inner tile.
            const ShockWaveBox* b = g.shockWaveBoxes[static_cast<std::size_t>(r * 6 + c)];
            const bool border = r == 0 || r == 4 || c == 0 || c == 5;
            // The flag and the two marker objects must agree: a marked tile has dangerBox on and
            // safeBox off, a spared one the reverse.
            EXPECT_EQ(b->isShowDanger, border) << r << "," << c;
            EXPECT_EQ(b->dangerBox->activeSelf(), border);
            EXPECT_EQ(b->safeBox->activeSelf(), !border);
        }
    // Rows run from the top, six tiles a row.
    EXPECT_GT(Pos(g.shockWaveBoxes[0]).y, Pos(g.shockWaveBoxes[6]).y);
    EXPECT_LT(Pos(g.shockWaveBoxes[0]).x, Pos(g.shockWaveBoxes[1]).x);
}

TEST_F(ShockwaveTest, TheBlastTakesOnlyThoseOnMarkedTiles) {
    ShockWaveController& g = StartShock(4);
    // Half a second before the marking, so that everyone is in place when the wave starts.
    runner().RunSeconds(FIRST_WAVE - 0.5f);
    const glm::vec2 corner = Pos(g.shockWaveBoxes[0]);
    const glm::vec2 inner = Pos(g.shockWaveBoxes[7]);
    // On the seam between two border tiles, both of which blow up.
    const glm::vec2 seam = (Pos(g.shockWaveBoxes[12]) + Pos(g.shockWaveBoxes[18])) * 0.5f;
    Park(g, 0, corner);
    Park(g, 1, inner);
    Park(g, 2, seam);
    // Index 22 is row 3, column 4, an inner tile like seat 1's index 7. Seats 0 and 2 are on the
    // border, as indices 0, 12 and 18 all lie in column 0.
    Park(g, 3, Pos(g.shockWaveBoxes[22]));
    // Stops 2.4 s after the marking, when everyone must still be in. The next 0.3 s has to contain
    // the blast, so the two runs together pin down its time.
    runner().RunSeconds(0.5f + 2.4f);
    for (const ShockWavePlayer* p : g.shockWavePlayers) EXPECT_TRUE(p->gameObject().activeSelf());
    runner().RunSeconds(0.3f);
    EXPECT_FALSE(g.shockWavePlayers[0]->gameObject().activeSelf());
    EXPECT_TRUE(g.shockWavePlayers[1]->gameObject().activeSelf());
    EXPECT_FALSE(g.shockWavePlayers[2]->gameObject().activeSelf());
    EXPECT_TRUE(g.shockWavePlayers[3]->gameObject().activeSelf());
    EXPECT_EQ(g.playerTypes.size(), 2u);
    // The marks must be gone once the blast is over, before the next wave sets its own.
    for (const ShockWaveBox* b : g.shockWaveBoxes) EXPECT_FALSE(b->isShowDanger);
}

TEST_F(ShockwaveTest, WavesRunTheFixedCycleEachSparingFewer) {
    ShockWaveController& g = StartShock(4, 8);
    // People parked on nothing in particular: they may go out, the waves go on regardless.
    struct Case {
        minigames::WaveType wave;
        int minSafe, maxSafe;
    };
    using W = minigames::WaveType;
    // Wave1 comes again at the end to show that the fifth wave leads back to the first. The ranges
    // of neighbouring waves can overlap, so each wave is held to its own bounds and not compared
    // with the one before.
    const Case cycle[] = {{W::Wave1, 12, 12}, {W::Wave2, 4, 6}, {W::Wave3, 3, 5},
                          {W::Wave4, 2, 4},   {W::Wave5, 1, 2}, {W::Wave1, 12, 12}};
    // Sampling starts 0.1 s after a marking, and the 3 s step at the end of the loop keeps that
    // offset for each later wave.
    runner().RunSeconds(FIRST_WAVE + 0.1f);
    for (const Case& c : cycle) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        EXPECT_EQ(g.Wave(), c.wave);
        const int safe = static_cast<int>(g.boxSaves.size());
        EXPECT_GE(safe, c.minSafe);
        EXPECT_LE(safe, c.maxSafe);
        int marked = 0;
        for (const ShockWaveBox* b : g.shockWaveBoxes) marked += b->isShowDanger ? 1 : 0;
        // Spared and marked tiles must split the whole floor: with 5 spared, 25 are marked.
        EXPECT_EQ(marked, 30 - safe);
        for (const ShockWaveBox* b : g.boxSaves) EXPECT_FALSE(b->isShowDanger);
        runner().RunSeconds(3.0f);
    }
}

TEST_F(ShockwaveTest, EasyComputerSeatRunsToTheNearestSafeTileAfterItsReaction) {
    ShockWaveController& g = StartShock(1, 4);
    runner().RunSeconds(FIRST_WAVE + 0.01f);
    const minigames::ShockWaveAIPlayer* ai = g.shockWavePlayers[3]->ai;
    ASSERT_TRUE(ai->enabled());
    // Seat 0 is a person, so its ai exists but must stay switched off.
    EXPECT_FALSE(g.shockWavePlayers[0]->ai->enabled());
    // Taken just after the marking, before the seat sets off, because the nearest tile has to be
    // judged from where it stood then and not from where it has run to.
    const glm::vec2 from = Pos(g.shockWavePlayers[3]);
    runner().RunSeconds(1.0f);
    ASSERT_NE(ai->posNearest, nullptr);
    float best = 1e9f;
    for (const ShockWaveBox* b : g.boxSaves) best = std::min(best, glm::length(Pos(b) - from));
    // Compares distances instead of tiles, because two safe tiles can be equally near.
    EXPECT_NEAR(glm::length(Pos(ai->posNearest) - from), best, 1e-4f);
    // It gets there and stops on it before the blast.
    runner().RunSeconds(1.4f);
    // It is now about 2.41 s after the marking, so the seat has had its reaction and its run but
    // the blast is only just due.
    const ShockWavePlayer* p = g.shockWavePlayers[3];
    EXPECT_LT(glm::length(Pos(p) - Pos(ai->posNearest)), 0.3f);
    EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(ShockwaveTest, SeatsScoreInTheOrderTheyWentOut) {
    struct Case {
        std::vector<int> out;
        std::vector<int> scores;
    };
    // In the first case seats 2, 0 and 3 leave in turn for 0, 1 and 2 points and seat 1 is left
    // with 3, which by seat reads 1, 3, 0, 2.
    for (const Case& c :
         {Case{{2, 0, 3}, {1, 3, 0, 2}}, Case{{0, 1, 2}, {0, 1, 2, 3}}, Case{{3, 2, 1}, {3, 2, 1, 0}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.out));
        ShockWaveController& g = StartShock(4);
        // Past the 1 s freeze but well short of the first wave at 4 s, so only the OnDeath calls
        // below put seats out.
        runner().RunSeconds(1.2f);
        for (int seat : c.out) g.shockWavePlayers[static_cast<std::size_t>(seat)]->OnDeath();
        // No frame runs after the OnDeath calls, so each of them has to record its place at once.
        EXPECT_EQ(runner().scoreList(), c.scores);
        // The winner caught afterwards changes nothing.
        const int winner =
            static_cast<int>(std::max_element(c.scores.begin(), c.scores.end()) - c.scores.begin());
        g.shockWavePlayers[static_cast<std::size_t>(winner)]->OnDeath();
        EXPECT_EQ(runner().scoreList(), c.scores);
    }
}

TEST_F(ShockwaveTest, ReplayStartsTheCycleAgain) {
    ShockWaveController& g = StartShock(0, 5);
    ASSERT_TRUE(runner().RunUntilWin(200.0f));
    // g is kept across this call, so the test relies on RePlay resetting the same controller.
    runner().RePlay();
    ASSERT_EQ(g.shockWavePlayers.size(), 4u);
    // Checked before any time passes: the reset itself has to clear the tiles and put the players
    // back on their spawn points.
    for (const ShockWaveBox* b : g.shockWaveBoxes) EXPECT_FALSE(b->isShowDanger || b->isShowSafe);
    for (int s = 0; s < 4; ++s)
        EXPECT_LT(glm::length(Pos(g.shockWavePlayers[static_cast<std::size_t>(s)]) -
                              glm::vec2(g.posSpawnPlayers[static_cast<std::size_t>(s)])),
                  1e-3f);
    // The freeze and the wait run again after a replay, so the first wave falls at the same offset
    // as in a new match.
    runner().RunSeconds(FIRST_WAVE + 0.1f);
    EXPECT_EQ(g.Wave(), minigames::WaveType::Wave1);
    EXPECT_EQ(g.boxSaves.size(), 12u);
    ExpectFinishedMatch(200.0f);
}

TEST_F(ShockwaveTest, EveryComputerMatchEndsWithAPlacingAtEveryLevel) {
    for (const auto level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 2u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            // With no person seated, the computers must go out by their own play; seats that
            // survived wave after wave would run into the time limit.
            StartShock(0, seed, level);
            ExpectFinishedMatch(300.0f);
        }
}

TEST_F(ShockwaveTest, NormalComputersOutlastAnIdlePerson) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        StartShock(1, seed, core::ComputerLevel::Normal);
        // Gives up on a match without a winner, since the scores read next count only once it is
        // decided.
        ASSERT_TRUE(runner().RunUntilWin(300.0f)) << seed;
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    // An equal share of 20 matches would be 5 wins a seat; 2 leaves room for an idle person who
    // happens to stand on spared tiles.
    EXPECT_LE(idleWins, 2);
}

TEST_F(ShockwaveTest, BetterComputersWaitInTheMiddleAndStandOnASafeTileAtTheBlast) {
    ShockWaveController& g = StartShock(2, 4, core::ComputerLevel::Normal);
    // Seats 2 and 3 are the computers. Their distance is measured from the origin, which stands
    // for the middle of the floor.
    runner().RunSeconds(FIRST_WAVE - 0.2f);
    // Before a wave a Normal seat has walked toward the middle of the floor.
    for (int s = 2; s < 4; ++s)
        EXPECT_LT(glm::length(Pos(g.shockWavePlayers[static_cast<std::size_t>(s)])), 1.0f);
    // Over the first cycle of waves, each blast finds them in the middle of a tile it spares.
    for (int wave = 0; wave < 5; ++wave) {
        // Each pass begins 0.2 s before a marking and looks 2.45 s after it, close to the blast.
        // The 0.35 s at the end of the loop completes the 3 s, so the next pass starts at the same
        // point of the clock.
        runner().RunSeconds(0.2f + 2.45f);
        for (int s = 2; s < 4; ++s) {
            const ShockWavePlayer* p = g.shockWavePlayers[static_cast<std::size_t>(s)];
            // A seat that has gone out is not standing on the floor, so only seats still in are
            // measured.
            if (!p->gameObject().activeSelf()) continue;
            float nearest = 1e9f;
            for (const ShockWaveBox* b : g.boxSaves)
                nearest = std::min(nearest, glm::length(Pos(b) - Pos(p)));
            EXPECT_LT(nearest, 0.6f) << "wave " << wave << " seat " << s;
        }
        runner().RunSeconds(3.0f - 2.65f);
    }
}

}  // namespace
