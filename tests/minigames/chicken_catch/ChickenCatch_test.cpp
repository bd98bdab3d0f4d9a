/*
 * Checks the chicken match, in which a player catches a chicken by touching it face first and
 * carries it to a hen house, whose seat gets the point. Bump hands players a made-up collision, so
 * the catch angle is exact and does not depend on steering. Other tests set the scores or
 * positions directly, then let the controller decide about the end and the play-off. The later
 * ones run whole matches: against an idle seat, replayed from recorded sticks, and with the
 * chickens' sight compared to real physics casts.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <numeric>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ObjectTags.h"
#include "minigames/MiniGameKit.h"
#include "minigames/chicken_catch/ChickenAI.h"
#include "minigames/chicken_catch/ChickenCatchAI.h"
#include "minigames/chicken_catch/ChickenCatchController.h"
#include "minigames/chicken_catch/ChickenCatchPlayer.h"
#include "minigames/chicken_catch/ChickenSight.h"
#include "minigames/shared/StickRecorder.h"

namespace {

using minigames::ChickenAI;
using minigames::ChickenCatchAIState;
using minigames::ChickenCatchController;
using minigames::ChickenCatchPlayer;

class ChickenCatchTest : public minigame_kit::MiniGameKit {
protected:
    // Seats below people are persons' and the rest are computers', all at the given level. Tests
    // that bump players by hand use four people, so no computer catches anything meanwhile.
    ChickenCatchController& StartChickens(int people, uint64_t seed = 3,
                                          core::ComputerLevel level = core::ComputerLevel::Normal) {
        app::MatchSetup s;
        s.game = core::GameState::ChickenCatch;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        return *runner().gamePlayAs<ChickenCatchController>();
    }
    // The player runs into `chicken` with its first contact `degrees` off its facing (the
    // physics' report of the touch, delivered to every part of the player).
    static void Bump(ChickenCatchPlayer& p, ChickenAI& chicken, float degrees) {
        engine::Collision2D c;
        c.gameObject = &chicken.gameObject();
        c.contactCount = 1;
        // At rotation 0 a player faces up, which is 90 degrees as an angle, hence the added 90.
        // With degrees = 0 the contact lies 0.4 straight above the player; with degrees = 90 the
        // angle is 180 and it lies to the left.
        const float a = glm::radians(p.transform().rotation() + 90.0f + degrees);
        c.points[0].point = p.transform().position() + glm::vec2(std::cos(a), std::sin(a)) * 0.4f;
        p.OnCollisionEnter2D(c);
        // A person's seat may have no bot or a disabled one, and then only the player itself hears
        // of the touch.
        if (p.bot && p.bot->enabled()) p.bot->OnCollisionEnter2D(c);
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
};

TEST_F(ChickenCatchTest, OnlyAFaceFirstTouchCatches) {
    struct Case {
        float degrees;
        bool caught;
    };
    // The catch reaches 45 degrees to either side with the limit included: 45 catches, 46 does
    // not. The negative angles show that the side makes no difference.
    for (const Case c : {Case{0.0f, true}, Case{-30.0f, true}, Case{44.9f, true}, Case{45.0f, true},
                         Case{46.0f, false}, Case{-90.0f, false}, Case{180.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        ChickenCatchController& g = StartChickens(4);
        runner().RunSeconds(1.1f);
        ChickenCatchPlayer& p = *g.chickenCatchPlayers[0];
        ChickenAI& chicken = *g.chickens[0];
        Bump(p, chicken, c.degrees);
        // A catch shows in four places that must agree: the player's pointer, the carried picture,
        // the chicken gone from the yard, and its isDisabled flag.
        EXPECT_EQ(p.chicken == &chicken, c.caught);
        EXPECT_EQ(p.chickenHolder->activeSelf(), c.caught);
        EXPECT_EQ(chicken.gameObject().activeSelf(), !c.caught);
        EXPECT_EQ(chicken.isDisabled, c.caught);
    }
}

TEST_F(ChickenCatchTest, APlayerCarriesOneChickenAtATime) {
    ChickenCatchController& g = StartChickens(4);
    runner().RunSeconds(1.1f);
    ChickenCatchPlayer& p = *g.chickenCatchPlayers[1];
    Bump(p, *g.chickens[0], 0.0f);
    Bump(p, *g.chickens[1], 0.0f);
    // The second touch was face first too, so only the full hands can have refused it. The first
    // chicken must not be swapped for the second.
    EXPECT_EQ(p.chicken, g.chickens[0]);
    EXPECT_TRUE(g.chickens[1]->gameObject().activeSelf());
    // A chicken someone else carries is not there for the taking.
    ChickenCatchPlayer& other = *g.chickenCatchPlayers[2];
    Bump(other, *g.chickens[0], 0.0f);
    // Chicken 0 is with seat 1, so even a perfect touch gives seat 2 nothing.
    EXPECT_EQ(other.chicken, nullptr);
}

TEST_F(ChickenCatchTest, AChickenScoresForTheHenHouseItIsBroughtInto) {
    ChickenCatchController& g = StartChickens(4);
    runner().RunSeconds(1.1f);
    ChickenCatchPlayer& p = *g.chickenCatchPlayers[0];
    ChickenAI& chicken = *g.chickens[4];
    Bump(p, chicken, 0.0f);
    ASSERT_EQ(p.chicken, &chicken);
    // Seat 0 carries it into seat 2's hen house.
    p.transform().SetPosition(glm::vec2(g.henHouses[2]));
    // The player was set down in the hen house directly; these frames let the arrival be noticed
    // and the chicken delivered.
    runner().RunFrames(3);
    EXPECT_EQ(g.scores, (std::array<int, 4>{0, 0, 1, 0}));
    EXPECT_EQ(p.chicken, nullptr);
    EXPECT_FALSE(p.chickenHolder->activeSelf());
    EXPECT_TRUE(chicken.gameObject().activeSelf());
    EXPECT_LT(glm::length(Pos(&chicken) - glm::vec2(g.henHouses[2])), 0.5f);
    // Put down, it runs off before anyone can catch it again: standing in the hen house with it
    // in front of him, the carrier does not score twice.
    Bump(p, chicken, 0.0f);
    EXPECT_EQ(p.chicken, nullptr);
    // Waits just past the time in which a released chicken cannot be caught. The player stands in
    // the hen house throughout, so a second delivery of the same chicken would raise the total
    // above 1.
    runner().RunSeconds(ChickenAI::RELEASE_GUARD_SECONDS + 0.1f);
    EXPECT_EQ(std::accumulate(g.scores.begin(), g.scores.end(), 0), 1);
    EXPECT_TRUE(chicken.CanBeCaught());
    // One point of many does not end the match, as the other chickens are still out.
    EXPECT_FALSE(runner().won());
}

TEST_F(ChickenCatchTest, TheLastPointEndsTheMatchUnlessTheLeadIsSharedThenAPlayOffDecides) {
    struct Case {
        const char* what;
        int lastPoint;  // the seat that brings the last chicken home
        int breaker;    // the seat that scores during the play-off (-1: nobody)
        int winner;
        float seconds;  // how long after the last chicken the match ends
    };
    // The play-off's length is taken from the controller, so the third case follows if it is
    // changed.
    const float off = ChickenCatchController::PLAY_OFF_SECONDS;
    for (const Case c :
         {Case{"a clear lead ends it at once", 1, -1, 1, 0.0f},
          Case{"a shared lead broken in the play-off", 2, 1, 1, 5.0f},
          Case{"a shared lead to the end of the play-off goes to the higher seat", 2, -1, 2, off}}) {
        SCOPED_TRACE(c.what);
        ChickenCatchController& g = StartChickens(4);
        runner().RunSeconds(1.1f);
        const int n = static_cast<int>(g.chickens.size());
        // The scores below are worked out from this number, so it must be the configured one.
        ASSERT_EQ(n, game().configs().chickenCatchNumberChickenSpawn);
        // Seat 1 leads by one, seat 2 one behind it, before the last chicken comes home.
        const int lead = n / 2;
        // These add up to n - 1, leaving one chicken out. With n = 12, lead is 6 and the scores
        // are {0, 6, 5, 0}. A last point for seat 1 makes it 7 to 5, a clear lead; one for seat 2
        // makes it 6 to 6, a shared one. With an odd n, seat 0 holds the spare point.
        g.scores = {n - 2 * lead, lead, lead - 1, 0};
        g.UpdateScore(c.lastPoint);
        if (c.seconds > 0.0f) {
            EXPECT_FALSE(runner().won());
            // Stops 0.1 s before the expected end. A breaker then scores and must end the match in
            // that very call; without one, another 0.2 s crosses the end of the play-off.
            runner().RunSeconds(c.seconds - 0.1f);
            EXPECT_FALSE(runner().won());
            if (c.breaker >= 0) g.UpdateScore(c.breaker);
            else runner().RunSeconds(0.2f);
        }
        ASSERT_TRUE(runner().won());
        // In the last case seats 1 and 2 are still level, and the win goes to seat 2 as the higher
        // seat.
        EXPECT_EQ(runner().scoreList()[static_cast<std::size_t>(c.winner)], 3);
        EXPECT_TRUE(IsPlacingPermutation(runner().scoreList()));
        // A chicken brought in after the result changes nothing.
        const auto before = g.scores;
        // Seat 0 reports another chicken after the match is decided; neither its own score nor
        // another's may move.
        g.UpdateScore(0);
        EXPECT_EQ(g.scores, before);
    }
}

TEST_F(ChickenCatchTest, AnEasyComputerSeatThatBumpsIntoAChickenHeadsHomeEvenWithoutIt) {
    // With one person, seat 3 is a computer's, and its bot exists to be asked for its state.
    ChickenCatchController& g = StartChickens(1, 3, core::ComputerLevel::Easy);
    runner().RunSeconds(1.1f);
    ChickenCatchPlayer& p = *g.chickenCatchPlayers[3];
    ASSERT_NE(p.bot, nullptr);
    EXPECT_EQ(p.bot->state, ChickenCatchAIState::FindChicken);
    // A touch from behind, which cannot catch. At this level the bot still takes it for a catch
    // and changes state with empty hands.
    Bump(p, *g.chickens[0], 180.0f);
    EXPECT_EQ(p.chicken, nullptr);
    EXPECT_EQ(p.bot->state, ChickenCatchAIState::ComeHenHouse);
    // It runs for its own hen house and gives up homing once it stands in one.
    const float before = glm::length(Pos(&p) - glm::vec2(g.henHouses[3]));
    // Distances to its own hen house are compared over this short run, so the test needs to know
    // neither the path nor the speed.
    runner().RunSeconds(0.6f);
    EXPECT_LT(glm::length(Pos(&p) - glm::vec2(g.henHouses[3])), before);
    // Put straight into the hen house, so the return to searching does not depend on how long the
    // walk would take.
    p.transform().SetPosition(glm::vec2(g.henHouses[3]));
    runner().RunFrames(3);
    EXPECT_EQ(p.bot->state, ChickenCatchAIState::FindChicken);
}

TEST_F(ChickenCatchTest, PeopleRunWithTheirSticksAndStopWhenTheyLetGo) {
    ChickenCatchController& g = StartChickens(2);
    runner().RunSeconds(1.1f);
    ChickenCatchPlayer& person = *g.chickenCatchPlayers[1];
    EXPECT_EQ(person.typeControl, framework::TypeControl::PlayerControl);
    // Either form will do for a person's seat: no bot at all, or one that is switched off.
    EXPECT_FALSE(person.bot && person.bot->enabled());
    EXPECT_EQ(g.chickenCatchPlayers[2]->typeControl, framework::TypeControl::AIControl);
    // The stick was not moved yet, so after the freeze the player must still be where it was
    // placed.
    EXPECT_LT(glm::length(Pos(&person) - glm::vec2(g.posSpawnPlayers[1])), 1e-3f);
    runner().SetStick(1, {1.0f, 0.0f});
    // One second is enough to reach full speed and to turn. The tolerance of 0.02 on the dot
    // product below allows roughly 11 degrees off the stick's direction.
    runner().RunSeconds(1.0f);
    EXPECT_NEAR(glm::length(person.rb->velocity()), 2.0f, 1e-3f);
    // Facing the stick by now: right is the rotation -90.
    EXPECT_NEAR(glm::dot(person.transform().up(), glm::vec2(1.0f, 0.0f)), 1.0f, 0.02f);
    // A centred stick has to stop the player within two frames, without a long glide.
    runner().SetStick(1, {0.0f, 0.0f});
    runner().RunFrames(2);
    EXPECT_NEAR(glm::length(person.rb->velocity()), 0.0f, 1e-4f);
}

TEST_F(ChickenCatchTest, ReplayStartsEmptyHandedWithEveryChickenInTheYard) {
    ChickenCatchController& g = StartChickens(0, 4);
    // A full match is played first, so that scores, positions and the chickens are no longer as
    // they were at the start.
    ASSERT_TRUE(runner().RunUntilWin(300.0f));
    runner().RePlay();
    EXPECT_EQ(g.scores, (std::array<int, 4>{}));
    // The count must equal the configured number again, so a replay neither loses chickens nor
    // adds a second set.
    ASSERT_EQ(g.chickens.size(), static_cast<std::size_t>(game().configs().chickenCatchNumberChickenSpawn));
    for (const ChickenAI* c : g.chickens) {
        EXPECT_TRUE(c->gameObject().activeSelf());
        // Every chicken starts within 2 units of the yard's centre; the small extra covers
        // rounding.
        EXPECT_LE(glm::length(Pos(c)), 2.0f + 1e-3f);
    }
    for (int s = 0; s < 4; ++s) {
        const ChickenCatchPlayer* p = g.chickenCatchPlayers[static_cast<std::size_t>(s)];
        EXPECT_EQ(p->chicken, nullptr);
        EXPECT_FALSE(p->chickenHolder->activeSelf());
        EXPECT_LT(glm::length(Pos(p) - glm::vec2(g.posSpawnPlayers[static_cast<std::size_t>(s)])), 1e-3f);
    }
    ExpectFinishedMatch(300.0f);
}

TEST_F(ChickenCatchTest, EveryComputerMatchEndsWithAPlacingOnceEveryChickenIsHome) {
    for (core::ComputerLevel level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 2u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            ChickenCatchController& g = StartChickens(0, seed, level);
            ExpectFinishedMatch(300.0f);
            // At least and not exactly the number of chickens, because a play-off after a shared
            // lead can add further points.
            EXPECT_GE(std::accumulate(g.scores.begin(), g.scores.end(), 0),
                      static_cast<int>(g.chickens.size()));
        }
}

TEST_F(ChickenCatchTest, NormalComputerSeatsBeatASeatNobodyPlays) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        StartChickens(1, seed);
        ASSERT_TRUE(runner().RunUntilWin(300.0f)) << seed;
        // A score of 3 is first place. Seat 0 is never steered, so it may win at most 2 of the 20
        // matches.
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    EXPECT_LE(idleWins, 2);
}

TEST_F(ChickenCatchTest, ComputerSeatsActOnlyThroughTheirSticks) {
    for (core::ComputerLevel level : {core::ComputerLevel::Easy, core::ComputerLevel::Hard}) {
        SCOPED_TRACE(core::ComputerLevelName(level));
        ChickenCatchController& first = StartChickens(0, 6, level);
        // The recorders go in before the match runs, so the recording covers it from its first
        // command.
        const auto recorded = minigame_kit::RecordSticks(first.chickenCatchPlayers);
        ASSERT_TRUE(runner().RunUntilWin(300.0f));
        // Result and length are copied now, because the next StartChickens replaces the runner
        // they are read from.
        const std::vector<int> scores = runner().scoreList();
        const float seconds = runner().simulatedSeconds();
        ChickenCatchController& again = StartChickens(0, 6, level);
        // Same seed and level as before, but every seat is now driven by its recorded sticks. If a
        // computer had changed the match in some way other than its stick, the two would drift
        // apart and end with another score or another length.
        const auto scripts = minigame_kit::PlayScripts(again.chickenCatchPlayers, recorded);
        ASSERT_TRUE(runner().RunUntilWin(300.0f));
        EXPECT_EQ(runner().scoreList(), scores);
        EXPECT_FLOAT_EQ(runner().simulatedSeconds(), seconds);
        // The scripts played every seat to the end; the minds were never asked.
        for (std::size_t s = 0; s < 4; ++s) {
            // Checked before either entry is used below. A recording without commands would mean
            // that the recorder was never asked.
            ASSERT_TRUE(recorded[s] && scripts[s]);
            EXPECT_FALSE(recorded[s]->commands.empty());
            // Each seat must still point at its script at the end, which rules out that its own
            // mind was put back during the match.
            EXPECT_EQ(again.chickenCatchPlayers[s]->computer, scripts[s].get());
        }
    }
}

}  // namespace

// The chickens tell most of their feelers from the yard's shapes and the players instead of
// casting them; every feeler so told must come out as the physics world's cast would.
TEST_F(ChickenCatchTest, AFeelerToldWithoutCastingMatchesTheWorldsCast) {
    using minigames::ChickenSight;
    // Every feeler tried counts as asked, those the sight answers itself count as told, and
    // answers that differ from the cast count as wrong.
    int told = 0, asked = 0, wrong = 0;
    for (uint64_t seed : {1u, 2u}) {
        ChickenCatchController& g = StartChickens(0, seed);
        const auto* world = g.scene().GetSystem<engine::PhysicsWorld>();
        ASSERT_NE(world, nullptr);
        const engine::Tag playerTag = framework::ObjectTags::Tags().player;
        // Up to 40 samples 0.37 s apart cover almost 15 s of each match, with chickens and players
        // in changing places.
        for (int step = 0; step < 40 && !runner().won(); ++step) {
            runner().RunSeconds(0.37f);
            // It learns the yard once the yard is in the physics world.
            if (!g.sight.built()) continue;
            std::array<ChickenSight::Mover, 4> movers{};
            // Fills the array from the front and returns how many entries are in use; only those
            // first n are passed on.
            const std::size_t n = g.SightMovers(movers);
            for (const ChickenAI* c : g.chickens) {
                // A chicken that is being carried is inactive and has nothing to look at.
                if (!c->gameObject().activeInHierarchy()) continue;
                const glm::vec2 from = Pos(c);
                // Starting points the sight does not report as clear are left out altogether, so
                // they count neither as asked nor as told.
                if (!g.sight.StartsClear(from, ChickenAI::CAST_RADIUS, {movers.data(), n})) continue;
                for (int k = 0; k < 24; ++k) {
                    // 24 directions, 15 degrees apart, turned by 7 degrees with each sample:
                    // sample 0 tries 0, 15, 30 and so on, sample 1 tries 7, 22, 37. Different
                    // angles get tested that way.
                    const float a =
                        glm::radians(15.0f * static_cast<float>(k) + 7.0f * static_cast<float>(step));
                    const glm::vec2 dir{std::cos(a), std::sin(a)};
                    ++asked;
                    const ChickenSight::Look look =
                        g.sight.LookAlong(from, dir, ChickenAI::CAST_RADIUS, ChickenAI::CAST_DISTANCE,
                                          {movers.data(), n}, ChickenAI::DISTANCE_BANDS);
                    // Unsure is an allowed answer that claims nothing, so there is nothing to
                    // compare. It still counts as asked and so lowers the share checked at the
                    // end.
                    if (look.seen == ChickenSight::Seen::Unsure) continue;
                    ++told;
                    // The cast uses the same radius and distance as the question above; with other
                    // values the two could not be compared.
                    const engine::RaycastHit2D hit = world->CircleCast(
                        from, ChickenAI::CAST_RADIUS, dir, ChickenAI::CAST_DISTANCE, ChickenAI::SightMask());
                    ChickenSight::Seen seen = ChickenSight::Seen::Nothing;
                    float score = 0.0f;
                    if (hit) {
                        // The hit is put into the sight's own terms: a player by its tag, anything
                        // else solid. A missed cast stays Nothing.
                        seen = hit.collider->gameObject().tag() == playerTag ? ChickenSight::Seen::Player
                                                                             : ChickenSight::Seen::Solid;
                        // Only a solid hit has a score. It is measured from the chicken to the
                        // contact point and not by hit.distance, which is how far the circle's
                        // centre travelled.
                        if (seen == ChickenSight::Seen::Solid)
                            score = ChickenAI::DistanceScore(glm::length(hit.point - from));
                    }
                    const float told_score = look.seen == ChickenSight::Seen::Solid
                                                 ? ChickenAI::DistanceScore(look.distance)
                                                 : 0.0f;
                    // Scores are compared instead of raw distances, so the sight's distance may
                    // differ from the cast's as long as DistanceScore gives the same value for
                    // both.
                    if (seen != look.seen || score != told_score) {
                        // Only the first five differences are described, which keeps the output
                        // readable; the counter goes on for the check below.
                        if (++wrong <= 5)
                            ADD_FAILURE() << "from " << from.x << "," << from.y << " dir " << dir.x << ","
                                          << dir.y << ": told " << static_cast<int>(look.seen) << " at "
                                          << look.distance << ", cast " << static_cast<int>(seen) << " at "
                                          << (hit ? glm::length(hit.point - from) : -1.0f) << " travel "
                                          << (hit ? hit.distance : -1.0f) << " on "
                                          << (hit ? hit.collider->gameObject().name() : "");
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // Most of them are told, or the sight saves nothing.
    EXPECT_GT(told, asked * 3 / 4) << told << " of " << asked;
}

// A chicken's picture faces its heading, give or take its waddle.
TEST_F(ChickenCatchTest, AChickenLooksTheWayItHeads) {
    ChickenCatchController& g = StartChickens(0, 5);
    // By now the chickens have run about for a while, so their headings are the result of play and
    // not of the start.
    runner().RunSeconds(6.0f);
    int looked = 0;
    for (const ChickenAI* c : g.chickens) {
        if (!c->gameObject().activeInHierarchy()) continue;
        const engine::GameObject* look = c->gameObject().FindChild("Look");
        ASSERT_NE(look, nullptr);
        // Brings the difference into the range from -180 to 180. A picture at 359 and a heading of
        // 1 differ by 358 as numbers, but this gives -2, the real gap.
        const float off = std::remainder(look->transform().rotation() - c->heading(), 360.0f);
        // The waddle may swing the picture up to 9 degrees to either side; the last hundredth is
        // for rounding.
        EXPECT_LE(std::fabs(off), 9.01f) << "chicken at " << Pos(c).x << "," << Pos(c).y;
        looked += 1;
    }
    // Carried chickens are skipped above, so this makes sure that enough were really looked at.
    EXPECT_GT(looked, 5);
}
