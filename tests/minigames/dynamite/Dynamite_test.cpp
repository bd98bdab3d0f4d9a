#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/MiniGameKit.h"
#include "minigames/dynamite/Dynamite.h"
#include "minigames/dynamite/DynamiteAI.h"
#include "minigames/dynamite/DynamiteCar.h"
#include "minigames/dynamite/DynamiteController.h"
#include "minigames/dynamite/DynamitePlayer.h"

namespace {

using minigames::Dynamite;
using minigames::DynamiteController;
using minigames::DynamitePlayer;

class DynamiteTest : public minigame_kit::MiniGameKit {
protected:
    // Four people who stand still unless a test moves them; the cars kept off the road unless a
    // test wants one. The first stick is out 1 s (freeze) + 2 s after the start.
    DynamiteController& StartStill(bool cars = false) {
        app::MatchSetup s;
        s.game = core::GameState::Dynamite;
        s.people = 4;
        s.seed = 5;
        Start(s);
        DynamiteController& g = *runner().gamePlayAs<DynamiteController>();
        if (!cars)
            for (minigames::DynamiteCar* car : g.cars) car->gameObject().SetActive(false);
        runner().RunSeconds(3.1f);
        return g;
    }
    static void Place(DynamitePlayer* p, glm::vec2 at) {
        p->transform().SetPosition(at);
        p->transform().SetRotation(0.0f);
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
};

TEST_F(DynamiteTest, TouchPassesTheStickAndTheFuseRunsOn) {
    DynamiteController& g = StartStill();
    DynamitePlayer* holder = g.Holder();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(g.current, nullptr);
    const float fuseAtStart = g.current->timeWaitBag;
    EXPECT_NEAR(fuseAtStart, g.Tuning().timeWaitBag - 0.1f, 0.05f);
    // Another player right in front of the holder, where his stick sits.
    DynamitePlayer* other = g.dynamitePlayers[(holder->seat() + 1) % 4];
    Place(holder, {0.0f, 0.0f});
    Place(other, {0.0f, 0.85f});
    runner().RunSeconds(0.2f);
    EXPECT_EQ(g.Holder(), other);
    EXPECT_EQ(other->dynamite, g.current);
    EXPECT_EQ(holder->dynamite, nullptr);
    // Passing does not reset the fuse.
    EXPECT_NEAR(g.current->timeWaitBag, fuseAtStart - 0.2f, 0.05f);
    // And it does not bounce straight back to the one who just passed it.
    runner().RunSeconds(0.2f);
    EXPECT_EQ(g.Holder(), other);
}

TEST_F(DynamiteTest, TheHolderIsOutWhenTheFuseEndsAndStillPeopleEndInThreeBlasts) {
    DynamiteController& g = StartStill();
    DynamitePlayer* first = g.Holder();
    ASSERT_NE(first, nullptr);
    const float fuse = g.Tuning().timeWaitBag;
    runner().RunSeconds(fuse - 0.3f);
    EXPECT_TRUE(first->gameObject().activeSelf());
    runner().RunSeconds(0.4f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(g.outOrder, std::vector<int>{first->seat()});
    EXPECT_EQ(first->dataPlayer.score, 0);
    // The next stick comes 2 s later, to a player still in.
    EXPECT_EQ(g.Holder(), nullptr);
    runner().RunSeconds(2.1f);
    ASSERT_NE(g.Holder(), nullptr);
    EXPECT_NE(g.Holder(), first);
    ExpectFinishedMatch(2.0f * (fuse + 2.0f) + 1.0f);
    const std::vector<int> scores = runner().scoreList();
    EXPECT_EQ(scores[static_cast<std::size_t>(g.outOrder[0])], 0);
    EXPECT_EQ(scores[static_cast<std::size_t>(g.outOrder[1])], 1);
    EXPECT_EQ(scores[static_cast<std::size_t>(g.outOrder[2])], 2);
}

TEST_F(DynamiteTest, ACarKnocksBackAndStunsAndAStunnedHolderCanLoseTheStick) {
    DynamiteController& g = StartStill(true);
    DynamitePlayer* holder = g.Holder();
    ASSERT_NE(holder, nullptr);
    minigames::DynamiteCar* car = g.cars.front();
    // The car comes along its lane at the holder, who stands in the road.
    car->firstGap = 0.0f;
    car->Restart();
    runner().RunFrames(2);
    ASSERT_TRUE(car->Driving());
    Place(holder, {0.0f, car->laneY});
    car->transform().SetPosition({car->direction * -1.6f, car->laneY});
    runner().RunSeconds(0.5f);
    EXPECT_TRUE(holder->IsStun());
    EXPECT_EQ(g.Holder(), holder);
    EXPECT_GT(glm::length(Pos(holder) - glm::vec2(0.0f, car->laneY)), 0.3f);
    // Stunned, his stick stops for nobody: it goes to whoever runs into it.
    DynamitePlayer* runnerUp = g.dynamitePlayers[(holder->seat() + 1) % 4];
    Place(runnerUp, holder->dynamiteHolder->position() + glm::vec2(0.0f, 0.4f));
    runner().RunSeconds(0.1f);
    EXPECT_EQ(g.Holder(), runnerUp);
    runner().RunSeconds(g.Tuning().timeStun);
    EXPECT_FALSE(holder->IsStun());
}

TEST_F(DynamiteTest, EasyStopsForACarRightAhead) {
    app::MatchSetup s;
    s.game = core::GameState::Dynamite;
    s.people = 1;
    s.levels.fill(core::ComputerLevel::Easy);
    Start(s);
    DynamiteController& g = *runner().gamePlayAs<DynamiteController>();
    runner().RunSeconds(1.6f);
    DynamitePlayer* p = g.dynamitePlayers[1];
    minigames::DynamiteCar* car = g.cars.front();
    car->gameObject().SetActive(false);
    ASSERT_EQ(p->bot->state, minigames::DynamiteAIState::Wandering);
    // A car just ahead of it, along its heading.
    p->transform().SetPosition({0.0f, -3.0f});
    p->transform().SetRotation(0.0f);
    car->transform().SetPosition({0.0f, -2.6f});
    car->gameObject().SetActive(true);
    runner().RunFrames(3);
    EXPECT_EQ(p->bot->state, minigames::DynamiteAIState::Idle);
    EXPECT_EQ(p->bot->stick, glm::vec3(0.0f));
}

TEST_F(DynamiteTest, ASeatThatWasTheComputersIsAPersonsNextMatch) {
    app::MatchSetup s;
    s.game = core::GameState::Dynamite;
    s.people = 1;
    Start(s);
    runner().RunSeconds(2.0f);
    DynamiteController& g = *runner().gamePlayAs<DynamiteController>();
    EXPECT_TRUE(g.dynamitePlayers[1]->bot->enabled());
    // The same game, two people now: seat 1 is a person's and stands still with no stick.
    s.people = 2;
    ASSERT_TRUE(runner().Start(s));
    DynamiteController& again = *runner().gamePlayAs<DynamiteController>();
    DynamitePlayer* p = again.dynamitePlayers[1];
    EXPECT_FALSE(p->bot->enabled());
    EXPECT_EQ(p->computer, nullptr);
    const glm::vec2 at = Pos(p);
    runner().RunSeconds(2.5f);
    if (!p->IsStun()) {
        EXPECT_LT(glm::length(Pos(p) - at), 0.05f);
    }
}

TEST_F(DynamiteTest, EveryComputerMatchEndsWithAPlacingAtEveryLevel) {
    for (const auto level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 9u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            app::MatchSetup s;
            s.game = core::GameState::Dynamite;
            s.people = 0;
            s.seed = seed;
            s.levels.fill(level);
            Start(s);
            ExpectFinishedMatch(300.0f);
        }
}

TEST_F(DynamiteTest, NormalComputersOutlastAnIdlePerson) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        app::MatchSetup s;
        s.game = core::GameState::Dynamite;
        s.people = 1;
        s.seed = seed;
        Start(s);
        ASSERT_TRUE(runner().RunUntilWin(300.0f)) << seed;
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    EXPECT_LE(idleWins, 2);
}

}  // namespace
