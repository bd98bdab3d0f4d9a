#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
class ShapeBuilder;
}

// Base of every collider kind. A collider belongs to the nearest enabled Rigidbody2D on its own
// object or above it; with none it is a static collider of its own. It enters the world in
// OnEnable and leaves it in OnDisable: leaving ends its contacts, and the other side receives the
// matching exit callbacks after the current contact delivery (or before the next step).
//
// Shape settings (size, offset, points...) may be changed at any time; the shape is rebuilt before
// the next step without ending the contacts that still touch. The object's scale scales the shape
// (circles by the larger axis).
// Layer: the object's layer is read before each step; a change is applied to the contact filter.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // A trigger reports OnTriggerEnter2D/Stay/Exit and never pushes anything.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    // Coulomb friction (mixed as sqrt(a * b)) and bounciness (the larger of the two is used).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider belongs to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    // True while the collider takes part in the simulation.
    bool simulated() const { return inWorld_; }
    // World bounds of the shape as it stands now (empty while not in the world).
    Bounds2D bounds() const;
    bool OverlapPoint(glm::vec2 worldPoint) const;
    // True while a contact with that collider touches (as of the last step).
    bool IsTouching(const Collider2D& other) const;
    // Creation number: orders query results and contact callbacks deterministically.
    uint32_t id() const { return id_; }

    // Adds the collider's shapes, in its object's local space before scale and offset.
    virtual void BuildShapes(physics_detail::ShapeBuilder& out) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Derived kinds call this when a shape setting changes.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    PhysicsWorld* FindWorld();

    PhysicsWorld* world_ = nullptr;
    bool worldSearched_ = false;
    uint32_t id_ = 0;
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    bool inWorld_ = false;
    bool shapeDirty_ = false;
    Rigidbody2D* body_ = nullptr;     // the owning body, or null
    b2Body* staticBody_ = nullptr;    // our own static body when body_ is null
    std::vector<b2Fixture*> fixtures_;
    uint32_t seenVersion_ = 0;
    int layer_ = 0;
    // Where the shape sat in its body the last time it was built.
    glm::vec2 frameOrigin_{0.0f};
    float frameAngle_ = 0.0f;  // degrees
    glm::vec2 frameScale_{1.0f};
};

}  // namespace engine
