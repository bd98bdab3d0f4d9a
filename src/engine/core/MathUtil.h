#pragma once
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

// Small maths helpers on glm for a 2D game whose rotations are degrees about the screen normal.
namespace engine::math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}
// v wrapped into [0, length).
inline float Repeat(float v, float length) {
    return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}
inline float PingPong(float v, float length) {
    v = Repeat(v, length * 2.0f);
    return length - std::fabs(v - length);
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Shortest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    float d = Repeat(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Interpolates an angle along the shortest arc.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}

// Angle of a direction in degrees, counter-clockwise from +x.
inline float AngleOf(glm::vec2 v) { return std::atan2(v.y, v.x) * RAD2DEG; }
// Unsigned angle between two directions in degrees, 0..180; 0 when the product of the two
// squared lengths is below 1e-15 (a zero vector has no direction).
inline float Angle(glm::vec2 from, glm::vec2 to) {
    const float sq = glm::dot(from, from) * glm::dot(to, to);
    if (sq < 1e-15f) return 0.0f;
    return std::acos(Clamp(glm::dot(from, to) / std::sqrt(sq), -1.0f, 1.0f)) * RAD2DEG;
}
// Signed angle about the screen normal from one direction to another, in degrees (-180, 180].
inline float SignedAngle(glm::vec2 from, glm::vec2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    return Angle(from, to) * (cross < 0.0f ? -1.0f : 1.0f);
}
inline glm::vec2 Rotate(glm::vec2 v, float degrees) {
    const float r = degrees * DEG2RAD, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Unit direction for an angle in degrees.
inline glm::vec2 Direction(float degrees) { return Rotate({1.0f, 0.0f}, degrees); }
inline float Magnitude(glm::vec2 v) { return std::sqrt(glm::dot(v, v)); }
inline glm::vec2 Normalized(glm::vec2 v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : glm::vec2(0.0f);
}
inline glm::vec2 ClampMagnitude(glm::vec2 v, float maxLength) {
    const float sq = glm::dot(v, v);
    if (sq > maxLength * maxLength && sq > 0.0f) return v / std::sqrt(sq) * maxLength;
    return v;
}
inline glm::vec2 MoveTowards(glm::vec2 current, glm::vec2 target, float maxDistance) {
    const glm::vec2 d = target - current;
    const float dist = Magnitude(d);
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + d / dist * maxDistance;
}
inline glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline float Distance(glm::vec2 a, glm::vec2 b) { return Magnitude(b - a); }
inline glm::vec2 Perpendicular(glm::vec2 v) { return {-v.y, v.x}; }
inline glm::vec2 Reflect(glm::vec2 dir, glm::vec2 normal) {
    return dir - 2.0f * glm::dot(dir, normal) * normal;
}

}  // namespace engine::math
