/*
 * Checks the pseudo-random generator and the vector and angle helpers from outside, through their
 * public calls. The generator tests use fixed seeds, so a statistical check gives the same verdict
 * on each run while the algorithm stays the same. They pin down two different contracts: integer
 * ranges leave out the upper bound, float ranges include it. The helper tests are tables of inputs
 * and expected results, chosen around wrap points, half turns and vectors too short to have a
 * direction.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace {
using namespace engine;

TEST(Random, IntegerRangesExcludeTheUpperBoundAndReachEveryValue) {
    Random r(11);
    struct Case {
        int lo, hi;
    };
    for (Case c : {Case{0, 4}, Case{-3, 2}, Case{5, 6}}) {
        // One counter per possible value: {-3, 2} has five, and v - lo maps -3 to index 0. The two
        // asserts above the increment stop the test before an out-of-range v could index past the
        // vector.
        std::vector<int> seen(static_cast<std::size_t>(c.hi - c.lo), 0);
        for (int i = 0; i < 10000; ++i) {
            const int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            ++seen[static_cast<std::size_t>(v - c.lo)];
        }
        // A value must come up at least half as often as its fair share. For {0, 4} that is 10000
        // / 4 / 2 = 1250 against an expected 2500, loose enough for chance yet enough to catch a
        // value that is rarely drawn.
        for (int n : seen) EXPECT_GT(n, 10000 / static_cast<int>(seen.size()) / 2);
    }
    EXPECT_EQ(3, r.Range(3, 3));  // empty range: the lower bound
    EXPECT_EQ(3, r.Range(3, -1));
    for (int i = 0; i < 1000; ++i) {
        // INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int, so a signed subtraction
        // inside Range would be undefined behaviour.
        const int v = r.Range(INT_MIN, INT_MAX);  // the widest span does not overflow
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangesReachBothEndsAndNeverPassThem) {
    Random r(12);
    bool low = false, high = false;
    // Each end comes out once in 2^24 draws.
    for (int i = 0; i < (1 << 27) && !(low && high); ++i) {
        // The cap of 2^27 draws is eight times the expected wait for an end, so missing one by
        // chance is unlikely, about e^-8. The comparisons below are exact on purpose: a value
        // merely close to 0 or 1 does not count.
        const float v = r.Value();
        low |= v == 0.0f;
        high |= v == 1.0f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
    // Awkward bounds whose difference does not round cleanly.
    struct Case {
        float lo, hi;
    };
    // The last case has no width, so the two asserts together force exactly 2.0.
    for (Case c : {Case{0.1f, 0.3f}, Case{-7.3f, 1e-3f}, Case{100.7f, 100.9f}, Case{2.0f, 2.0f}}) {
        for (int i = 0; i < 200000; ++i) {
            const float v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
        }
    }
}

TEST(Random, UnitCircle) {
    Random r(13);
    int innerQuarter = 0;
    glm::vec2 sum(0.0f);
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = r.InsideUnitCircle();
        ASSERT_LE(math::Magnitude(p), 1.0f + 1e-6f);
        // Area grows with the square of the radius, so radius 0.5 holds 0.5 * 0.5 = 0.25 of the
        // disc. Drawing the radius itself uniformly would crowd the centre and give about 0.5
        // here.
        innerQuarter += math::Magnitude(p) < 0.5f ? 1 : 0;
        sum += p;
        ASSERT_NEAR(1.0f, math::Magnitude(r.OnUnitCircle()), 1e-5f);
    }
    // Spread evenly over the area: a quarter of the points lie within radius 0.5.
    EXPECT_NEAR(0.25, innerQuarter / static_cast<double>(n), 0.01);
    // Points spread evenly around the centre average out to zero. With 40000 points the mean of
    // one coordinate strays by about 0.5 / 200 = 0.0025, well inside the tolerance.
    EXPECT_NEAR(0.0f, sum.x / n, 0.01f);
    EXPECT_NEAR(0.0f, sum.y / n, 0.01f);
}

TEST(Random, SeedRepeatsTheSequence) {
    Random a(42), b(42), c(43);
    std::vector<uint32_t> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.NextUInt());
        vb.push_back(b.NextUInt());
        vc.push_back(c.NextUInt());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // By now a has made 50 draws, so matching the first value again shows that Seed restarts the
    // sequence rather than mixing into the current state.
    a.Seed(42);
    EXPECT_EQ(va.front(), a.NextUInt());
    EXPECT_EQ(42u, a.seed());
    Random zero(0);  // a zero seed still gives a working generator
    EXPECT_NE(zero.NextUInt(), zero.NextUInt());
}

// ---- maths helpers the game leans on ---------------------------------------------------------

TEST(MathUtil, Angles) {
    struct Case {
        float from, to, delta;
    };
    // The difference is brought into the range above -180 up to and including 180: 10 - 350 = -340
    // becomes 20, and 540 loses one turn to become 180. An exact half turn comes out positive.
    for (Case c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                   Case{0, 540, 180}, Case{-720, 45, 45}, Case{90, 90, 0}}) {
        EXPECT_NEAR(c.delta, math::DeltaAngle(c.from, c.to), 1e-3f) << c.from << " -> " << c.to;
    }
    EXPECT_NEAR(90.0f, math::Angle({0, 1}, {1, 0}), 1e-4f);
    EXPECT_NEAR(-90.0f, math::SignedAngle({0, 1}, {1, 0}), 1e-4f);  // clockwise is negative
    EXPECT_NEAR(90.0f, math::SignedAngle({0, 1}, {-1, 0}), 1e-4f);
    EXPECT_NEAR(180.0f, math::SignedAngle({0, 1}, {0, -1}), 1e-4f);
    // No direction: the product of the squared lengths below 1e-15 gives 0.
    EXPECT_EQ(0.0f, math::Angle({0, 0}, {1, 0}));
    EXPECT_EQ(0.0f, math::Angle({1e-4f, 0}, {0, 1e-4f}));            // 1e-16
    EXPECT_NEAR(90.0f, math::Angle({1e-3f, 0}, {0, 1e-3f}), 1e-3f);  // 1e-12
    // Rotations interpolate along the shorter arc, across the 0/360 seam either way.
    EXPECT_NEAR(360.0f, math::LerpAngle(350.0f, 10.0f, 0.5f), 1e-4f);
    // The difference of 330 wraps to -30, and half of it from 10 gives -5. The result is not
    // wrapped back into 0..360, so callers may see negative angles or 360.
    EXPECT_NEAR(-5.0f, math::LerpAngle(10.0f, 340.0f, 0.5f), 1e-4f);
    EXPECT_NEAR(100.0f, math::LerpAngle(90.0f, 110.0f, 0.5f), 1e-4f);
    // The remaining arc is 30, less than the step of 40, so the target itself comes back as 20 and
    // not as 380. With a step of 10 below, the result is 350 + 10 = 360, left unwrapped.
    EXPECT_NEAR(20.0f, math::MoveTowardsAngle(350.0f, 20.0f, 40.0f), 1e-4f);
    EXPECT_NEAR(360.0f, math::MoveTowardsAngle(350.0f, 20.0f, 10.0f), 1e-4f);
    EXPECT_NEAR(0.0f, math::AngleOf(math::Direction(0.0f)), 1e-4f);
    EXPECT_NEAR(0.0f, math::Rotate({1, 0}, 90.0f).x, 1e-6f);
    EXPECT_NEAR(1.0f, math::Rotate({1, 0}, 90.0f).y, 1e-6f);
}

TEST(MathUtil, RepeatPingPongAndMoveTowards) {
    EXPECT_NEAR(0.5f, math::Repeat(2.5f, 1.0f), 1e-6f);
    // The C remainder of -0.5 by 1 would be -0.5; Repeat stays within the length for negative
    // input too.
    EXPECT_NEAR(0.5f, math::Repeat(-0.5f, 1.0f), 1e-6f);
    EXPECT_NEAR(0.5f, math::PingPong(1.5f, 1.0f), 1e-6f);
    // One trip up and back is 2 long, so 3.0 is the same as 1.0, the top of the swing.
    EXPECT_NEAR(1.0f, math::PingPong(3.0f, 1.0f), 1e-6f);
    EXPECT_EQ(3.0f, math::MoveTowards(2.5f, 3.0f, 1.0f));
    EXPECT_EQ(1.5f, math::MoveTowards(2.5f, 0.0f, 1.0f));
    EXPECT_EQ(glm::vec2(3.0f, 0.0f), math::MoveTowards(glm::vec2(0.0f), {5.0f, 0.0f}, 3.0f));
    // A vector this short counts as having no direction and gives zero instead of being scaled up
    // to length 1.
    EXPECT_EQ(glm::vec2(0.0f), math::Normalized(glm::vec2(1e-6f, 0.0f)));
    EXPECT_NEAR(2.0f, math::Magnitude(math::ClampMagnitude({3.0f, 4.0f}, 2.0f)), 1e-5f);
    EXPECT_EQ(0.5f, math::InverseLerp(2.0f, 4.0f, 3.0f));
    // Equal bounds would divide by zero, so the answer is fixed at 0.
    EXPECT_EQ(0.0f, math::InverseLerp(2.0f, 2.0f, 3.0f));
    EXPECT_EQ(4.0f, math::Lerp(2.0f, 4.0f, 7.0f));  // clamped
}

}  // namespace
