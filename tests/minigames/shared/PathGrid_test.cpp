#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "minigames/shared/PathGrid.h"

namespace {

using minigames::PathGrid;

// A 10 x 6 room with a wall across its middle (x in -0.5..0.5) that leaves a gap at the top.
bool Wall(glm::vec2 p, float clearance, float gapFrom) {
    if (std::fabs(p.x) > 5.0f - clearance || std::fabs(p.y) > 3.0f - clearance) return true;
    return std::fabs(p.x) < 0.5f + clearance && p.y < gapFrom + clearance;
}

TEST(PathGridTest, AWayRoundAWallNeverCrossesIt) {
    PathGrid grid;
    grid.Build({-5, -3}, {5, 3}, 0.2f, [](glm::vec2 p) { return Wall(p, 0.4f, 1.5f); });
    std::vector<glm::vec2> path;
    const glm::vec2 from{-3.0f, -2.0f}, to{3.0f, -2.0f};
    ASSERT_TRUE(grid.FindPath(from, to, path));
    EXPECT_EQ(path.back(), to);
    glm::vec2 at = from;
    bool aboveTheWall = false;
    for (glm::vec2 p : path) {
        EXPECT_TRUE(grid.Clear(at, p)) << p.x << ", " << p.y;
        aboveTheWall = aboveTheWall || p.y > 1.5f;
        at = p;
    }
    EXPECT_TRUE(aboveTheWall);
    // In plain view the way is one straight step.
    ASSERT_TRUE(grid.FindPath({-3.0f, 2.5f}, {-1.0f, -2.0f}, path));
    EXPECT_EQ(path.size(), 1u);
}

TEST(PathGridTest, NoWayThroughAClosedWallAndABlockedEndMovesToTheNearestFreeCell) {
    PathGrid grid;
    grid.Build({-5, -3}, {5, 3}, 0.2f, [](glm::vec2 p) { return Wall(p, 0.4f, 10.0f); });
    std::vector<glm::vec2> path;
    EXPECT_FALSE(grid.FindPath({-3.0f, 0.0f}, {3.0f, 0.0f}, path));
    EXPECT_TRUE(path.empty());
    // A destination inside the wall is reached at its nearest free cell, on this side.
    ASSERT_TRUE(grid.FindPath({-3.0f, 0.0f}, {-0.3f, 0.0f}, path));
    EXPECT_TRUE(grid.Walkable(path.back()));
    EXPECT_LT(path.back().x, -0.5f);
    EXPECT_LT(glm::length(path.back() - glm::vec2(-0.9f, 0.0f)), 0.3f);
}

}  // namespace
