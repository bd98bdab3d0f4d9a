/*
 * Turns positions and ray hits into stick directions for computer seats. Seek, Flee and Arrive
 * need only two points, while Wander keeps an angle between steps. SteerTo starts from Seek, asks
 * AvoidWalls for a push along that heading, and blends the two. The overloads taking a
 * PhysicsWorld wrap its Raycast in a function and share the code of the RayCast ones.
 */
#include "framework/ai/Steering.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"

namespace framework::ai {

namespace {

constexpr float EPS = 1e-6f;

glm::vec2 Unit(glm::vec2 v) {
    const float len = glm::length(v);
    // Very short vectors become zero instead of being divided by a length near zero; callers test
    // for that exact zero.
    return len > EPS ? v / len : glm::vec2(0.0f);
}

// Caps a stick at length 1.
glm::vec2 Stick(glm::vec2 v) {
    const float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

// A quarter turn: (1, 0) becomes (0, 1).
glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }

}  // namespace

glm::vec2 Seek(glm::vec2 from, glm::vec2 to) { return Unit(to - from); }

glm::vec2 Flee(glm::vec2 from, glm::vec2 threat) { return Unit(from - threat); }

glm::vec2 Arrive(glm::vec2 from, glm::vec2 to, float slowRadius) {
    const glm::vec2 d = to - from;
    const float len = glm::length(d);
    if (len <= EPS) return glm::vec2(0.0f);
    // With slowRadius 2, a point 0.5 away gives a stick of 0.25; a radius of zero turns the easing
    // off.
    const float speed = slowRadius > EPS ? std::min(1.0f, len / slowRadius) : 1.0f;
    return d / len * speed;
}

void Wander::Reset(engine::Random& random) { angle_ = random.Range(0.0f, 360.0f); }

glm::vec2 Wander::Step(float dt, engine::Random& random) {
    // The limit scales with the step: 120 degrees per second over 0.02 s allows 2.4 degrees either
    // way.
    const float turn = jitter_ * dt;
    angle_ = engine::math::Repeat(angle_ + random.Range(-turn, turn), 360.0f);
    return heading();
}

glm::vec2 Wander::heading() const { return engine::math::Direction(angle_); }

glm::vec2 AvoidWalls(const RayCast& cast, glm::vec2 position, glm::vec2 heading, const AvoidSettings& s) {
    const glm::vec2 dir = Unit(heading);
    if (s.distance <= EPS || dir == glm::vec2(0.0f)) return glm::vec2(0.0f);
    const glm::vec2 side = Perp(dir) * s.radius;
    struct Ray {
        glm::vec2 origin, direction;
        float length;
    };
    // The centre ray starts at the mover's middle, so the radius is added to its length. The
    // default settings give lengths of 1.8, 1.05 and 1.05.
    const std::array<Ray, 3> rays = {{
        {position, dir, s.distance + s.radius},
        {position + side, engine::math::Rotate(dir, s.sideDegrees), s.distance * s.sideShare},
        {position - side, engine::math::Rotate(dir, -s.sideDegrees), s.distance * s.sideShare},
    }};
    glm::vec2 push(0.0f);
    for (const Ray& r : rays) {
        const engine::RaycastHit2D hit = cast(r.origin, r.direction, r.length);
        if (!hit) continue;
        // The sum is not capped: three hits at fraction 0.25 on one flat wall add up to a push of
        // length 2.25.
        push += hit.normal * (1.0f - engine::math::Clamp01(hit.fraction));
    }
    return push;
}

glm::vec2 AvoidWalls(const engine::PhysicsWorld& world, glm::vec2 position, glm::vec2 heading,
                     const AvoidSettings& s) {
    // The mask is applied here, inside the cast, because the shared code does not read it.
    return AvoidWalls([&](glm::vec2 o, glm::vec2 d, float l) { return world.Raycast(o, d, l, s.mask); },
                      position, heading, s);
}

glm::vec2 SteerTo(const RayCast& cast, glm::vec2 position, glm::vec2 target, const AvoidSettings& s) {
    const glm::vec2 seek = Seek(position, target);
    if (seek == glm::vec2(0.0f)) return seek;
    const glm::vec2 push = AvoidWalls(cast, position, seek, s);
    const float strength = glm::length(push);
    // No hits, or pushes that cancel out, give no normal to turn along, so the seat heads straight
    // on. This also guards the division below.
    if (strength <= EPS) return seek;
    const glm::vec2 normal = push / strength;
    // Slide along the wall, on the side the target lies (seek's part along the wall).
    glm::vec2 along = seek - normal * glm::dot(seek, normal);
    // Square on: turn to the mover's left.
    if (glm::length(along) < 0.2f) along = -Perp(normal);
    along = Unit(along);
    // The nearer the wall, the more of the stick goes along it and away from it.
    const float w = engine::math::Clamp01(strength);
    // Heading (1, 0) at a wall with normal (-1, 0) and w = 0.5, along is (0, 1); the blend (0.25,
    // 0.5) becomes about (0.45, 0.89) at unit length.
    return Stick(Unit(seek * (1.0f - w) + along * w + normal * (w * 0.5f)));
}

glm::vec2 SteerTo(const engine::PhysicsWorld& world, glm::vec2 position, glm::vec2 target,
                  const AvoidSettings& s) {
    return SteerTo([&](glm::vec2 o, glm::vec2 d, float l) { return world.Raycast(o, d, l, s.mask); },
                   position, target, s);
}

}  // namespace framework::ai
