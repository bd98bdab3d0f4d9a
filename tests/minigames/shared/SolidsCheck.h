#pragma once
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "minigames/shared/tanks/ClearanceGrid.h"

namespace minigame_kit {

// Throws `lines` seeded lines over lo-hi and fails for every line the grid calls clear on which
// the world, cast both ways, finds a fixed solid of `mask`. Returns how many lines were clear.
inline int ExpectClearLinesMeetNoSolid(const minigames::ClearanceGrid& grid,
                                       const engine::PhysicsWorld& world, uint32_t mask, glm::vec2 lo,
                                       glm::vec2 hi, unsigned seed, int lines = 1500) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(lo.x, hi.x), y(lo.y, hi.y), turn(0.0f, 6.2831853f),
        length(0.2f, 6.0f);
    int clear = 0;
    for (int k = 0; k < lines; ++k) {
        const glm::vec2 a{x(rng), y(rng)};
        const float angle = turn(rng);
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        const float len = length(rng);
        const glm::vec2 b = a + dir * len;
        if (!grid.SweepClear(a, b, 0.001f)) continue;
        ++clear;
        for (const auto& [from, way] : {std::pair{a, dir}, std::pair{b, -dir}})
            for (const engine::RaycastHit2D& h : world.RaycastAll(from, way, len, mask)) {
                const bool fixed = !h.rigidbody || h.rigidbody->bodyType() == engine::RigidbodyType2D::Static;
                EXPECT_FALSE(fixed && !h.collider->isTrigger())
                    << "clear line from " << a.x << ", " << a.y << " to " << b.x << ", " << b.y << " meets "
                    << h.collider->gameObject().name();
            }
    }
    return clear;
}

// Throws `lines` seeded rays over lo-hi and expects the grid's cast to meet what the world's cast
// on `mask` meets: the same collider, at the same place, with the same normal.
inline void ExpectGridCastsMatchTheWorld(const minigames::ClearanceGrid& grid,
                                         const engine::PhysicsWorld& world, uint32_t mask, glm::vec2 lo,
                                         glm::vec2 hi, unsigned seed, int lines = 1500) {
    ASSERT_TRUE(grid.canCast());
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(lo.x, hi.x), y(lo.y, hi.y), turn(0.0f, 6.2831853f),
        length(0.2f, 4.0f);
    int hits = 0;
    for (int k = 0; k < lines; ++k) {
        const glm::vec2 a{x(rng), y(rng)};
        const float angle = turn(rng);
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        const float len = length(rng);
        const engine::RaycastHit2D want = world.Raycast(a, dir, len, mask);
        const engine::RaycastHit2D got = grid.Raycast(a, dir, len);
        ASSERT_EQ(got.collider, want.collider) << "from " << a.x << ", " << a.y << " at " << angle;
        if (!want) continue;
        ++hits;
        EXPECT_NEAR(got.fraction, want.fraction, 1e-4f);
        EXPECT_NEAR(glm::length(got.normal - want.normal), 0.0f, 1e-3f);
    }
    EXPECT_GT(hits, lines / 20);
}

}  // namespace minigame_kit
