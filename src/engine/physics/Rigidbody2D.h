#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;
class GameObject;

// A body of the physics world. Colliders on the same object and on child objects (down to the
// next Rigidbody2D) belong to it and move with it as one compound body.
//
// Every setting may be made before the object is first shown (e.g. in a Prefab builder); it is
// applied when the body enters the world. The body enters the world in OnEnable and leaves it in
// OnDisable (hiding the object, or disabling this component, takes the whole compound body out).
//
// Hiding and showing: a hidden body keeps its settings and its place, but comes to rest: its
// velocity and angular velocity are zeroed when it leaves the world, so a pooled object taken
// again starts at rest at its object's current transform. A velocity set while it is hidden is
// kept and used when it is shown.
//
// Transform sync: a script that sets the object's position or rotation teleports the body before
// the next step; after each step the body writes its pose back to the transform.
// Units: world units, seconds, degrees (angles and angular velocity in degrees per second).
class Rigidbody2D : public Component {
public:
    Rigidbody2D() { colliders_.reserve(4); }  // joining colliders allocate nothing
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // Mass in kilograms (default 1), whatever the colliders' sizes; the rotational inertia follows
    // the shapes, scaled to this mass. Must be > 0.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float inertia() const;
    // Linear drag: velocity is multiplied by 1 / (1 + dt * drag) every step (Box2D damping).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Scales the world's gravity for this body (default 1; arenas have zero gravity).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other dynamic bodies too (for fast projectiles).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    bool sleepingAllowed() const { return sleepingAllowed_; }
    void SetSleepingAllowed(bool allowed);

    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose as the simulation has it (equal to the transform after each step).
    glm::vec2 position() const;
    float rotation() const;
    glm::vec2 worldCenterOfMass() const;

    // Dynamic bodies only; ignored otherwise. A force in Force mode acts during the next step.
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // A force given in the body's own axes (x = right, y = up).
    void AddRelativeForce(glm::vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in newton-metres (Force) or an angular impulse (Impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body to the target over the next step, sweeping through what lies between
    // (meant for kinematic bodies, allowed for dynamic ones). The velocity the body had is
    // restored after that step. The last call before a step wins. Out of the world it simply
    // places the object.
    void MovePosition(glm::vec2 position);
    void MoveRotation(float degrees);

    // Out of the world a body counts as sleeping.
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();
    // True while the body takes part in the simulation (object shown, component enabled, a
    // PhysicsWorld in the scene).
    bool simulated() const { return inWorld_; }

    // The pose to draw at: between the previous and the current step, alpha in [0, 1] (the scene's
    // interpolationAlpha). A teleport resets both poses, so a moved body never slides.
    Pose2D InterpolatedPose(float alpha) const;

    // Colliders belonging to this body, in the order they joined it.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    PhysicsWorld* FindWorld();
    void EnterWorld();
    void LeaveWorld();
    // Takes over the colliders of the compound body: the object and its children down to the next body.
    void GatherColliders(GameObject& o, bool root);
    void ApplyMass();
    void ApplySettings();
    void ResetPoses();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    bool sleepingAllowed_ = true;
    bool inWorld_ = false;
    // Values set while there is no Box2D body yet.
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;  // degrees per second

    uint32_t seenVersion_ = 0;  // the transform version last synced
    int depth_ = 0;             // depth in the object tree, for parent-first write-back
    Pose2D previous_{};
    Pose2D current_{};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec2 movePosition_{0.0f};
    float moveRotation_ = 0.0f;
    glm::vec2 savedVelocity_{0.0f};
    float savedAngularVelocity_ = 0.0f;  // radians per second
    bool restoreVelocity_ = false;
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
