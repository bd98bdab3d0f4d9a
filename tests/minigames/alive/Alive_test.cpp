/*
 * Plays tank matches on the headless kit and checks firing, reloading, power-ups, elimination
 * order, arenas and the time limit. Each test starts a match through StartAlive and gets its
 * controller. Most then run past the start freeze before they press a seat's button or call
 * TakeItem and TakeDamage directly. The seat number indexes both alivePlayers and the score list,
 * where 3 is first place and 0 last. A new start destroys the previous runner, so controller and
 * tank references must be fetched again after it.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/MiniGameKit.h"
#include "minigames/alive/AliveArena.h"
#include "minigames/alive/AliveController.h"
#include "minigames/alive/AlivePlayer.h"

namespace {

using minigames::AliveController;
using minigames::AlivePlayer;
using minigames::TypeItem;

class AliveTest : public minigame_kit::MiniGameKit {
protected:
    // People fill the seats from 0 upwards: 4 leaves no computer to interfere, 1 makes only seat 0
    // a person's, and 0 hands all four to computers. The fixed default seed keeps a test
    // repeatable.
    AliveController& StartAlive(int people, int map = 0, uint64_t seed = 3) {
        app::MatchSetup s;
        s.game = core::GameState::Alive;
        s.people = people;
        s.map = map;
        s.seed = seed;
        Start(s);
        return *runner().gamePlayAs<AliveController>();
    }
    // Past the start-of-match freeze.
    void PastFreeze() { runner().RunSeconds(1.1f); }
};

TEST_F(AliveTest, APressStopsTheSpinFiresOnceAndDrivesTheReleaseSpinsTheOtherWay) {
    AliveController& g = StartAlive(4);
    PastFreeze();
    AlivePlayer& t = *g.alivePlayers[0];
    const float before = t.transform().rotation();
    runner().RunFrames(6);
    const float spun = t.transform().rotation() - before;
    EXPECT_GT(spun, 0.0f) << "a tank spins while its button is up";
    // Read before the press, because the press itself flips the sign of speedRotate while the tank
    // stands still.
    const float spin = t.speedRotate;
    runner().PressTab(0);
    EXPECT_EQ(t.NumberBullets(), 4);
    EXPECT_FALSE(t.isAllowRotate);
    EXPECT_FLOAT_EQ(t.speedRotate, -spin);
    const float heading = t.transform().rotation();
    // The button stays down through these 20 frames, so the heading must hold while the body
    // drives at its full speed.
    runner().RunFrames(20);
    EXPECT_FLOAT_EQ(t.transform().rotation(), heading);
    EXPECT_NEAR(glm::length(t.rb->velocity()), t.speed, 1e-3f);
    runner().ReleaseTab(0);
    // Checked before another frame runs: the release itself has to stop the tank.
    EXPECT_FLOAT_EQ(glm::length(t.rb->velocity()), 0.0f);
    runner().RunFrames(6);
    EXPECT_LT(t.transform().rotation(), heading) << "after a press the spin goes the other way";
}

TEST_F(AliveTest, FiveShotsThenNothingUntilTheReloadRestoresFive) {
    AliveController& g = StartAlive(4);
    PastFreeze();
    AlivePlayer& t = *g.alivePlayers[0];
    std::vector<int> counts;
    // Six presses against five shots. The sixth finds the tank empty and must leave the count at 0
    // instead of taking it below.
    for (int k = 0; k < 6; ++k) {
        runner().PressTab(0);
        runner().ReleaseTab(0);
        counts.push_back(t.NumberBullets());
        runner().RunFrames(1);
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0, 0}));
    // The two waits bracket the reload: still empty 2.3 s after the last press, full again at 2.6
    // s. It refills all five shots together.
    runner().RunSeconds(2.3f);
    EXPECT_EQ(t.NumberBullets(), 0);
    runner().RunSeconds(0.3f);
    EXPECT_EQ(t.NumberBullets(), 5);
}

TEST_F(AliveTest, PressesDuringTheStartFreezeDoNothing) {
    AliveController& g = StartAlive(4);
    // There is no PastFreeze here, so the press falls inside the freeze: the count stays at 5 and
    // the tank is not switched from spinning to driving.
    runner().PressTab(0);
    EXPECT_EQ(g.alivePlayers[0]->NumberBullets(), 5);
    EXPECT_TRUE(g.alivePlayers[0]->isAllowRotate);
}

TEST_F(AliveTest, AShieldTakesOneHitAndOverlappingPowerUpsEndTimerByTimer) {
    AliveController& g = StartAlive(4);
    PastFreeze();
    AlivePlayer& t = *g.alivePlayers[1];
    t.TakeItem(TypeItem::AliveShield);
    EXPECT_TRUE(t.shieldObj->activeSelf());
    // The shield is used up in place of the tank, and the object that shows it goes off with it.
    t.TakeDamage(0);
    EXPECT_FALSE(t.IsShield());
    EXPECT_FALSE(t.isDeath);
    EXPECT_FALSE(t.shieldObj->activeSelf());

    // Two speed-ups give +3 until the first ends, then +1.5; two shields end with the first.
    const float base = t.speed;
    // Traced from here: speed is base + 1.5 at 0 s and base + 3 at 1 s. At 5.1 s the first
    // speed-up has run out, and at 6.1 s the second has too. The second shield, taken at 1 s, is
    // already gone at 5.1 s because the first one's timer clears the shield for both.
    t.TakeItem(TypeItem::InsSpeed);
    t.TakeItem(TypeItem::AliveShield);
    runner().RunSeconds(1.0f);
    t.TakeItem(TypeItem::InsSpeed);
    t.TakeItem(TypeItem::AliveShield);
    EXPECT_FLOAT_EQ(t.speed, base + 3.0f);
    runner().RunSeconds(4.1f);
    EXPECT_FLOAT_EQ(t.speed, base + 1.5f);
    EXPECT_FALSE(t.IsShield());
    runner().RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(t.speed, base);

    // Taken together to show that their timers are separate: the triple shot is over by 3.1 s, the
    // half size by 5.1 s.
    t.TakeItem(TypeItem::DesSize);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, 0.5f);
    t.TakeItem(TypeItem::LevelUp);
    EXPECT_TRUE(t.isTrippleBullet);
    runner().RunSeconds(3.1f);
    EXPECT_FALSE(t.isTrippleBullet);
    runner().RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, 1.0f);
}

TEST_F(AliveTest, ATripleShotUsesOneShotAndNeverHitsItsOwnTank) {
    AliveController& g = StartAlive(4);
    PastFreeze();
    AlivePlayer& t = *g.alivePlayers[0];
    t.TakeItem(TypeItem::LevelUp);
    runner().PressTab(0);
    runner().ReleaseTab(0);
    EXPECT_EQ(t.NumberBullets(), 4);
    // Half a second gives a contact between the tank and its own bullets time to show, if one were
    // reported.
    runner().RunSeconds(0.5f);
    EXPECT_FALSE(t.isDeath);
}

TEST_F(AliveTest, TanksGoOutInHitOrderAndTheLastOneStandingWins) {
    // The order lists the seats as they are hit, while scores are indexed by seat. For {3, 1, 0},
    // seat 3 gets 0, seat 1 gets 1, seat 0 gets 2 and the survivor, seat 2, gets 3, which reads
    // {2, 1, 3, 0}.
    struct Case {
        std::vector<int> order;
        std::vector<int> scores;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2}, {0, 1, 2, 3}},
        {{3, 1, 0}, {2, 1, 3, 0}},
        {{2, 3, 1}, {3, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.order));
        AliveController& g = StartAlive(4);
        PastFreeze();
        for (int seat : c.order) {
            // Asked before each hit, so the match must still be open with two tanks left. The
            // third hit then has to decide it at once, with no frame run in between.
            EXPECT_FALSE(runner().won());
            g.alivePlayers[static_cast<std::size_t>(seat)]->TakeDamage(0);
        }
        ASSERT_TRUE(runner().won());
        EXPECT_EQ(runner().scoreList(), c.scores);
        // A destroyed tank is gone; its button does nothing.
        AlivePlayer& out = *g.alivePlayers[static_cast<std::size_t>(c.order.front())];
        EXPECT_FALSE(out.gameObject().activeSelf());
        runner().PressTab(c.order.front());
        // This tank never fired, so a full count of 5 shows that the press was ignored.
        EXPECT_EQ(out.NumberBullets(), 5);
    }
}

TEST_F(AliveTest, SixArenasExistAndAnUnknownOneFallsBackToTheFirst) {
    AliveController& g = StartAlive(0);
    ASSERT_EQ(g.maps.size(), 6u);
    for (int m = 0; m < 6; ++m) {
        g.OnShow(m);
        EXPECT_TRUE(g.maps[static_cast<std::size_t>(m)]->activeSelf());
        EXPECT_EQ(g.alivePlayers.size(), 4u);
    }
    // The capture has to exist before the call below, or the message would be missed. Valid arenas
    // are 0 to 5, so 6 is the first number past the end.
    engine::LogCapture log;
    g.OnShow(6);
    EXPECT_TRUE(log.Contains("no arena 6"));
    EXPECT_EQ(g.indexMap, 0);
    EXPECT_TRUE(g.maps[0]->activeSelf());
    // The built-in arenas stand in for a damaged file, six of them too.
    minigames::AliveArena a;
    EXPECT_FALSE(minigames::AliveArena::FromJsonText("not json", a));
    EXPECT_EQ(minigames::AliveArena::Default().maps.size(), 6u);
    // Text with a single arena does load, yet the list still comes out six long, so code that
    // indexes arenas 0 to 5 keeps working.
    ASSERT_TRUE(minigames::AliveArena::FromJsonText(R"({"maps":[{"name":"One"}]})", a));
    EXPECT_EQ(a.maps.size(), 6u);
}

TEST_F(AliveTest, TheTimeLimitPlacesTheTanksStillIn) {
    AliveController& g = StartAlive(4);
    PastFreeze();
    g.alivePlayers[2]->TakeDamage(0);
    // Seat 1 took a shield hit: of the three left it goes out first.
    g.alivePlayers[1]->TakeItem(TypeItem::AliveShield);
    g.alivePlayers[1]->TakeDamage(0);
    // The whole limit runs on top of the 1.1 s already spent, which carries the match past its
    // end.
    runner().RunSeconds(g.timeLimit);
    ASSERT_TRUE(runner().won());
    const std::vector<int> scores = runner().scoreList();
    // Seat 2 was destroyed and gets 0, and seat 1 lost a shield and gets 1. Seats 0 and 3 share 2
    // and 3 in an order left open, so only the permutation is checked for them.
    EXPECT_EQ(scores[2], 0);
    EXPECT_EQ(scores[1], 1);
    EXPECT_TRUE(IsPlacingPermutation(scores));
}

TEST_F(AliveTest, EveryComputerMatchEndsWithAPlacing) {
    for (int map = 0; map < 3; ++map)
        for (uint64_t seed : {1u, 6u, 21u}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " seed " << seed);
            StartAlive(0, map, seed);
            // A failed ASSERT inside this helper returns from the helper only, so the remaining
            // maps and seeds still run.
            ExpectFinishedMatch(200.0f);
        }
}

}  // namespace

namespace {

TEST_F(AliveTest, NormalComputersBeatASeatNobodyPlays) {
    // Seat 0 belongs to a person who never presses. Equal chances would give it about 5 wins in 20
    // matches, and at most 2 are allowed.
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The remainder walks through the first three arenas: seed 1 plays arena 1, seed 2 arena
        // 2, seed 3 arena 0.
        StartAlive(1, static_cast<int>(seed % 3), seed);
        ASSERT_TRUE(runner().RunUntilWin(200.0f)) << seed;
        if (runner().scoreList()[0] == 3) ++idleWins;
    }
    EXPECT_LE(idleWins, 2);
}

}  // namespace
