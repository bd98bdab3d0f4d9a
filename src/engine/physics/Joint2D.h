#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the joints. A joint sits on an object with a Rigidbody2D and ties that body to
// `connectedBody`, or to a fixed point of the world when there is none. It is made when both
// bodies are in the world (at the latest before the next step) and removed in OnDisable; change
// settings before it is made, or call Rebuild() after changing anchors.
//
// Anchors: `anchor` is in the own body's local space; `connectedAnchor` in the connected body's
// local space, or in world space without a connected body. With autoConfigureConnectedAnchor
// (the default) the connected anchor is taken where the own anchor lies when the joint is made.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connected_; }
    void SetConnectedBody(Rigidbody2D* body);
    glm::vec2 anchor() const { return anchor_; }
    void SetAnchor(glm::vec2 anchor);
    glm::vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(glm::vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool automatic) { autoConnectedAnchor_ = automatic; }
    // Whether the two joined bodies still collide with each other (default false).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    // True while the Box2D joint exists.
    bool isConnected() const { return joint_ != nullptr; }
    // Drops the joint and makes it again before the next step (from the current poses).
    void Rebuild();
    // Reaction force on the own body at the anchor for the last step (newtons).
    glm::vec2 reactionForce(float dt) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Makes the Box2D joint between two bodies (bodyA: connected or ground, bodyB: own).
    virtual b2Joint* Create(b2Body* bodyA, b2Body* bodyB, glm::vec2 localAnchorA, glm::vec2 localAnchorB) = 0;
    b2Joint* joint() const { return joint_; }
    Rigidbody2D* ownBody() const { return own_; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* own_ = nullptr;
    Rigidbody2D* connected_ = nullptr;
    b2Joint* joint_ = nullptr;
    glm::vec2 anchor_{0.0f};
    glm::vec2 connectedAnchor_{0.0f};
    bool autoConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool inWorld_ = false;   // between OnEnable and OnDisable
    bool orphaned_ = false;  // the connected body was destroyed: wait for a new one
    bool warned_ = false;

    // Makes the Box2D joint if both bodies are in the world; true when it exists afterwards.
    bool TryCreate();
    void DestroyJoint();
};

// A pin about the anchor, with optional angle limits and a motor. Angles in degrees, measured as
// the own body's rotation relative to the connected one, from the pose when the joint was made.
class HingeJoint2D : public Joint2D {
public:
    bool useLimits() const { return useLimits_; }
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    void SetLimits(float lowerDegrees, float upperDegrees);
    void SetUseLimits(bool use);
    bool useMotor() const { return useMotor_; }
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    float maxMotorTorque() const { return maxMotorTorque_; }
    void SetMotor(float speedDegreesPerSecond, float maxTorque);
    void SetUseMotor(bool use);
    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees per second

protected:
    b2Joint* Create(b2Body* a, b2Body* b, glm::vec2 la, glm::vec2 lb) override;

private:
    bool useLimits_ = false;
    float lower_ = 0.0f, upper_ = 0.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f, maxMotorTorque_ = 10000.0f;
};

// Welds the two bodies in the relative pose they had when the joint was made. A frequency above 0
// makes the weld springy in rotation (Hz, with the damping ratio).
class FixedJoint2D : public Joint2D {
public:
    float frequency() const { return frequency_; }
    float dampingRatio() const { return dampingRatio_; }
    void SetSpring(float frequencyHz, float dampingRatio);

protected:
    b2Joint* Create(b2Body* a, b2Body* b, glm::vec2 la, glm::vec2 lb) override;

private:
    float frequency_ = 0.0f, dampingRatio_ = 0.0f;
};

// Keeps the anchors at a distance (taken from the current poses with autoConfigureDistance;
// SetDistance turns that off). With maxDistanceOnly the anchors may come closer, like a rope.
// Unlike the other joints, the connected anchor is not configured automatically: by default it is
// the connected body's origin (or the world origin), so that the distance is the one between them.
class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }

    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool automatic) { autoDistance_ = automatic; }
    bool maxDistanceOnly() const { return maxOnly_; }
    void SetMaxDistanceOnly(bool maxOnly);

protected:
    b2Joint* Create(b2Body* a, b2Body* b, glm::vec2 la, glm::vec2 lb) override;

private:
    float distance_ = 1.0f;
    bool autoDistance_ = true;
    bool maxOnly_ = false;
};

}  // namespace engine
