/*
 * Checks the computer players' building blocks: leading a shot, steering, noticing targets and the
 * settings for each level. The aiming and basic steering calls take plain positions and return a
 * time, a point or a stick no longer than 1. Wall avoidance casts rays into a physics world, so
 * its tests use a fixture. Reaction, decision timing and wandering keep state between fixed 0.02 s
 * steps, and the random parts draw from a seeded generator passed in by the caller, which makes
 * runs repeatable.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTestKit.h"
#include "framework/ai/Aim.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/Steering.h"
#include "framework/ai/TargetChoice.h"
#include "support/TempDir.h"

namespace {

namespace ai = framework::ai;
using core::ComputerLevel;

// The time t solves |target + velocity * t| = speed * t with the shooter at the origin. For the
// crossing target 100 + 9t² = 25t² gives t = 2.5, so they meet at (10, 7.5), 12.5 units away.
TEST(AiAim, InterceptMeetsTheMovingTargetOrSaysItCannot) {
    struct Case {
        glm::vec2 target, velocity;
        float speed;
        bool catches;
    };
    // The head-on case has equal speeds, so the t² terms cancel and a plain quadratic formula
    // would divide by zero; what is left, 100 - 40t = 0, still gives t = 2.5.
    const Case cases[] = {
        {{10, 0}, {0, 0}, 5.0f, true},   // still: straight there
        {{10, 0}, {0, 3}, 5.0f, true},   // crossing
        {{10, 0}, {-4, 0}, 2.0f, true},  // coming closer, slower shot
        {{10, 0}, {2, 0}, 2.0f, false},  // running away as fast as the shot
        {{10, 0}, {6, 1}, 5.0f, false},  // faster than the shot
        {{10, 0}, {-2, 0}, 2.0f, true},  // head on at the same speed
        {{3, 4}, {1, -2}, 0.0f, false},  // no shot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << " v " << c.velocity.x << ","
                                        << c.velocity.y << " s " << c.speed);
        const auto t = ai::InterceptTime({0, 0}, c.target, c.velocity, c.speed);
        // Fatal on a mismatch, so a missing time is never read below. Cases that rightly have none
        // are skipped by the next line.
        ASSERT_EQ(t.has_value(), c.catches);
        if (!t) continue;
        EXPECT_GE(*t, 0.0f);
        // The shot and the target are at the same place at that time.
        const glm::vec2 meet = c.target + c.velocity * *t;
        EXPECT_NEAR(glm::length(meet), c.speed * *t, 1e-3f);
        // A lead share of 1 and a cap far above these times give the full lead, so the aim point
        // has to be the meeting point itself.
        const glm::vec2 aim = ai::AimPoint({0, 0}, c.target, c.velocity, c.speed, 1.0f, 100.0f);
        EXPECT_NEAR(glm::distance(aim, meet), 0.0f, 1e-3f);
    }
    EXPECT_EQ(ai::InterceptTime({1, 1}, {1, 1}, {5, 0}, 1.0f), 0.0f) << "already there";
    // No lead and a capped lead.
    EXPECT_EQ(ai::AimPoint({0, 0}, {10, 0}, {0, 3}, 5.0f, 0.0f), glm::vec2(10, 0));
    // The last argument caps the lead in seconds: 3 * 0.5 = 1.5 up, instead of the 7.5 of the full
    // 2.5 seconds.
    EXPECT_NEAR(ai::AimPoint({0, 0}, {10, 0}, {0, 3}, 5.0f, 1.0f, 0.5f).y, 1.5f, 1e-4f);
}

// Two generators with one seed are used once each per round. That keeps them in step, and equal
// directions prove that the error depends on the generator alone.
TEST(AiAim, AimErrorStaysInsideTheLevelsSpreadAndRepeatsWithTheSeed) {
    engine::Random a(5), b(5);
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 d = ai::WithAimError({1, 0}, 10.0f, a);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
        // The aim is along the x axis, so the angle of the result is the error itself, here turned
        // from radians to degrees.
        widest = std::max(widest, std::abs(std::atan2(d.y, d.x)) * 57.29578f);
        EXPECT_EQ(d, ai::WithAimError({1, 0}, 10.0f, b));
    }
    EXPECT_LE(widest, 10.0f + 1e-3f);
    // The lower bound guards against an error that keeps within the limit only by being far too
    // small.
    EXPECT_GT(widest, 8.0f);
    EXPECT_EQ(ai::WithAimError({1, 0}, 0.0f, a), glm::vec2(1, 0));
}

// Seek and Flee return unit directions, or zero when both points are the same and there is no
// direction. Arrive scales with distance inside its radius: 1 unit away with a radius of 2 gives
// 0.5.
TEST(AiSteering, SeekFleeArriveAndWanderGiveSticks) {
    EXPECT_EQ(ai::Seek({0, 0}, {0, 5}), glm::vec2(0, 1));
    EXPECT_EQ(ai::Flee({0, 0}, {0, 5}), glm::vec2(0, -1));
    EXPECT_EQ(ai::Seek({2, 2}, {2, 2}), glm::vec2(0, 0));
    EXPECT_EQ(ai::Arrive({0, 0}, {4, 0}, 2.0f), glm::vec2(1, 0));
    EXPECT_NEAR(ai::Arrive({0, 0}, {1, 0}, 2.0f).x, 0.5f, 1e-6f) << "eases off inside the radius";
    engine::Random r(3);
    ai::Wander w(90.0f);
    w.Reset(r);
    glm::vec2 last = w.heading();
    for (int i = 0; i < 50; ++i) {
        const glm::vec2 h = w.Step(0.02f, r);
        EXPECT_NEAR(glm::length(h), 1.0f, 1e-4f);
        // A turn rate of 90 degrees per second allows 1.8 degrees in 0.02 s. The clamp is needed
        // because rounding can push the dot product of two unit vectors just above 1, where acos
        // gives NaN.
        EXPECT_LE(std::acos(std::clamp(glm::dot(h, last), -1.0f, 1.0f)) * 57.29578f, 1.8f + 1e-2f);
        last = h;
    }
}

// Supplies the physics world and the Wall and Ball helpers that the ray tests build their scenes
// with.
class AiAvoid : public physics_test::PhysicsTest {};

TEST_F(AiAvoid, RaysTurnAMoverAwayFromAWallAndAroundIt) {
    // A wall across the way at x = 2 (from x = 1.75), from y = -3 to y = 3.
    Wall("wall", {2.0f, 0.0f}, {0.5f, 6.0f});
    ai::AvoidSettings s;
    s.distance = 1.5f;
    // Heading into the wall from 1 unit away: pushed back along the wall's normal.
    const glm::vec2 push = ai::AvoidWalls(world, {0.75f, 0.0f}, {1, 0}, s);
    // The wall is 1 unit ahead and the rays reach 1.5, so they hit. The mover is level with the
    // wall's middle, so the sideways parts cancel and only the push back remains.
    EXPECT_LT(push.x, -0.3f);
    EXPECT_NEAR(push.y, 0.0f, 1e-4f);
    EXPECT_EQ(ai::AvoidWalls(world, {0.75f, 0.0f}, {-1, 0}, s), glm::vec2(0, 0)) << "nothing behind counts";
    // The wall's face is 6.75 units away from here, against a reach of 1.5.
    EXPECT_EQ(ai::AvoidWalls(world, {-5.0f, 0.0f}, {1, 0}, s), glm::vec2(0, 0)) << "out of reach";

    // A target beyond the wall, up and to the right: SteerTo slides along the wall toward it
    // instead of pushing into it.
    const glm::vec2 stick = ai::SteerTo(world, {1.0f, 0.0f}, {5.0f, 1.0f}, s);
    // Seek and the push are combined, but the result must still be a valid stick, no longer than
    // 1.
    EXPECT_LE(glm::length(stick), 1.0f + 1e-5f);
    EXPECT_GT(stick.y, 0.5f) << "along the wall, on the target's side";
    EXPECT_LT(stick.x, ai::Seek({1.0f, 0.0f}, {5.0f, 1.0f}).x);
    // Square on: to the left of the heading.
    EXPECT_GT(ai::SteerTo(world, {1.0f, 0.0f}, {5.0f, 0.0f}, s).y, 0.5f);
    // Open ground: plain seek.
    EXPECT_EQ(ai::SteerTo(world, {-5.0f, 0.0f}, {-5.0f, 4.0f}, s), glm::vec2(0, 1));
    // Avoidance off (Easy): plain seek even at the wall.
    s.distance = 0.0f;
    EXPECT_EQ(ai::SteerTo(world, {1.0f, 0.0f}, {5.0f, 0.0f}, s), glm::vec2(1, 0));
}

// The ball surrounds the point the rays start from, so without the skip the mover would block
// itself. The crate begins at x = 0.75, outside the ball.
TEST_F(AiAvoid, OwnColliderIsSkippedAndTheMaskChoosesWhatBlocks) {
    engine::GameObject& me = Ball("me", {0.0f, 0.0f}, 0.3f);
    (void)me;
    engine::GameObject& crate = Wall("crate", {1.0f, 0.0f}, {0.5f, 0.5f});
    crate.SetLayer(5);
    ai::AvoidSettings s;
    EXPECT_LT(ai::AvoidWalls(world, {0, 0}, {1, 0}, s).x, 0.0f) << "the crate, not the mover itself";
    // The mask now holds layer 4 only and the crate is on layer 5, so the same rays pass it by.
    s.mask = engine::layers::Mask(4);
    EXPECT_EQ(ai::AvoidWalls(world, {0, 0}, {1, 0}, s), glm::vec2(0, 0));
}

// A new candidate has to be offered without a break for the whole reaction time before it replaces
// the current target. Offering the current one again cancels the wait, and pending then goes back
// to -1.
TEST(AiTarget, NewTargetIsTakenOnlyAfterTheReactionTime) {
    constexpr float DT = 0.02f;
    ai::ReactionTarget t(0.3f);
    // Counts the calls that still gave the old answer: 14 of them, with the switch on the 15th.
    int steps = 0;
    while (t.Step(2, DT) != 2) ++steps;
    EXPECT_EQ(steps, 14) << "15 steps of 0.02 s make 0.3 s";
    // A flicker shorter than the reaction changes nothing, and its wait starts over.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(t.Step(1, DT), 2);
    EXPECT_EQ(t.pending(), 1);
    EXPECT_EQ(t.Step(2, DT), 2);
    EXPECT_EQ(t.pending(), -1);
    // Target 3 needs its own full 15 steps; the ten spent on target 1 do not count toward it.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(t.Step(3, DT), 2);
    EXPECT_EQ(t.Step(3, DT), 3);
    // Losing the target is noticed late too; dropping it is at once.
    EXPECT_EQ(t.Step(-1, DT), 3);
    t.Drop();
    EXPECT_EQ(t.current(), -1);
    // No reaction time: at once.
    ai::ReactionTarget quick(0.0f);
    EXPECT_EQ(quick.Step(4, DT), 4);

    EXPECT_EQ(ai::ChooseBest(4, [](int i) { return i == 2 ? 5.0f : 1.0f; }), 2);
    EXPECT_EQ(ai::ChooseBest(3, [](int) { return 1.0f; }), 0) << "ties to the lower index";
    // A score of minus infinity marks a candidate that may not be chosen, and -1 says that none
    // was left.
    EXPECT_EQ(ai::ChooseBest(3, [](int) { return -std::numeric_limits<float>::infinity(); }), -1);
}

// The interval of 0.2 s is 10 steps. The random phase puts the first firing somewhere within the
// first interval, and the later gaps may be off by one step because 0.02 is not exact in floating
// point.
TEST(AiTarget, DecisionTimerFiresOncePerIntervalFromASeededPhase) {
    engine::Random r(9);
    ai::DecisionTimer timer;
    timer.Reset(0.2f, r);
    std::vector<int> fired;
    for (int step = 0; step < 50; ++step)
        if (timer.Step(0.02f)) fired.push_back(step);
    ASSERT_GE(fired.size(), 4u);
    EXPECT_LT(fired.front(), 10);
    for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_NEAR(fired[i] - fired[i - 1], 10, 1);
}

// A level file overrides the built-in values field by field, so a partial or missing file still
// gives usable levels.
TEST(AiLevels, ContentFileSetsTheLevelsAndAMissingFileGivesBuiltInValuesWithOneWarning) {
    const ai::ComputerLevels built = ai::ComputerLevels::Default();
    EXPECT_LT(built.Get(ComputerLevel::Hard).reactionSeconds,
              built.Get(ComputerLevel::Normal).reactionSeconds);
    EXPECT_LT(built.Get(ComputerLevel::Normal).reactionSeconds,
              built.Get(ComputerLevel::Easy).reactionSeconds);
    EXPECT_EQ(built.Get(ComputerLevel::Easy).leadShare, 0.0f);

    // Covers three kinds of input at once: a share above 1, an entry that is a number instead of
    // an object, and a level that is not mentioned.
    const auto j = nlohmann::json::parse(R"({"Hard": {"reactionSeconds": 0.1, "leadShare": 7}, "Easy": 3})");
    const ai::ComputerLevels read = ai::ComputerLevels::FromJson(j);
    EXPECT_FLOAT_EQ(read.Get(ComputerLevel::Hard).reactionSeconds, 0.1f);
    EXPECT_FLOAT_EQ(read.Get(ComputerLevel::Hard).leadShare, 1.0f) << "a share is clamped";
    EXPECT_EQ(read.Get(ComputerLevel::Hard).aimErrorDegrees, built.Get(ComputerLevel::Hard).aimErrorDegrees);
    EXPECT_EQ(read.Get(ComputerLevel::Easy).reactionSeconds, built.Get(ComputerLevel::Easy).reactionSeconds);
    // The value 9 is outside the enum. The addresses are compared to show that Get falls back to
    // the Normal entry itself.
    EXPECT_EQ(&read.Get(static_cast<ComputerLevel>(9)), &read.Get(ComputerLevel::Normal));

    // The shipped file and the built-in values agree.
    const ai::ComputerLevels shipped = ai::ComputerLevels::Load(PARTY_CONTENT_DIR);
    for (int i = 0; i < core::COMPUTER_LEVEL_COUNT; ++i) {
        const auto l = static_cast<ComputerLevel>(i);
        EXPECT_FLOAT_EQ(shipped.Get(l).reactionSeconds, built.Get(l).reactionSeconds);
        EXPECT_FLOAT_EQ(shipped.Get(l).avoidDistance, built.Get(l).avoidDistance);
    }

    testing_support::TempDir empty;
    // Starts after the earlier loads, so the single warning counted can only come from the empty
    // folder.
    engine::LogCapture log;
    const ai::ComputerLevels missing = ai::ComputerLevels::Load(empty.path());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(missing.Get(ComputerLevel::Normal).reactionSeconds,
              built.Get(ComputerLevel::Normal).reactionSeconds);
}

}  // namespace
