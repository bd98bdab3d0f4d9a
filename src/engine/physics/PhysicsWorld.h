#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class PhysicsDebugDraw;

// The 2D physics of a scene, a facade over Box2D. Add it before making physics objects:
// `scene.AddSystem<PhysicsWorld>()`; components find it when they are enabled.
//
// Each FixedStep(dt): pending exit callbacks are delivered, moved transforms and changed shapes
// and layers are synced into Box2D, Box2D steps (8 velocity, 3 position iterations), bodies write
// their poses back to their transforms, then the step's contacts are delivered in the order they
// began (pairs that began in the same step in collider order): enters, stays and exits, first to
// the collider's object, then (if different) to its body's object; for a pair, the side of the
// older collider (lower id) goes first. Exits owed because a collider left the world outside a
// step are delivered at the end of the frame (EndFrame), while both objects still exist.
// Contacts need a Rigidbody2D on at least one side; static colliders never meet each other, and
// a static trigger is entered by dynamic and kinematic bodies alike.
// Contact handlers may move, hide, spawn or destroy objects: a pair whose collider left the world
// gets no further callbacks for that step, and the side still in the world receives its exit
// when the delivery ends. Only components that are enabled on active objects receive callbacks.
//
// Queries see the world as of the last step (plus colliders added since), take a layer mask, and
// see triggers unless queriesHitTriggers is off. Casts ignore colliders they start inside, as
// Box2D's own casts do; use an overlap query for those. Results come in a deterministic order:
// overlaps by collider id, cast hits by distance then id.
//
// Nothing here allocates per step once the world has warmed up; the *All query variants that
// return a vector do allocate, the span variants never do.
class PhysicsWorld : public SceneSystem {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World gravity (default zero: arenas are seen from above).
    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 g);

    // Layer collision matrix (symmetric; every pair collides by default). Takes effect before the
    // next step, also for colliders already touching.
    void SetLayerCollision(int a, int b, bool collide);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
    bool GetLayerCollision(int a, int b) const;
    // The layers that a layer collides with, as a mask.
    uint32_t GetLayerCollisionMask(int layer) const;
    void SetLayerName(int layer, std::string_view name);
    const std::string& LayerName(int layer) const;
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Mask of the named layers (unknown names are skipped): for start-up, not per step.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The solver's passes per step (velocity and position; defaults VELOCITY_ITERATIONS and
    // POSITION_ITERATIONS). A game whose bodies settle with fewer may lower them while it plays
    // and put them back when it stops. Values below 1 count as 1.
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }
    void SetSolverIterations(int velocity, int position);
    // Continuous collision: a fast body is swept against static ones (and bullets against every
    // body) so that it cannot pass through them within one step. On by default; a game whose
    // bodies are slow against its walls' thickness may turn it off while it plays.
    bool continuousCollision() const;
    void SetContinuousCollision(bool on);

    // --- Queries ---------------------------------------------------------------------------
    // Overlaps write up to out.size() colliders and return how many they wrote.
    int OverlapCircle(glm::vec2 point, float radius, uint32_t mask, std::span<Collider2D*> out) const;
    int OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, uint32_t mask,
                   std::span<Collider2D*> out) const;
    int OverlapPoint(glm::vec2 point, uint32_t mask, std::span<Collider2D*> out) const;
    // The first (lowest id) collider overlapping, or null.
    Collider2D* OverlapCircle(glm::vec2 point, float radius, uint32_t mask = layers::ALL) const;
    Collider2D* OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees,
                           uint32_t mask = layers::ALL) const;
    Collider2D* OverlapPoint(glm::vec2 point, uint32_t mask = layers::ALL) const;
    std::vector<Collider2D*> OverlapCircleAll(glm::vec2 point, float radius,
                                              uint32_t mask = layers::ALL) const;
    std::vector<Collider2D*> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angleDegrees,
                                           uint32_t mask = layers::ALL) const;

    // direction need not be unit length (a zero direction hits nothing).
    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = MAX_QUERY_DISTANCE,
                         uint32_t mask = layers::ALL) const;
    // Every collider along the ray (nearest hit of each), nearest first.
    int RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t mask,
                   std::span<RaycastHit2D> out) const;
    std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 direction,
                                         float distance = MAX_QUERY_DISTANCE,
                                         uint32_t mask = layers::ALL) const;
    RaycastHit2D CircleCast(glm::vec2 origin, float radius, glm::vec2 direction,
                            float distance = MAX_QUERY_DISTANCE, uint32_t mask = layers::ALL) const;
    int CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction, float distance, uint32_t mask,
                      std::span<RaycastHit2D> out) const;
    std::vector<RaycastHit2D> CircleCastAll(glm::vec2 origin, float radius, glm::vec2 direction,
                                            float distance = MAX_QUERY_DISTANCE,
                                            uint32_t mask = layers::ALL) const;
    // The nearest hit of a circle cast from one point in each of several directions (out[i] for
    // directions[i], empty where nothing is hit): the same hits as one CircleCast per direction,
    // for less. Fills min(directions.size(), out.size()) entries and returns that count.
    int CircleCastFan(glm::vec2 origin, float radius, std::span<const glm::vec2> directions, float distance,
                      uint32_t mask, std::span<RaycastHit2D> out) const;
    // The longest cast we make; a longer (or infinite) distance is clamped to it.
    static constexpr float MAX_QUERY_DISTANCE = 10000.0f;

    // Draws every shape in the world, and the touching contacts' points and joints.
    void DrawDebug(PhysicsDebugDraw& draw, bool shapes = true, bool contacts = true,
                   bool joints = true) const;

    // Counts, for tests and the debug overlay.
    int BodyCount() const;         // Box2D bodies in the world (including static colliders' own)
    int ContactPairCount() const;  // collider pairs touching or awaiting their exit

    // --- SceneSystem ----------------------------------------------------------------------
    void FixedStep(float dt) override;
    void EndFrame() override;

    // The Box2D side, for the module's own sources only (defined in PhysicsWorldImpl.h).
    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
    bool queriesHitTriggers_ = true;
    int velocityIterations_ = VELOCITY_ITERATIONS;
    int positionIterations_ = POSITION_ITERATIONS;
};

}  // namespace engine
