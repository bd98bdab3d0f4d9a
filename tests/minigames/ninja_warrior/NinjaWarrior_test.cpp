/*
 * Checks damage, the jointed figure, dart items, computer behaviour and sudden death in the ninja
 * brawl. StartStill gives most tests a quiet brawl without items, so they can strike single
 * pieces, throw bodies about or lay down an item and see that effect alone. Damage is followed
 * from the struck piece to the ninja's health and on to the bar on screen. Whole matches are then
 * run to their end at each level and on each map. An item laid down by hand must be linked to its
 * controller, and the controller to it, before play goes on.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/MiniGameKit.h"
#include "minigames/ninja_warrior/DartItem.h"
#include "minigames/ninja_warrior/NinjaWarriorAI.h"
#include "minigames/ninja_warrior/NinjaWarriorController.h"
#include "minigames/ninja_warrior/NinjaWarriorPlayer.h"
#include "ui/UI.h"
#include "ui/UIGamePlay.h"
#include "ui/UIScreen.h"

namespace {

using minigames::NinjaPiece;
using minigames::NinjaWarriorController;
using minigames::NinjaWarriorPlayer;

class NinjaWarriorTest : public minigame_kit::MiniGameKit {
protected:
    // Four people who never touch their sticks, and no dart item unless a test puts one down.
    NinjaWarriorController& StartStill(int map = 0) {
        app::MatchSetup s;
        s.game = core::GameState::NinjaWarrior;
        s.people = 4;
        s.map = map;
        s.seed = 3;
        Start(s);
        // Both the configured interval and the controller's own time are raised before the brawl
        // runs on. 1000 s lies far beyond a brawl of a few hundred seconds, so no item turns up by
        // itself.
        game().configs()._ninjaWarriorConfigs.timeSpawnItem = 1000.0f;
        NinjaWarriorController& g = *runner().gamePlayAs<NinjaWarriorController>();
        g.time = 1000.0f;
        runner().RunSeconds(1.1f);
        return g;
    }
    // damageables follows the order of NinjaPiece, so the enum value serves as the index. Damage
    // to any piece the tests strike comes off the one health value of its ninja.
    static minigames::NinjaDamageable* Piece(NinjaWarriorPlayer* p, NinjaPiece piece) {
        return p->damageables[static_cast<std::size_t>(piece)];
    }
    // Reads the bar from the gameplay screen instead of working it out from the health, so a test
    // also fails if the display falls behind. 1 is full health and 0 is none.
    float HealthBar(int seat) {
        auto* play = ui::UI::Ins->screen->Get<ui::UIGamePlay>(ui::ScreenState::GamePlay);
        return play->healthInfo->healthBars[static_cast<std::size_t>(seat)]->fillAmount;
    }
};

TEST_F(NinjaWarriorTest, ABlowOfFiveToTheHeadCostsTen) {
    struct Case {
        NinjaPiece piece;
        int damage, lost;
    };
    // Head damage is not simply doubled: a blow of 5 costs 10, but one of 7 costs 7. The first
    // case takes the health from 150 to 140 and the bar to 140 / 150, about 0.933.
    for (const Case c : {Case{NinjaPiece::head, 5, 10}, Case{NinjaPiece::head, 7, 7},
                         Case{NinjaPiece::body_Up, 5, 5}, Case{NinjaPiece::foot_Down_R, 5, 5}}) {
        SCOPED_TRACE(static_cast<int>(c.piece));
        // A new brawl for each case, so that each starts from full health.
        NinjaWarriorController& g = StartStill();
        NinjaWarriorPlayer* p = g.ninjaWarriorPlayers[1];
        const int before = p->health;
        // The second argument is the seat that strikes: here seat 2 hits seat 1.
        Piece(p, c.piece)->TakeDamage(c.damage, 2);
        EXPECT_EQ(before - p->health, c.lost);
        EXPECT_FLOAT_EQ(HealthBar(1), static_cast<float>(p->health) / 150.0f);
    }
}

TEST_F(NinjaWarriorTest, ANinjaCannotHurtHimselfByBlowOrDart) {
    NinjaWarriorController& g = StartStill();
    NinjaWarriorPlayer* p = g.ninjaWarriorPlayers[0];
    // Striker and struck are both seat 0. From another seat this blow would cost 10.
    Piece(p, NinjaPiece::head)->TakeDamage(5, 0);
    EXPECT_EQ(p->health, 150);
    // A ring of darts fired by him from where he stands, another ninja two steps to his right.
    NinjaWarriorPlayer* other = g.ninjaWarriorPlayers[1];
    other->transform().SetPosition(glm::vec2(p->transform().position()) + glm::vec2(2.0f, 0.0f));
    // Laid 0.1 above his body, so he touches it at once and counts as the one who fires the darts.
    auto* item = static_cast<minigames::DartItem*>(g.context().pools->GetObject(
        *g.dartItem, glm::vec3(p->rb->position() + glm::vec2(0.0f, 0.1f), 0.0f), 0.0f));
    // The item comes straight from the pool and not from the controller's own spawning, so the
    // test fills in the links between the two itself.
    item->controller = &g;
    g.isExistingItem = true;
    g.currentItem = item;
    runner().RunSeconds(1.0f);
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(g.isExistingItem);
    EXPECT_EQ(p->health, 150);
    // Shows that darts really flew; without it, the first ninja's full health would prove nothing.
    EXPECT_LT(other->health, 150);
    EXPECT_LT(HealthBar(1), 1.0f);
}

TEST_F(NinjaWarriorTest, ThirtyBlowsFifteenHeadBlowsOrFifteenDartsKnockANinjaOut) {
    struct Case {
        const char* name;
        int hits;
        void (*hit)(NinjaWarriorPlayer*);
    };
    // Each row adds up to the full 150: 30 blows of 5, 15 head blows of 5 that cost 10 each, and
    // 15 darts of 10. The dart row names no striking seat.
    const Case cases[] = {
        {"blow", 30, [](NinjaWarriorPlayer* p) { Piece(p, NinjaPiece::body_Up)->TakeDamage(5, 3); }},
        {"head blow", 15, [](NinjaWarriorPlayer* p) { Piece(p, NinjaPiece::head)->TakeDamage(5, 3); }},
        {"dart", 15, [](NinjaWarriorPlayer* p) { Piece(p, NinjaPiece::hand_Top_L)->TakeDamage(10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NinjaWarriorController& g = StartStill();
        NinjaWarriorPlayer* p = g.ninjaWarriorPlayers[2];
        // All hits but the last: 29 blows leave 5 health, and 14 of either stronger hit leave 10,
        // so he must still be standing.
        for (int k = 0; k < c.hits - 1; ++k) c.hit(p);
        EXPECT_TRUE(p->gameObject().activeSelf());
        EXPECT_GT(HealthBar(2), 0.0f);
        c.hit(p);
        // No frame runs after the last hit, so leaving the arena, the entry in outOrder and the
        // empty bar must all come from the TakeDamage call itself.
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(g.outOrder, std::vector<int>{2});
        EXPECT_FLOAT_EQ(HealthBar(2), 0.0f);
    }
}

TEST_F(NinjaWarriorTest, TheFigureHoldsTogetherAtAnySpeed) {
    NinjaWarriorController& g = StartStill();
    NinjaWarriorPlayer* p = g.ninjaWarriorPlayers[0];
    NinjaWarriorPlayer* q = g.ninjaWarriorPlayers[1];
    // Confirms a sound figure before it is thrown, so a later failure comes from the motion and
    // not from the starting pose.
    ASSERT_TRUE(p->Intact(0.05f));
    // At 5000 a body would cover 100 units in a step of 0.02 s, many times the width of the arena,
    // so the fastest case also tests that walls cannot be jumped over.
    for (float speed : {2.0f, 20.0f, 200.0f, 5000.0f}) {
        SCOPED_TRACE(speed);
        // Flung into a wall and into another ninja, spinning, limbs thrown the other way.
        p->transform().SetPosition({0.0f, 0.0f});
        q->transform().SetPosition({1.0f, 0.2f});
        runner().RunFrames(1);
        p->rb->SetVelocity({speed, speed * 0.3f});
        p->rb->SetAngularVelocity(speed * 40.0f);
        // The list includes the root body, which is skipped because it would otherwise lose the
        // velocity it was just given. The limbs go the opposite way in x, which pulls at the
        // hinges.
        for (engine::Rigidbody2D* b : p->ninjaDataPlayer.bodies)
            if (b != p->rb) b->SetVelocity({-speed, speed});
        // Looks at every frame, since a figure could come apart for a moment and be whole again by
        // the end.
        for (int frame = 0; frame < 90; ++frame) {
            runner().RunFrames(1);
            const glm::vec2 root = p->transform().position();
            ASSERT_TRUE(std::isfinite(root.x) && std::isfinite(root.y));
            // Inside the arena and every piece close to the body.
            ASSERT_LT(std::fabs(root.x), 7.0f);
            ASSERT_LT(std::fabs(root.y), 4.6f);
            for (engine::Transform* bone : p->ninjaDataPlayer.bones)
                ASSERT_LT(glm::length(bone->position() - root), 1.6f) << "frame " << frame;
        }
        EXPECT_TRUE(p->Intact());
    }
    // A piece knocked clean off its hinge is put back on the next step.
    engine::Transform* foot = p->ninjaDataPlayer.bones[static_cast<std::size_t>(NinjaPiece::foot_Down_L)];
    foot->SetPosition(glm::vec2(p->transform().position()) + glm::vec2(3.0f, 0.0f));
    // Intact judges the pose as it is now, so it reports the displaced foot before any step has
    // run. The three frames that follow leave room for the repair.
    EXPECT_FALSE(p->Intact());
    runner().RunFrames(3);
    EXPECT_TRUE(p->Intact());
}

TEST_F(NinjaWarriorTest, EasyWandersWhenNoNinjaScoresAboveZeroEvenNextToTheItem) {
    app::MatchSetup s;
    s.game = core::GameState::NinjaWarrior;
    s.people = 1;
    s.levels.fill(core::ComputerLevel::Easy);
    Start(s);
    NinjaWarriorController& g = *runner().gamePlayAs<NinjaWarriorController>();
    runner().RunSeconds(1.1f);
    // With one person in seat 0, seat 1 is played by a computer.
    NinjaWarriorPlayer* p = g.ninjaWarriorPlayers[1];
    // Ninjas count for nothing, the item for a lot.
    p->bot->balance = {core::TypeAI::FindSupplyBox, 0, 0, 5};
    auto* item = static_cast<minigames::DartItem*>(g.context().pools->GetObject(
        *g.dartItem, glm::vec3(p->rb->position() + glm::vec2(1.5f, 0.0f), 0.0f), 0.0f));
    item->controller = &g;
    g.isExistingItem = true;
    g.currentItem = item;
    // StartStill is not used here, so the controller's time is raised by hand to keep a second
    // item away.
    g.time = 1000.0f;
    int towardItem = 0;
    glm::vec3 last = p->bot->dir;
    int changes = 0;
    for (int k = 0; k < 8; ++k) {
        runner().RunSeconds(0.5f);
        const glm::vec2 to = glm::normalize(glm::vec2(item->transform().position()) - p->rb->position());
        // A dot product above 0.95 means a heading within about 18 degrees of the item. A random
        // heading can do that by chance, so 2 samples out of 8 may.
        towardItem += glm::dot(glm::vec2(p->bot->dir), to) > 0.95f ? 1 : 0;
        // Compares with the heading half a second earlier. At least 6 changes in 8 samples show
        // that he keeps choosing new directions and has not settled on a goal.
        changes += p->bot->dir != last ? 1 : 0;
        last = p->bot->dir;
    }
    EXPECT_LE(towardItem, 2);
    EXPECT_GE(changes, 6);
}

// A ninja nobody pushes falls asleep with every piece, and his person's stick wakes and moves
// him at once.
TEST_F(NinjaWarriorTest, AStillNinjaSleepsAndHisStickWakesHim) {
    NinjaWarriorController& g = StartStill();
    NinjaWarriorPlayer* p = g.ninjaWarriorPlayers[0];
    runner().RunSeconds(2.0f);
    // Every body is checked, because a limb that stays awake would not show in the root's state.
    for (const engine::Rigidbody2D* b : p->ninjaDataPlayer.bodies) EXPECT_TRUE(b->IsSleeping());
    const glm::vec2 from = p->rb->position();
    runner().SetStick(0, {1.0f, 0.0f});
    runner().RunFrames(3);
    // One stick must wake the whole figure: a limb left asleep would hang back while the body
    // moves off.
    for (const engine::Rigidbody2D* b : p->ninjaDataPlayer.bodies) EXPECT_FALSE(b->IsSleeping());
    runner().RunSeconds(0.5f);
    EXPECT_GT(p->rb->position().x - from.x, 0.3f);
    EXPECT_TRUE(p->Intact());
}

// The balance report's plain player runs for the dart item, fights a ninja within reach and
// otherwise waits.
TEST_F(NinjaWarriorTest, ThePlainScriptTakesTheItemFightsWhoComesNearAndElseWaits) {
    NinjaWarriorController& g = StartStill();
    // Made for seat 0, but the test calls Decide itself and never runs the brawl with it.
    auto simple = minigames::MakeNinjaWarriorSimplePlayer(g, 0);
    ASSERT_NE(simple, nullptr);
    NinjaWarriorPlayer* me = g.ninjaWarriorPlayers[0];
    NinjaWarriorPlayer* other = g.ninjaWarriorPlayers[1];
    // Parks seats 2 and 3 about 5.8 away (5 across, 3 up), so seat 1 alone can come within reach.
    for (int s = 2; s < 4; ++s)
        g.ninjaWarriorPlayers[static_cast<std::size_t>(s)]->transform().SetPosition({5.0f, 3.0f});
    me->transform().SetPosition({0.0f, 0.0f});
    struct Case {
        glm::vec2 other;
        bool item;
        glm::vec2 stick;
    };
    // A ninja 1 to the right draws the stick right, and one 3 below is out of reach and draws
    // nothing. With an item 2 above, the stick points up although the ninja on the right is
    // nearer: the item comes first.
    for (const Case c : {Case{{1.0f, 0.0f}, false, {1.0f, 0.0f}}, Case{{0.0f, -3.0f}, false, {0.0f, 0.0f}},
                         Case{{1.0f, 0.0f}, true, {0.0f, 1.0f}}}) {
        SCOPED_TRACE(::testing::Message() << c.other.x << "," << c.other.y << " item " << c.item);
        other->transform().SetPosition(c.other);
        minigames::DartItem* item = nullptr;
        if (c.item) {
            item = static_cast<minigames::DartItem*>(
                g.context().pools->GetObject(*g.dartItem, glm::vec3(0.0f, 2.0f, 0.0f), 0.0f));
            item->controller = &g;
        }
        g.isExistingItem = c.item;
        g.currentItem = item;
        // No frame runs between placing and asking, so the answer rests on the positions just set.
        const glm::vec2 stick = simple->Decide(0.02f).stick;
        EXPECT_NEAR(stick.x, c.stick.x, 1e-4f);
        EXPECT_NEAR(stick.y, c.stick.y, 1e-4f);
    }
}

TEST_F(NinjaWarriorTest, EveryComputerMatchOnEveryMapEndsWithAPlacing) {
    for (int map = 0; map < 3; ++map)
        for (const auto level :
             {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " " << core::ComputerLevelName(level));
            app::MatchSetup s;
            s.game = core::GameState::NinjaWarrior;
            s.people = 0;
            s.map = map;
            // The seed changes with the map, 11 to 13, while the three levels on one map share a
            // seed.
            s.seed = 11 + static_cast<uint64_t>(map);
            s.levels.fill(level);
            Start(s);
            ExpectFinishedMatch(300.0f);
        }
}

TEST_F(NinjaWarriorTest, NormalComputersOutlastAnIdlePerson) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        app::MatchSetup s;
        s.game = core::GameState::NinjaWarrior;
        s.people = 1;
        // Spreads the 20 seeds over the maps: 6 brawls on map 0 and 7 each on maps 1 and 2.
        s.map = static_cast<int>(seed % 3);
        s.seed = seed;
        Start(s);
        ASSERT_TRUE(runner().RunUntilWin(300.0f)) << seed;
        // 3 points mean first place, here for the person in seat 0 who never moves.
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    EXPECT_LE(idleWins, 2);
}

// The darts, sparks and items a brawl can have out at once are made when it starts: neither a
// computer brawl with its dart items nor the sudden death's bursts make more while they play.
TEST_F(NinjaWarriorTest, TheBrawlPlaysWithTheDartsItReadiedAtTheStart) {
    // Tests for equality, not for a minimum: a higher count after a brawl would mean that objects
    // were created in the middle of play.
    const auto expectReady = [](const NinjaWarriorController& g) {
        const framework::Poolers& pools = *g.context().pools;
        EXPECT_EQ(pools.CountOf(*g.dart), static_cast<std::size_t>(NinjaWarriorController::DARTS_READY));
        EXPECT_EQ(pools.CountOf(*g.spark), static_cast<std::size_t>(NinjaWarriorController::SPARKS_READY));
        EXPECT_EQ(pools.CountOf(*g.dartItem), static_cast<std::size_t>(NinjaWarriorController::ITEMS_READY));
    };
    app::MatchSetup s;
    s.game = core::GameState::NinjaWarrior;
    s.people = 0;
    s.map = 1;
    s.seed = 5;
    Start(s);
    expectReady(*runner().gamePlayAs<NinjaWarriorController>());
    ASSERT_TRUE(runner().RunUntilWin(300.0f));
    // The same totals after the win show that spent darts, sparks and items were used again.
    expectReady(*runner().gamePlayAs<NinjaWarriorController>());
    // Nobody moves: only the sudden death's rings of darts end it.
    NinjaWarriorController& still = StartStill();
    ExpectFinishedMatch(300.0f);
    expectReady(still);
}

}  // namespace

// Four ninjas nobody moves still finish: the sudden death's dart bursts hurt everyone, the
// announcement says so, and the match ends with a full placing.
TEST_F(NinjaWarriorTest, ABrawlNobodyFightsEndsInSuddenDeath) {
    NinjaWarriorController& g = StartStill();
    // StartStill has already run 1.1 s, so this stops 3.9 s before the limit as counted from the
    // start, and the later 6 s end 2.1 s after it. An opening wait of 1 s still leaves the two
    // checks on either side.
    runner().RunSeconds(NinjaWarriorController::SUDDEN_DEATH_SECONDS - 5.0f);
    EXPECT_FALSE(g.isSuddenDeath);
    // Nobody has lost health so far, so the damage that ends the match comes from the sudden
    // death.
    for (const NinjaWarriorPlayer* p : g.ninjaWarriorPlayers) EXPECT_EQ(p->health, 150);
    runner().RunSeconds(6.0f);
    EXPECT_TRUE(g.isSuddenDeath);
    EXPECT_TRUE(ui::UI::Ins->FindWidget("announceFar") != nullptr);
    ExpectFinishedMatch(200.0f);
}
