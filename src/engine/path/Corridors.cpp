/*
 * Tests and corrects points against a union of capsules. Both Contains and Clamp measure from the
 * nearest point on each centre line, found by OnSegment, and visit the corridors one by one.
 */
#include "engine/path/Corridors.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {
glm::vec2 OnSegment(const Corridors::Corridor& c, glm::vec2 p) {
    const glm::vec2 ab = c.b - c.a;
    const float len2 = glm::dot(ab, ab);
    // A corridor with a = b has no direction, so t stays 0 and its centre is used.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - c.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return c.a + ab * t;
}
}  // namespace

void Corridors::Add(glm::vec2 a, glm::vec2 b, float halfWidth) {
    corridors_.push_back({a, b, std::max(halfWidth, 0.0f)});
}

bool Corridors::Contains(glm::vec2 p) const {
    for (const Corridor& c : corridors_) {
        const glm::vec2 q = OnSegment(c, p);
        // The small margin lets a point that Clamp placed on the border pass despite rounding.
        if (glm::dot(p - q, p - q) <= c.halfWidth * c.halfWidth + 1e-6f) return true;
    }
    return false;
}

glm::vec2 Corridors::Clamp(glm::vec2 p) const {
    if (corridors_.empty() || Contains(p)) return p;
    // Outside every corridor: the nearest point of the whole area is the nearest of each
    // corridor's own nearest point.
    glm::vec2 best = p;
    float bestD = -1.0f;
    for (const Corridor& c : corridors_) {
        const glm::vec2 q = OnSegment(c, p);
        const glm::vec2 away = p - q;
        const float len = glm::length(away);
        // With half width 0.5 and p 2 away from q, a quarter of the offset is kept.
        const glm::vec2 edge = len > 0.0f ? q + away * (c.halfWidth / len) : q;
        const float d = glm::distance(p, edge);
        if (bestD < 0.0f || d < bestD) {
            bestD = d;
            best = edge;
        }
    }
    return best;
}

}  // namespace engine
