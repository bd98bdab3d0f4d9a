// One physics step of a typical arena: 4 player bodies steered by forces, 30 static walls, 20
// small bouncing bodies and 6 trigger zones, stepped at 0.02 s. The same world is built twice,
// once through the engine's facade (PhysicsWorld, Rigidbody2D, colliders, contact callbacks) and
// once with raw Box2D, and both are stepped in the same run. Reports the time per step of each,
// their ratio (target: facade <= 1.3 x raw; measured with both stepped alternately in one loop)
// and the heap allocations per steady-state facade step
// (allocs_per_step, which must stay 0). Box2D's own block allocator calls malloc directly and is
// not seen by the counter; it reuses its blocks once warmed up.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
using namespace engine;

constexpr float DT = 0.02f;
constexpr int PLAYERS = 4;
constexpr int WALLS = 30;
constexpr int SMALL = 20;
constexpr int TRIGGERS = 6;
// 300 steps of 0.02 s are 6 simulated seconds, run before measuring so that contacts and storage
// have settled. The comparison stays fair only if both arenas get the same number.
constexpr int WARM_UP_STEPS = 300;

struct WallPlace {
    glm::vec2 at, size;
};

// The arena: four borders of a 17.78 x 10 view and 26 scattered blocks.
std::vector<WallPlace> Walls() {
    // The borders sit just outside the view: the top one is centred at y = 5.25 and 0.5 high, so
    // its inner face is at y = 5.0, and the left one's inner face is at x = -9.15 + 0.25 = -8.9.
    std::vector<WallPlace> w = {{{0.0f, 5.25f}, {18.0f, 0.5f}},
                                {{0.0f, -5.25f}, {18.0f, 0.5f}},
                                {{-9.15f, 0.0f}, {0.5f, 10.0f}},
                                {{9.15f, 0.0f}, {0.5f, 10.0f}}};
    // The loop tests the size of the whole list, borders included, while i counts only the blocks,
    // so it stops after i = 25. Blocks fill rows of seven from the bottom left: i = 9 is column 2
    // of row 1, at (-2.4, -1.1).
    for (int i = 0; w.size() < static_cast<std::size_t>(WALLS); ++i) {
        const float x = -7.0f + static_cast<float>(i % 7) * 2.3f;
        const float y = -3.5f + static_cast<float>(i / 7) * 2.4f;
        w.push_back({{x, y}, {0.6f, 0.4f}});
    }
    return w;
}
glm::vec2 TriggerAt(int i) { return {-6.0f + static_cast<float>(i) * 2.4f, 0.0f}; }
glm::vec2 PlayerAt(int i) { return {-7.5f + static_cast<float>(i) * 5.0f, 4.0f}; }
// Two rows of ten, at y = -4.5 and y = 2.2. The layout holds 20 balls at most: i = 20 would land
// exactly on i = 10.
glm::vec2 SmallAt(int i) { return {-8.0f + static_cast<float>(i % 10) * 1.7f, i < 10 ? -4.5f : 2.2f}; }
// Speed is 4 for every ball and only the direction changes, by 1.3 rad per index; ball 0 starts at
// (4, 0).
glm::vec2 SmallVelocity(int i) {
    return {std::cos(static_cast<float>(i) * 1.3f) * 4.0f, std::sin(static_cast<float>(i) * 1.3f) * 4.0f};
}
// The stick each player holds at a step: turning slowly, so the players roam the arena.
glm::vec2 PlayerForce(int player, int64_t step) {
    // The direction turns 0.03 rad per step, a full circle in about 209 steps or 4.2 s, and the
    // players are about a quarter turn apart. It depends on nothing but player and step, so both
    // arenas get the same forces at the same step number.
    const float a = static_cast<float>(step) * 0.03f + static_cast<float>(player) * 1.57f;
    return glm::vec2(std::cos(a), std::sin(a)) * 12.0f;
}

// What a game puts on its objects: something that listens to contacts.
struct Listener : Component {
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
    void OnTriggerExit2D(Collider2D&) override { ++hits; }
};

// Must describe the same world as RawArena: a size, mass, damping or start value changed in one
// has to change in the other, or the ratio compares different work.
struct FacadeArena {
    // Declared before world, because members are initialised in declaration order and world is
    // bound to the system that this scene adds.
    Scene scene{1};
    PhysicsWorld& world;
    std::vector<Rigidbody2D*> players;
    int64_t step = 0;

    FacadeArena() : world(scene.AddSystem<PhysicsWorld>()) {
        for (const WallPlace& w : Walls()) {
            // Walls and zones get a collider but no Rigidbody2D; their raw counterparts are
            // b2BodyDef's default type, static.
            GameObject& o = scene.CreateObject("wall");
            o.transform().SetPosition(w.at);
            o.AddComponent<BoxCollider2D>().SetSize(w.size);
        }
        for (int i = 0; i < TRIGGERS; ++i) {
            GameObject& o = scene.CreateObject("zone");
            o.transform().SetPosition(TriggerAt(i));
            auto& box = o.AddComponent<BoxCollider2D>();
            box.SetSize({1.0f, 1.0f});
            box.SetTrigger(true);
        }
        for (int i = 0; i < PLAYERS; ++i) {
            GameObject& o = scene.CreateObject("player");
            o.transform().SetPosition(PlayerAt(i));
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetFreezeRotation(true);
            rb.SetDrag(1.0f);
            o.AddComponent<CircleCollider2D>().SetRadius(0.45f);
            o.AddComponent<Listener>();
            players.push_back(&rb);
        }
        for (int i = 0; i < SMALL; ++i) {
            GameObject& o = scene.CreateObject("ball");
            o.transform().SetPosition(SmallAt(i));
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.SetMass(0.2f);
            // A sleeping body drops out of the solver, which would make later steps cheaper than
            // earlier ones. The raw balls are kept awake in the same way.
            rb.SetSleepingAllowed(false);
            auto& c = o.AddComponent<CircleCollider2D>();
            c.SetRadius(0.15f);
            c.SetBounciness(1.0f);
            c.SetFriction(0.0f);
            o.AddComponent<Listener>();
            rb.SetVelocity(SmallVelocity(i));
        }
    }
    // Steps only the physics system and never ticks the scene, so the time is that of the forces,
    // the step and the contact callbacks it makes. The force uses the step number before it is
    // advanced, as in RawArena.
    void Step() {
        for (int i = 0; i < PLAYERS; ++i)
            players[static_cast<std::size_t>(i)]->AddForce(PlayerForce(i, step));
        world.FixedStep(DT);
        ++step;
    }
};

// No contact listener is installed here, so what the facade spends on delivering contacts counts
// towards the ratio.
struct RawArena {
    b2World world{b2Vec2(0.0f, 0.0f)};
    // The bodies belong to the b2World and are freed with it; these pointers only borrow them.
    std::vector<b2Body*> players;
    int64_t step = 0;

    RawArena() {
        for (const WallPlace& w : Walls()) {
            b2BodyDef def;
            def.position.Set(w.at.x, w.at.y);
            b2PolygonShape box;
            // SetAsBox takes half extents, so the 18 x 0.5 border becomes 9 x 0.25.
            box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0.4f;
            // CreateFixture clones the shape, so the local box and definitions may go out of scope
            // after this call.
            world.CreateBody(&def)->CreateFixture(&fd);
        }
        for (int i = 0; i < TRIGGERS; ++i) {
            b2BodyDef def;
            def.position.Set(TriggerAt(i).x, TriggerAt(i).y);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.isSensor = true;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
        for (int i = 0; i < PLAYERS; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(PlayerAt(i).x, PlayerAt(i).y);
            def.fixedRotation = true;
            def.linearDamping = 1.0f;
            def.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.45f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            // This has to follow CreateFixture, which computes the mass from the density: about
            // 0.64 for this circle, replaced by 1. The inertia can stay as read because the body's
            // rotation is fixed.
            b2MassData md;
            b->GetMassData(&md);
            md.mass = 1.0f;
            b->SetMassData(&md);
            players.push_back(b);
        }
        for (int i = 0; i < SMALL; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(SmallAt(i).x, SmallAt(i).y);
            def.allowSleep = false;
            def.angularDamping = 0.05f;
            def.linearVelocity.Set(SmallVelocity(i).x, SmallVelocity(i).y);
            b2Body* b = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = 0.15f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            // Box2D's default mixing takes the geometric mean of two frictions and the larger
            // restitution, so a ball against a 0.4 friction wall gets friction 0 and restitution
            // 1.
            fd.friction = 0.0f;
            fd.restitution = 1.0f;
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            // Inertia is scaled by the same factor as the mass, about 0.2 / 0.0707 = 2.83, which
            // keeps it right for a uniform disc. It must come before the next line, since with
            // md.mass already 0.2 the factor would be 1.
            md.I *= 0.2f / md.mass;
            md.mass = 0.2f;
            b->SetMassData(&md);
        }
    }
    void Step() {
        for (int i = 0; i < PLAYERS; ++i) {
            const glm::vec2 f = PlayerForce(i, step);
            // The last argument wakes the body; Box2D ignores a force on a sleeping one. Forces
            // are cleared after each step, so they are applied anew every time.
            players[static_cast<std::size_t>(i)]->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
        }
        // Uses the facade's own iteration counts, so that both solvers do the same amount of work
        // per step.
        world.Step(DT, PhysicsWorld::VELOCITY_ITERATIONS, PhysicsWorld::POSITION_ITERATIONS);
        ++step;
    }
};

// Nanoseconds per step, left at 0 while the benchmark has not run, for example when a filter
// excludes it. The library may call a benchmark several times with growing iteration counts, and
// the last call's value stands.
double g_rawNs = 0.0, g_facadeNs = 0.0;

// Warms the arena up outside the timed loop, then returns the mean nanoseconds per step from its
// own clock, which the ratios need as a plain number. A null allocs means the caller does not
// count allocations.
template <class Arena>
double TimeSteps(benchmark::State& state, Arena& arena, bench::AllocationScope* allocs) {
    for (int i = 0; i < WARM_UP_STEPS; ++i) arena.Step();
    // Drops what the warm-up allocated, so the count covers the measured steps alone.
    if (allocs) allocs->Reset();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) arena.Step();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() /
           static_cast<double>(state.iterations());
}

void BM_RawStep(benchmark::State& state) {
    RawArena arena;
    g_rawNs = TimeSteps(state, arena, nullptr);
    state.counters["bodies"] = arena.world.GetBodyCount();
}
BENCHMARK(BM_RawStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_FacadeStep(benchmark::State& state) {
    FacadeArena arena;
    bench::AllocationScope allocs;
    g_facadeNs = TimeSteps(state, arena, &allocs);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocs.count()) / static_cast<double>(state.iterations());
    state.counters["bodies"] = arena.world.BodyCount();
    // Relies on BM_RawStep being registered, and so run, first. Without its result the counter is
    // left out instead of dividing by zero.
    if (g_rawNs > 0.0) state.counters["ratio_to_raw"] = g_facadeNs / g_rawNs;
}
BENCHMARK(BM_FacadeStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Both worlds stepped alternately in one loop, so that the load of a shared machine falls on both
// alike: the ratio printed at the end comes from here.
double g_pairRawNs = 0.0, g_pairFacadeNs = 0.0;
void BM_StepRatio(benchmark::State& state) {
    RawArena raw;
    FacadeArena facade;
    for (int i = 0; i < WARM_UP_STEPS; ++i) {
        raw.Step();
        facade.Step();
    }
    // Opened after both warm-ups. It spans the raw steps too, but Box2D's pool bypasses the
    // counter, so the count reflects the facade.
    bench::AllocationScope allocs;
    double rawNs = 0.0, facadeNs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        raw.Step();
        // One reading ends the raw interval and starts the facade's, so no time falls between the
        // two.
        const auto t1 = std::chrono::steady_clock::now();
        facade.Step();
        const auto t2 = std::chrono::steady_clock::now();
        rawNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        facadeNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const uint64_t stepAllocs = allocs.count();  // before the counters below allocate
    const double n = static_cast<double>(state.iterations());
    g_pairRawNs = rawNs / n;
    g_pairFacadeNs = facadeNs / n;
    state.counters["raw_us"] = g_pairRawNs / 1000.0;
    state.counters["facade_us"] = g_pairFacadeNs / 1000.0;
    state.counters["ratio"] = g_pairFacadeNs / g_pairRawNs;
    state.counters["allocs_per_step"] = static_cast<double>(stepAllocs) / n;
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left over is reported and ends the
    // run before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Prefers the interleaved figures and falls back to the separate runs when BM_StepRatio was
    // filtered out. With neither pair complete, no summary is printed.
    if (g_pairRawNs > 0.0 && g_pairFacadeNs > 0.0)
        std::printf(
            "physics step (interleaved): raw Box2D %.2f us, facade %.2f us, ratio %.3f (target <= 1.3)\n",
            g_pairRawNs / 1000.0, g_pairFacadeNs / 1000.0, g_pairFacadeNs / g_pairRawNs);
    else if (g_rawNs > 0.0 && g_facadeNs > 0.0)
        std::printf("physics step: raw Box2D %.2f us, facade %.2f us, ratio %.3f (target <= 1.3)\n",
                    g_rawNs / 1000.0, g_facadeNs / 1000.0, g_facadeNs / g_rawNs);
    return 0;
}
