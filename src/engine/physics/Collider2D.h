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

// Base of every collider kind. A collider belongs to the nearest Rigidbody2D on its own object or
// above it (a compound body); with none it is a static collider of its own. While that body is out
// of the world (its component disabled) the collider is out too. It enters the world in OnEnable
// and leaves it in OnDisable: leaving ends its contacts, and the other side receives the matching
// exit callbacks when the current contact delivery ends (or at the end of the frame, at the latest
// before the next step).
//
// Shape settings (size, offset, trigger, points...) may be changed at any time; the shape is remade
// at once without ending the contacts that still touch (they carry on as stays). The object's scale scales
// the shape (circles by the larger axis). Layer: the object's layer is read before each step; a change is
// applied to the contact filter.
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
    // Joins the world (as part of its body, or static) when it wants to and can.
    void EnterWorld();
    // departing: the collider itself goes away, so its contacts end with exits to the other side.
    // Otherwise its fixtures are only being remade and touching contacts carry on.
    void LeaveWorld(bool departing);
    // Leaves and joins again, e.g. when a body above appears and takes the collider over.
    void Rehome();
    void CreateFixtures();
    void DestroyFixtures();
    // Where the collider's object sits in its body's frame.
    void ComputeFrame(glm::vec2& origin, float& angle, glm::vec2& scale) const;
    Rigidbody2D* FindOwnerBody() const;
    // The kind of Box2D body a collider without a Rigidbody2D sits on (see the source).
    void SetOwnBodyKind();
    // Static in the sense of the contact rules: no body, or a static one.
    bool IsStaticForContacts() const;

    PhysicsWorld* world_ = nullptr;
    bool wantsWorld_ = false;  // between OnEnable and OnDisable
    uint32_t id_ = 0;
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;

    bool inWorld_ = false;
    bool shapeDirty_ = false;
    Rigidbody2D* body_ = nullptr;   // the owning body, or null
    b2Body* staticBody_ = nullptr;  // our own static body when body_ is null
    std::vector<b2Fixture*> fixtures_;
    uint32_t seenVersion_ = 0;
    // FindOwnerBody's last answer, good while the scene's tree count is ownerSeen_.
    mutable Rigidbody2D* owner_ = nullptr;
    mutable uint64_t ownerSeen_ = 0;
    int layer_ = 0;
    // Where the shape sat in its body the last time it was built.
    glm::vec2 frameOrigin_{0.0f};
    float frameAngle_ = 0.0f;  // degrees
    glm::vec2 frameScale_{1.0f};
};

}  // namespace engine
