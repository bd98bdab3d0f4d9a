/*
 * Feeds outlines to SplitConvex and checks that the pieces are valid convex polygons that together
 * cover the original area. SignedArea2 and IsCleanConvex judge each piece, and outlines without
 * usable area must be refused with nothing written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/ConvexSplit.h"

using engine::physics_detail::IsCleanConvex;
using engine::physics_detail::SignedArea2;
using engine::physics_detail::SplitConvex;

TEST(ConvexSplit, PiecesAreConvexSmallCounterClockwiseAndCoverTheArea) {
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 0.6283185f;
        // Odd corners lie on the inner radius, which makes five inward corners that no single
        // convex piece can cover.
        const float r = i % 2 ? 0.5f : 2.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<glm::vec2> circle;
    for (int i = 0; i < 20; ++i) {
        const float a = static_cast<float>(i) * 0.3141593f;
        circle.push_back({std::cos(a), std::sin(a)});
    }
    struct Case {
        const char* name;
        std::vector<glm::vec2> points;
        // An upper bound, not an exact count. A twenty-gon has 18 triangles and an eight-cornered
        // piece holds 6, hence 3.
        int maxPieces;
    };
    const std::vector<Case> cases = {
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        {"twenty-gon", circle, 3},
        {"star", star, 10},
        {"repeated and collinear corners", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0.0001f}}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<glm::vec2>> pieces;
        ASSERT_TRUE(SplitConvex(c.points, 8, pieces)) << c.name;
        EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces) << c.name;
        float area = 0.0f;
        for (const auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_TRUE(IsCleanConvex(p)) << c.name;
            EXPECT_GT(SignedArea2(p), 0.0f) << c.name;
            area += SignedArea2(p);
        }
        // Both sides hold doubled areas, so no halving is needed. A clockwise outline has a
        // negative area, hence the fabs.
        EXPECT_NEAR(area, std::fabs(SignedArea2(c.points)), 1e-3f) << c.name;
    }
}

TEST(ConvexSplit, DegenerateInputGivesNoPieces) {
    std::vector<std::vector<glm::vec2>> pieces;
    // In turn: no points, too few points, three on one line, and a triangle too small to keep.
    const std::vector<std::vector<glm::vec2>> bad = {
        {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0.001f, 0}, {0, 0.001f}}};
    for (const auto& points : bad) {
        EXPECT_FALSE(SplitConvex(points, 8, pieces));
        EXPECT_TRUE(pieces.empty());
    }
}
