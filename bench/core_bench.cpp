// One frame of a busy scene: 1,000 behaviours, 200 running routines (some nested) and a few
// dozen tweens, with short tweens started all the time. Reports the time per frame and the heap
// allocations per steady-state frame (allocs_per_frame, which must stay 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace {
using namespace engine;

constexpr int BEHAVIOURS = 1000;
constexpr int WALKERS = 150;  // one routine each
constexpr int PULSERS = 50;   // one routine each, starting a tween every half second
constexpr int LOOPING_TWEENS = 50;
constexpr float FRAME = 1.0f / 60.0f;

// Plain per-frame work: drift and bounce inside the arena.
struct Mover : Behaviour {
    glm::vec2 velocity{0.0f};
    void Start() override { velocity = random().InsideUnitCircle() * 3.0f; }
    void Update() override { Drift(time().deltaTime); }
    void Drift(float dt) {
        glm::vec2 p = transform().localPosition() + velocity * dt;
        if (p.x < -8.0f || p.x > 8.0f) velocity.x = -velocity.x;
        if (p.y < -4.5f || p.y > 4.5f) velocity.y = -velocity.y;
        transform().SetLocalPosition(p);
    }
};

// A routine with waits of every kind and a nested routine (its frame comes from the pool).
struct Walker : Mover {
    int hops = 0;
    void Start() override {
        Mover::Start();
        StartRoutine(Walk());
    }
    Routine Hop() {
        co_await NextFrame();
        ++hops;
        velocity = -velocity;
    }
    Routine Walk() {
        for (;;) {
            co_await WaitForSeconds(random().Range(0.05f, 0.3f));
            co_await Hop();
            co_await WaitForFixedUpdate();
        }
    }
};

// Starts a short tween every half second (records come from the tween pool).
struct Pulser : Mover {
    TweenManager* tweens = nullptr;
    int pulses = 0;
    void Start() override {
        Mover::Start();
        tweens = scene().GetSystem<TweenManager>();
        StartRoutine(Pulse());
    }
    Routine Pulse() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            tweens->Scale(transform(), 1.2f, 0.25f)
                .SetEase(Ease::OutBack)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([this] { ++pulses; });
        }
    }
};

struct World {
    Scene scene{42};
    TweenManager& tweens = scene.AddSystem<TweenManager>(scene);
    World() {
        Log::SetQuiet(true);
        std::vector<GameObject*> groups;
        for (int g = 0; g < 10; ++g) groups.push_back(&scene.CreateObject("group"));
        for (int i = 0; i < BEHAVIOURS; ++i) {
            GameObject& o = scene.CreateObject("thing", groups[static_cast<std::size_t>(i % 10)]);
            if (i < WALKERS) o.AddComponent<Walker>();
            else if (i < WALKERS + PULSERS) o.AddComponent<Pulser>();
            else o.AddComponent<Mover>();
            if (i >= BEHAVIOURS - LOOPING_TWEENS)
                tweens.Rotate(o.transform(), 360.0f, 1.0f, RotateMode::Beyond360)
                    .SetLoops(-1, LoopType::Incremental);
        }
        // Warm up: every pool and list reaches its working size.
        scene.RunFrames(600);
    }
};

void BM_CoreFrame(benchmark::State& state) {
    World world;
    bench::AllocationScope allocs;
    int64_t frames = 0;
    for (auto _ : state) {
        world.scene.Tick(FRAME);
        ++frames;
    }
    const uint64_t allocations = allocs.count();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // A warmed-up frame must not reach the heap; make a regression loud instead of a small number.
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated on the heap");
    state.counters["routines"] = static_cast<double>(world.scene.routines().RunningCount());
    state.counters["tweens"] = static_cast<double>(world.tweens.ActiveCount());
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond);

// The floor: the same behaviours' own work called directly, without the scene loop, routines
// or tweens. BM_CoreFrame / BM_CoreFrameFloor is the cost of the engine around the game's code.
void BM_CoreFrameFloor(benchmark::State& state) {
    World world;
    std::vector<Mover*> movers;
    std::vector<GameObject*> all;
    world.scene.FindAllWithTag(Tag(), all);  // every object is untagged
    for (GameObject* o : all)
        if (auto* m = o->GetComponent<Mover>()) movers.push_back(m);
    for (auto _ : state) {
        for (Mover* m : movers) m->Drift(FRAME);
        benchmark::ClobberMemory();
    }
    state.counters["behaviours"] = static_cast<double>(movers.size());
}
BENCHMARK(BM_CoreFrameFloor)->Unit(benchmark::kMicrosecond);

// A match's scene: ~1,250 components of which ~120 act each frame, the rest hidden (the other
// maps' arenas, closed screens) or without per-step work (colliders, renderers). The tick's
// cost should follow the live ones: compare with BM_IdleSceneFloor, the live ones alone.
struct Inert : Behaviour {};
void BuildMostlyIdle(Scene& scene, int hidden, int inert, int live) {
    GameObject& closed = scene.CreateObject("closed");
    closed.SetActive(false);
    for (int i = 0; i < hidden; ++i) scene.CreateObject("hidden", &closed).AddComponent<Mover>();
    for (int i = 0; i < inert; ++i) scene.CreateObject("inert").AddComponent<Inert>();
    for (int i = 0; i < live; ++i) scene.CreateObject("live").AddComponent<Mover>();
    scene.RunFrames(60);
}
void BM_IdleScene(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene{42};
    BuildMostlyIdle(scene, 900, 230, 120);
    for (auto _ : state) scene.Tick(FRAME);
}
BENCHMARK(BM_IdleScene)->Unit(benchmark::kMicrosecond);
void BM_IdleSceneFloor(benchmark::State& state) {
    Log::SetQuiet(true);
    Scene scene{42};
    BuildMostlyIdle(scene, 0, 0, 120);
    for (auto _ : state) scene.Tick(FRAME);
}
BENCHMARK(BM_IdleSceneFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
