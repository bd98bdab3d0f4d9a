#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <random>
#include <vector>

#include "minigames/shared/tanks/ClearanceGrid.h"

namespace {

using minigames::ClearanceGrid;
using Solid = ClearanceGrid::Solid;

// The distance from the segment a-b to a solid, by fine sampling (the solids are far coarser).
float SegmentToSolid(glm::vec2 a, glm::vec2 b, const Solid& s) {
    float best = 1e9f;
    for (int k = 0; k <= 400; ++k) best = std::min(best, s.Distance(a + (b - a) * (k / 400.0f)));
    return best;
}

// A room of 10 x 6 with thin outer walls, a corner wall turned by 45 degrees, a post and a wall
// with a gap.
const glm::vec2 X{1.0f, 0.0f};
const glm::vec2 DIAGONAL{0.70710678f, 0.70710678f};
const std::vector<Solid> ROOM = {
    {{0.0f, -2.95f}, {5.0f, 0.05f}, X, 0.0f},      {{0.0f, 2.95f}, {5.0f, 0.05f}, X, 0.0f},
    {{-4.95f, 0.0f}, {0.05f, 3.0f}, X, 0.0f},      {{4.95f, 0.0f}, {0.05f, 3.0f}, X, 0.0f},
    {{4.2f, -2.2f}, {1.2f, 0.1f}, DIAGONAL, 0.0f}, {{0.0f, -1.1f}, {0.15f, 1.9f}, X, 0.0f},
    {{2.4f, 1.2f}, {0.0f, 0.0f}, X, 0.25f},
};

TEST(ClearanceGridTest, ClearanceNeverOverstatesTheRoomAndAClearSweepNeverTouchesASolid) {
    ClearanceGrid grid;
    EXPECT_FALSE(grid.SweepClear({-3.0f, 2.0f}, {-2.0f, 2.0f}));  // not built: nothing is known
    grid.Build({-5.2f, -3.2f}, {5.2f, 3.2f}, ROOM);
    ASSERT_TRUE(grid.built());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-5.5f, 5.5f), y(-3.5f, 3.5f), r(0.0f, 0.5f);
    int clear = 0;
    for (int k = 0; k < 2000; ++k) {
        const glm::vec2 a{x(rng), y(rng)}, b{x(rng), y(rng)};
        float nearest = 1e9f;
        for (const Solid& s : ROOM) nearest = std::min(nearest, s.Distance(a));
        EXPECT_LE(grid.Clearance(a), nearest) << a.x << ", " << a.y;
        const float radius = r(rng);
        if (!grid.SweepClear(a, b, radius)) continue;
        ++clear;
        for (const Solid& s : ROOM)
            EXPECT_GT(SegmentToSolid(a, b, s), radius - 1e-4f)
                << a.x << ", " << a.y << " to " << b.x << ", " << b.y;
    }
    // Open floor is known as open: most short sweeps inside the room would be spared a cast.
    EXPECT_GT(clear, 100);
    EXPECT_TRUE(grid.SweepClear({-3.0f, 2.0f}, {-1.0f, 2.0f}, 0.2f));
    EXPECT_FALSE(grid.SweepClear({-3.0f, 0.0f}, {3.0f, 0.0f}));  // through the wall
    EXPECT_FALSE(grid.SweepClear({-3.0f, 1.6f}, {-2.0f, 1.6f}, 5.0f));
    EXPECT_FALSE(grid.SweepClear({3.0f, -1.0f}, {4.5f, -2.5f}));       // into the turned wall
    EXPECT_TRUE(grid.SweepClear({3.0f, -1.0f}, {3.8f, -1.2f}, 0.1f));  // up to it, not into it
    EXPECT_EQ(grid.Clearance({9.0f, 0.0f}), 0.0f);                     // off the grid
}

}  // namespace
