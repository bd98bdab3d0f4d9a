#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class Collider2D;
class Rigidbody2D;

// How a body moves. Dynamic bodies respond to forces and contacts; kinematic bodies move only by
// their velocity or MovePosition and push dynamic ones; static bodies never move by themselves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: a force in newtons spread over the next step (velocity changes by F / mass * dt).
// Impulse: an instant change of momentum (velocity changes by F / mass at once).
enum class ForceMode2D { Force, Impulse };

// A world pose: position in world units, rotation in degrees (counter-clockwise).
struct Pose2D {
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
};

// Axis-aligned box in world units.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 center() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

// The result of a ray or circle cast. Empty (collider null, converts to false) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body the collider belongs to; null for a static collider
    glm::vec2 point{0.0f};             // world point of the hit (for a circle cast: on the hit surface)
    glm::vec2 normal{0.0f};            // surface normal at the hit, pointing back toward the caster
    glm::vec2 centroid{0.0f};          // where the ray's tip / the cast circle's centre is at the hit
    float distance = 0.0f;             // from the origin along the direction, in world units
    float fraction = 0.0f;             // distance / the query's length
    explicit operator bool() const { return collider != nullptr; }
};

// Layer masks: bit n stands for layer n (0-31).
namespace layers {
inline constexpr uint32_t ALL = 0xFFFFFFFFu;
inline constexpr uint32_t NONE = 0u;
constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
template <class... L>
constexpr uint32_t Mask(int first, L... rest) {
    return Mask(first) | Mask(rest...);
}
}  // namespace layers

}  // namespace engine
