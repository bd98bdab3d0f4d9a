/*
 * Checks the robbery match, in which a robber picks up a bag at a bank door and drops it at a
 * boat, scoring for that boat's seat. Tests place robbers directly with Step, which runs a few
 * frames so that contacts are reported, and CarOn puts a car on top of them to start a stun. The
 * stun, immunity and play-off times come from the game's configuration or the controller, and
 * tests run the clock to just before and just after them. With four people and no input, nobody
 * scores unless the test makes it happen.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "minigames/MiniGameKit.h"
#include "minigames/bank_robbery/BankBoat.h"
#include "minigames/bank_robbery/BankCar.h"
#include "minigames/bank_robbery/BankPlayer.h"
#include "minigames/bank_robbery/BankRobberyController.h"

namespace {

using minigames::BankCar;
using minigames::BankPlayer;
using minigames::BankRobberyController;

class BankRobberyTest : public minigame_kit::MiniGameKit {
protected:
    // One level is given to all four seats, though it matters only for those that computers play.
    BankRobberyController& StartBank(int people, uint64_t seed = 3,
                                     core::ComputerLevel level = core::ComputerLevel::Normal) {
        app::MatchSetup s;
        s.game = core::GameState::BankRobbery;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        return *runner().gamePlayAs<BankRobberyController>();
    }
    // Puts the robber at `at` and lets the physics report what it now touches.
    void Step(BankPlayer& p, glm::vec2 at) {
        // The robber jumps straight to the new spot, so doors and boats along the way are not
        // touched.
        p.transform().SetPosition(at);
        runner().RunFrames(3);
    }
    // A point 0.9 beside the boat's centre, to the right for seats 0 and 1 and to the left for
    // seats 2 and 3. A robber put there is close enough to drop its bag.
    static glm::vec2 BoatOf(const BankRobberyController& g, int seat) {
        return g.boats[static_cast<std::size_t>(seat)]->center() + glm::vec2(seat < 2 ? 0.9f : -0.9f, 0.0f);
    }
    // Asks the controller for the door that goes with the point beside this seat's boat, so tests
    // can name a door by its seat.
    static glm::vec2 Bank(const BankRobberyController& g, int seat) { return g.BankDoor(BoatOf(g, seat)); }
    // A car of the pool, parked on the robber (it keeps driving on from there).
    BankCar* CarOn(BankRobberyController& g, const BankPlayer& p) {
        g.SpawnCar(true, 0);
        // Relies on SpawnCar adding the new car at the end of the list. Anything that spawned
        // another car in between would make this the wrong one.
        BankCar* car = g.cars.back();
        car->transform().SetPosition(p.transform().position());
        runner().RunFrames(2);
        return car;
    }
};

TEST_F(BankRobberyTest, MoneyScoresForTheBoatItIsDroppedInAndOnlyOneBagIsCarried) {
    BankRobberyController& g = StartBank(4);
    runner().RunSeconds(1.1f);
    BankPlayer& p = *g.bankPlayers[0];
    // Without money a boat changes nothing.
    Step(p, BoatOf(g, 0));
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{}));
    Step(p, Bank(g, 0));
    ASSERT_TRUE(p.isKeepingMoney);
    EXPECT_TRUE(p.money->activeSelf());
    // Carrying, it takes no more: the bag goes in one boat and scores once.
    Step(p, {0.0f, 4.0f});
    Step(p, Bank(g, 0));
    // Seat 0 carries the bag to seat 2's boat. The point lands at index 2, which shows that the
    // boat decides who scores and not the carrier.
    Step(p, BoatOf(g, 2));
    EXPECT_FALSE(p.isKeepingMoney);
    EXPECT_FALSE(p.money->activeSelf());
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_TRUE(g.boats[2]->playing());
    // After the drop the robber can pick up again, and this bag adds a point for seat 0 without
    // touching seat 2's.
    Step(p, Bank(g, 0));
    Step(p, BoatOf(g, 0));
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{1, 0, 1, 0}));
}

TEST_F(BankRobberyTest, ACarStunsThenTheRobberIsBrieflyImmuneAndKeepsItsBagAndPoints) {
    BankRobberyController& g = StartBank(4);
    const core::Configs& c = game().configs();
    runner().RunSeconds(1.1f);
    BankPlayer& p = *g.bankPlayers[1];
    // One bag is scored and a second one kept in hand, so the test can show that a car takes away
    // neither.
    Step(p, Bank(g, 1));
    Step(p, BoatOf(g, 1));
    Step(p, Bank(g, 1));
    ASSERT_EQ(g.playerScores[1], 1);
    // Off the roads, so the traffic plays no part.
    p.transform().SetPosition({-2.0f, -4.0f});
    CarOn(g, p);
    ASSERT_TRUE(p.IsStunned());
    EXPECT_TRUE(p.stunFx->activeSelf());
    // A person's stick does nothing while down.
    runner().SetStick(1, {1.0f, 0.0f});
    const glm::vec2 at = p.transform().position();
    // Stops 0.2 s short of the end of the stun. The 0.3 s run further down then passes it by about
    // 0.1 s, into the immunity.
    runner().RunSeconds(c.bankTimeStun - 0.2f);
    EXPECT_TRUE(p.IsStunned());
    EXPECT_LT(glm::length(glm::vec2(p.transform().position()) - at), 1e-3f);
    EXPECT_TRUE(p.isKeepingMoney);
    EXPECT_EQ(g.playerScores[1], 1);
    runner().RunSeconds(0.3f);
    EXPECT_FALSE(p.IsStunned());
    ASSERT_TRUE(p.isImmunity);
    // Immune: another car has no effect.
    CarOn(g, p);
    EXPECT_FALSE(p.IsStunned());
    // The immunity counts from the end of the stun and about 0.1 s of it is already gone, so
    // running its full length from here passes the end.
    runner().RunSeconds(c.bankTimeSuper);
    EXPECT_FALSE(p.isImmunity);
    EXPECT_TRUE(p.isKeepingMoney);
}

TEST_F(BankRobberyTest, ASecondCarDuringAStunStartsASecondTimer) {
    BankRobberyController& g = StartBank(4);
    const core::Configs& c = game().configs();
    runner().RunSeconds(1.1f);
    BankPlayer& p = *g.bankPlayers[2];
    p.transform().SetPosition({2.0f, -4.0f});
    CarOn(g, p);
    ASSERT_EQ(p.stunsRunning(), 1);
    // Lets one second of the first stun pass, so that the two timers end a second apart and can be
    // told from each other.
    runner().RunSeconds(1.0f);
    p.transform().SetPosition({2.0f, 4.0f});
    CarOn(g, p);
    EXPECT_EQ(p.stunsRunning(), 2);
    // The first timer ends on time; the second's steps run when it ends, so immunity lasts longer.
    runner().RunSeconds(c.bankTimeStun - 1.0f);
    EXPECT_EQ(p.stunsRunning(), 1);
    // Counted from the first hit, the second stun ends about one second after the first, and the
    // immunity lasts bankTimeSuper from that later moment. The checks fall roughly 0.1 s before
    // and 0.2 s after its end.
    runner().RunSeconds(1.0f + c.bankTimeSuper - 0.1f);
    EXPECT_TRUE(p.isImmunity);
    runner().RunSeconds(0.3f);
    EXPECT_FALSE(p.isImmunity);
}

TEST_F(BankRobberyTest, TheClockStartsAtTheTuningAndEqualPointsArePlayedOffThenGoToSeatThree) {
    BankRobberyController& g = StartBank(4);
    EXPECT_FLOAT_EQ(g.time, game().configs().bankTimePlay);
    // Nobody moves, so all four are level at 0 points when the clock runs out. The match must stay
    // open for the play-off.
    runner().RunSeconds(game().configs().bankTimePlay + 1.5f);
    EXPECT_FALSE(runner().won());
    runner().RunSeconds(BankRobberyController::OVERTIME_SECONDS);
    ASSERT_TRUE(runner().won());
    // With equal points the higher seat places better: seat 3 gets 3 and seat 0 gets 0. The
    // ranking lists the same result as seats from best to worst.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(runner().ranking(), (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(BankRobberyTest, APointThatBreaksASharedLeadInThePlayOffEndsTheMatch) {
    BankRobberyController& g = StartBank(4);
    BankPlayer& p = *g.bankPlayers[0];
    runner().RunSeconds(game().configs().bankTimePlay + 3.0f);
    ASSERT_FALSE(runner().won());
    // One bag turns 0, 0, 0, 0 into 1, 0, 0, 0. That is a sole lead, so the match ends without
    // waiting for the rest of the play-off.
    Step(p, Bank(g, 0));
    Step(p, BoatOf(g, 0));
    ASSERT_TRUE(runner().won());
    // Seat 0 wins, and the three seats still level at 0 points are placed by seat number, giving
    // 0, 1 and 2.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{3, 0, 1, 2}));
}

TEST_F(BankRobberyTest, EveryComputerMatchEndsWithAPlacing) {
    for (core::ComputerLevel level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 5u, 9u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            BankRobberyController& g = StartBank(0, seed, level);
            ExpectFinishedMatch(150.0f);
            int points = 0;
            for (int v : g.playerScores) points += v;
            // Guards against matches that finish properly while the computers hardly carry
            // anything.
            EXPECT_GT(points, 8);
            // Points alone must not end a match early; the playing time has to run out first.
            EXPECT_GE(runner().simulatedSeconds(), game().configs().bankTimePlay);
        }
}

TEST_F(BankRobberyTest, ReplayResetsTheRobbersAndTheField) {
    BankRobberyController& g = StartBank(0, 4);
    ASSERT_TRUE(runner().RunUntilWin(150.0f));
    // A replay keeps the same runner and controller, so g stays usable, unlike after another
    // StartBank.
    runner().RePlay();
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{}));
    for (const BankPlayer* p : g.bankPlayers) {
        EXPECT_FALSE(p->isKeepingMoney);
        EXPECT_FALSE(p->IsStunned());
        EXPECT_FALSE(p->isImmunity);
    }
    // The helper reads the experience at its own start, so the point earned in the first match
    // does not disturb its check.
    ExpectFinishedMatch(150.0f);
}

}  // namespace
