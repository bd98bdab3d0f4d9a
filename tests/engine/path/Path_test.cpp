#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

#include "engine/path/BezierPath.h"
#include "engine/path/Corridors.h"

namespace {

using engine::BezierPath;
using engine::EndOfPath;
using glm::vec2;

void ExpectNear(vec2 a, vec2 b, float eps = 0.02f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(BezierPath, EvaluatesTheCubicAtItsEndsAndMiddle) {
    // Controls a third of the way along make a straight cubic walked at even speed.
    const BezierPath line = BezierPath::FromPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
    ExpectNear(line.Evaluate(0, 0.0f), {0, 0}, 1e-5f);
    ExpectNear(line.Evaluate(0, 0.5f), {1.5f, 0}, 1e-5f);
    ExpectNear(line.Evaluate(0, 1.0f), {3, 0}, 1e-5f);
    // A bent one: B(0.5) = (a + 3b + 3c + d) / 8.
    const BezierPath arch = BezierPath::FromPoints({{0, 0}, {0, 2}, {2, 2}, {2, 0}}, false);
    ExpectNear(arch.Evaluate(0, 0.5f), {1.0f, 1.5f}, 1e-5f);
    EXPECT_EQ(arch.SegmentCount(), 1);
    // A list with a broken last segment keeps the whole ones.
    EXPECT_EQ(BezierPath::FromPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, false).SegmentCount(),
              1);
}

TEST(BezierPath, SmoothPassesThroughEveryAnchor) {
    const std::vector<vec2> anchors = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (bool closed : {false, true}) {
        const BezierPath p = BezierPath::Smooth(anchors, closed);
        ASSERT_EQ(p.SegmentCount(), closed ? 4 : 3);
        for (int s = 0; s < p.SegmentCount(); ++s) {
            ExpectNear(p.Evaluate(s, 0.0f), anchors[static_cast<std::size_t>(s)], 1e-5f);
            ExpectNear(p.Evaluate(s, 1.0f), anchors[static_cast<std::size_t>(s + 1) % anchors.size()], 1e-5f);
        }
        ExpectNear(p.FirstPoint(), {0, 0}, 1e-6f);
    }
}

TEST(BezierPath, WalksByDistanceUnderEachEndRule) {
    const BezierPath line = BezierPath::FromPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
    EXPECT_NEAR(line.length(), 3.0f, 1e-3f);
    struct Case {
        EndOfPath rule;
        float distance;
        vec2 point;
        float rotation;
    };
    const Case cases[] = {
        {EndOfPath::Stop, 1.0f, {1, 0}, 0.0f},       {EndOfPath::Stop, 5.0f, {3, 0}, 0.0f},
        {EndOfPath::Stop, -1.0f, {0, 0}, 0.0f},      {EndOfPath::Loop, 4.0f, {1, 0}, 0.0f},
        {EndOfPath::Loop, -0.5f, {2.5f, 0}, 0.0f},   {EndOfPath::Reverse, 4.0f, {2, 0}, 180.0f},
        {EndOfPath::Reverse, 6.5f, {0.5f, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(line.PointAtDistance(c.distance, c.rule), c.point);
        EXPECT_NEAR(std::fabs(line.RotationAtDistance(c.distance, c.rule)), c.rotation, 0.5f);
    }
    // A closed path loops whatever the rule.
    const BezierPath ring = BezierPath::Smooth({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
    ExpectNear(ring.PointAtDistance(ring.length() + 0.0f, EndOfPath::Stop), {0, 0});
}

TEST(BezierPath, EvenSpacingGivesEvenSpeed) {
    // Controls bunched at one end: the parameter runs unevenly, the distance does not.
    const BezierPath p = BezierPath::FromPoints({{0, 0}, {0.1f, 0}, {0.2f, 0}, {6, 0}}, false);
    for (float d = 0.5f; d < 5.5f; d += 1.0f) EXPECT_NEAR(p.PointAtDistance(d, EndOfPath::Stop).x, d, 0.06f);
}

TEST(BezierPath, FindsTheClosestPointAndDistance) {
    const BezierPath ring = BezierPath::Smooth({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    struct Case {
        vec2 p;
        vec2 on;
    };
    // Points off the ring's anchors come back to the anchors they sit beside.
    const Case cases[] = {{{4.6f, 0.0f}, {4, 0}}, {{0, 4.5f}, {0, 4}}, {{-0.7f, -0.7f}, {0, 0}}};
    for (const Case& c : cases) {
        const vec2 q = ring.ClosestPoint(c.p);
        EXPECT_LT(glm::distance(q, c.on), 0.35f);
        ExpectNear(ring.PointAtDistance(ring.ClosestDistance(c.p)), q, 1e-3f);
    }
}

TEST(BezierPath, TellsItsFollowersWhenItChanges) {
    BezierPath p = BezierPath::Smooth({{0, 0}, {1, 0}}, false);
    int changes = 0;
    engine::ScopedConnection c = p.OnChanged.Subscribe([&] { ++changes; });
    p.SetPoints({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, false);
    EXPECT_EQ(changes, 1);
    ExpectNear(p.PointAtDistance(2.0f), {0, 2});
}

TEST(BezierPath, EmptyAndSinglePointPathsAnswerSafely) {
    const BezierPath none;
    EXPECT_TRUE(none.empty());
    ExpectNear(none.PointAtDistance(3.0f), {0, 0});
    EXPECT_EQ(none.ClosestDistance({1, 1}), 0.0f);
    const BezierPath dot = BezierPath::Smooth({{2, 3}}, false);
    ExpectNear(dot.PointAtDistance(1.0f), {2, 3});
    EXPECT_EQ(dot.length(), 0.0f);
}

TEST(Corridors, KeepsAWalkerOnThePaths) {
    engine::Corridors c;
    c.Add({0, 0}, {4, 0}, 0.5f);  // along x
    c.Add({4, 0}, {4, 4}, 0.5f);  // then up
    struct Case {
        vec2 p;
        vec2 clamped;
    };
    const Case cases[] = {
        {{2, 0.3f}, {2, 0.3f}},     // inside stays
        {{2, 1.5f}, {2, 0.5f}},     // beside the first corridor: back to its edge
        {{-1, 0}, {-0.5f, 0}},      // past the round end
        {{4.2f, 2}, {4.2f, 2}},     // inside the second
        {{5.5f, 2}, {4.5f, 2}},     // beside the second
        {{2.5f, 2.0f}, {3.5f, 2}},  // in the corner's inside: the nearer corridor wins
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.p.x << "," << k.p.y);
        ExpectNear(c.Clamp(k.p), k.clamped, 1e-4f);
        EXPECT_TRUE(c.Contains(c.Clamp(k.p)));
    }
    EXPECT_TRUE(engine::Corridors{}.Contains({9, 9}) == false);
    ExpectNear(engine::Corridors{}.Clamp({9, 9}), {9, 9}, 0.0f);
}

}  // namespace
