#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

#include "engine/physics/PhysicsTypes.h"

namespace engine {
class PhysicsWorld;
class Random;
}  // namespace engine

namespace framework::ai {

// Steering for computer players. Every result is a stick: a direction of length at most 1 that
// the seat's own joystick is set to, so a computer seat moves exactly as a person's would.

// Full stick toward `to`; zero when already there.
glm::vec2 Seek(glm::vec2 from, glm::vec2 to);
// Full stick away from `threat`; zero when on top of it.
glm::vec2 Flee(glm::vec2 from, glm::vec2 threat);
// Like Seek, easing off linearly inside slowRadius so the seat stops on the point.
glm::vec2 Arrive(glm::vec2 from, glm::vec2 to, float slowRadius);

// A heading that drifts: each Step turns it by up to jitterDegrees per second either way.
class Wander {
public:
    explicit Wander(float jitterDegreesPerSecond = 120.0f) : jitter_(jitterDegreesPerSecond) {}
    // A fresh random heading.
    void Reset(engine::Random& random);
    // One fixed step: turns the heading and returns it (unit length). Draws one number.
    glm::vec2 Step(float dt, engine::Random& random);
    glm::vec2 heading() const;

private:
    float jitter_;
    float angle_ = 0.0f;  // degrees
};

// How far and what the avoidance rays look for.
struct AvoidSettings {
    // Length of the centre ray, world units; the side rays are sideShare as long. 0: no avoidance.
    float distance = 1.5f;
    float sideDegrees = 35.0f;
    float sideShare = 0.7f;
    // Half the mover's width: the side rays start this far out, so a body passes what it clears.
    float radius = 0.3f;
    // The layers that block (walls, obstacles); the mover's own collider is skipped (it starts
    // inside it) as long as the rays start inside it.
    uint32_t mask = engine::layers::ALL;
};

// A push away from the walls and obstacles the rays along `heading` hit: each hit adds its surface
// normal, stronger the nearer it is (1 at the start of the ray, 0 at its end). Zero when nothing is
// in the way or heading is zero. Three ray casts, no allocation.
glm::vec2 AvoidWalls(const engine::PhysicsWorld& world, glm::vec2 position, glm::vec2 heading,
                     const AvoidSettings& settings);
// The same with the rays cast by `cast` (origin, unit direction, length; the first hit or none),
// for a mover that knows its walls better than the physics world's queries (settings.mask unused).
using RayCast = std::function<engine::RaycastHit2D(glm::vec2 origin, glm::vec2 direction, float length)>;
glm::vec2 AvoidWalls(const RayCast& cast, glm::vec2 position, glm::vec2 heading,
                     const AvoidSettings& settings);

// Seek `target`, bending around what the rays see in the way: the stick a computer player gives
// to head for a point across an arena with walls. When a wall stands square in the way, it turns
// along the wall toward the side of the target (to its left when the target lies square behind
// the wall).
glm::vec2 SteerTo(const engine::PhysicsWorld& world, glm::vec2 position, glm::vec2 target,
                  const AvoidSettings& settings);
glm::vec2 SteerTo(const RayCast& cast, glm::vec2 position, glm::vec2 target, const AvoidSettings& settings);

}  // namespace framework::ai
