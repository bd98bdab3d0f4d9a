/*
 * Connects collider components to Box2D. A collider enters the world either on the nearest
 * Rigidbody2D at or above its object or on a private body of its own; its BuildShapes then
 * describes local shapes to a FixtureBuilder, which places them in that body's frame and creates
 * fixtures. Setters that alter the geometry go through MarkShapeChanged, which rebuilds at once or
 * leaves a flag while the world is locked. wantsWorld_ records that the component is enabled and
 * inWorld_ that it has really joined, so a collider can wait for its body. The box, circle,
 * capsule, polygon and edge kinds follow, then the Collision2D accessors.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConvexSplit.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

using physics_detail::ToB2;
using physics_detail::ToGlm;

namespace {

// Ids rise in construction order. IsTouching sorts a pair by them, so both colliders look up the
// same key.
uint32_t g_nextColliderId = 1;

// Makes Box2D fixtures from a collider's shapes, placing them in the body's frame.
class FixtureBuilder final : public physics_detail::ShapeBuilder {
public:
    FixtureBuilder(Collider2D& c, b2Body& body, std::vector<b2Fixture*>& out, glm::vec2 offset,
                   glm::vec2 origin, float angle, glm::vec2 scale)
        : collider_(c),
          body_(body),
          out_(out),
          offset_(offset),
          origin_(origin),
          angle_(angle),
          scale_(scale) {}

    void AddCircle(glm::vec2 center, float radius) override {
        // A circle cannot become an ellipse, so the larger scale factor wins, with its sign
        // dropped: radius 0.5 at scale (2, -3) becomes 1.5.
        const float r = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
        const glm::vec2 c = Place(center);
        // Written as a negated comparison so that a NaN radius is turned away as well.
        if (!(r > 0.0005f) || !std::isfinite(r) || !physics_detail::Finite(c)) return;
        b2CircleShape s;
        s.m_p = ToB2(c);
        s.m_radius = r;
        Add(s);
    }

    void AddPolygon(std::span<const glm::vec2> points) override {
        // Boxes and other small convex shapes go straight to Box2D (and allocate nothing).
        if (points.size() >= 3 && points.size() <= b2_maxPolygonVertices) {
            std::array<glm::vec2, b2_maxPolygonVertices> p{};
            const std::size_t n = points.size();
            for (std::size_t i = 0; i < n; ++i) p[i] = Place(points[i]);
            // The check runs on the placed corners, since scaling can flatten or mirror an outline
            // that was fine in local space.
            if (physics_detail::IsCleanConvex(std::span<const glm::vec2>(p.data(), n))) {
                b2Vec2 v[b2_maxPolygonVertices];
                for (std::size_t i = 0; i < n; ++i) v[i] = ToB2(p[i]);
                b2PolygonShape s;
                s.Set(v, static_cast<int>(n));
                Add(s);
                return;
            }
        }
        // Concave outlines, those with too many corners and those that failed the check above are
        // cut into convex pieces, each becoming a fixture of its own. placed_ and pieces_ are
        // scratch buffers.
        placed_.clear();
        for (glm::vec2 p : points) placed_.push_back(Place(p));
        if (!physics_detail::SplitConvex(placed_, b2_maxPolygonVertices, pieces_)) {
            Log::Warning("Collider on '{}' has fewer than three usable corners; it has no shape",
                         collider_.gameObject().name());
            return;
        }
        for (const auto& piece : pieces_) {
            if (!physics_detail::IsCleanConvex(piece)) continue;  // a sliver Box2D would refuse
            b2Vec2 v[b2_maxPolygonVertices];
            const int n = static_cast<int>(std::min<std::size_t>(piece.size(), b2_maxPolygonVertices));
            for (int i = 0; i < n; ++i) v[i] = ToB2(piece[static_cast<std::size_t>(i)]);
            b2PolygonShape s;
            s.Set(v, n);
            Add(s);
        }
    }

    void AddEdge(glm::vec2 a, glm::vec2 b) override {
        const glm::vec2 pa = Place(a), pb = Place(b);
        // Edges shorter than 0.005 after scaling are dropped, and the negated test catches NaN
        // too.
        if (!(math::Distance(pa, pb) >= 0.005f) || !physics_detail::Finite(pa) || !physics_detail::Finite(pb))
            return;
        b2EdgeShape s;
        s.SetTwoSided(ToB2(pa), ToB2(pb));
        Add(s);
    }

private:
    glm::vec2 Place(glm::vec2 local) const {
        // The offset is added before scaling, so it grows with the object: local (1, 0) with
        // offset (0.5, 0) at scale 2 lands at (3, 0) before rotation and origin are applied.
        return origin_ + math::Rotate((local + offset_) * scale_, angle_);
    }

    void Add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = collider_.friction();
        def.restitution = collider_.bounciness();
        // Triggers carry no mass, so a sensor child never shifts its body's centre.
        def.density = collider_.isTrigger() ? 0.0f : 1.0f;
        def.isSensor = collider_.isTrigger();
        // The fixture keeps a raw pointer to its collider, so fixtures must be destroyed before
        // the collider is.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
        // Box2D clones the shape, which is why callers can pass one from their stack.
        out_.push_back(body_.CreateFixture(&def));
    }

    Collider2D& collider_;
    b2Body& body_;
    std::vector<b2Fixture*>& out_;
    glm::vec2 offset_, origin_;
    float angle_;
    glm::vec2 scale_;
    std::vector<glm::vec2> placed_;
    std::vector<std::vector<glm::vec2>> pieces_;
};

}  // namespace

Collider2D::Collider2D() : id_(g_nextColliderId++) {
    fixtures_.reserve(4);  // most shapes are one to four fixtures: entering the world allocates nothing
}

// Without a world the collider was never registered. Otherwise it has to come out of
// knownColliders, where FindWorld put it, or the world would keep a dangling pointer.
Collider2D::~Collider2D() {
    if (!world_) return;
    LeaveWorld(true);
    PhysicsWorld::Impl& w = world_->impl();
    w.ForgetCollider(this);
    w.knownColliders.erase(std::remove(w.knownColliders.begin(), w.knownColliders.end(), this),
                           w.knownColliders.end());
}

// Looks the world up until one is found, then keeps it, so the collider is registered only once. A
// scene without a PhysicsWorld gives null and is asked again at the next call.
PhysicsWorld* Collider2D::FindWorld() {
    if (!world_) {
        world_ = scene().GetSystem<PhysicsWorld>();
        if (world_) world_->impl().knownColliders.push_back(this);
    }
    return world_;
}

void Collider2D::Awake() { FindWorld(); }

void Collider2D::OnEnable() {
    // Stays set even if EnterWorld turns back because the owning body is not in the world yet;
    // Rehome relies on it to try again.
    wantsWorld_ = true;
    EnterWorld();
}

void Collider2D::OnDisable() {
    wantsWorld_ = false;
    LeaveWorld(true);
}

void Collider2D::OnDestroy() {
    wantsWorld_ = false;
    // Returns at once if OnDisable has already taken the collider out.
    LeaveWorld(true);
    if (world_) world_->impl().ForgetCollider(this);
}

// Goes by the owning Rigidbody2D and not by the Box2D body type, because a static trigger sits on
// a private body that Box2D considers dynamic.
bool Collider2D::IsStaticForContacts() const {
    return !body_ || body_->bodyType() == RigidbodyType2D::Static;
}

Rigidbody2D* Collider2D::FindOwnerBody() const {
    // A collider in the world on its own body's object: that body is the first one up the tree
    // (a body leaving the world or destroyed takes its colliders out first, so body_ is live).
    if (body_ && &body_->gameObject() == &gameObject()) return body_;
    // Otherwise the walk's answer changes only with the tree (bodies are never taken off an
    // object but with the object).
    const uint64_t tree = scene().treeChanges();
    // A null owner_ is a valid cached answer too: it means no body was found on the way up.
    if (ownerSeen_ == tree) return owner_;
    owner_ = nullptr;
    for (const GameObject* o = &gameObject(); o && !owner_; o = o->parent())
        owner_ = o->GetComponent<Rigidbody2D>();
    ownerSeen_ = tree;
    return owner_;
}

// Gives the collider's pose as seen from its body. A private body is created at the collider's own
// pose, and a body on the same object shares it, so both get a zero frame. For a body at (2, 0)
// without rotation and a child at (5, 1), the origin is (3, 1). Scale comes from the collider's
// own transform, since Box2D bodies have none.
void Collider2D::ComputeFrame(glm::vec2& origin, float& angle, glm::vec2& scale) const {
    const Transform& t = transform();
    scale = t.lossyScale();
    if (!body_ || &body_->gameObject() == &gameObject()) {
        origin = glm::vec2(0.0f);
        angle = 0.0f;
        return;
    }
    const Transform& bt = body_->transform();
    origin = math::Rotate(t.position() - bt.position(), -bt.rotation());
    angle = t.rotation() - bt.rotation();
}

void Collider2D::EnterWorld() {
    if (inWorld_ || !wantsWorld_ || !FindWorld()) return;
    Rigidbody2D* rb = FindOwnerBody();
    if (rb && !rb->inWorld_) return;  // joins when its body does
    PhysicsWorld::Impl& w = world_->impl();
    // body_ or staticBody_ must be set before CreateFixtures, which uses them to choose the Box2D
    // body.
    body_ = rb;
    layer_ = gameObject().layer();
    seenVersion_ = transform().version();
    shapeDirty_ = false;
    if (!rb) {
        b2BodyDef def;
        const glm::vec2 p = transform().position();
        const float r = transform().rotation();
        // A refused pose leaves the definition at Box2D's defaults, position zero and angle zero.
        if (!physics_detail::Rejected(physics_detail::Finite(p) && std::isfinite(r), "object pose")) {
            def.position = ToB2(p);
            def.angle = r * math::DEG2RAD;
        }
        staticBody_ = w.world.CreateBody(&def);
        SetOwnBodyKind();
    }
    inWorld_ = true;
    CreateFixtures();
    w.AddCollider(this);
    if (rb) {
        rb->colliders_.push_back(this);
        // Box2D recomputes a body's mass from fixture densities when such fixtures are added or
        // removed, so the Rigidbody2D's mass settings are applied again afterwards.
        rb->ApplyMass();
    }
}

// departing is true when the collider is disabled or destroyed, and false when Rehome merely moves
// it to another body.
void Collider2D::LeaveWorld(bool departing) {
    if (!inWorld_ || !world_) return;
    PhysicsWorld::Impl& w = world_->impl();
    // Destroying fixtures makes Box2D end their contacts during the call, so the mark has to be in
    // place first.
    if (departing) w.MarkDeparted(this);
    // Fixtures go while body_ and staticBody_ still name their owner. Destroying the private body
    // first would free them and leave fixtures_ dangling.
    DestroyFixtures();
    if (staticBody_) {
        w.world.DestroyBody(staticBody_);
        staticBody_ = nullptr;
    }
    if (body_) {
        auto& list = body_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        body_->ApplyMass();
        body_ = nullptr;
    }
    inWorld_ = false;
    w.RemoveCollider(this);
}

// Leaves and enters again so that the owner is looked up afresh. It also serves a collider still
// waiting outside, for which the leaving half does nothing; if the new owner is not in the world,
// the collider stays out.
void Collider2D::Rehome() {
    if (!wantsWorld_) return;
    LeaveWorld(false);
    EnterWorld();
}

void Collider2D::CreateFixtures() {
    b2Body* b = body_ ? body_->body_ : staticBody_;
    if (!b) return;
    ComputeFrame(frameOrigin_, frameAngle_, frameScale_);
    FixtureBuilder builder(*this, *b, fixtures_, offset_, frameOrigin_, frameAngle_, frameScale_);
    BuildShapes(builder);
}

void Collider2D::DestroyFixtures() {
    b2Body* b = body_ ? body_->body_ : staticBody_;
    if (b)
        for (b2Fixture* f : fixtures_) b->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::MarkShapeChanged() {
    if (!inWorld_ || !world_ || world_->impl().world.IsLocked()) {
        // Box2D allows no fixture changes while it is stepping, so a collider in the world is only
        // flagged. One outside needs no flag, because EnterWorld builds from the current values.
        shapeDirty_ = inWorld_;
        if (shapeDirty_) scene().NoteFixedPhysicsChange();  // the next step looks at every collider
        return;
    }
    // Remade at once so that queries see the new shape; touching contacts carry on as stays.
    shapeDirty_ = false;
    DestroyFixtures();
    CreateFixtures();
    if (body_) body_->ApplyMass();
}

void Collider2D::SetOwnBodyKind() {
    if (!staticBody_) return;
    // Box2D only pairs shapes when one body is dynamic, so a kinematic body would never enter a
    // static trigger. A static trigger therefore sits on a dynamic body that nothing can move: no
    // gravity, no turning, and its sensor shapes take no contact impulses. The contact filter
    // keeps it from pairing with other static colliders.
    if (isTrigger_) {
        staticBody_->SetType(b2_dynamicBody);
        staticBody_->SetGravityScale(0.0f);
        staticBody_->SetFixedRotation(true);
        staticBody_->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        // Changing the type wakes the body, so it is put to sleep last.
        staticBody_->SetAwake(false);
    } else {
        staticBody_->SetType(b2_staticBody);
    }
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    SetOwnBodyKind();
    MarkShapeChanged();  // mass and contact kind change with it
}

void Collider2D::SetOffset(glm::vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    // Patched in place instead of rebuilt, so current contacts survive.
    for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
    if (b2Body* b = body_ ? body_->body_ : staticBody_) {
        // A contact stores its mixed friction when it is created, so existing ones must be told to
        // mix again. The list covers the whole body, hence the check that this collider takes
        // part.
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            if (physics_detail::ColliderOf(e->contact->GetFixtureA()) == this ||
                physics_detail::ColliderOf(e->contact->GetFixtureB()) == this)
                e->contact->ResetFriction();
    }
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(bounciness, 0.0f);
    // Works like SetFriction: new contacts read the fixtures, while existing ones need their
    // stored value reset.
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
    if (b2Body* b = body_ ? body_->body_ : staticBody_) {
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            if (physics_detail::ColliderOf(e->contact->GetFixtureA()) == this ||
                physics_detail::ColliderOf(e->contact->GetFixtureB()) == this)
                e->contact->ResetRestitution();
    }
}

Bounds2D Collider2D::bounds() const {
    if (!inWorld_ || fixtures_.empty()) return {};
    // Starting from inverted extremes lets the first box replace both corners. The boxes are
    // computed from the shapes, not taken from the broad phase, whose boxes are enlarged.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, child);
            lo = glm::min(lo, ToGlm(a.lowerBound));
            hi = glm::max(hi, ToGlm(a.upperBound));
        }
    }
    return Bounds2D{lo, hi};
}

// Edges enclose no area, so an edge collider never contains a point; neither does a collider
// without fixtures.
bool Collider2D::OverlapPoint(glm::vec2 worldPoint) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!world_ || !inWorld_ || &other == this) return false;
    PhysicsWorld::Impl& w = world_->impl();
    const Collider2D* a = id_ < other.id_ ? this : &other;
    const Collider2D* b = id_ < other.id_ ? &other : this;
    // Solid and trigger contacts are counted under separate keys, and either kind answers the
    // question.
    for (bool trigger : {false, true}) {
        const auto* p = w.FindPair(PhysicsWorld::Impl::PairKey(a, b, trigger));
        if (p && p->touching > 0) return true;
    }
    return false;
}

// --- Kinds ---------------------------------------------------------------------------------------

void BoxCollider2D::SetSize(glm::vec2 size) {
    // The sign is dropped before comparing, so (-2, 1) on a box of (2, 1) changes nothing and
    // causes no rebuild.
    size = glm::abs(size);
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(physics_detail::ShapeBuilder& out) const {
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    out.AddPolygon(corners);
}

void CircleCollider2D::SetRadius(float radius) {
    radius = std::fabs(radius);
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(physics_detail::ShapeBuilder& out) const {
    out.AddCircle({0.0f, 0.0f}, radius_);
}

void CapsuleCollider2D::SetSize(glm::vec2 size) {
    size = glm::abs(size);
    if (size == size_) return;
    size_ = size;
    MarkShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    if (direction == direction_) return;
    direction_ = direction;
    MarkShapeChanged();
}

// Builds a capsule from two circles and the rectangle between them. A vertical one of size (0.5,
// 1) has r = 0.25 and half = 0.25, so the circles sit at y = 0.25 and -0.25 and their outer ends
// reach 0.5.
void CapsuleCollider2D::BuildShapes(physics_detail::ShapeBuilder& out) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float along = vertical ? size_.y : size_.x;
    const float across = vertical ? size_.x : size_.y;
    const float r = across * 0.5f;
    const float half = along * 0.5f - r;  // half the straight part
    // Too short for a straight part: along 1 and across 2 give half = -0.5, and a single circle of
    // radius 0.5 takes its place.
    if (half <= 0.0005f) {
        out.AddCircle({0.0f, 0.0f}, std::min(along, across) * 0.5f);
        return;
    }
    const glm::vec2 axis = vertical ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
    const glm::vec2 side = vertical ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f, 1.0f);
    out.AddCircle(axis * half, r);
    out.AddCircle(-axis * half, r);
    const glm::vec2 corners[4] = {-axis * half - side * r, -axis * half + side * r, axis * half + side * r,
                                  axis * half - side * r};
    out.AddPolygon(corners);
}

void PolygonCollider2D::SetPoints(std::vector<glm::vec2> points) {
    // Points are stored as given and rebuilt without comparing; unusable outlines are dealt with
    // in AddPolygon.
    points_ = std::move(points);
    MarkShapeChanged();
}

void PolygonCollider2D::BuildShapes(physics_detail::ShapeBuilder& out) const { out.AddPolygon(points_); }

void EdgeCollider2D::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    MarkShapeChanged();
}

void EdgeCollider2D::BuildShapes(physics_detail::ShapeBuilder& out) const {
    // Comparing i + 1 with the size keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) out.AddEdge(points_[i], points_[i + 1]);
    // With only two points, the closing edge would repeat the first one backwards.
    if (loop_ && points_.size() >= 3) out.AddEdge(points_.back(), points_.front());
}

// --- Collision2D ---------------------------------------------------------------------------------

Transform* Collision2D::transform() const { return gameObject ? &gameObject->transform() : nullptr; }
// gameObject can be null, in which case a default tag and layer 0 are returned.
Tag Collision2D::tag() const { return gameObject ? gameObject->tag() : Tag{}; }
int Collision2D::layer() const { return gameObject ? gameObject->layer() : 0; }

}  // namespace engine
