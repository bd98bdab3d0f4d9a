/*
 * Ties the lifetime of a Box2D joint to a component. TryCreate makes the joint once its own body,
 * and the connected one if set, are simulated. If that fails in OnEnable, or after Rebuild has
 * destroyed the old joint, the world's jointsPending flag is raised. The derived kinds fill a
 * Box2D definition from stored settings in Create; their setters store a value and also hand it to
 * the live joint, so settings survive the joint being remade.
 */
#include "engine/physics/Joint2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ToB2;
using physics_detail::ToGlm;

// Without a world the joint was never added to knownJoints. Otherwise its raw pointer must leave
// that list before the object is gone.
Joint2D::~Joint2D() {
    if (!world_) return;
    DestroyJoint();
    auto& known = world_->impl().knownJoints;
    known.erase(std::remove(known.begin(), known.end(), this), known.end());
}

void Joint2D::OnEnable() {
    if (!world_) {
        world_ = scene().GetSystem<PhysicsWorld>();
        if (!world_) return;
        // Registered once, when the world is first found. Disabling leaves the entry in place, so
        // enabling again adds no duplicate.
        world_->impl().knownJoints.push_back(this);
    }
    inWorld_ = true;
    if (!TryCreate()) world_->impl().jointsPending = true;
}

void Joint2D::OnDisable() {
    inWorld_ = false;
    DestroyJoint();
}

void Joint2D::OnDestroy() {
    inWorld_ = false;
    DestroyJoint();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    orphaned_ = false;
    Rebuild();
}

// A live joint keeps the anchors it was made with; the new value is read at the next TryCreate.
void Joint2D::SetAnchor(glm::vec2 anchor) { anchor_ = anchor; }
void Joint2D::SetConnectedAnchor(glm::vec2 anchor) { connectedAnchor_ = anchor; }

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    if (joint_) Rebuild();  // fixed when Box2D makes the joint
}

void Joint2D::Rebuild() {
    DestroyJoint();
    if (world_ && inWorld_) world_->impl().jointsPending = true;
}

glm::vec2 Joint2D::reactionForce(float dt) const {
    if (!joint_ || !(dt > 0.0f)) return glm::vec2(0.0f);
    // Box2D wants the inverse step: dt = 0.02 passes 50, so an impulse of 2 reads as a force of
    // 100.
    return ToGlm(joint_->GetReactionForce(1.0f / dt));
}

void Joint2D::DestroyJoint() {
    if (joint_ && world_) world_->impl().world.DestroyJoint(joint_);
    joint_ = nullptr;
}

bool Joint2D::TryCreate() {
    if (joint_) return true;
    if (!inWorld_ || !world_ || orphaned_) return false;
    if (!own_) own_ = gameObject().GetComponent<Rigidbody2D>();
    if (!own_) {
        if (!warned_)
            Log::Warning("Joint on '{}' needs a Rigidbody2D on the same object", gameObject().name());
        // One flag serves both warnings, so repeated attempts do not flood the log.
        warned_ = true;
        return false;
    }
    if (!own_->simulated()) return false;
    PhysicsWorld::Impl& w = world_->impl();
    b2Body* bodyB = own_->body_;
    // With no connected body the joint is attached to the world's ground body.
    b2Body* bodyA = w.ground;
    if (connected_) {
        if (connected_ == own_) {
            if (!warned_) Log::Warning("Joint on '{}' is connected to its own body", gameObject().name());
            warned_ = true;
            return false;
        }
        if (!connected_->simulated()) return false;
        bodyA = connected_->body_;
    }
    const glm::vec2 localB = anchor_;
    glm::vec2 localA = connectedAnchor_;
    if (autoConnectedAnchor_) {
        // Takes the own anchor through world space into the other body's frame, so both anchors
        // coincide at creation. With unrotated bodies, B at (3, 1), A at (1, 0) and anchor (0, 1),
        // the world point is (3, 2) and localA is (2, 2).
        const b2Vec2 worldAnchor = bodyB->GetWorldPoint(ToB2(anchor_));
        localA = ToGlm(bodyA->GetLocalPoint(worldAnchor));
        connectedAnchor_ = localA;
    }
    joint_ = Create(bodyA, bodyB, localA, localB);
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    return joint_ != nullptr;
}

// --- Hinge ---------------------------------------------------------------------------------------

b2Joint* HingeJoint2D::Create(b2Body* a, b2Body* b, glm::vec2 la, glm::vec2 lb) {
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(la);
    def.localAnchorB = ToB2(lb);
    // The pose at creation becomes angle zero and the limits count from there: a at 30 and b at 90
    // degrees give a reference of 60. Remaking the joint sets a new zero.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = lower_ * math::DEG2RAD;
    def.upperAngle = upper_ * math::DEG2RAD;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * math::DEG2RAD;
    def.maxMotorTorque = maxMotorTorque_;
    def.collideConnected = enableCollision();
    return b->GetWorld()->CreateJoint(&def);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    // Box2D requires lower <= upper, so the arguments are sorted: (45, -10) becomes -10 to 45.
    lower_ = std::min(lowerDegrees, upperDegrees);
    upper_ = std::max(lowerDegrees, upperDegrees);
    if (auto* j = static_cast<b2RevoluteJoint*>(joint()))
        j->SetLimits(lower_ * math::DEG2RAD, upper_ * math::DEG2RAD);
}

void HingeJoint2D::SetUseLimits(bool use) {
    useLimits_ = use;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(use);
}

void HingeJoint2D::SetMotor(float speedDegreesPerSecond, float maxTorque) {
    motorSpeed_ = speedDegreesPerSecond;
    maxMotorTorque_ = std::max(maxTorque, 0.0f);
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
        j->SetMotorSpeed(motorSpeed_ * math::DEG2RAD);
        j->SetMaxMotorTorque(maxMotorTorque_);
    }
}

void HingeJoint2D::SetUseMotor(bool use) {
    useMotor_ = use;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(use);
}

float HingeJoint2D::jointAngle() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * math::RAD2DEG : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    const auto* j = static_cast<const b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * math::RAD2DEG : 0.0f;
}

// --- Fixed ---------------------------------------------------------------------------------------

b2Joint* FixedJoint2D::Create(b2Body* a, b2Body* b, glm::vec2 la, glm::vec2 lb) {
    b2WeldJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(la);
    def.localAnchorB = ToB2(lb);
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    // Zero frequency leaves the stiffness at 0, which Box2D treats as a rigid weld. Otherwise
    // stiffness and damping are worked out from the inertia the two bodies have now.
    if (frequency_ > 0.0f) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, a, b);
    def.collideConnected = enableCollision();
    return b->GetWorld()->CreateJoint(&def);
}

void FixedJoint2D::SetSpring(float frequencyHz, float dampingRatio) {
    frequency_ = std::max(frequencyHz, 0.0f);
    dampingRatio_ = std::max(dampingRatio, 0.0f);
    if (auto* j = static_cast<b2WeldJoint*>(joint())) {
        float stiffness = 0.0f, damping = 0.0f;
        if (frequency_ > 0.0f)
            b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(stiffness);
        j->SetDamping(damping);
    }
}

// --- Distance ------------------------------------------------------------------------------------

namespace {
constexpr float MIN_DISTANCE = 0.005f;  // Box2D's linear slop: a shorter rope is no rope
}

b2Joint* DistanceJoint2D::Create(b2Body* a, b2Body* b, glm::vec2 la, glm::vec2 lb) {
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = ToB2(la);
    def.localAnchorB = ToB2(lb);
    if (autoDistance_) {
        // Measured afresh at each creation while autoDistance_ is set, so a remade joint takes the
        // current gap between the anchors as its length.
        distance_ = std::max(
            b2Distance(a->GetWorldPoint(def.localAnchorA), b->GetWorldPoint(def.localAnchorB)), MIN_DISTANCE);
    }
    def.length = distance_;
    // Equal limits make a rigid rod; a minimum of 0 makes a rope that can go slack.
    def.minLength = maxOnly_ ? 0.0f : distance_;
    def.maxLength = distance_;
    def.collideConnected = enableCollision();
    return b->GetWorld()->CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = std::max(distance, MIN_DISTANCE);
    // Keeps the measurement in Create from overwriting a length that was set explicitly.
    autoDistance_ = false;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
        j->SetLength(distance_);
        j->SetMaxLength(distance_);
        j->SetMinLength(maxOnly_ ? 0.0f : distance_);
    }
}

void DistanceJoint2D::SetMaxDistanceOnly(bool maxOnly) {
    maxOnly_ = maxOnly;
    // Rod and rope have the same upper limit, so switching between them touches the lower one
    // alone.
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) j->SetMinLength(maxOnly_ ? 0.0f : distance_);
}

}  // namespace engine
