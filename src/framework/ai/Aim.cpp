/*
 * Works out where to aim at a moving target and how far to miss. InterceptTime solves for the
 * meeting time, AimPoint turns it into a capped and scaled lead, and WithAimError turns a finished
 * direction by a random angle.
 */
#include "framework/ai/Aim.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace framework::ai {

std::optional<float> InterceptTime(glm::vec2 from, glm::vec2 target, glm::vec2 velocity, float speed) {
    const glm::vec2 d = target - from;
    const float c = glm::dot(d, d);
    // Tested before the speed, so a target already reached gives 0 even for a shot that does not
    // move.
    if (c <= 1e-12f) return 0.0f;
    if (speed <= 0.0f) return std::nullopt;
    // |d + v t| = speed t  =>  (v.v - s^2) t^2 + 2 (d.v) t + d.d = 0
    const float a = glm::dot(velocity, velocity) - speed * speed;
    const float b = 2.0f * glm::dot(d, velocity);
    if (std::abs(a) < 1e-6f) {
        // As fast as the target: only a target coming closer is caught.
        if (b >= 0.0f) return std::nullopt;
        // With equal speeds the squared term drops out, leaving b t + c = 0.
        return -c / b;
    }
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return std::nullopt;
    const float root = std::sqrt(disc);
    const float t1 = (-b - root) / (2.0f * a);
    const float t2 = (-b + root) / (2.0f * a);
    // A negative a swaps the order of the roots. A still target 10 away at speed 5 gives a = -25,
    // b = 0, c = 100, so t1 = 2 and t2 = -2, and the answer is 2.
    const float lo = std::min(t1, t2), hi = std::max(t1, t2);
    if (lo >= 0.0f) return lo;
    if (hi >= 0.0f) return hi;
    return std::nullopt;
}

glm::vec2 AimPoint(glm::vec2 from, glm::vec2 target, glm::vec2 velocity, float speed, float leadShare,
                   float maxLeadSeconds) {
    const float share = engine::math::Clamp01(leadShare);
    const auto t = InterceptTime(from, target, velocity, speed);
    const float lead = std::min(t ? *t : maxLeadSeconds, std::max(0.0f, maxLeadSeconds));
    return target + velocity * (lead * share);
}

glm::vec2 WithAimError(glm::vec2 direction, float errorDegrees, engine::Random& random) {
    const float e = std::abs(errorDegrees);
    // Drawn before the zero check, so each call advances the random sequence equally.
    const float turn = random.Range(-e, e);
    if (direction.x == 0.0f && direction.y == 0.0f) return direction;
    return engine::math::Rotate(direction, turn);
}

}  // namespace framework::ai
