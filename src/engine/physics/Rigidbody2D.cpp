/*
 * Ties a component on a game object to a Box2D body that exists only while the component is
 * enabled and a physics world is found. Settings are held in the component's own fields, so they
 * survive without a body; entering the world copies them into a new body, and later setters update
 * both sides. On entry the body is created first, then the object tree's colliders join it, and
 * only then is the mass worked out from their fixtures. Leaving undoes this in reverse. Forces go
 * straight to Box2D, while move targets are only recorded for the next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using physics_detail::ToB2;
using physics_detail::ToGlm;

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the three cases, which is treated as dynamic.
    return b2_dynamicBody;
}
}  // namespace

// Walks the tree depth first and has each collider work out its body again. The root flag is
// needed because the starting object carries this very body and would otherwise end the walk at
// once. A child with its own Rigidbody2D ends that branch, so its colliders and those below it
// stay out of this compound body.
void Rigidbody2D::GatherColliders(GameObject& o, bool root) {
    if (!root && o.GetComponent<Rigidbody2D>()) return;
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        auto* c = dynamic_cast<Collider2D*>(o.components()[i].get());
        if (c) c->Rehome();
    }
    for (std::size_t i = 0; i < o.children().size(); ++i) GatherColliders(*o.children()[i], false);
}

// The world's list holds raw pointers, so the component has to take itself off before its memory
// goes. world_ must be null or still valid here.
Rigidbody2D::~Rigidbody2D() {
    if (!world_) return;
    LeaveWorld();
    auto& known = world_->impl().knownBodies;
    known.erase(std::remove(known.begin(), known.end(), this), known.end());
}

PhysicsWorld* Rigidbody2D::FindWorld() {
    // The result is cached, and so the body is registered once per world. When the scene has no
    // physics world the pointer stays null and the next call looks again.
    if (!world_) {
        world_ = scene().GetSystem<PhysicsWorld>();
        if (world_) {
            auto& known = world_->impl().knownBodies;
            // Grown in large steps: bodies made ahead of play wake later without allocating.
            if (known.size() == known.capacity()) known.reserve(std::max<std::size_t>(256, known.size() * 2));
            known.push_back(this);
        }
    }
    return world_;
}

void Rigidbody2D::Awake() { FindWorld(); }
void Rigidbody2D::OnEnable() { EnterWorld(); }
void Rigidbody2D::OnDisable() { LeaveWorld(); }

void Rigidbody2D::OnDestroy() {
    LeaveWorld();
    if (!world_) return;
    // Joints hold raw pointers to both of their bodies, so each one touching this body is taken
    // down and its pointer cleared. A joint that loses its connected body is also marked orphaned,
    // which keeps that case apart from a joint made without one, where null stands for the fixed
    // ground.
    for (Joint2D* j : world_->impl().knownJoints) {
        if (j->connected_ == this) {
            j->DestroyJoint();
            j->connected_ = nullptr;
            j->orphaned_ = true;
        }
        if (j->own_ == this) {
            j->DestroyJoint();
            j->own_ = nullptr;
        }
    }
}

void Rigidbody2D::EnterWorld() {
    if (inWorld_ || !FindWorld() || !isActiveAndEnabled()) return;
    PhysicsWorld::Impl& w = world_->impl();
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2(type_);
    // A non-finite pose is left out, so the body then starts at the definition's defaults: the
    // origin, angle zero.
    if (!physics_detail::Rejected(physics_detail::Finite(t.position()) && std::isfinite(t.rotation()),
                                  "object pose")) {
        def.position = ToB2(t.position());
        def.angle = t.rotation() * math::DEG2RAD;
    }
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * math::DEG2RAD;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.bullet = bullet_;
    def.allowSleep = sleepingAllowed_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w.world.CreateBody(&def);
    inWorld_ = true;
    // Remembering the current version keeps this starting pose from being taken for a teleport at
    // the next sync.
    seenVersion_ = t.version();
    // Counts the ancestors: an object with a parent and a grandparent gets 2. This has to be set
    // before AddBody, because the world keeps its bodies ordered by depth.
    depth_ = 0;
    for (const GameObject* p = gameObject().parent(); p; p = p->parent()) ++depth_;
    ResetPoses();
    w.AddBody(this);
    GatherColliders(gameObject(), true);
    ApplyMass();
    w.jointsPending = true;
}

void Rigidbody2D::LeaveWorld() {
    if (!inWorld_) return;
    PhysicsWorld::Impl& w = world_->impl();
    // A hidden body comes to rest: a pooled object taken again starts still.
    velocity_ = glm::vec2(0.0f);
    angularVelocity_ = 0.0f;
    while (!colliders_.empty()) colliders_.back()->LeaveWorld(true);
    // By now the colliders must have left, as their fixtures belong to the Box2D body. The loop
    // above ends only because each departing collider takes itself off colliders_.
    w.RemoveBody(this);
    w.world.DestroyBody(body_);  // its joints say goodbye and wait to be made again
    body_ = nullptr;
    inWorld_ = false;
    // Drops unfinished moves, so that a body shown again doesn't carry out a target from before it
    // was hidden.
    hasMovePosition_ = hasMoveRotation_ = restoreVelocity_ = false;
}

// Must run again whenever fixtures, type or fixed rotation change, since Box2D then recomputes the
// mass from densities. Example: a unit square centred at (3, 0) has mass 1 and inertia 0.167 + 9 =
// 9.167 about the body origin. With mass_ 2, the central part 0.167 scales to 0.333, and 0.333 + 2
// * 9 = 18.333 is handed over.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Sum the shapes as Box2D would (density 1), then scale to the body's mass.
    float shapeMass = 0.0f, shapeInertia = 0.0f;
    b2Vec2 center(0.0f, 0.0f);
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        // Fixtures of zero density, such as triggers, add neither mass nor a shift of the centre.
        if (f->GetDensity() <= 0.0f) continue;
        b2MassData md;
        f->GetMassData(&md);
        shapeMass += md.mass;
        center += md.mass * md.center;
        shapeInertia += md.I;
    }
    b2MassData data;
    data.mass = mass_;
    if (shapeMass > 0.0f) {
        center *= 1.0f / shapeMass;
        const float centralInertia = shapeInertia - shapeMass * b2Dot(center, center);
        data.center = center;
        // Box2D asserts a positive central inertia; thin or rounding-prone shapes could miss it.
        const float scaled = std::max(centralInertia * (mass_ / shapeMass), 1e-6f * mass_);
        // SetMassData expects inertia about the body origin, not the centre of mass, so the offset
        // term is added back.
        data.I = scaled + mass_ * b2Dot(center, center);
    } else {
        // No area (edges or triggers only): turn like a disc of radius 1.
        data.center.SetZero();
        data.I = 0.5f * mass_;
    }
    body_->SetMassData(&data);
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    body_->SetType(ToB2(type_));
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(bullet_);
    body_->SetSleepingAllowed(sleepingAllowed_);
    // Comes last because SetType and SetFixedRotation can both reset the mass data.
    ApplyMass();
}

void Rigidbody2D::ResetPoses() {
    const Transform& t = transform();
    current_ = Pose2D{t.position(), t.rotation()};
    previous_ = current_;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    ApplySettings();
    // The moving lists leave out static bodies, so a change of type can add or remove this one.
    if (world_) world_->impl().movingStale = true;
    // Box2D drops the body's contacts on a type change; touching ones must carry on.
    if (body_) world_->impl().RequestContactSearch();
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(mass > 0.0f)) {
        Log::Warning("Mass {} of '{}' must be above 0; kept {}", mass, gameObject().name(), mass_);
        return;
    }
    mass_ = mass;
    ApplyMass();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0.0f;
    const b2Vec2 c = body_->GetLocalCenter();
    // GetInertia is about the body origin; taking off mass times squared offset gives the value
    // about the centre of mass. In the example at ApplyMass, 18.333 - 18 = 0.333.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (body_) body_->SetLinearDamping(drag_);
}
void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (body_) body_->SetAngularDamping(angularDrag_);
}
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);  // resets the mass data
        ApplyMass();
    }
}
void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}
void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    sleepingAllowed_ = allowed;
    if (body_) body_->SetSleepingAllowed(allowed);
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? ToGlm(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    if (physics_detail::Rejected(physics_detail::Finite(v), "velocity")) return;
    velocity_ = v;
    if (body_ && type_ != RigidbodyType2D::Static) {
        body_->SetLinearVelocity(ToB2(v));
        // During a MovePosition sweep the body's real velocity is set aside and put back
        // afterwards. Without this line that restore would overwrite the velocity set here.
        if (restoreVelocity_) savedVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::RAD2DEG : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (physics_detail::Rejected(std::isfinite(degreesPerSecond), "angular velocity")) return;
    angularVelocity_ = degreesPerSecond;
    if (body_ && type_ != RigidbodyType2D::Static) {
        body_->SetAngularVelocity(degreesPerSecond * math::DEG2RAD);
        // The saved value is in radians per second, unlike angularVelocity_, which is in degrees.
        if (restoreVelocity_) savedAngularVelocity_ = degreesPerSecond * math::DEG2RAD;
    }
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? ToGlm(body_->GetPosition()) : transform().position();
}
float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * math::RAD2DEG : transform().rotation();
}
glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? ToGlm(body_->GetWorldCenter()) : transform().position();
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (physics_detail::Rejected(physics_detail::Finite(force), "force")) return;
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(ToB2(force), true);
    else body_->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(glm::vec2 localForce, ForceMode2D mode) {
    if (!body_) return;
    // Turns the vector by the body's angle only: at 90 degrees, (1, 0) becomes (0, 1). AddForce
    // does the type and finite checks.
    AddForce(ToGlm(body_->GetWorldVector(ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (physics_detail::Rejected(physics_detail::Finite(force) && physics_detail::Finite(worldPoint),
                                 "force"))
        return;
    // Off the centre of mass this also turns the body: force (0, 3) applied 2 units to the right
    // of it gives a torque of 6.
    if (mode == ForceMode2D::Force) body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (physics_detail::Rejected(std::isfinite(torque), "torque")) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (physics_detail::Rejected(physics_detail::Finite(position), "move target")) return;
    if (!inWorld_) {
        // Nothing to sweep while out of the world: just be there when shown.
        transform().SetPosition(position);
        return;
    }
    hasMovePosition_ = true;
    movePosition_ = position;
    // Static bodies are not in the moving lists, so the scene's change count has to tell the world
    // that there is something to sync.
    if (type_ == RigidbodyType2D::Static) scene().NoteFixedPhysicsChange();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (physics_detail::Rejected(std::isfinite(degrees), "move target")) return;
    if (!inWorld_) {
        transform().SetRotation(degrees);
        return;
    }
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
    if (type_ == RigidbodyType2D::Static) scene().NoteFixedPhysicsChange();
}

bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : true; }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and pending forces of a body put to sleep.
    if (body_) body_->SetAwake(false);
}

Pose2D Rigidbody2D::InterpolatedPose(float alpha) const {
    if (!inWorld_ || type_ == RigidbodyType2D::Static)
        return Pose2D{transform().position(), transform().rotation()};
    const float t = math::Clamp01(alpha);
    // Angles are blended without wrapping: from 350 to 370 degrees, alpha 0.5 gives 360.
    return Pose2D{previous_.position + (current_.position - previous_.position) * t,
                  previous_.rotation + (current_.rotation - previous_.rotation) * t};
}

}  // namespace engine
