/*
 * Drives a Box2D world for the engine's components. FixedStep carries script changes from
 * transforms into bodies and fixtures, makes waiting joints, steps Box2D, writes poses back and
 * then delivers enter, stay and exit callbacks; that order matters, because handlers expect the
 * new poses. During the step the contact listeners merely record into ContactPair slots, found by
 * key through the sorted `pairIndex` and walked in delivery order through `order`. A collider that
 * leaves marks its pairs, and FlushExits tells the side that remains. Queries share the scratch
 * vectors in Impl, so each result is copied out before the next query overwrites it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::ContactPair;
using physics_detail::ToB2;
using physics_detail::ToGlm;

namespace {

enum class Phase { Enter, Stay, Exit };

// `collision` is passed on for solid contacts alone; for triggers the caller hands in an empty
// placeholder and the handler gets just the other collider.
void Call(Component& c, Phase phase, bool trigger, const Collision2D& collision, Collider2D& other) {
    if (trigger) {
        switch (phase) {
            case Phase::Enter: c.OnTriggerEnter2D(other); break;
            case Phase::Stay: c.OnTriggerStay2D(other); break;
            case Phase::Exit: c.OnTriggerExit2D(other); break;
        }
    } else {
        switch (phase) {
            case Phase::Enter: c.OnCollisionEnter2D(collision); break;
            case Phase::Stay: c.OnCollisionStay2D(collision); break;
            case Phase::Exit: c.OnCollisionExit2D(collision); break;
        }
    }
}

// The result is used as a bit to test against GameObject::contactKinds(), so one check can skip a
// whole object. Exit breaks out of the switch to the last return, which gives the function a value
// on every path.
Component::ContactKind ContactKindOf(Phase phase, bool trigger) {
    switch (phase) {
        case Phase::Enter: return trigger ? Component::TRIGGER_ENTER : Component::COLLISION_ENTER;
        case Phase::Stay: return trigger ? Component::TRIGGER_STAY : Component::COLLISION_STAY;
        case Phase::Exit: break;
    }
    return trigger ? Component::TRIGGER_EXIT : Component::COLLISION_EXIT;
}

// Guards both the array indexing by layer and the shifts `1u << layer`, which are undefined from
// 32 upwards.
bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

// Tolerances for "the same place" when deciding whether a child collider moved in its body.
constexpr float FRAME_EPSILON = 1e-4f;

}  // namespace

// Callers pass the outcome of their finiteness check and bail out when this returns true. Keeping
// NaN and infinity out matters because Box2D would spread them through its tree and solver.
bool physics_detail::Rejected(bool finite, const char* what) {
    if (finite) return false;
    // A fault repeated every step would flood the log: the first few tell the story.
    static int warnings = 0;
    // The increment sits behind the comparison, so the counter stops at 10 and cannot overflow. It
    // is shared by all values of `what`: ten messages in total, not ten for each kind.
    if (warnings < 10 && ++warnings) Log::Warning("Physics: ignored a non-finite {}", what);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Impl

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), world(b2Vec2(0.0f, 0.0f)) {
    // All bits set: every layer collides with every other until SetLayerCollision clears a pair.
    matrix.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
    // This object is Box2D's filter, contact listener and destruction listener at once, so it must
    // outlive the world's use of it; the destructor detaches all three.
    world.SetContactFilter(this);
    world.SetContactListener(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    // A static body without shapes at the origin. Joints without a connected body need something
    // to hold on to, and RequestContactSearch borrows it for its temporary fixture. BodyCount
    // subtracts it.
    ground = world.CreateBody(&def);
    // Reserved up front so that ordinary steps and queries seldom allocate. The vectors still grow
    // past these sizes, and growth of `pairs` moves its elements: refer to a pair by slot number
    // across anything that may add one.
    scratchColliders.reserve(64);
    scratchHits.reserve(64);
    scratchCandidates.reserve(64);
    pairs.reserve(128);
    freePairs.reserve(128);
    order.reserve(128);
    pairIndex.reserve(128);
}

PhysicsWorld::Impl::~Impl() {
    // The world may go before its components (a scene torn down out of order): leave them
    // pointing at nothing instead of at freed Box2D objects.
    for (Collider2D* c : knownColliders) {
        c->world_ = nullptr;
        c->inWorld_ = false;
        // The pointers are dropped without destroying the fixtures, because the Box2D world frees
        // them itself when it is destroyed after this body.
        c->fixtures_.clear();
        c->staticBody_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody2D* rb : knownBodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->inWorld_ = false;
        rb->colliders_.clear();
    }
    for (Joint2D* j : knownJoints) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    // `world` is destroyed after this body has run, so it is detached first and cannot call back
    // into an Impl that is already being torn down.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    world.SetContactFilter(nullptr);
}

// Replaces Box2D's own category and group filtering, so the filter data on fixtures plays no part
// here. Box2D asks when it is about to pair two fixtures, and again for existing contacts after
// Refilter.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    // Static colliders never meet each other (static triggers sit on dynamic Box2D bodies).
    if (a->IsStaticForContacts() && b->IsStaticForContacts()) return false;
    // Reads the cached `layer_`, not the object's current layer. SyncCollider updates the cache
    // and refilters in one go, so existing contacts and new ones are judged by the same value.
    return LayersCollide(a->layer_, b->layer_);
}

// Packs a's id from bit 33 up, b's id into bits 1 to 32 and the trigger flag into bit 0. Ids 3 and
// 5 as a trigger give 3 * 2^33 + 10 + 1 = 25769803787. Callers put the smaller id first, otherwise
// one pair would have two keys. The fields stay apart while a's id is below 2^31 and b's below
// 2^32. Sorting by key means sorting by a, then b, then solid before trigger.
uint64_t PhysicsWorld::Impl::PairKey(const Collider2D* a, const Collider2D* b, bool trigger) {
    return (static_cast<uint64_t>(a->id_) << 33) | (static_cast<uint64_t>(b->id_) << 1) | (trigger ? 1u : 0u);
}

// Binary search, which relies on `pairIndex` staying sorted by key. Gives null for an unknown pair
// and also for one that has departed or died, since those lose their index entry. The pointer
// holds until `pairs` grows.
ContactPair* PhysicsWorld::Impl::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairIndex.begin(), pairIndex.end(), key,
                               [](const std::pair<uint64_t, int>& e, uint64_t k) { return e.first < k; });
    if (it == pairIndex.end() || it->first != key) return nullptr;
    return &pairs[static_cast<std::size_t>(it->second)];
}

ContactPair& PhysicsWorld::Impl::GetOrAddPair(Collider2D* a, Collider2D* b, bool trigger) {
    const uint64_t key = PairKey(a, b, trigger);
    // The search position serves twice: it finds an existing pair, and if there is none it is
    // where the new key must go to keep the index sorted.
    auto it = std::lower_bound(pairIndex.begin(), pairIndex.end(), key,
                               [](const std::pair<uint64_t, int>& e, uint64_t k) { return e.first < k; });
    if (it != pairIndex.end() && it->first == key) return pairs[static_cast<std::size_t>(it->second)];
    int slot;
    if (!freePairs.empty()) {
        // Slots are recycled and entries never shift inside `pairs`, so the slot numbers held in
        // `order` and `pairIndex` stay right.
        slot = freePairs.back();
        freePairs.pop_back();
    } else {
        slot = static_cast<int>(pairs.size());
        pairs.emplace_back();
    }
    ContactPair& p = pairs[static_cast<std::size_t>(slot)];
    // Starts from the defaults whichever way the slot was obtained, so no entered bits, flags or
    // points of an earlier pair carry over.
    p = ContactPair{};
    p.a = a;
    p.b = b;
    p.key = key;
    p.trigger = trigger;
    // DeliverContacts uses this stamp to find the pairs of the current step at the tail of
    // `order`; FixedStep therefore raises the counter before it steps the world.
    p.beganStep = stepCount;
    pairIndex.insert(it, {key, slot});
    order.push_back(slot);
    return p;
}

namespace {
// Removes the entry only if it still refers to this slot. After a pair departs, the same two
// colliders may start a new pair under the same key, and clearing up the old one must not unlink
// it. When the entry is already gone nothing happens, so repeated calls do no harm.
void EraseIndex(std::vector<std::pair<uint64_t, int>>& index, uint64_t key, int slot) {
    auto it = std::lower_bound(index.begin(), index.end(), key,
                               [](const std::pair<uint64_t, int>& e, uint64_t k) { return e.first < k; });
    if (it != index.end() && it->first == key && it->second == slot) index.erase(it);
}
}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    // Skips fixtures that belong to no collider, and two fixtures of the same collider, which must
    // not report contact with itself.
    if (!a || !b || a == b) return;
    // Box2D may name the fixtures in either order; sorting by id makes both orders arrive at the
    // same key.
    if (a->id_ > b->id_) std::swap(a, b);
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ContactPair& p = GetOrAddPair(a, b, trigger);
    // `touching` counts fixture contacts, not colliders: a box landing on two pieces of one floor
    // collider goes from 0 to 1 to 2 and still begins once. The entered bits stop a pair whose
    // fixtures were remade from beginning again: its count fell to 0 and rises, but its receivers
    // go on with stays.
    if (p.touching++ == 0 && !p.enteredA && !p.enteredB) p.began = true;
}

// Runs inside the step, and also when fixtures are destroyed outside it. It lowers the count and
// nothing more; DeliverPair decides later whether the pair is really over, as another fixture may
// still touch or contact may return in the same step.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    if (a->id_ > b->id_) std::swap(a, b);
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // A departed pair is no longer in the index, so the contacts that end when its fixtures go are
    // ignored here.
    if (ContactPair* p = FindPair(PairKey(a, b, trigger))) {
        if (p->touching > 0) --p->touching;
    }
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    const bool swapped = a->id_ > b->id_;
    if (swapped) {
        std::swap(a, b);
        // The fixtures are swapped together with the colliders, so that fa and fb below belong to
        // a and b and the relative velocity gets the right sign.
        std::swap(fa, fb);
    }
    // Box2D does not call PreSolve for sensors, so the key of the solid pair is the one to look
    // up.
    ContactPair* p = FindPair(PairKey(a, b, false));
    if (!p) return;
    // Called at the start of the step (before the solver) and again for time-of-impact
    // sub-steps; the first call of a step restarts the record.
    if (p->recordedStep != stepCount || p->firstRecorded == contact) {
        // The contact that opened the record also restarts it when it reports again in a sub-step,
        // so its points are not added twice. A different fixture contact of the same pair appends
        // its points to those already there.
        p->recordedStep = stepCount;
        p->firstRecorded = contact;
        p->pointCount = 0;
        // The velocity of b's body minus that of a's: with a at rest and b falling at 5 it is (0,
        // -5). The first call in a step comes before the solver changes velocities, so it shows
        // how they met. Spin is not included.
        p->relativeVelocity =
            ToGlm(fb->GetBody()->GetLinearVelocity()) - ToGlm(fa->GetBody()->GetLinearVelocity());
    }
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to fixture B; the record's points from b toward a.
    const glm::vec2 normal = swapped ? ToGlm(wm.normal) : -ToGlm(wm.normal);
    const int n = contact->GetManifold()->pointCount;
    // Points beyond MAX_POINTS are dropped; a pair with many fixtures can offer more than the
    // record holds.
    for (int i = 0; i < n && p->pointCount < Collision2D::MAX_POINTS; ++i) {
        ContactPoint2D& cp = p->points[static_cast<std::size_t>(p->pointCount++)];
        cp.point = ToGlm(wm.points[i]);
        cp.normal = normal;
        // Negative when the shapes overlap, positive when there is still a gap.
        cp.separation = wm.separations[i];
    }
}

// Box2D calls this when destroying a body takes its joints along, not when a joint is destroyed
// directly. The pointer is cleared before it dangles, and the pending flag makes the next step
// consider the joint again.
void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->joint_ = nullptr;
        jointsPending = true;
    }
}

// Called for a collider on its way out of the world. It only flags its pairs, so no handler runs
// here; FlushExits later tells the other side. Taking the key out of the index at once means that
// if the collider comes back, it starts a fresh pair with a new enter.
void PhysicsWorld::Impl::MarkDeparted(const Collider2D* c) {
    for (int slot : order) {
        ContactPair& p = pairs[static_cast<std::size_t>(slot)];
        if (p.dead) continue;
        if (p.a == c && !p.aGone) {
            p.aGone = true;
            EraseIndex(pairIndex, p.key, slot);
            exitsPending = true;
        }
        if (p.b == c && !p.bGone) {
            p.bGone = true;
            EraseIndex(pairIndex, p.key, slot);
            exitsPending = true;
        }
    }
}

// Drops the collider's pairs without any exit callback, for use when the pointer must not be
// touched again.
void PhysicsWorld::Impl::ForgetCollider(const Collider2D* c) {
    bool any = false;
    for (int slot : order) {
        ContactPair& p = pairs[static_cast<std::size_t>(slot)];
        if (p.dead || (p.a != c && p.b != c)) continue;
        p.dead = true;
        EraseIndex(pairIndex, p.key, slot);
        any = true;
    }
    // Delivery loops walk `order` by position, so compacting it under them would skip or repeat
    // pairs. While they run, the dead flag is enough and the slots are reclaimed afterwards.
    if (any && !delivering) RemoveDeadPairs();
}

bool PhysicsWorld::Impl::PairLive(const ContactPair& p) const { return !p.dead && !p.aGone && !p.bGone; }

// Compacts `order` in place and keeps its sequence, on which delivery depends. With slots 4, 7, 2
// and 7 dead, it becomes 4, 2 and slot 7 goes to `freePairs`. `pairs` itself never shrinks.
void PhysicsWorld::Impl::RemoveDeadPairs() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < order.size(); ++r) {
        const int slot = order[r];
        ContactPair& p = pairs[static_cast<std::size_t>(slot)];
        if (p.dead) {
            EraseIndex(pairIndex, p.key, slot);
            // Clears the collider pointers too, so a free slot holds no reference to objects that
            // may be gone.
            p = ContactPair{};
            freePairs.push_back(slot);
        } else {
            order[w++] = slot;
        }
    }
    order.resize(w);
}

namespace {

// What a pair asks of its receivers: Touch is an enter for those not yet entered and a stay for
// the others; EnterOnly skips the stays; Exit goes to those that entered.
enum class Ask { Touch, EnterOnly, Exit };

// Tells one side of a pair: the receiver's object, then its body's object. Stops as soon as a
// handler took the pair (or, for an exit, the receiver) out of the world.
template <class LiveFn>
void Notify(ContactPair& p, bool toA, Ask ask, LiveFn&& live) {
    Collider2D* self = toA ? p.a : p.b;
    Collider2D* other = toA ? p.b : p.a;
    // A reference into the pair, so the bits last from step to step. Bit 0 stands for the
    // collider's own object and bit 1 for its body's object.
    uint8_t& entered = toA ? p.enteredA : p.enteredB;
    // Filled when a component first takes it (most pairs are told to nobody); triggers never do.
    static const Collision2D NO_COLLISION;
    std::optional<Collision2D> made;
    const auto collision = [&]() -> const Collision2D& {
        if (p.trigger) return NO_COLLISION;
        if (made) return *made;
        Collision2D& collision = made.emplace();
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.gameObject = &other->gameObject();
        // The record is kept from a's point of view: normal toward a, velocity of b minus a. For b
        // both are negated, so each receiver sees a normal toward itself and the other's velocity
        // relative to its own. A stored normal of (0, 1) reaches b as (0, -1).
        const float sign = toA ? 1.0f : -1.0f;
        collision.relativeVelocity = p.relativeVelocity * sign;
        // At an exit the points recorded earlier no longer describe a contact, so the count and
        // the points keep their defaults.
        if (ask != Ask::Exit) {
            collision.contactCount = p.pointCount;
            for (int i = 0; i < p.pointCount; ++i) {
                const auto k = static_cast<std::size_t>(i);
                collision.points[k] = p.points[k];
                collision.points[k].normal *= sign;
            }
        }
        return collision;
    };
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // Adds the body's object for a compound body. When collider and body share one object the
    // second target stays null, otherwise its components would be told twice.
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();
    for (int t = 0; t < 2; ++t) {
        GameObject* o = targets[t];
        if (!o) continue;
        const auto bit = static_cast<uint8_t>(1u << t);
        Phase phase = Phase::Exit;
        if (ask == Ask::Exit) {
            // An object that never got an enter for this pair gets no exit either.
            if (!(entered & bit)) continue;
        } else {
            if ((entered & bit) && ask == Ask::EnterOnly) continue;
            phase = (entered & bit) ? Phase::Stay : Phase::Enter;
            // Set before looking for a component that listens. A listening component added to this
            // object while the contact lasts therefore begins with stays and not with an enter.
            entered |= bit;
        }
        // Only the components whose class handles this callback (the others would do nothing).
        const Component::ContactKind kind = ContactKindOf(phase, p.trigger);
        if (!(o->contactKinds() & kind)) continue;
        const auto& comps = o->components();
        // The count is fixed beforehand, so components added by a handler wait for the next
        // delivery; the second test in the loop covers a handler that removes some.
        const std::size_t n = comps.size();
        for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
            Component* c = comps[i].get();
            // Checked right before each call, since an earlier handler of this same delivery may
            // have disabled the component.
            if (!c->HandlesContact(kind) || !c->isActiveAndEnabled()) continue;
            Call(*c, phase, p.trigger, collision(), *other);
            // The handler may have taken a collider out of the world. Nothing more is sent for
            // this side then, neither to later components nor to the second target.
            if (!live()) return;
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::DeliverExit(ContactPair& p, bool toA, bool toB) {
    // p is already dead: a departure during these callbacks adds nothing to it.
    if (toA && p.a->inWorld_) Notify(p, true, Ask::Exit, [&] { return p.a->inWorld_; });
    // For an exit only the receiver has to be in the world, as the other collider may be the very
    // reason for it. This test runs after a's handlers, so it notices when they removed b.
    if (toB && p.b->inWorld_) Notify(p, false, Ask::Exit, [&] { return p.b->inWorld_; });
}

// Settles one pair after the step, by its touch count and not by what the solver reported. A
// sleeping pair therefore goes on getting stays, with the points last recorded. Side a, the one
// with the smaller id, is told first.
void PhysicsWorld::Impl::DeliverPair(int slot) {
    ContactPair& p = pairs[static_cast<std::size_t>(slot)];
    if (!PairLive(p)) return;
    auto live = [&] { return PairLive(p); };
    if (p.touching > 0) {
        // The enter is being given now; left set, the flag would cause another round of enters
        // when the pair parts.
        p.began = false;
        Notify(p, true, Ask::Touch, live);
        if (!live()) return;
        Notify(p, false, Ask::Touch, live);
        return;
    }
    if (p.began) {
        // Touched and parted within one step: it still began.
        p.began = false;
        Notify(p, true, Ask::EnterOnly, live);
        if (!live()) return;
        Notify(p, false, Ask::EnterOnly, live);
        if (!live()) return;
    }
    // Marked dead before its exits are sent, so that MarkDeparted and ForgetCollider pass over it
    // if a handler removes a collider. The slot itself is reclaimed by RemoveDeadPairs once
    // delivery is over.
    p.dead = true;
    EraseIndex(pairIndex, p.key, slot);
    DeliverExit(p, true, true);
}

void PhysicsWorld::Impl::FlushExits() {
    // This can run inside DeliverContacts, so the former value is put back at the end instead of
    // false; otherwise the outer delivery would lose its protection against compaction.
    const bool wasDelivering = delivering;
    delivering = true;
    while (exitsPending) {
        // Cleared before the pass, so a handler that removes another collider sets it again and
        // causes one more pass. The loop ends when a pass brings no new departures.
        exitsPending = false;
        for (std::size_t i = 0; i < order.size(); ++i) {
            ContactPair& p = pairs[static_cast<std::size_t>(order[i])];
            if (p.dead || (!p.aGone && !p.bGone)) continue;
            p.dead = true;
            // The side that left is not told. If both have left, nobody is and the pair simply
            // dies.
            DeliverExit(p, !p.aGone, !p.bGone);
        }
    }
    delivering = wasDelivering;
}

void PhysicsWorld::Impl::DeliverContacts() {
    // Pairs that began in the same step are told in collider order, not in Box2D's list order.
    std::size_t first = order.size();
    while (first > 0 && pairs[static_cast<std::size_t>(order[first - 1])].beganStep == stepCount) --first;
    // New pairs are appended to `order` and compaction keeps the sequence, so those of this step
    // form its tail and sorting the tail is enough. Older pairs keep their places, which makes the
    // order of callbacks repeatable.
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(first), order.end(), [&](int x, int y) {
        return pairs[static_cast<std::size_t>(x)].key < pairs[static_cast<std::size_t>(y)].key;
    });
    delivering = true;
    const std::size_t n = order.size();
    // Pairs parted by the step get their exits in this loop. Those broken by handlers removing
    // colliders are flagged meanwhile and told by FlushExits afterwards, when no pair is half
    // delivered.
    for (std::size_t i = 0; i < n; ++i) DeliverPair(order[i]);
    FlushExits();
    delivering = false;
    // Must follow the loops above, since it renumbers the positions in `order`.
    RemoveDeadPairs();
}

void PhysicsWorld::Impl::AddBody(Rigidbody2D* rb) {
    // Parent-first, so a body below another writes its pose after the one above it.
    auto it = std::upper_bound(bodies.begin(), bodies.end(), rb->depth_,
                               [](int depth, const Rigidbody2D* b) { return depth < b->depth_; });
    // upper_bound finds the place behind bodies of the same depth, so equals stay in the order in
    // which they were added.
    bodies.insert(it, rb);
    scene = &rb->scene();
    // The moving lists no longer match. They are not repaired here but rebuilt by the next
    // SyncBeforeStep, so adding many bodies costs one rebuild.
    movingStale = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody2D* rb) {
    auto it = std::find(bodies.begin(), bodies.end(), rb);
    if (it != bodies.end()) bodies.erase(it);
    movingStale = true;
}

void PhysicsWorld::Impl::AddCollider(Collider2D* c) {
    // Appended at the end. SyncCollider counts on this when a collider leaves the list and comes
    // back during the walk.
    colliders.push_back(c);
    scene = &c->scene();
    movingStale = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider2D* c) {
    auto it = std::find(colliders.begin(), colliders.end(), c);
    if (it != colliders.end()) colliders.erase(it);
    movingStale = true;
}

// The shared filter of overlaps and casts. Fixtures without a collider are never found, so results
// can use ColliderOf without a null check.
bool PhysicsWorld::Impl::PassesQuery(const b2Fixture* f, uint32_t mask) const {
    const Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !owner.queriesHitTriggers_) return false;
    // Uses the object's layer as it is now, not the cached `layer_`, so a query sees a layer
    // change before the next step does. A layer outside 0-31 gives an empty mask and matches
    // nothing.
    return (mask & layers::Mask(c->gameObject().layer())) != 0;
}

void PhysicsWorld::Impl::RebuildMovingLists() {
    movingStale = false;
    movingBodies.clear();
    movingColliders.clear();
    // Room for all of them, so that a new mix of moving and fixed ones allocates nothing.
    movingBodies.reserve(bodies.capacity());
    movingColliders.reserve(colliders.capacity());
    for (Rigidbody2D* rb : bodies) {
        if (rb->type_ != RigidbodyType2D::Static) movingBodies.push_back(rb);
        else rb->gameObject().MarkFixedPhysics();
    }
    for (Collider2D* c : colliders) {
        if (c->IsStaticForContacts()) c->gameObject().MarkFixedPhysics();
        else movingColliders.push_back(c);
    }
}

void PhysicsWorld::Impl::SyncBeforeStep(float dt) {
    // SetLayerCollision just raises this flag, so any number of changes between steps costs one
    // round of refiltering. Refilter makes Box2D ask ShouldCollide again for contacts that exist
    // already.
    if (matrixChanged) {
        matrixChanged = false;
        for (Collider2D* c : colliders)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        RequestContactSearch();
    }
    // Static bodies and colliders change only when a script moves them, changes their layer or
    // their shape, and the scene counts those changes: while it counts none, only the rest are
    // looked at (in the same order, so Box2D sees the same calls).
    const bool full = movingStale || !scene || scene->fixedPhysicsChanges() != seenFixedChanges;
    // `full` has been worked out above, because the rebuild clears the flag it depends on.
    if (movingStale) RebuildMovingLists();
    // Noted before the walk, so a change that comes up during it makes the next step a full one
    // instead of being lost.
    if (scene) seenFixedChanges = scene->fixedPhysicsChanges();
    bool reorder = false;
    if (full) {
        // SyncBody has to stand on the left of `||`. The other way round, the first body with a
        // new depth would short-circuit the calls for those after it.
        for (Rigidbody2D* rb : bodies) reorder = SyncBody(rb, dt) || reorder;
    } else {
        for (Rigidbody2D* rb : movingBodies) reorder = SyncBody(rb, dt) || reorder;
    }
    if (reorder) {
        // Insertion sort: stable, in place, and the list is nearly sorted.
        for (std::size_t i = 1; i < bodies.size(); ++i)
            for (std::size_t j = i; j > 0 && bodies[j - 1]->depth_ > bodies[j]->depth_; --j)
                std::swap(bodies[j - 1], bodies[j]);
    }
    if (full) {
        for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(colliders, i);
    } else {
        // Rehoming changes the full list only (and marks these lists stale), so this walk is safe.
        for (std::size_t i = 0; i < movingColliders.size(); ++i) SyncCollider(movingColliders, i);
    }
}

// Brings one body up to date before the step and returns true when its depth in the hierarchy
// changed, which asks the caller to restore the parent-first order.
bool PhysicsWorld::Impl::SyncBody(Rigidbody2D* rb, float dt) {
    bool reorder = false;
    b2Body* b = rb->body_;
    const Transform& t = rb->transform();
    // WriteBackAfterStep stores the version that its own write produced, so a difference here
    // means that something else changed the transform since.
    if (t.version() != rb->seenVersion_) {
        // A script moved the object (or gave it a new parent): the body jumps there.
        rb->seenVersion_ = t.version();
        const bool finite = physics_detail::Finite(t.position()) && std::isfinite(t.rotation());
        if (physics_detail::Rejected(finite, "object pose")) return false;
        const int depth = rb->depth_;
        // The depth is the number of ancestors: 0 for a root object, 2 for a grandchild.
        rb->depth_ = 0;
        for (const GameObject* p = rb->gameObject().parent(); p; p = p->parent()) ++rb->depth_;
        reorder = reorder || depth != rb->depth_;
        b->SetTransform(ToB2(t.position()), t.rotation() * math::DEG2RAD);
        // A sleeping body is not simulated, so after a jump it has to be woken to fall or to meet
        // what is there now.
        b->SetAwake(true);
        rb->ResetPoses();
    }
    if ((rb->hasMovePosition_ || rb->hasMoveRotation_) && rb->type_ != RigidbodyType2D::Static) {
        // The requested move is carried out as a velocity for one step. The body's real velocity
        // is set aside and put back by WriteBackAfterStep, so the move leaves no momentum behind.
        rb->savedVelocity_ = ToGlm(b->GetLinearVelocity());
        rb->savedAngularVelocity_ = b->GetAngularVelocity();
        rb->restoreVelocity_ = true;
        // Distance divided by step time, so the body arrives at the end of the step and still
        // pushes what is in its way: from x = 1 to 1.5 with dt = 0.02 needs a velocity of 25. This
        // comes after the transform sync, so it is measured from the pose just set.
        if (rb->hasMovePosition_)
            b->SetLinearVelocity(ToB2((rb->movePosition_ - ToGlm(b->GetPosition())) / dt));
        // The difference is not wrapped: going from 350 to 10 degrees turns back through 340
        // degrees, not forward through 20.
        if (rb->hasMoveRotation_)
            b->SetAngularVelocity((rb->moveRotation_ * math::DEG2RAD - b->GetAngle()) / dt);
        b->SetAwake(true);
    }
    // A request lasts for one step. It is cleared for static bodies as well, so it cannot take
    // effect later if the type changes.
    rb->hasMovePosition_ = false;
    rb->hasMoveRotation_ = false;
    return reorder;
}

// Updates one collider from its object. `i` is a reference because rehoming may change `list` at
// this position and the caller's loop must then visit it again.
void PhysicsWorld::Impl::SyncCollider(std::vector<Collider2D*>& list, std::size_t& i) {
    Collider2D* c = list[i];
    const int layer = c->gameObject().layer();
    if (layer != c->layer_) {
        c->layer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        RequestContactSearch();
    }
    const Transform& t = c->transform();
    // The usual way out: nothing moved and no shape property changed.
    if (t.version() == c->seenVersion_ && !c->shapeDirty_) return;
    c->seenVersion_ = t.version();
    if (c->FindOwnerBody() != c->body_) {
        // Reparented into or out of a compound body: join the new owner. Rehoming takes the
        // collider off this list and may put it back at the end, so look at this index again.
        c->Rehome();
        // Another collider has moved up into this place, so step back for the loop's `++i` to
        // return to it. At i = 0 the unsigned value wraps round and the increment brings it back
        // to 0. If c was last, either the index is past the end or c is in the same place again,
        // and no step back is needed.
        if (i < list.size() && list[i] != c) --i;
        return;
    }
    glm::vec2 origin, scale;
    float angle;
    c->ComputeFrame(origin, angle, scale);
    const bool frameMoved =
        glm::any(glm::greaterThan(glm::abs(origin - c->frameOrigin_), glm::vec2(FRAME_EPSILON))) ||
        std::fabs(angle - c->frameAngle_) > FRAME_EPSILON ||
        glm::any(glm::greaterThan(glm::abs(scale - c->frameScale_), glm::vec2(1e-6f)));
    // A collider without a Rigidbody2D has a Box2D body of its own, which follows the object's
    // transform here. The frame comparison above is a separate matter: it concerns the shape
    // within the body.
    if (c->staticBody_) {
        const glm::vec2 p = t.position();
        const float r = t.rotation() * math::DEG2RAD;
        if (physics_detail::Rejected(physics_detail::Finite(p) && std::isfinite(r), "object pose")) return;
        const b2Transform& xf = c->staticBody_->GetTransform();
        // Small tolerances leave the body alone when the version changed but the pose did not,
        // which saves updating its place in the collision tree.
        if (std::fabs(xf.p.x - p.x) > 1e-6f || std::fabs(xf.p.y - p.y) > 1e-6f ||
            std::fabs(c->staticBody_->GetAngle() - r) > 1e-7f)
            c->staticBody_->SetTransform(ToB2(p), r);
    }
    if (frameMoved || c->shapeDirty_) {
        // Remade in place: contacts that still touch carry on as stays.
        c->shapeDirty_ = false;
        // Fixture shapes are built for one offset, angle and scale, so they are replaced.
        // Destroying them ends their contacts and lowers `touching`; the coming step begins them
        // again before any delivery, and the entered bits turn that into a stay.
        c->DestroyFixtures();
        c->CreateFixtures();
        // Mass and centre of mass depend on the fixtures, so they are set again after the new ones
        // are attached.
        if (c->body_) c->body_->ApplyMass();
    }
}

void PhysicsWorld::Impl::RequestContactSearch() {
    // Box2D 2.4 raises its "new contacts" flag only when a fixture is made; a throwaway one on
    // the ground body (which has no other shapes, so nothing pairs with it) raises it.
    if (world.IsLocked()) return;
    b2CircleShape dot;
    dot.m_radius = 0.001f;
    b2FixtureDef def;
    def.shape = &dot;
    // As a sensor it could not push anything even if it were paired.
    def.isSensor = true;
    // The flag stays raised after the fixture is gone, and the next Step then looks for new pairs
    // before it solves. Refiltering alone does not raise it, so pairs just allowed would otherwise
    // miss the start of that step.
    ground->DestroyFixture(ground->CreateFixture(&def));
}

void PhysicsWorld::Impl::CreatePendingJoints() {
    if (!jointsPending) return;
    // Cleared first, then set again by a joint that cannot be made yet, so the attempt is repeated
    // each step until it succeeds. Orphaned joints do not keep the flag up; they wait for a new
    // connected body.
    jointsPending = false;
    for (Joint2D* j : knownJoints) {
        if (!j->inWorld_ || j->joint_ || j->orphaned_) continue;
        if (!j->TryCreate()) jointsPending = true;
    }
}

// Copies the stepped poses to the transforms. If bodies came or went since SyncBeforeStep the
// moving list is out of date and may hold a removed one, hence the fall back to the full list.
void PhysicsWorld::Impl::WriteBackAfterStep() {
    // Static bodies write nothing back (and are never told to restore a velocity).
    for (Rigidbody2D* rb : movingStale ? bodies : movingBodies) {
        b2Body* b = rb->body_;
        // Undoes the velocity that SyncBody borrowed for MovePosition or MoveRotation. It stands
        // before the check for static bodies, so the saved state is always used up.
        if (rb->restoreVelocity_) {
            rb->restoreVelocity_ = false;
            b->SetLinearVelocity(ToB2(rb->savedVelocity_));
            b->SetAngularVelocity(rb->savedAngularVelocity_);
        }
        if (rb->type_ == RigidbodyType2D::Static) continue;
        const Pose2D pose{ToGlm(b->GetPosition()), b->GetAngle() * math::RAD2DEG};
        // Keeps the poses of the last two steps, from which a pose between them can be worked out.
        rb->previous_ = rb->current_;
        rb->current_ = pose;
        Transform& t = rb->transform();
        t.SetPoseFromPhysics(pose.position, pose.rotation);
        // Without this the next SyncBody would take the engine's own write for a script's move,
        // and would jump and wake the body every step.
        rb->seenVersion_ = t.version();
    }
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec2 PhysicsWorld::gravity() const { return ToGlm(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(glm::vec2 g) { impl_->world.SetGravity(ToB2(g)); }

void PhysicsWorld::SetSolverIterations(int velocity, int position) {
    // At least one iteration of each kind, so zero or a negative value cannot switch the solver
    // off.
    velocityIterations_ = std::max(velocity, 1);
    positionIterations_ = std::max(position, 1);
}

bool PhysicsWorld::continuousCollision() const { return impl_->world.GetContinuousPhysics(); }
void PhysicsWorld::SetContinuousCollision(bool on) { impl_->world.SetContinuousPhysics(on); }

// The matrix is kept symmetric: for layers 2 and 5, row 2 gets bit 5 and row 5 gets bit 2.
// LayersCollide then gives the same answer whichever collider comes first.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("Layer collision {} / {} is outside 0-31; ignored", a, b);
        return;
    }
    auto& m = impl_->matrix;
    if (collide) {
        m[static_cast<std::size_t>(a)] |= 1u << b;
        m[static_cast<std::size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<std::size_t>(a)] &= ~(1u << b);
        m[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    // Contacts are not touched here; the next step refilters them.
    impl_->matrixChanged = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return impl_->LayersCollide(a, b);
}

uint32_t PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return ValidLayer(layer) ? impl_->matrix[static_cast<std::size_t>(layer)] : 0u;
}

void PhysicsWorld::SetLayerName(int layer, std::string_view name) {
    if (!ValidLayer(layer)) {
        Log::Warning("Layer {} is outside 0-31; name '{}' ignored", layer, name);
        return;
    }
    impl_->layerNames[static_cast<std::size_t>(layer)] = std::string(name);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    // A static string, so that an invalid layer can still return a reference that stays valid.
    static const std::string none;
    return ValidLayer(layer) ? impl_->layerNames[static_cast<std::size_t>(layer)] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them. If two layers share a name, the lower number wins.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (impl_->layerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

uint32_t PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // An unknown name gives -1, for which Mask returns 0, so it adds nothing. Names of layers 0
    // and 3 give 1 + 8 = 9.
    for (std::string_view n : names) mask |= layers::Mask(NameToLayer(n));
    return mask;
}

// --- Queries -----------------------------------------------------------------------------------

namespace {

// The tree query finds fixtures whose boxes overlap; this makes the exact test. Returning true
// means carry on, so the query never stops at the first hit.
struct ShapeQuery final : b2QueryCallback {
    const PhysicsWorld::Impl& impl;
    const b2Shape& shape;
    b2Transform xf;
    uint32_t mask;
    std::vector<Collider2D*>& out;
    ShapeQuery(const PhysicsWorld::Impl& i, const b2Shape& s, const b2Transform& t, uint32_t m,
               std::vector<Collider2D*>& o)
        : impl(i), shape(s), xf(t), mask(m), out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!impl.PassesQuery(f, mask)) return true;
        const b2Shape* other = f->GetShape();
        for (int child = 0; child < other->GetChildCount(); ++child) {
            if (b2TestOverlap(&shape, 0, other, child, xf, f->GetBody()->GetTransform())) {
                out.push_back(ColliderOf(f));
                // One overlapping child is enough: a chain has a child for each segment and would
                // be listed repeatedly. Repeats from several fixtures of one collider are removed
                // by SortUniqueById.
                break;
            }
        }
        return true;
    }
};

// Edges and chains have no inside, so Box2D's TestPoint never reports them and a point query finds
// circles and polygons.
struct PointQuery final : b2QueryCallback {
    const PhysicsWorld::Impl& impl;
    b2Vec2 point;
    uint32_t mask;
    std::vector<Collider2D*>& out;
    PointQuery(const PhysicsWorld::Impl& i, b2Vec2 p, uint32_t m, std::vector<Collider2D*>& o)
        : impl(i), point(p), mask(m), out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        if (impl.PassesQuery(f, mask) && f->TestPoint(point)) out.push_back(ColliderOf(f));
        return true;
    }
};

struct RayQuery final : b2RayCastCallback {
    const PhysicsWorld::Impl& impl;
    uint32_t mask;
    float length;
    std::vector<RaycastHit2D>& out;
    RayQuery(const PhysicsWorld::Impl& i, uint32_t m, float len, std::vector<RaycastHit2D>& o)
        : impl(i), mask(m), length(len), out(o) {}
    // Box2D reports fixtures in no particular order along the ray. It does not report a circle or
    // polygon in which the ray starts.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!impl.PassesQuery(f, mask)) return -1.0f;  // not there: the ray goes on unclipped
        RaycastHit2D h;
        h.collider = ColliderOf(f);
        h.rigidbody = h.collider->attachedRigidbody();
        h.point = ToGlm(point);
        h.normal = ToGlm(normal);
        h.centroid = h.point;
        h.fraction = fraction;
        h.distance = fraction * length;
        out.push_back(h);
        return 1.0f;  // keep every hit; the nearest is picked afterwards
    }
};

// Equal ids end up side by side, which is what std::unique needs. The order also makes results
// repeatable, whatever the state of Box2D's tree.
void SortUniqueById(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(), [](const Collider2D* a, const Collider2D* b) { return a->id() < b->id(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Keeps the nearest hit of each collider, then orders them nearest first (ties by id).
void NearestPerCollider(std::vector<RaycastHit2D>& v) {
    // Groups the hits by collider with the nearest first, so that unique keeps that one. A at 3, B
    // at 2 and A at 1 become A1, A3, B2, then A1, B2.
    std::sort(v.begin(), v.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.collider->id() != b.collider->id()) return a.collider->id() < b.collider->id();
        return a.distance < b.distance;
    });
    v.erase(
        std::unique(v.begin(), v.end(),
                    [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.collider == b.collider; }),
        v.end());
    std::sort(v.begin(), v.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->id() < b.collider->id();
    });
}

// Returns the number written, not the number found: with 5 colliders and room for 3 it returns 3,
// and those with the lowest ids are kept.
int CopyOut(const std::vector<Collider2D*>& from, std::span<Collider2D*> out) {
    const std::size_t n = std::min(from.size(), out.size());
    std::copy_n(from.begin(), n, out.begin());
    return static_cast<int>(n);
}

int CopyOut(const std::vector<RaycastHit2D>& from, std::span<RaycastHit2D> out) {
    // The hits are sorted by distance, so a short buffer gets the nearest ones.
    const std::size_t n = std::min(from.size(), out.size());
    std::copy_n(from.begin(), n, out.begin());
    return static_cast<int>(n);
}

b2AABB Box(glm::vec2 lo, glm::vec2 hi) {
    b2AABB box;
    box.lowerBound = ToB2(lo);
    box.upperBound = ToB2(hi);
    return box;
}

// Fills scratch with the colliders overlapping a shape, sorted by id.
void OverlapShape(const PhysicsWorld::Impl& impl, const b2Shape& shape, const b2Transform& xf,
                  uint32_t mask) {
    auto& out = impl.scratchColliders;
    // Cleared before the check, so a rejected query leaves an empty result and not that of the
    // query before.
    out.clear();
    const bool finite = std::isfinite(xf.p.x) && std::isfinite(xf.p.y) && std::isfinite(xf.q.s) &&
                        std::isfinite(shape.m_radius);
    if (physics_detail::Rejected(finite, "overlap query")) return;
    b2AABB aabb;
    shape.ComputeAABB(&aabb, xf, 0);
    ShapeQuery q(impl, shape, xf, mask, out);
    impl.world.QueryAABB(&q, aabb);
    SortUniqueById(out);
}

void OverlapCircleInto(const PhysicsWorld::Impl& impl, glm::vec2 point, float radius, uint32_t mask) {
    b2CircleShape circle;
    // A negative radius counts as a point. std::max returns its first argument when that is NaN,
    // so a NaN radius gets through to the finite check in OverlapShape and is rejected there.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform xf;
    xf.Set(ToB2(point), 0.0f);
    OverlapShape(impl, circle, xf, mask);
}

void OverlapBoxInto(const PhysicsWorld::Impl& impl, glm::vec2 center, glm::vec2 size, float angle,
                    uint32_t mask) {
    const glm::vec2 half = glm::abs(size) * 0.5f;
    // Written as "not greater than" so that NaN fails too. The scratch list is cleared here
    // because OverlapShape, which would do so, is not reached. The sign of the size is ignored:
    // (2, -4) gives half sizes 1 and 2.
    if (!(half.x > 0.0f) || !(half.y > 0.0f) || !physics_detail::Finite(half)) {
        impl.scratchColliders.clear();
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    box.m_radius = 0.0f;  // the query box is exactly its size
    b2Transform xf;
    xf.Set(ToB2(center), angle * math::DEG2RAD);
    OverlapShape(impl, box, xf, mask);
}

void OverlapPointInto(const PhysicsWorld::Impl& impl, glm::vec2 point, uint32_t mask) {
    auto& out = impl.scratchColliders;
    out.clear();
    if (physics_detail::Rejected(physics_detail::Finite(point), "overlap query")) return;
    PointQuery q(impl, ToB2(point), mask, out);
    // A tiny box around the point finds the candidates; the exact test in PointQuery decides.
    impl.world.QueryAABB(&q, Box(point - glm::vec2(1e-4f), point + glm::vec2(1e-4f)));
    SortUniqueById(out);
}

// Checks and normalises the input of a cast. `distance` is changed in place: infinity is allowed
// and becomes MAX_QUERY_DISTANCE, NaN is rejected. Returns false for a cast that can hit nothing,
// and `unit` is then not set.
bool CastSetup(glm::vec2 origin, glm::vec2 direction, float& distance, glm::vec2& unit) {
    const bool finite =
        physics_detail::Finite(origin) && physics_detail::Finite(direction) && !std::isnan(distance);
    if (physics_detail::Rejected(finite, "cast")) return false;
    const float len = math::Magnitude(direction);
    // Box2D needs a ray of some length.
    if (len < 1e-6f || !(distance > 1e-5f)) return false;
    // The length of `direction` has no influence on the reach: (3, 4) with distance 10 becomes
    // (0.6, 0.8) and still reaches 10.
    unit = direction / len;
    distance = std::min(distance, PhysicsWorld::MAX_QUERY_DISTANCE);
    return true;
}

void RaycastInto(const PhysicsWorld::Impl& impl, glm::vec2 origin, glm::vec2 direction, float distance,
                 uint32_t mask) {
    auto& out = impl.scratchHits;
    out.clear();
    glm::vec2 unit;
    if (!CastSetup(origin, direction, distance, unit)) return;
    RayQuery q(impl, mask, distance, out);
    impl.world.RayCast(&q, ToB2(origin), ToB2(origin + unit * distance));
    NearestPerCollider(out);
}

// How far along d (unit) from p a circle of `radius` first reaches the box grown by that radius,
// or a negative value when the sweep of `length` never does (slab test). A hit of the exact cast
// lies inside that grown box, so this only rules out what cannot be hit, and no hit comes
// before the returned distance.
float SweepEntry(b2Vec2 p, glm::vec2 d, float length, float radius, const b2AABB& box) {
    // A hair of slack: rounding must never rule out a shape the exact cast would hit.
    constexpr float SLACK = 1e-4f;
    // The stretch of the path inside the grown box, narrowed by one axis after the other. From (0,
    // 0) along (1, 0) with length 10 and radius 0.5, a box from x = 3 to 4 is entered at about
    // 2.5.
    float lo = 0.0f, hi = length;
    const float from[2] = {p.x, p.y};
    const float dir[2] = {d.x, d.y};
    const float boxLo[2] = {box.lowerBound.x - radius - SLACK, box.lowerBound.y - radius - SLACK};
    const float boxHi[2] = {box.upperBound.x + radius + SLACK, box.upperBound.y + radius + SLACK};
    for (int axis = 0; axis < 2; ++axis) {
        // Moving parallel to this pair of sides, the circle is between them for the whole way or
        // not at all, and dividing by the direction would fail.
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (from[axis] < boxLo[axis] || from[axis] > boxHi[axis]) return -1.0f;
            continue;
        }
        const float inv = 1.0f / dir[axis];
        float t0 = (boxLo[axis] - from[axis]) * inv;
        float t1 = (boxHi[axis] - from[axis]) * inv;
        // Moving in the negative direction the far side is met first, so the two are put in order.
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0 - SLACK);
        hi = std::min(hi, t1 + SLACK);
        // The circle leaves one slab before it enters the other, so it passes by the box.
        if (lo > hi) return -1.0f;
    }
    return std::max(lo, 0.0f);
}

// Collects the candidates of a circle cast: every shape child whose box the query box overlaps
// and the swept circle can reach.
struct SweepCandidates final : b2QueryCallback {
    const PhysicsWorld::Impl& impl;
    uint32_t mask;
    b2Vec2 from;
    glm::vec2 unit;
    float length;
    float radius;
    std::vector<physics_detail::CastCandidate>& out;
    SweepCandidates(const PhysicsWorld::Impl& i, uint32_t m, b2Vec2 p, glm::vec2 d, float len, float r,
                    std::vector<physics_detail::CastCandidate>& o)
        : impl(i), mask(m), from(p), unit(d), length(len), radius(r), out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!impl.PassesQuery(f, mask)) return true;
        const int children = f->GetShape()->GetChildCount();
        for (int child = 0; child < children; ++child) {
            const float entry = SweepEntry(from, unit, length, radius, f->GetAABB(child));
            // Zero counts: the cast may start within reach of the box.
            if (entry >= 0.0f) out.push_back({f, child, entry});
        }
        return true;
    }
};

void SweepInto(const PhysicsWorld::Impl& impl, glm::vec2 origin, float radius, glm::vec2 unit, float distance,
               bool nearestOnly);

void CircleCastInto(const PhysicsWorld::Impl& impl, glm::vec2 origin, float radius, glm::vec2 direction,
                    float distance, uint32_t mask, bool nearestOnly) {
    auto& out = impl.scratchHits;
    out.clear();
    glm::vec2 unit;
    if (!CastSetup(origin, direction, distance, unit)) return;
    radius = std::max(radius, 0.0f);
    // The box that holds the whole sweep. A long diagonal cast makes it large, which is why
    // SweepEntry then sorts out what the circle cannot reach.
    const glm::vec2 end = origin + unit * distance;
    const glm::vec2 lo = glm::min(origin, end) - glm::vec2(radius);
    const glm::vec2 hi = glm::max(origin, end) + glm::vec2(radius);

    auto& candidates = impl.scratchCandidates;
    candidates.clear();
    SweepCandidates q(impl, mask, ToB2(origin), unit, distance, radius, candidates);
    impl.world.QueryAABB(&q, Box(lo, hi));
    SweepInto(impl, origin, radius, unit, distance, nearestOnly);
}

// The exact casts against the candidates gathered in scratchCandidates, hits into scratchHits.
void SweepInto(const PhysicsWorld::Impl& impl, glm::vec2 origin, float radius, glm::vec2 unit, float distance,
               bool nearestOnly) {
    auto& out = impl.scratchHits;
    out.clear();
    auto& candidates = impl.scratchCandidates;
    if (nearestOnly) {
        // Nearest first: once a hit is known, a shape that cannot be reached before it is not cast.
        std::sort(candidates.begin(), candidates.end(),
                  [](const physics_detail::CastCandidate& a, const physics_detail::CastCandidate& b) {
                      return a.entry < b.entry;
                  });
    }

    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform start;
    start.Set(ToB2(origin), 0.0f);
    const b2Vec2 translation = ToB2(unit * distance);
    // Stays infinite when all hits are wanted, so the break below never applies to a list that was
    // not sorted.
    float nearest = INFINITY;
    for (const physics_detail::CastCandidate& cand : candidates) {
        // `entry` is never more than the true hit distance. With a hit at 2.5, a candidate entered
        // at 3 cannot win, nor can those after it. An equal entry is still cast, so a tie is
        // settled by id.
        if (cand.entry > nearest) break;  // sorted: nothing further on comes nearer
        b2ShapeCastInput in;
        in.proxyA.Set(cand.fixture->GetShape(), cand.child);
        in.transformA = cand.fixture->GetBody()->GetTransform();
        in.proxyB.Set(&circle, 0);
        // The circle is shape B and does the moving, while the fixture stands still as A. `lambda`
        // below is thus the fraction of the circle's path, from 0 to 1.
        in.transformB = start;
        in.translationB = translation;
        b2ShapeCastOutput res;
        if (!b2ShapeCast(&res, &in)) continue;
        RaycastHit2D h;
        h.collider = ColliderOf(cand.fixture);
        h.rigidbody = h.collider->attachedRigidbody();
        h.point = ToGlm(res.point);
        h.normal = ToGlm(res.normal);
        h.fraction = res.lambda;
        h.distance = res.lambda * distance;
        h.centroid = ToGlm(start.p) + ToGlm(translation) * res.lambda;
        out.push_back(h);
        if (nearestOnly) nearest = std::min(nearest, h.distance);
    }
    // Box2D gives the normal along the cast; callers expect it facing back toward the caster.
    for (RaycastHit2D& h : out)
        if (glm::dot(h.normal, unit) > 0.0f) h.normal = -h.normal;
    // Needed for the nearest hit too: a later candidate may have hit nearer than an earlier one,
    // so several hits can be in the list and callers take the front.
    NearestPerCollider(out);
}

// Every shape child a cast of `reach` from a point could meet in any direction.
struct FanCandidates final : b2QueryCallback {
    const PhysicsWorld::Impl& impl;
    uint32_t mask;
    std::vector<physics_detail::CastCandidate>& out;
    FanCandidates(const PhysicsWorld::Impl& i, uint32_t m, std::vector<physics_detail::CastCandidate>& o)
        : impl(i), mask(m), out(o) {}
    bool ReportFixture(b2Fixture* f) override {
        if (!impl.PassesQuery(f, mask)) return true;
        const int children = f->GetShape()->GetChildCount();
        // The entry is a placeholder; it depends on the direction and is worked out for each cast
        // in CircleCastFan.
        for (int child = 0; child < children; ++child) out.push_back({f, child, 0.0f});
        return true;
    }
};

}  // namespace

// Answers directions[i] in out[i]. The return value is the number of casts answered, misses
// included, so callers must test each hit.
int PhysicsWorld::CircleCastFan(glm::vec2 origin, float radius, std::span<const glm::vec2> directions,
                                float distance, uint32_t mask, std::span<RaycastHit2D> out) const {
    const Impl& impl = *impl_;
    const std::size_t n = std::min(directions.size(), out.size());
    // Reset beforehand, so a miss, a direction without length or a rejected call leaves an empty
    // hit and not an old one.
    for (std::size_t i = 0; i < n; ++i) out[i] = RaycastHit2D{};
    const bool finite = physics_detail::Finite(origin) && !std::isnan(distance);
    if (physics_detail::Rejected(finite, "cast") || !(distance > 1e-5f)) return static_cast<int>(n);
    radius = std::max(radius, 0.0f);
    // A cast ends at most `distance` away with its centre and reaches `radius` further: 5 and 0.5
    // need a box of 5.5 to each side.
    const float reach = std::min(distance, MAX_QUERY_DISTANCE) + radius;
    // One query for the whole fan: its box holds the query box of every cast in it.
    auto& shared = impl.scratchFan;
    shared.clear();
    FanCandidates q(impl, mask, shared);
    impl.world.QueryAABB(&q, Box(origin - glm::vec2(reach), origin + glm::vec2(reach)));
    const b2Vec2 from = ToB2(origin);
    for (std::size_t i = 0; i < n; ++i) {
        // A copy for each cast, because CastSetup changes it.
        float length = distance;
        glm::vec2 unit;
        if (!CastSetup(origin, directions[i], length, unit)) continue;
        auto& candidates = impl.scratchCandidates;
        // SweepInto sorts and reads this list, so it is filled anew for each direction while the
        // shared candidates stay untouched in scratchFan.
        candidates.clear();
        for (const physics_detail::CastCandidate& c : shared) {
            const float entry = SweepEntry(from, unit, length, radius, c.fixture->GetAABB(c.child));
            if (entry >= 0.0f) candidates.push_back({c.fixture, c.child, entry});
        }
        SweepInto(impl, origin, radius, unit, length, true);
        if (!impl.scratchHits.empty()) out[i] = impl.scratchHits.front();
    }
    return static_cast<int>(n);
}

int PhysicsWorld::OverlapCircle(glm::vec2 point, float radius, uint32_t mask,
                                std::span<Collider2D*> out) const {
    OverlapCircleInto(*impl_, point, radius, mask);
    return CopyOut(impl_->scratchColliders, out);
}

int PhysicsWorld::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, uint32_t mask,
                             std::span<Collider2D*> out) const {
    OverlapBoxInto(*impl_, center, size, angleDegrees, mask);
    return CopyOut(impl_->scratchColliders, out);
}

int PhysicsWorld::OverlapPoint(glm::vec2 point, uint32_t mask, std::span<Collider2D*> out) const {
    OverlapPointInto(*impl_, point, mask);
    return CopyOut(impl_->scratchColliders, out);
}

Collider2D* PhysicsWorld::OverlapCircle(glm::vec2 point, float radius, uint32_t mask) const {
    OverlapCircleInto(*impl_, point, radius, mask);
    // The collider with the lowest id, not the one nearest to the centre.
    return impl_->scratchColliders.empty() ? nullptr : impl_->scratchColliders.front();
}

Collider2D* PhysicsWorld::OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees,
                                     uint32_t mask) const {
    OverlapBoxInto(*impl_, center, size, angleDegrees, mask);
    return impl_->scratchColliders.empty() ? nullptr : impl_->scratchColliders.front();
}

Collider2D* PhysicsWorld::OverlapPoint(glm::vec2 point, uint32_t mask) const {
    OverlapPointInto(*impl_, point, mask);
    return impl_->scratchColliders.empty() ? nullptr : impl_->scratchColliders.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(glm::vec2 point, float radius, uint32_t mask) const {
    OverlapCircleInto(*impl_, point, radius, mask);
    // Returned as a copy, so it survives the next query, unlike the scratch vector.
    return impl_->scratchColliders;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angleDegrees,
                                                     uint32_t mask) const {
    OverlapBoxInto(*impl_, center, size, angleDegrees, mask);
    return impl_->scratchColliders;
}

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                   uint32_t mask) const {
    RaycastInto(*impl_, origin, direction, distance, mask);
    return impl_->scratchHits.empty() ? RaycastHit2D{} : impl_->scratchHits.front();
}

int PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t mask,
                             std::span<RaycastHit2D> out) const {
    RaycastInto(*impl_, origin, direction, distance, mask);
    return CopyOut(impl_->scratchHits, out);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                   uint32_t mask) const {
    RaycastInto(*impl_, origin, direction, distance, mask);
    return impl_->scratchHits;
}

RaycastHit2D PhysicsWorld::CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                      uint32_t mask) const {
    // Asks for the nearest hit only, which lets SweepInto skip most of the exact casts when shapes
    // lie behind one another; CircleCastAll passes false and tests every candidate.
    CircleCastInto(*impl_, origin, radius, direction, distance, mask, true);
    return impl_->scratchHits.empty() ? RaycastHit2D{} : impl_->scratchHits.front();
}

int PhysicsWorld::CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                uint32_t mask, std::span<RaycastHit2D> out) const {
    CircleCastInto(*impl_, origin, radius, direction, distance, mask, false);
    return CopyOut(impl_->scratchHits, out);
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction,
                                                      float distance, uint32_t mask) const {
    CircleCastInto(*impl_, origin, radius, direction, distance, mask, false);
    return impl_->scratchHits;
}

// --- Debug drawing -------------------------------------------------------------------------------

void PhysicsWorld::DrawDebug(PhysicsDebugDraw& draw, bool shapes, bool contacts, bool joints) const {
    using Style = PhysicsDebugDraw::Style;
    const b2World& w = impl_->world;
    if (shapes) {
        // The list includes the ground body, which has no fixtures and so draws nothing.
        for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
            Style bodyStyle = Style::Static;
            if (b->GetType() == b2_dynamicBody) bodyStyle = b->IsAwake() ? Style::Dynamic : Style::Sleeping;
            else if (b->GetType() == b2_kinematicBody) bodyStyle = Style::Kinematic;
            const b2Transform& xf = b->GetTransform();
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const Style style = f->IsSensor() ? Style::Trigger : bodyStyle;
                switch (f->GetType()) {
                    case b2Shape::e_circle: {
                        const auto* s = static_cast<const b2CircleShape*>(f->GetShape());
                        draw.DrawCircle(ToGlm(b2Mul(xf, s->m_p)), s->m_radius, b->GetAngle() * math::RAD2DEG,
                                        style);
                        break;
                    }
                    case b2Shape::e_polygon: {
                        const auto* s = static_cast<const b2PolygonShape*>(f->GetShape());
                        // A buffer on the stack: the outline passed on is valid during the call
                        // only, so an implementation must copy what it wants to keep.
                        std::array<glm::vec2, b2_maxPolygonVertices> pts{};
                        for (int i = 0; i < s->m_count; ++i)
                            pts[static_cast<std::size_t>(i)] = ToGlm(b2Mul(xf, s->m_vertices[i]));
                        draw.DrawPolygon(
                            std::span<const glm::vec2>(pts.data(), static_cast<std::size_t>(s->m_count)),
                            style);
                        break;
                    }
                    case b2Shape::e_edge: {
                        const auto* s = static_cast<const b2EdgeShape*>(f->GetShape());
                        draw.DrawSegment(ToGlm(b2Mul(xf, s->m_vertex1)), ToGlm(b2Mul(xf, s->m_vertex2)),
                                         style);
                        break;
                    }
                    case b2Shape::e_chain: {
                        const auto* s = static_cast<const b2ChainShape*>(f->GetShape());
                        // Neighbouring vertices are joined, so 4 vertices give 3 segments. Box2D
                        // repeats the first vertex at the end of a loop, which closes it.
                        for (int i = 0; i + 1 < s->m_count; ++i)
                            draw.DrawSegment(ToGlm(b2Mul(xf, s->m_vertices[i])),
                                             ToGlm(b2Mul(xf, s->m_vertices[i + 1])), style);
                        break;
                    }
                    default: break;
                }
            }
        }
    }
    if (contacts) {
        for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
            // Box2D keeps a contact from the moment the bounding boxes overlap, so those whose
            // shapes do not touch are left out.
            if (!c->IsTouching()) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                draw.DrawPoint(ToGlm(wm.points[i]), Style::Contact);
        }
    }
    if (joints) {
        for (const b2Joint* j = w.GetJointList(); j; j = j->GetNext())
            draw.DrawSegment(ToGlm(j->GetAnchorA()), ToGlm(j->GetAnchorB()), Style::Joint);
    }
}

int PhysicsWorld::BodyCount() const { return impl_->world.GetBodyCount() - 1; }  // less the joints' ground

// Counts trigger pairs as well as solid ones, and pairs marked as departed until they are cleared
// away.
int PhysicsWorld::ContactPairCount() const { return static_cast<int>(impl_->order.size()); }

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    // Also refuses NaN. The step time is a divisor in SyncBody, so it has to be above zero.
    if (!(dt > 0.0f)) return;
    // Exits owed from changes since the last step go out first, so a collider that left and came
    // back gives its exit before the new enter.
    w.FlushExits();
    w.RemoveDeadPairs();
    w.lastDt = dt;
    w.SyncBeforeStep(dt);
    w.CreatePendingJoints();
    // Raised before Step, because BeginContact and PreSolve stamp their records with it and
    // DeliverContacts compares those stamps.
    ++w.stepCount;
    w.world.Step(dt, velocityIterations_, positionIterations_);
    // Comes before delivery, so handlers read poses of the finished step, and what they change is
    // left for the next SyncBeforeStep.
    w.WriteBackAfterStep();
    w.DeliverContacts();
}

void PhysicsWorld::EndFrame() {
    // Exits of colliders hidden during the frame, while both sides still exist.
    impl_->FlushExits();
    // FlushExits marks the pairs it told as dead but leaves them in the list; this frees their
    // slots.
    impl_->RemoveDeadPairs();
}

}  // namespace engine
