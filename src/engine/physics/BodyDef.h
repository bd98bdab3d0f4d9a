#pragma once
#include <glm/vec2.hpp>

#include <vector>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class GameObject;

// The collider kinds a ColliderDef can describe (one per collider component).
enum class ColliderKind2D { Box, Circle, Capsule, Polygon, Edge };

// One collider, described as plain data. A definition is not retained: AddCollider and AddBody
// copy what they need, so a def may be a temporary or be changed and reused for the next object.
// Every default equals the default of the component it describes.
//
// Units: world units before the object's scale; offset in the object's local space.
struct ColliderDef {
    ColliderKind2D kind = ColliderKind2D::Box;
    // Box and Capsule: the full extent (a capsule is rounded at both ends along `direction`).
    glm::vec2 size{1.0f, 1.0f};
    // Circle.
    float radius = 0.5f;
    // Capsule.
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    // Polygon: the corners of a simple polygon (convex or not, either winding; fewer than three
    // usable corners give no shape and a warning). Edge: the chain's points (fewer than two give
    // no shape). Ignored by the other kinds.
    std::vector<glm::vec2> points{};
    // Edge: also joins the last point back to the first (needs three points or more).
    bool loop = false;
    // Centre of the shape in the object's local space.
    glm::vec2 offset{0.0f};
    // A trigger reports OnTriggerEnter2D/Stay/Exit, never pushes, and adds no mass to its body.
    bool isTrigger = false;
    // Coulomb friction (>= 0; mixed as sqrt(a * b)) and bounciness (>= 0; the larger is used).
    // Negative values count as 0.
    float friction = 0.4f;
    float bounciness = 0.0f;

    static ColliderDef Box(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
    static ColliderDef Circle(float radius, glm::vec2 offset = glm::vec2(0.0f));
    static ColliderDef Capsule(glm::vec2 size, CapsuleDirection2D direction = CapsuleDirection2D::Vertical,
                               glm::vec2 offset = glm::vec2(0.0f));
    static ColliderDef Polygon(std::vector<glm::vec2> points);
    static ColliderDef Edge(std::vector<glm::vec2> points, bool loop = false);
};

// A body with its colliders, described as plain data (not retained, see ColliderDef). Every
// default equals the default of a fresh Rigidbody2D, whose header tells what each setting does.
//
// Written with designated initializers it reads as one statement, for example:
//   engine::AddBody(o, {.drag = 2.0f, .gravityScale = 0.0f, .freezeRotation = true,
//                       .colliders = {engine::ColliderDef::Circle(0.3f)}});
struct BodyDef {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    // Kilograms, > 0 (a value that is not is refused with a warning and 1 is kept). The colliders'
    // sizes never change it; they only shape the rotational inertia.
    float mass = 1.0f;
    // Linear and angular drag (>= 0; negative values count as 0).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    // Continuous collision against other dynamic bodies too (fast projectiles, balls).
    bool isBullet = false;
    bool sleepingAllowed = true;
    // The starting velocity (world units per second) and angular velocity (degrees per second,
    // counter-clockwise). Ignored by static bodies. A pooled object comes to rest whenever it is
    // hidden, so these only set its first use.
    glm::vec2 velocity{0.0f};
    float angularVelocity = 0.0f;
    // Added in this order on the body's own object, so attachedColliders() lists them in this
    // order once the body is in the world.
    std::vector<ColliderDef> colliders{};
};

// Adds a collider of def's kind and settings to `object` and returns it. It belongs to the
// nearest Rigidbody2D on the object or above it, or is a static collider of its own without one.
// The object owns the component; the reference stays valid until the object is destroyed.
// Allowed wherever a component may be added: in a Prefab builder, during play, and inside the
// contact callbacks (they are delivered after the step).
Collider2D& AddCollider(GameObject& object, const ColliderDef& def);

// Adds a Rigidbody2D with def's settings to `object`, then each of def.colliders on the same
// object, and returns the body (owned by the object, valid until the object is destroyed). The
// result is the same as adding the components and calling their setters by hand; an active object
// enters the world at once, an inactive one (or one in a Prefab builder) when it is first shown.
// Allowed where AddCollider is.
//
// An object has one body: when `object` already has a Rigidbody2D, no second one is added; that
// body takes def's settings and the colliders, and a warning names the object.
Rigidbody2D& AddBody(GameObject& object, const BodyDef& def);

}  // namespace engine
