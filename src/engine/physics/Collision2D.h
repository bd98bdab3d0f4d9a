#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <span>

#include "engine/core/Tag.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a contact manifold, in world coordinates.
struct ContactPoint2D {
    glm::vec2 point{0.0f};
    // Unit normal of the contact, pointing from the other collider toward the receiving one.
    glm::vec2 normal{0.0f};
    // Negative when the shapes overlap (world units).
    float separation = 0.0f;
};

// What a collision callback receives. Built for each receiver: `collider` is always the OTHER
// collider and `otherCollider` the receiver's own (the names game code is used to). The data is a
// copy: it stays valid for the whole callback even if the callback hides either object.
struct Collision2D {
    static constexpr int MAX_POINTS = 8;

    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body (null if static)
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body (null if static)
    GameObject* gameObject = nullptr;       // the other collider's object
    // Velocity of the other body minus the receiver's, measured before the step solved the
    // contact (so an impact shows its full speed on enter). World units per second.
    glm::vec2 relativeVelocity{0.0f};
    int contactCount = 0;  // 0 on exit
    std::array<ContactPoint2D, MAX_POINTS> points{};

    std::span<const ContactPoint2D> contacts() const {
        return std::span<const ContactPoint2D>(points.data(), static_cast<std::size_t>(contactCount));
    }
    // The first contact point; a zeroed point when there is none (exit).
    const ContactPoint2D& GetContact(int index) const {
        return points[static_cast<std::size_t>(index < 0 ? 0 : index < MAX_POINTS ? index : MAX_POINTS - 1)];
    }
    Transform* transform() const;
    Tag tag() const;    // the other object's tag
    int layer() const;  // the other object's layer
    bool CompareTag(Tag t) const { return tag() == t; }
};

}  // namespace engine
