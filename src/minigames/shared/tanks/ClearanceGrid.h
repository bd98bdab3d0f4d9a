#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine

namespace minigames {

// Where an arena's fixed solids cannot be: a coarse grid over the floor that knows, for every
// cell, a distance to the nearest fixed solid that is never too long. The computer players ask it
// first whether a sight line or a feeler can touch a wall at all; a line it calls clear is not
// cast, so the answer is the one the world would give. Where every solid is a box or a circle it
// also casts a ray on them itself, as the physics world does (to rounding).
//
// The grid holds, at every cell's centre, the distance to the nearest solid (each grown a little
// past its skin); from a point, that less the way to the centre is a distance that is never too
// long. A box that breaks later stays in the distances (a line through its place is only not
// called clear); its own casts leave it out. Moving bodies are in neither; callers check those.
class ClearanceGrid {
public:
    // Cell size, world units: fine enough to see the way between a post and a wall.
    static constexpr float CELL = 0.15f;
    // Casts march in steps no shorter than this; a line closer to a solid is cast.
    static constexpr float MIN_STEP = 0.04f;
    // How far past its shape a solid is taken to reach (Box2D's skin is 0.01).
    static constexpr float PAD = 0.02f;

    // A rounded box: `half` along `axis` and its normal, grown by `radius` (a circle: half 0).
    struct Solid {
        glm::vec2 center{0.0f};
        glm::vec2 half{0.0f};
        glm::vec2 axis{1.0f, 0.0f};
        float radius = 0.0f;
        // The distance from p to the solid (0 inside).
        float Distance(glm::vec2 p) const;
    };

    // Forgets the solids (a new arena, or a new match).
    void Clear();
    // The distances to `solids` on a grid over `lo`-`hi`.
    void Build(glm::vec2 lo, glm::vec2 hi, std::span<const Solid> solids);
    // The fixed solids under `root`, as the physics world holds them now: every collider that is
    // in the world, is not a trigger, has no moving body and lies on one of `layers`. False when a
    // collider of an active object is not in the world yet (try again after the next step).
    bool BuildFrom(const engine::GameObject& root, uint32_t layers);
    bool built() const { return built_; }

    // A distance from `p` within which no fixed solid lies (0 off the grid or in a solid).
    float Clearance(glm::vec2 p) const;
    // True when a circle of `radius` swept from `a` to `b` certainly touches no fixed solid.
    bool SweepClear(glm::vec2 a, glm::vec2 b, float radius = 0.0f) const;

    // True when every solid is a box or a circle, so that Raycast can answer.
    bool canCast() const { return built_ && canCast_; }
    // The nearest fixed solid still in the world that a ray of `length` along the unit
    // `direction` enters, as the physics world reports it (a solid the ray starts inside is not
    // met); an empty hit when none. Only when canCast().
    engine::RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float length) const;
    // Where the ray from `origin` along `d` (fraction 1 at its end) enters a circle, as the
    // physics world finds it; false when it misses or starts inside.
    static bool RayCircle(glm::vec2 origin, glm::vec2 d, glm::vec2 center, float radius, float& fraction);

private:
    struct Shape {
        Solid solid;
        const engine::Collider2D* collider = nullptr;
        // The radius of a circle about its centre that holds it.
        float reach = 0.0f;
    };
    std::vector<Shape> shapes_;
    bool canCast_ = false;
    bool built_ = false;
    glm::vec2 origin_{0.0f};
    int width_ = 0;
    int height_ = 0;
    // Per cell: the distance from its centre to the nearest solid, world units.
    std::vector<float> clearance_;
};

// The distance from `p` to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);

}  // namespace minigames
