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

// Seeded lines over lo-hi: a start, a unit direction and a length up to `longest`.
class SeededLines {
public:
    struct Line {
        glm::vec2 from, dir;
        float angle, length;
    };
    SeededLines(glm::vec2 lo, glm::vec2 hi, unsigned seed, float longest)
        : rng_(seed), x_(lo.x, hi.x), y_(lo.y, hi.y), turn_(0.0f, 6.2831853f), length_(0.2f, longest) {}
    Line Next() {
        const glm::vec2 a{x_(rng_), y_(rng_)};
        const float angle = turn_(rng_);
        return {a, {std::cos(angle), std::sin(angle)}, angle, length_(rng_)};
    }

private:
    std::mt19937 rng_;
    std::uniform_real_distribution<float> x_, y_, turn_, length_;
};

// Throws `lines` seeded lines over lo-hi and fails for every line the grid calls clear on which
// the world, cast both ways, finds a fixed solid of `mask`. Returns how many lines were clear.
inline int ExpectClearLinesMeetNoSolid(const minigames::ClearanceGrid& grid,
                                       const engine::PhysicsWorld& world, uint32_t mask, glm::vec2 lo,
                                       glm::vec2 hi, unsigned seed, int lines = 1500) {
    SeededLines seeded(lo, hi, seed, 6.0f);
    int clear = 0;
    for (int k = 0; k < lines; ++k) {
        const auto [a, dir, angle, len] = seeded.Next();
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
    SeededLines seeded(lo, hi, seed, 4.0f);
    int hits = 0;
    for (int k = 0; k < lines; ++k) {
        const auto [a, dir, angle, len] = seeded.Next();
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
