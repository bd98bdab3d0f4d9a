/*
 * Builds physics components from plain descriptions. The ColliderDef factories fill in the fields
 * of one kind and leave the rest at their defaults; AddCollider lets AddShape create the matching
 * component and then applies the settings all kinds share. AddBody finds or creates the body,
 * configures it, and passes each collider description through AddCollider.
 */
#include "engine/physics/BodyDef.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

ColliderDef ColliderDef::Box(glm::vec2 size, glm::vec2 offset) {
    ColliderDef d;
    d.kind = ColliderKind2D::Box;
    d.size = size;
    d.offset = offset;
    return d;
}

ColliderDef ColliderDef::Circle(float radius, glm::vec2 offset) {
    ColliderDef d;
    d.kind = ColliderKind2D::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}

ColliderDef ColliderDef::Capsule(glm::vec2 size, CapsuleDirection2D direction, glm::vec2 offset) {
    ColliderDef d;
    d.kind = ColliderKind2D::Capsule;
    d.size = size;
    d.direction = direction;
    d.offset = offset;
    return d;
}

// Polygon and Edge take no offset; set it on the returned definition if the points are not already
// placed.
ColliderDef ColliderDef::Polygon(std::vector<glm::vec2> points) {
    ColliderDef d;
    d.kind = ColliderKind2D::Polygon;
    d.points = std::move(points);
    return d;
}

ColliderDef ColliderDef::Edge(std::vector<glm::vec2> points, bool loop) {
    ColliderDef d;
    d.kind = ColliderKind2D::Edge;
    d.points = std::move(points);
    d.loop = loop;
    return d;
}

namespace {

Collider2D& AddShape(GameObject& object, const ColliderDef& def) {
    switch (def.kind) {
        case ColliderKind2D::Circle: {
            auto& c = object.AddComponent<CircleCollider2D>();
            c.SetRadius(def.radius);
            return c;
        }
        case ColliderKind2D::Capsule: {
            auto& c = object.AddComponent<CapsuleCollider2D>();
            c.SetSize(def.size);
            c.SetDirection(def.direction);
            return c;
        }
        case ColliderKind2D::Polygon: {
            auto& c = object.AddComponent<PolygonCollider2D>();
            c.SetPoints(def.points);
            return c;
        }
        case ColliderKind2D::Edge: {
            auto& c = object.AddComponent<EdgeCollider2D>();
            c.SetPoints(def.points);
            c.SetLoop(def.loop);
            return c;
        }
        // Box leaves the switch and is built below, which also gives a kind outside the enum a
        // collider to return.
        case ColliderKind2D::Box: break;
    }
    auto& c = object.AddComponent<BoxCollider2D>();
    c.SetSize(def.size);
    return c;
}

}  // namespace

Collider2D& AddCollider(GameObject& object, const ColliderDef& def) {
    Collider2D& c = AddShape(object, def);
    // On a collider already in the world, a changed offset or trigger flag remakes its fixtures,
    // while friction and bounciness are patched in place.
    c.SetOffset(def.offset);
    c.SetTrigger(def.isTrigger);
    c.SetFriction(def.friction);
    c.SetBounciness(def.bounciness);
    return c;
}

Rigidbody2D& AddBody(GameObject& object, const BodyDef& def) {
    // A reused body keeps the colliders it already has; those of the definition are added to them.
    Rigidbody2D* rb = object.GetComponent<Rigidbody2D>();
    if (rb)
        Log::Warning("'{}' already has a body; it takes the new settings instead of a second one",
                     object.name());
    else rb = &object.AddComponent<Rigidbody2D>();
    // The type first: the mass and the velocities are applied according to it.
    rb->SetBodyType(def.type);
    rb->SetMass(def.mass);
    rb->SetDrag(def.drag);
    rb->SetAngularDrag(def.angularDrag);
    rb->SetGravityScale(def.gravityScale);
    rb->SetFreezeRotation(def.freezeRotation);
    rb->SetBullet(def.isBullet);
    rb->SetSleepingAllowed(def.sleepingAllowed);
    if (def.type != RigidbodyType2D::Static) {
        rb->SetVelocity(def.velocity);
        rb->SetAngularVelocity(def.angularVelocity);
    }
    // Colliders come after the body because they look for their owner on entering the world.
    // Without it they would attach to a body further up, or get a static one of their own.
    for (const ColliderDef& c : def.colliders) AddCollider(object, c);
    return *rb;
}

}  // namespace engine
