#pragma once
// The Box2D side of the physics world. Included only by the module's own sources: nothing above
// the engine sees a Box2D header.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Joint2D;
class Scene;

namespace physics_detail {

inline b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool Finite(float v) { return std::isfinite(v); }
// Box2D asserts on non-finite input (and the Debian build keeps its asserts), so values from game
// code are checked first; a bad one is dropped with a warning instead of ending the program.
bool Rejected(bool finite, const char* what);

inline Collider2D* ColliderOf(const b2Fixture* f) {
    // Box2D 2.4 has no const accessor for the user data.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The state of one pair of colliders touching (or just parted), kept across steps. A pair lives
// from the first touch of any of their fixtures until its exit has been delivered.
struct ContactPair {
    Collider2D* a = nullptr;  // the older collider (lower id)
    Collider2D* b = nullptr;
    uint64_t key = 0;
    int touching = 0;  // Box2D fixture contacts of the pair now touching
    bool trigger = false;
    // Which receivers of each side got their enter (and so are owed an exit): bit 0 the
    // collider's object, bit 1 its body's object when that is another one.
    uint8_t enteredA = 0;
    uint8_t enteredB = 0;
    bool began = false;  // first touched since the last delivery
    bool aGone = false;  // a left the world: only b still gets its exit
    bool bGone = false;
    bool dead = false;  // finished: removed when the delivery ends
    // Collision data for a as the receiver: b's velocity minus a's, normals from b toward a.
    glm::vec2 relativeVelocity{0.0f};
    int pointCount = 0;
    std::array<ContactPoint2D, Collision2D::MAX_POINTS> points{};
    int64_t recordedStep = -1;
    int64_t beganStep = -1;  // the step in which the pair first touched
    const b2Contact* firstRecorded = nullptr;
};

// A shape child that a circle cast may hit, and how far along the cast it could first be.
struct CastCandidate {
    b2Fixture* fixture = nullptr;
    int child = 0;
    float entry = 0.0f;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl final : public b2ContactFilter,
                                  public b2ContactListener,
                                  public b2DestructionListener {
    explicit Impl(PhysicsWorld& owner);
    ~Impl() override;

    // b2ContactFilter: the layer matrix.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener: only records; callbacks to the game run after the step.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // b2DestructionListener: a body taken out destroys its joints with it.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    // --- Pairs -----------------------------------------------------------------------------
    physics_detail::ContactPair* FindPair(uint64_t key);
    physics_detail::ContactPair& GetOrAddPair(Collider2D* a, Collider2D* b, bool trigger);
    static uint64_t PairKey(const Collider2D* a, const Collider2D* b, bool trigger);
    // A collider left the world: its pairs end, the other side keeps its exit to come.
    void MarkDeparted(const Collider2D* c);
    // A collider is being freed: forget its pairs without any callback.
    void ForgetCollider(const Collider2D* c);
    void DeliverContacts();
    void FlushExits();
    void RemoveDeadPairs();
    void DeliverPair(int slot);
    void DeliverExit(physics_detail::ContactPair& p, bool toA, bool toB);
    bool PairLive(const physics_detail::ContactPair& p) const;

    // --- Step --------------------------------------------------------------------------------
    void SyncBeforeStep(float dt);
    // One body's and one collider's share of it (the collider's index may step back, see there).
    bool SyncBody(Rigidbody2D* rb, float dt);
    void SyncCollider(std::vector<Collider2D*>& list, std::size_t& i);
    void RebuildMovingLists();
    void WriteBackAfterStep();
    void CreatePendingJoints();
    // Makes Box2D look for new contacts at the start of the next step (not at its end) after
    // something remade contacts in place, so that pairs still touching carry on without a gap.
    void RequestContactSearch();

    // --- Membership --------------------------------------------------------------------------
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);

    bool LayersCollide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
    bool PassesQuery(const b2Fixture* f, uint32_t mask) const;

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground = nullptr;  // the fixed end of joints without a connected body
    std::array<uint32_t, 32> matrix{};
    std::array<std::string, 32> layerNames{};
    bool matrixChanged = false;
    bool jointsPending = false;
    bool delivering = false;
    bool exitsPending = false;
    int64_t stepCount = 0;
    float lastDt = 0.02f;

    // Every component that found this world (to detach them if the world goes first).
    std::vector<Collider2D*> knownColliders;
    std::vector<Rigidbody2D*> knownBodies;
    std::vector<Joint2D*> knownJoints;
    // In the world: bodies parent-first (by depth in the tree), colliders in joining order.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    // The bodies and colliders that are not static, in the same orders; remade before the next
    // step whenever the lists above or a body's kind change. The scene counts changes to the
    // static ones' objects (seenFixedChanges is the count at the last step).
    std::vector<Rigidbody2D*> movingBodies;
    std::vector<Collider2D*> movingColliders;
    bool movingStale = true;
    const Scene* scene = nullptr;
    uint64_t seenFixedChanges = 0;

    std::vector<physics_detail::ContactPair> pairs;
    std::vector<int> freePairs;
    std::vector<int> order;                           // live pair slots, in the order they began
    std::vector<std::pair<uint64_t, int>> pairIndex;  // sorted by key

    // Reused by queries so that the span variants never allocate once warmed up.
    mutable std::vector<Collider2D*> scratchColliders;
    mutable std::vector<RaycastHit2D> scratchHits;
    mutable std::vector<physics_detail::CastCandidate> scratchCandidates;
    mutable std::vector<physics_detail::CastCandidate> scratchFan;
};

}  // namespace engine
