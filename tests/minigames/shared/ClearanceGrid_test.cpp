#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <random>
#include <vector>

#include "minigames/shared/tanks/ClearanceGrid.h"

namespace {

using engine::Bounds2D;
using minigames::ClearanceGrid;

// The distance from p to a box (0 inside it).
float BoxDistance(glm::vec2 p, const Bounds2D& b) {
    const glm::vec2 d = glm::max(glm::max(b.min - p, p - b.max), glm::vec2(0.0f));
    return glm::length(d);
}

// The distance from the segment a-b to a box, by fine sampling (the box edges are far coarser).
float SegmentToBox(glm::vec2 a, glm::vec2 b, const Bounds2D& box) {
    float best = 1e9f;
    for (int k = 0; k <= 400; ++k) best = std::min(best, BoxDistance(a + (b - a) * (k / 400.0f), box));
    return best;
}

// A room of 10 x 6 with thin outer walls, a post and a wall with a gap.
const std::vector<Bounds2D> ROOM = {
    {{-5.0f, -3.0f}, {5.0f, -2.9f}}, {{-5.0f, 2.9f}, {5.0f, 3.0f}},    {{-5.0f, -3.0f}, {-4.9f, 3.0f}},
    {{4.9f, -3.0f}, {5.0f, 3.0f}},   {{-0.15f, -3.0f}, {0.15f, 0.8f}}, {{2.2f, 1.0f}, {2.6f, 1.4f}},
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
        for (const Bounds2D& box : ROOM) nearest = std::min(nearest, BoxDistance(a, box));
        EXPECT_LE(grid.Clearance(a), nearest) << a.x << ", " << a.y;
        const float radius = r(rng);
        if (!grid.SweepClear(a, b, radius)) continue;
        ++clear;
        for (const Bounds2D& box : ROOM)
            EXPECT_GT(SegmentToBox(a, b, box), radius - 1e-4f)
                << a.x << ", " << a.y << " to " << b.x << ", " << b.y;
    }
    // Open floor is known as open: most short sweeps inside the room would be spared a cast.
    EXPECT_GT(clear, 100);
    EXPECT_TRUE(grid.SweepClear({-3.0f, 2.0f}, {-1.0f, 2.0f}, 0.2f));
    EXPECT_FALSE(grid.SweepClear({-3.0f, 0.0f}, {3.0f, 0.0f}));  // through the wall
    EXPECT_FALSE(grid.SweepClear({-3.0f, 1.6f}, {-2.0f, 1.6f}, 5.0f));
    EXPECT_EQ(grid.Clearance({9.0f, 0.0f}), 0.0f);  // off the grid
}

}  // namespace
