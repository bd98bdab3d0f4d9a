/*
 * Plays the gold-stealing game through the match runner and checks its rules, its clock and its
 * computer seats. The fixture starts a match and hands back the live controller; tests then place
 * players with Step, whose few frames turn contacts into pickups, drops and score changes.
 * GoldAtHome counts the pieces lying in the goals on its own, as a check on the controller's
 * points. Later tests leave the seats to computers and judge whole matches by their end time,
 * placing and repeatability. After a new start runner() reports on the new match, so results to
 * compare are copied out first.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <numeric>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "minigames/MiniGameKit.h"
#include "minigames/my_gold/Gold.h"
#include "minigames/my_gold/MyGoldAI.h"
#include "minigames/my_gold/MyGoldController.h"
#include "minigames/my_gold/MyGoldPlayer.h"
#include "minigames/shared/StickRecorder.h"

namespace {

using minigames::Gold;
using minigames::MyGoldController;
using minigames::MyGoldPlayer;
using minigames::TypeBot;

class MyGoldTest : public minigame_kit::MiniGameKit {
protected:
    // The level is filled in for every seat, but it matters only for those beyond `people`:
    // StartGold(1, seed) leaves seat 0 to a person whose stick stays still. After another call,
    // use the reference it returns and drop the old one.
    MyGoldController& StartGold(int people, uint64_t seed = 3,
                                core::ComputerLevel level = core::ComputerLevel::Normal) {
        app::MatchSetup s;
        s.game = core::GameState::MyGold;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        return *runner().gamePlayAs<MyGoldController>();
    }
    // Puts the player at `at` and lets the physics report what it now touches.
    void Step(MyGoldPlayer& p, glm::vec2 at) {
        // Setting the position skips the walk, so rocks on the way cannot interfere. Three frames
        // leave room for the contact and for what follows from it.
        p.transform().SetPosition(at);
        runner().RunFrames(3);
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
    static glm::vec2 GoalOf(const MyGoldController& g, int seat) {
        return g.goalBoxes[static_cast<std::size_t>(seat)]->center();
    }
    // What the points must always be: the gold pieces lying in each seat's goal.
    static std::array<int, 4> GoldAtHome(const MyGoldController& g) {
        std::array<int, 4> n{};
        // A carried piece is inactive and an unclaimed one is not owned, so neither counts. For an
        // owned piece `type` is the seat index: type 1 adds to n[1].
        for (const Gold* gold : g.golds)
            if (gold->isOwned && gold->gameObject().activeSelf()) ++n[static_cast<std::size_t>(gold->type)];
        return n;
    }
};

TEST_F(MyGoldTest, StolenGoldLeavesItsOwnerAtOnceAndCountsForTheThiefOnlyAtHome) {
    MyGoldController& g = StartGold(4);
    // Gets past the opening wait of about 1 s before anybody is placed.
    runner().RunSeconds(1.1f);
    MyGoldPlayer& owner = *g.myGoldPlayers[0];
    MyGoldPlayer& thief = *g.myGoldPlayers[1];
    Gold& gold = *g.golds[0];
    Step(owner, Pos(&gold));
    ASSERT_EQ(owner.currentGold, &gold);
    // While carried, the piece itself is switched off and the player's goldHolder is shown in its
    // place.
    EXPECT_FALSE(gold.gameObject().activeSelf());
    EXPECT_TRUE(owner.goldHolder->activeSelf());
    Step(owner, GoalOf(g, 0));
    EXPECT_EQ(owner.currentGold, nullptr);
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{1, 0, 0, 0}));
    // The piece lands within 0.5 of the goal's centre, not exactly on it, so later steps ask the
    // piece where it lies. The 1e-4 covers rounding.
    EXPECT_LE(glm::length(Pos(&gold) - GoalOf(g, 0)), 0.5f + 1e-4f);
    // Its own seat never takes it back out of its goal.
    Step(owner, {0.0f, 3.5f});
    // The owner was first moved off to (0, 3.5), so coming back is a new contact and not the one
    // left over from the drop.
    Step(owner, Pos(&gold));
    EXPECT_EQ(owner.currentGold, nullptr);
    // The thief takes it from seat 0's goal: seat 0 loses the point at once.
    Step(thief, Pos(&gold));
    ASSERT_EQ(thief.currentGold, &gold);
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{0, 0, 0, 0}));
    // Through another seat's goal it keeps the gold; home, it scores.
    Step(thief, GoalOf(g, 2));
    EXPECT_EQ(thief.currentGold, &gold);
    Step(thief, GoalOf(g, 1));
    EXPECT_EQ(thief.currentGold, nullptr);
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_EQ(g.playerScores, GoldAtHome(g));
}

TEST_F(MyGoldTest, APlayerCarriesOneGoldPieceAtATime) {
    MyGoldController& g = StartGold(4);
    runner().RunSeconds(1.1f);
    MyGoldPlayer& p = *g.myGoldPlayers[2];
    Step(p, Pos(g.golds[4]));
    Step(p, Pos(g.golds[5]));
    // The piece already in hand stays there, and the second one is left as it lay: visible,
    // unowned and free for others.
    EXPECT_EQ(p.currentGold, g.golds[4]);
    EXPECT_TRUE(g.golds[5]->gameObject().activeSelf());
    EXPECT_FALSE(g.golds[5]->isOwned);
}

TEST_F(MyGoldTest, TheClockEndsTheMatchAndASharedLeadIsPlayedOffThenGoesToTheHigherSeat) {
    MyGoldController& g = StartGold(4);
    const float play = game().configs().myGoldTimePlay;
    // With the opening wait of about 1 s, play + 0.8 is still just before the clock runs out.
    // Adding OVERTIME_SECONDS stops just short of the end of overtime, and the last 0.5 s carries
    // past it.
    runner().RunSeconds(play + 0.8f);
    EXPECT_FALSE(runner().won());
    // Nobody scored: the lead is shared, so the match plays on.
    runner().RunSeconds(MyGoldController::OVERTIME_SECONDS);
    EXPECT_FALSE(runner().won());
    runner().RunSeconds(0.5f);
    ASSERT_TRUE(runner().won());
    EXPECT_TRUE(g.isEnd);
    // Places pay 3 points down to 0. With all four level on no gold the higher seat ranks better,
    // so seat s gets s points; the ranking names seats from best to worst, hence the reverse
    // order.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(runner().ranking(), (std::vector<int>{3, 2, 1, 0}));
    for (int s = 0; s < 4; ++s) EXPECT_EQ(g.myGoldPlayers[static_cast<std::size_t>(s)]->dataPlayer.score, s);
    // Nothing more to take once the match is over.
    EXPECT_EQ(g.GetRandomGold(0), nullptr);
}

TEST_F(MyGoldTest, APointThatBreaksASharedLeadAfterTheClockEndsTheMatchAtOnce) {
    MyGoldController& g = StartGold(4);
    MyGoldPlayer& p = *g.myGoldPlayers[1];
    // Picked up now and held past the clock: a carried piece scores nothing, so the lead stays
    // shared at 0 until it is brought home.
    Step(p, Pos(g.golds[3]));
    // About 2 s into overtime, given the opening wait of 1 s.
    runner().RunSeconds(game().configs().myGoldTimePlay + 3.0f);
    ASSERT_FALSE(runner().won());
    Step(p, GoalOf(g, 1));
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(runner().scoreList()[1], 3);
    // Seat 1 wins with 3. The others are still level at 0 and are placed by seat number, so seats
    // 0, 2 and 3 get 0, 1 and 2.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(MyGoldTest, AComputerPlayerOnlyGoesForGoldItsSeatMayTake) {
    MyGoldController& g = StartGold(4, 3, core::ComputerLevel::Easy);
    runner().RunSeconds(1.1f);
    // Seat 3 owns every piece but one, then every piece.
    for (Gold* gold : g.golds) {
        gold->isOwned = true;
        gold->type = 3;
    }
    // This piece keeps type 3 but is no longer owned, so seat 3 may take it: `type` bars a seat
    // only together with isOwned.
    g.golds[7]->isOwned = false;
    // One right answer could be a lucky draw; twenty in a row show that the barred pieces are left
    // out.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(g.GetRandomGold(3), g.golds[7]);
    g.golds[7]->isOwned = true;
    EXPECT_EQ(g.GetRandomGold(3), nullptr);
    EXPECT_NE(g.GetRandomGold(0), nullptr);
    // A computer seat with nothing to take has no target and tries again later (the plain rule:
    // a new draw after 3 s).
    ASSERT_TRUE(g.HandToComputer(3));
    MyGoldPlayer& p = *g.myGoldPlayers[3];
    EXPECT_EQ(p.bot->target, nullptr);
    EXPECT_EQ(p.bot->state, TypeBot::FindTarget);
    g.golds[2]->isOwned = false;
    // The extra 0.1 s gets past the moment of the new draw. golds[2] is now the one piece seat 3
    // may take, so the random draw has a known result.
    runner().RunSeconds(minigames::MyGoldAI::FIND_SECONDS + 0.1f);
    EXPECT_EQ(p.bot->target, g.golds[2]);
}

TEST_F(MyGoldTest, ComputerPlayersFindTheirWayRoundTheRocksAndBringGoldHome) {
    MyGoldController& g = StartGold(0, 5);
    // The points always equal the gold lying in each goal, while the computers play.
    int carried = 0;
    for (int k = 0; k < 60 && !runner().won(); ++k) {
        runner().RunSeconds(1.0f);
        EXPECT_EQ(g.playerScores, GoldAtHome(g)) << "after " << k + 1 << " s";
        // Counts samples, not pickups: a piece held over three checks adds 3. The test needs only
        // a total above zero.
        for (const MyGoldPlayer* p : g.myGoldPlayers) carried += p->currentGold ? 1 : 0;
    }
    EXPECT_GT(carried, 0);
    EXPECT_GT(std::accumulate(g.playerScores.begin(), g.playerScores.end(), 0), 0);
}

TEST_F(MyGoldTest, ReplayPutsEveryGoldPieceBack) {
    MyGoldController& g = StartGold(0, 8);
    ASSERT_TRUE(runner().RunUntilWin(150.0f));
    // The same controller is reset in place, so `g` and the pieces it lists are still used
    // afterwards.
    runner().RePlay();
    EXPECT_EQ(g.playerScores, (std::array<int, 4>{}));
    for (const Gold* gold : g.golds) {
        EXPECT_TRUE(gold->gameObject().activeSelf());
        EXPECT_FALSE(gold->isOwned);
        EXPECT_LT(glm::length(Pos(gold) - glm::vec2(gold->startPos)), 1e-4f);
    }
    for (const MyGoldPlayer* p : g.myGoldPlayers) {
        EXPECT_EQ(p->currentGold, nullptr);
        EXPECT_FALSE(p->goldHolder->activeSelf());
    }
    // Plays the reset match to its end as well, which state left over from the first one could
    // prevent.
    ExpectFinishedMatch(150.0f);
}

TEST_F(MyGoldTest, EveryComputerMatchEndsWithAPlacingWhenTheClockRunsOut) {
    for (core::ComputerLevel level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 2u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            StartGold(0, seed, level);
            const float play = game().configs().myGoldTimePlay + 1.0f;
            ExpectFinishedMatch(150.0f);
            // The 1 s in `play` is the opening wait. A clear lead ends the match there; a shared
            // one may add up to OVERTIME_SECONDS, with 0.1 s of margin.
            EXPECT_GE(runner().simulatedSeconds(), play);
            EXPECT_LE(runner().simulatedSeconds(), play + MyGoldController::OVERTIME_SECONDS + 0.1f);
        }
}

TEST_F(MyGoldTest, NormalComputerSeatsBeatASeatNobodyPlays) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        StartGold(1, seed);
        ASSERT_TRUE(runner().RunUntilWin(150.0f)) << seed;
        // A score of 3 is first place, and seat 0 is the person who never moves. Two lucky wins in
        // 20 matches are allowed.
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    EXPECT_LE(idleWins, 2);
}

TEST_F(MyGoldTest, ComputerSeatsActOnlyThroughTheirSticks) {
    for (core::ComputerLevel level : {core::ComputerLevel::Easy, core::ComputerLevel::Hard}) {
        SCOPED_TRACE(core::ComputerLevelName(level));
        MyGoldController& first = StartGold(0, 6, level);
        // Attached before the first frame runs, so the recording starts with the match.
        const auto recorded = minigame_kit::RecordSticks(first.myGoldPlayers);
        ASSERT_TRUE(runner().RunUntilWin(150.0f));
        const std::vector<int> scores = runner().scoreList();
        const float seconds = runner().simulatedSeconds();
        MyGoldController& again = StartGold(0, 6, level);
        // Seed and level are the same as before, but the scripts now sit where the computers'
        // minds were and feed back the recorded sticks. The same scores and end time then show
        // that a computer seat affects the game through its stick alone.
        const auto scripts = minigame_kit::PlayScripts(again.myGoldPlayers, recorded);
        ASSERT_TRUE(runner().RunUntilWin(150.0f));
        EXPECT_EQ(runner().scoreList(), scores);
        EXPECT_FLOAT_EQ(runner().simulatedSeconds(), seconds);
        // The scripts played every seat to the end; the minds were never asked.
        for (std::size_t s = 0; s < 4; ++s) {
            ASSERT_TRUE(recorded[s] && scripts[s]);
            EXPECT_FALSE(recorded[s]->commands.empty());
            EXPECT_EQ(again.myGoldPlayers[s]->computer, scripts[s].get());
        }
    }
}

}  // namespace
