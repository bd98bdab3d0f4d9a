/*
 * Plays Warzone matches through the real game runner and checks their rules: stick and rocket
 * handling, pick-ups, shields, charges, the storm, placing, replay, computer seats and the solids
 * grid. Most tests start a match with StartWar, which silences random pick-ups and the storm, then
 * call PastFreeze and put tanks where the case needs them. From there a test either feeds the
 * stick and simulated time through the runner or calls the pieces directly, and reads the result
 * from the controller and the score list. Settings on the controller or configs have to be changed
 * after the start, since StartWar writes its own values.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/MiniGameKit.h"
#include "minigames/shared/SolidsCheck.h"
#include "minigames/warzone/BotWarzone.h"
#include "minigames/warzone/WarzoneAI.h"
#include "minigames/warzone/WarzoneController.h"
#include "minigames/warzone/WarzonePieces.h"
#include "minigames/warzone/WarzonePlayer.h"

namespace {

using minigames::TypeWarzoneItem;
using minigames::WarzoneAI;
using minigames::WarzoneBullet;
using minigames::WarzoneController;
using minigames::WarzoneItem;
using minigames::WarzoneNTN;
using minigames::WarzonePlayer;

// Shared set-up for the matches below. The helpers work on the live controller, so a test can
// stage a scene exactly and leave nothing to chance pick-ups.
class WarzoneTest : public minigame_kit::MiniGameKit {
protected:
    // A match on `map` (from 0) with no pick-ups of its own and no storm unless a test wants them.
    WarzoneController& StartWar(int people, int map = 0, uint64_t seed = 3,
                                core::ComputerLevel level = core::ComputerLevel::Normal) {
        app::MatchSetup s;
        s.game = core::GameState::Warzone;
        s.people = people;
        s.map = map;
        s.seed = seed;
        // The level is given to every seat, so a test may look at any computer seat without asking
        // which one it set.
        s.levels.fill(level);
        Start(s);
        WarzoneController& g = *runner().gamePlayAs<WarzoneController>();
        core::Configs& c = game().configs();
        // With 1000 seconds between pick-ups, none is due within the short runs of these tests.
        c.warzoneTimeSpawnRocket = c.warzoneTimeSpawnShield = c.warzoneTimeSpawnHealthRestore = 1000.0f;
        // Pick-ups laid by the start itself are hidden, and the counts are then zeroed by hand so
        // that they agree with an empty floor.
        for (WarzoneItem* it : g.items) it->gameObject().SetActive(false);
        g.countRocket = g.countShield = g.countHealth = 0;
        // A million seconds is far beyond any run here. A test that wants the storm lowers this
        // value after StartWar returns.
        g.suddenDeathSeconds = 1e6f;
        return g;
    }
    // Runs a little over a second, so that the opening freeze is over before a test drives or
    // damages anything.
    void PastFreeze() { runner().RunSeconds(1.1f); }
    // Rotation is in degrees and 0 faces up: 90 faces left, -90 right and 180 down.
    static void Place(WarzonePlayer& p, glm::vec2 at, float rotation = 0.0f) {
        p.transform().SetPosition(at);
        p.transform().SetRotation(rotation);
    }
    // A pick-up of `type` lying at `at`, counted as the game counts its own.
    WarzoneItem* Drop(WarzoneController& g, TypeWarzoneItem type, glm::vec2 at) {
        // Anything that is neither a rocket nor a shield falls through to the health prefab.
        const engine::Prefab* prefab = type == TypeWarzoneItem::Rocket   ? g.rocket
                                       : type == TypeWarzoneItem::Shield ? g.shield
                                                                         : g.health;
        auto* it =
            dynamic_cast<WarzoneItem*>(g.context().pools->GetObject(*prefab, glm::vec3(at, 0.0f), 0.0f));
        it->type = type;
        // The callback takes the item out of the count when it leaves the floor. It holds the
        // controller by reference, so the controller has to outlive the item.
        it->Lie(10.0f, [&g, type] { g.LowerCount(type); });
        // The pool may hand back an item that is already listed, and a second entry would make
        // loops over g.items see it twice.
        if (std::find(g.items.begin(), g.items.end(), it) == g.items.end()) g.items.push_back(it);
        ++g.countRocket;
        return it;
    }
    // The list also holds bullets that have finished their flight, so only the active ones are
    // counted.
    static int FlyingRockets(const WarzoneController& g) {
        return static_cast<int>(std::count_if(g.rockets.begin(), g.rockets.end(), [](const WarzoneBullet* b) {
            return b->gameObject().activeInHierarchy();
        }));
    }
    // Finds a charge by its place on the map, within 0.01 units. A charge that has gone off is
    // inactive and is not found, so the result can be null.
    WarzoneNTN* ChargeAt(WarzoneController& g, glm::vec2 at) {
        for (WarzoneNTN* n : g.nTNs)
            if (n->gameObject().activeInHierarchy() && glm::length(n->transform().position() - at) < 0.01f)
                return n;
        return nullptr;
    }
};

TEST_F(WarzoneTest, HoldingTheStickNeverFiresLettingGoFiresAtOnceAndWithoutARocketOnlyStops) {
    WarzoneController& g = StartWar(4);
    PastFreeze();
    WarzonePlayer& p = *g.warzonePlayers[0];
    WarzonePlayer& target = *g.warzonePlayers[1];
    // Seat 0 faces up with the target 2.6 units straight above it, so pushing the stick up keeps
    // the two in line.
    Place(p, {-5.3f, -1.0f});
    Place(target, {-5.3f, 1.6f});
    p.TakeItem(TypeWarzoneItem::Rocket);
    ASSERT_EQ(p.data.numberRestBullet, 1);
    EXPECT_TRUE(p.weapon.laser->activeSelf());
    runner().SetStick(0, {0.0f, 1.0f});
    // Holding the stick for 0.2 seconds must only drive the tank; the rocket has to wait for the
    // release.
    runner().RunSeconds(0.2f);
    EXPECT_EQ(FlyingRockets(g), 0);
    EXPECT_NEAR(glm::length(p.rb->velocity()), 2.0f, 1e-3f);
    runner().SetStick(0, {0.0f, 0.0f});
    runner().RunFrames(2);
    EXPECT_EQ(FlyingRockets(g), 1);
    EXPECT_EQ(p.data.numberRestBullet, 0);
    EXPECT_FALSE(p.weapon.laser->activeSelf());
    EXPECT_FLOAT_EQ(glm::length(p.rb->velocity()), 0.0f);
    // Gives the rocket time to cross the gap. One hit costs 10, so the target goes from 100 to 90.
    runner().RunSeconds(0.6f);
    EXPECT_EQ(target.data.health, 90) << "the rocket hits the tank ahead";
    EXPECT_EQ(FlyingRockets(g), 0);
    // Again without a rocket: it stops, and nothing flies.
    runner().SetStick(0, {1.0f, 0.0f});
    runner().RunSeconds(0.2f);
    runner().SetStick(0, {0.0f, 0.0f});
    runner().RunFrames(2);
    EXPECT_EQ(FlyingRockets(g), 0);
    EXPECT_FLOAT_EQ(glm::length(p.rb->velocity()), 0.0f);
}

TEST_F(WarzoneTest, ATankDrivesAtTwoAtMostAndTurnsTowardTheStick) {
    for (const float speed : {1.5f, 2.0f, 3.5f}) {
        SCOPED_TRACE(speed);
        WarzoneController& g = StartWar(4);
        // Set once the match is running, so the test also relies on the tank using the changed
        // speed.
        game().configs().speed = speed;
        PastFreeze();
        WarzonePlayer& p = *g.warzonePlayers[0];
        runner().SetStick(0, {1.0f, 0.0f});
        runner().RunSeconds(0.6f);
        // A configured 1.5 is kept, while 3.5 is held to 2.
        EXPECT_NEAR(glm::length(p.rb->velocity()), std::min(speed, 2.0f), 1e-3f);
        // An up vector with x above 0.9 points within about 26 degrees of straight right.
        EXPECT_GT(p.transform().up().x, 0.9f) << "it has turned to the right";
    }
}

TEST_F(WarzoneTest, ATankHoldingARocketLeavesFurtherRocketsLying) {
    WarzoneController& g = StartWar(4);
    PastFreeze();
    WarzonePlayer& armed = *g.warzonePlayers[0];
    armed.TakeItem(TypeWarzoneItem::Rocket);
    // The spare lies right under the armed tank, so only the rocket it already holds can keep it
    // from being picked up.
    WarzoneItem* spare = Drop(g, TypeWarzoneItem::Rocket, armed.transform().position());
    runner().RunFrames(5);
    EXPECT_TRUE(spare->gameObject().activeSelf());
    EXPECT_EQ(g.countRocket, 1);
    EXPECT_EQ(armed.data.numberRestBullet, 1);
    // An unarmed tank takes it, and it leaves the count once.
    Place(*g.warzonePlayers[1], armed.transform().position() + glm::vec2(0.0f, 0.1f));
    // Both tanks are now on the item. The count must go from 1 to 0 and not below, which shows
    // that the pick-up was counted out a single time.
    runner().RunFrames(5);
    EXPECT_FALSE(spare->gameObject().activeSelf());
    EXPECT_EQ(g.warzonePlayers[1]->data.numberRestBullet, 1);
    EXPECT_EQ(g.countRocket, 0);
}

TEST_F(WarzoneTest, AShieldTakesExactlyOneHitOfAnySizeAndLastsItsTime) {
    struct Case {
        int damage;
    };
    for (const Case c : {Case{10}, Case{20}}) {
        SCOPED_TRACE(c.damage);
        WarzoneController& g = StartWar(4);
        PastFreeze();
        WarzonePlayer& p = *g.warzonePlayers[2];
        p.TakeItem(TypeWarzoneItem::Shield);
        EXPECT_TRUE(p.shieldObj->activeSelf());
        // The first hit uses up the shield whole, whether it is 10 or 20, with no remainder passed
        // on. The second then costs its full size, leaving 90 or 80.
        p.TakeDamage(c.damage);
        EXPECT_EQ(p.data.health, 100);
        EXPECT_FALSE(p.shieldObj->activeSelf());
        p.TakeDamage(c.damage);
        EXPECT_EQ(p.data.health, 100 - c.damage);
    }
    WarzoneController& g = StartWar(4);
    PastFreeze();
    WarzonePlayer& p = *g.warzonePlayers[1];
    p.TakeItem(TypeWarzoneItem::Shield);
    // Stops just short of the five seconds a shield lasts.
    runner().RunSeconds(4.9f);
    EXPECT_EQ(p.data.numberShieldValid, 1);
    // A second shield only restarts the timer.
    p.TakeItem(TypeWarzoneItem::Shield);
    // Still 1 and not 2: shields do not stack, so a second one does not buy a second free hit.
    EXPECT_EQ(p.data.numberShieldValid, 1);
    // This is 9.8 seconds after the first shield but 4.9 after the second, so it holds only if the
    // timer was restarted. The next 0.2 seconds take it past five.
    runner().RunSeconds(4.9f);
    EXPECT_EQ(p.data.numberShieldValid, 1);
    runner().RunSeconds(0.2f);
    EXPECT_EQ(p.data.numberShieldValid, 0);
    EXPECT_FALSE(p.shieldObj->activeSelf());
}

TEST_F(WarzoneTest, HealingNeverGoesAboveFullHealth) {
    struct Case {
        int before, after;
    };
    // Healing adds 10: 50 becomes 60, 95 would become 105 and is cut to 100, and a full tank stays
    // at 100.
    for (const Case c : {Case{50, 60}, Case{95, 100}, Case{100, 100}}) {
        SCOPED_TRACE(c.before);
        WarzoneController& g = StartWar(4);
        PastFreeze();
        WarzonePlayer& p = *g.warzonePlayers[3];
        p.data.health = c.before;
        p.TakeItem(TypeWarzoneItem::Health);
        EXPECT_EQ(p.data.health, c.after);
    }
}

TEST_F(WarzoneTest, AChargeGoesOffOnceThreeSecondsAfterItsFirstHitAndLightsItsNeighbours) {
    WarzoneController& g = StartWar(4, 0);
    PastFreeze();
    // Supply Depot: a charge between two boxes, a tank just beside it.
    WarzoneNTN* charge = ChargeAt(g, {0.0f, 2.7f});
    ASSERT_NE(charge, nullptr);
    WarzonePlayer& near = *g.warzonePlayers[1];
    Place(near, {0.0f, 3.5f});
    // The first hit lights the three-second fuse; the charge does not go off at once.
    charge->TakeDamage(10);
    EXPECT_TRUE(charge->animation->warning());
    runner().RunSeconds(1.0f);
    // A hit on a lit charge must not restart the fuse. It is still there at 2.9 seconds and gone
    // at 3.1; a restart here would have delayed it to 4.
    charge->TakeDamage(10);
    runner().RunSeconds(1.9f);
    EXPECT_TRUE(charge->gameObject().activeSelf());
    runner().RunSeconds(0.2f);
    EXPECT_FALSE(charge->gameObject().activeSelf());
    EXPECT_EQ(near.data.health, 80) << "one blow of 20";
    // Counts the boxes broken in the upper part of the map, where this charge stands; both of its
    // neighbours should be gone.
    int broken = 0;
    for (minigames::WarzoneBox* b : g.boxes)
        if (!b->gameObject().activeSelf() && b->transform().position().y > 2.0f) ++broken;
    EXPECT_EQ(broken, 2);
    // Longer than a whole fuse, so a charge lit again by its own blast or by the second hit would
    // show up as more damage.
    runner().RunSeconds(3.5f);
    EXPECT_EQ(near.data.health, 80) << "no second explosion";

    // Frozen Docks: two charges side by side go off one after the other.
    WarzoneController& docks = StartWar(4, 2);
    PastFreeze();
    WarzoneNTN* first = ChargeAt(docks, {-4.2f, 0.0f});
    WarzoneNTN* second = ChargeAt(docks, {-3.45f, 0.0f});
    ASSERT_TRUE(first && second);
    first->TakeDamage(10);
    // The first blast lights the second charge instead of setting it off, so that one runs its own
    // three seconds and goes about six seconds after the hit.
    runner().RunSeconds(3.05f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_TRUE(second->lit());
    runner().RunSeconds(3.0f);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(WarzoneTest, TanksGoOutInOrderAndALaterDestructionChangesNothing) {
    WarzoneController& g = StartWar(4, 0);
    PastFreeze();
    // Two tanks in one blast, then one by a rocket.
    WarzoneNTN* charge = ChargeAt(g, {1.25f, 0.0f});
    ASSERT_NE(charge, nullptr);
    // Health 20 equals the damage of one blast, so both tanks, 0.75 units above and below the
    // charge, are destroyed by the same explosion.
    for (int s : {1, 2}) {
        WarzonePlayer& p = *g.warzonePlayers[static_cast<std::size_t>(s)];
        p.data.health = 20;
        Place(p, {1.25f, s == 1 ? 0.75f : -0.75f});
    }
    charge->TakeDamage(10);
    runner().RunSeconds(3.1f);
    // Two tanks are out and two are left, so the match must go on.
    ASSERT_EQ(g.outOrder.size(), 2u);
    EXPECT_EQ(g.playerTypes.size(), 2u);
    EXPECT_FALSE(runner().won());
    // Seat 3 goes out third, which leaves seat 0 alone and ends the match: seat 0 scores 3 and
    // seat 3 scores 2.
    g.warzonePlayers[3]->data.health = 5;
    g.warzonePlayers[3]->TakeDamage(10);
    ASSERT_TRUE(runner().won());
    const std::vector<int> scores = runner().scoreList();
    EXPECT_TRUE(IsPlacingPermutation(scores));
    EXPECT_EQ(scores[0], 3);
    EXPECT_EQ(scores[3], 2);
    // Which of the two tanks in the blast counts as first out is not fixed here, so the test reads
    // it from outOrder and expects that seat to score 0.
    EXPECT_EQ(scores[static_cast<std::size_t>(g.outOrder[0])], 0);
    // Destroying the winner after the end must leave the scores as they were.
    g.warzonePlayers[0]->data.health = 1;
    g.warzonePlayers[0]->TakeDamage(10);
    EXPECT_EQ(runner().scoreList(), scores);
}

TEST_F(WarzoneTest, TheStormHurtsOnlyOutsideItsCircleAndTheTimeLimitPlacesByHealth) {
    WarzoneController& g = StartWar(4, 1);
    // Replaces the far-off storm time from StartWar so that the storm starts almost at once.
    g.suddenDeathSeconds = 0.5f;
    g.stormSeconds = 4.0f;
    PastFreeze();
    Place(*g.warzonePlayers[0], {-1.0f, 0.0f});
    // Seat 0 waits near the middle, inside the circle, while the others stay at their starts,
    // which the shrinking circle has left outside by now.
    runner().RunSeconds(2.6f);
    EXPECT_TRUE(g.suddenDeath);
    EXPECT_LT(g.stormRadius, 5.0f);
    EXPECT_EQ(g.warzonePlayers[0]->data.health, 100);
    for (int s = 1; s < 4; ++s)
        EXPECT_LT(g.warzonePlayers[static_cast<std::size_t>(s)]->data.health, 100) << s;

    WarzoneController& h = StartWar(4, 1);
    PastFreeze();
    // Ranked by remaining health, 100 scores 3, 80 scores 2, 50 scores 1 and 20 scores 0.
    // EndOnTime is called directly, so the test does not have to play out the clock.
    const int health[4] = {80, 20, 50, 100};
    for (int s = 0; s < 4; ++s) h.warzonePlayers[static_cast<std::size_t>(s)]->data.health = health[s];
    h.EndOnTime();
    ASSERT_TRUE(runner().won());
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{2, 0, 1, 3}));
}

TEST_F(WarzoneTest, PickUpsAppearOnlyOnFreeFloorAndBoxesAndChargesComeBackOnReplay) {
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE(map);
        // Started without StartWar, because that would hide the very pick-ups this test looks at.
        app::MatchSetup s;
        s.game = core::GameState::Warzone;
        s.people = 4;
        s.map = map;
        Start(s);
        WarzoneController& g = *runner().gamePlayAs<WarzoneController>();
        const auto* world = g.scene().GetSystem<engine::PhysicsWorld>();
        int lying = 0;
        for (const WarzoneItem* it : g.items) {
            if (!it->gameObject().activeInHierarchy()) continue;
            ++lying;
            const glm::vec2 at = it->transform().position();
            EXPECT_TRUE(g.shape.Inside(at, 0.3f));
            // The item layer is left out of the mask, or each pick-up would find itself and seem
            // to lie on something solid.
            const uint32_t solid = engine::layers::ALL & ~engine::layers::Mask(framework::Layers::ITEM_LAYER);
            EXPECT_EQ(world->OverlapCircle(at, 0.3f, solid), nullptr);
        }
        // The opening pick-ups fill the floor up to the configured number of rockets, and the
        // count must match what is really lying there.
        EXPECT_EQ(lying, game().configs().warzoneMaxNumberRocket);
        EXPECT_EQ(g.countRocket, lying);
    }
    WarzoneController& g = StartWar(4, 0);
    PastFreeze();
    minigames::WarzoneBox* box = nullptr;
    for (minigames::WarzoneBox* b : g.boxes)
        if (b->gameObject().activeInHierarchy()) box = b;
    ASSERT_NE(box, nullptr);
    box->TakeDamage(10);
    EXPECT_FALSE(box->gameObject().activeSelf());
    WarzoneNTN* charge = ChargeAt(g, {1.25f, 0.0f});
    charge->TakeDamage(10);
    runner().RunSeconds(3.1f);
    EXPECT_FALSE(charge->gameObject().activeSelf());
    // The old pointers are used again after the replay: the same box and charge are switched back
    // on, and the charge must come back with its fuse out.
    runner().RePlay();
    EXPECT_TRUE(box->gameObject().activeInHierarchy());
    EXPECT_TRUE(charge->gameObject().activeInHierarchy());
    EXPECT_FALSE(charge->lit());
}

TEST_F(WarzoneTest, TheEasyRuleWeighsWhatItHoldsAndSees) {
    WarzoneController& g = StartWar(1, 0, 3, core::ComputerLevel::Easy);
    PastFreeze();
    WarzonePlayer& p = *g.warzonePlayers[2];
    ASSERT_NE(p.bot, nullptr);
    ASSERT_TRUE(p.bot->easy());
    WarzoneAI& ai = *p.bot;
    // Nothing held, health at half, nothing in sight: every score is 0 and it attacks.
    Place(p, {4.6f, 2.5f}, 90.0f);  // facing left, toward seat 1 across the arena
    Place(*g.warzonePlayers[1], {-4.6f, -1.0f});
    p.data.health = 50;
    ai.CheckScore();
    EXPECT_EQ(ai.scoreAttack, 0);
    EXPECT_EQ(ai.scoreSupplyBox, 0);
    EXPECT_EQ(ai.scoreWander, 0);
    // The test does not fix which tank is chosen, so the direction is compared with the offset to
    // each tank in the list and one match is enough.
    bool towardAPlayer = false;
    for (const WarzonePlayer* o : g.warzonePlayers)
        towardAPlayer =
            towardAPlayer ||
            glm::length(glm::vec2(ai.dir) - (o->transform().position() - p.transform().position())) < 1e-4f;
    EXPECT_TRUE(towardAPlayer);
    // Two equally good directions: the first in scan order (straight ahead) wins.
    Drop(g, TypeWarzoneItem::Rocket, p.transform().position() + glm::vec2(-2.0f, 0.0f));
    // The tank faces left, so the first rocket is 2 units ahead and this one is 1.2 units above
    // it. Both directions score 1, and the one ahead wins although its rocket is farther away.
    Drop(g, TypeWarzoneItem::Rocket, p.transform().position() + glm::vec2(0.0f, 1.2f));
    runner().RunFrames(1);
    ai.CheckScore();
    EXPECT_EQ(ai.score[0], 1);
    EXPECT_EQ(ai.score[3], 1);
    EXPECT_NEAR(ai.dirToSupplyBox.x, -1.0f, 1e-4f);
    // A player straight ahead: that step the stick is let go.
    WarzoneAI fresh(p, g.computerRandom(), g.context().ParamsOf(2), core::ComputerLevel::Easy);
    // Seat 1 now stands 3 units straight ahead. The decision is asked of a newly built AI, which
    // carries nothing over from the scores worked out above.
    Place(*g.warzonePlayers[1], p.transform().position() + glm::vec2(-3.0f, 0.0f));
    runner().RunFrames(1);
    EXPECT_EQ(fresh.Decide(0.02f).stick, glm::vec2(0.0f));
}

TEST_F(WarzoneTest, ABetterComputerDodgesARocketComingAtIt) {
    WarzoneController& g = StartWar(1, 0, 3, core::ComputerLevel::Hard);
    PastFreeze();
    WarzonePlayer& p = *g.warzonePlayers[3];
    WarzonePlayer& shooter = *g.warzonePlayers[0];
    Place(shooter, {-4.6f, -3.5f}, -90.0f);  // facing right, along the bottom lane
    Place(p, {2.6f, -3.5f}, 180.0f);         // facing down, the wall close behind it
    shooter.TakeItem(TypeWarzoneItem::Rocket);
    // Seat 0 is the person. Pushing right keeps it facing along the lane, and letting go two
    // frames later fires the rocket at seat 3, about 7 units away.
    runner().SetStick(0, {1.0f, 0.0f});
    runner().RunFrames(2);
    runner().SetStick(0, {0.0f, 0.0f});
    // Checks the choice while the rocket is still on its way; the second that follows lets it
    // pass, and full health shows that it missed.
    runner().RunSeconds(0.35f);
    EXPECT_EQ(p.bot->doing(), WarzoneAI::Aim::Dodge);
    runner().RunSeconds(1.0f);
    EXPECT_EQ(p.data.health, 100);
}

TEST_F(WarzoneTest, OnEveryMapTheSolidsGridSeesTheWallsBoxesAndChargesAsTheWorldDoes) {
    for (int map = 0; map < 3; ++map) {
        WarzoneController& g = StartWar(0, map);
        PastFreeze();
        ASSERT_TRUE(g.solids.built()) << map;
        const auto* world = game().scene().GetSystem<engine::PhysicsWorld>();
        ASSERT_NE(world, nullptr);
        // Lines the grid calls clear are checked against the physics world. The number found
        // matters too: a grid that called nothing clear would pass without testing anything, hence
        // the minimum of 50.
        const int clear = minigame_kit::ExpectClearLinesMeetNoSolid(g.solids, *world, engine::layers::Mask(0),
                                                                    {-8.5f, -4.8f}, {8.5f, 4.8f}, map + 1u);
        // The floor between the walls is known as open.
        EXPECT_GT(clear, 50) << map;
        // Its own casts on the walls, boxes and charges are the world's, a broken box left out.
        minigame_kit::ExpectGridCastsMatchTheWorld(g.solids, *world, engine::layers::Mask(0), {-8.5f, -4.8f},
                                                   {8.5f, 4.8f}, map + 7u);
        ASSERT_FALSE(g.boxes.empty());
        // No frame is run between breaking the box and casting again, so the grid has to drop the
        // box as soon as the world does.
        g.boxes.front()->TakeDamage(1);
        minigame_kit::ExpectGridCastsMatchTheWorld(g.solids, *world, engine::layers::Mask(0), {-8.5f, -4.8f},
                                                   {8.5f, 4.8f}, map + 9u);
    }
}

TEST_F(WarzoneTest, AComputerProfileNeedsThreeWeights) {
    // The Wander entry has only two balances and is dropped, while FindSupplyBox has three and is
    // kept. scoreH is left out on purpose, to show that it keeps its default of 2.
    const auto j = nlohmann::json::parse(R"({"scoreB": 7, "botWarzoneDatas": [
        {"type": "Wander", "balances": [{"bulletBalance": 1}, {"healthBalance": 2}]},
        {"type": "FindSupplyBox", "balances": [{"bulletBalance": 1}, {"supplyBoxBalance": 2}, {"shieldBalance": 3}]}
    ]})");
    const minigames::BotWarzone b = minigames::BotWarzone::FromJson(j);
    EXPECT_EQ(b.scoreB, 7);
    EXPECT_EQ(b.scoreH, 2);
    ASSERT_EQ(b.botWarzoneDatas.size(), 1u);
    EXPECT_EQ(b.botWarzoneDatas[0].type, minigames::BotWarzoneType::FindSupplyBox);
    EXPECT_EQ(b.botWarzoneDatas[0].balances[2].shieldBalance, 3);
    // Health scores only when it is above half: 51 of 100 earns scoreH, exactly 50 earns nothing.
    EXPECT_EQ(b.GetScoreHealth(51, 100), 2);
    EXPECT_EQ(b.GetScoreHealth(50, 100), 0);
    // None usable: the shipped characters stay.
    EXPECT_EQ(minigames::BotWarzone::FromJson(nlohmann::json::parse(R"({"botWarzoneDatas": []})"))
                  .botWarzoneDatas.size(),
              3u);
}

// Full matches with no person, started without StartWar so that pick-ups and the storm run on
// their normal settings.
TEST_F(WarzoneTest, EveryComputerMatchEndsWithAPlacingOnEveryMapAtEveryLevel) {
    for (int map = 0; map < 3; ++map)
        for (const auto level :
             {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard}) {
            SCOPED_TRACE(::testing::Message() << "map " << map << " " << core::ComputerLevelName(level));
            app::MatchSetup s;
            s.game = core::GameState::Warzone;
            s.people = 0;
            s.map = map;
            // The seed depends on the map alone (11, 12 or 13), so the three levels of a map are
            // played from the same seed.
            s.seed = static_cast<uint64_t>(11 + map);
            s.levels.fill(level);
            Start(s);
            // The match has to reach a complete placing within 200 simulated seconds.
            ExpectFinishedMatch(200.0f);
        }
}

}  // namespace
