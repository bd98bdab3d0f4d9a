// Input delivery in steady state: four registered players, each steered by its seat's stick
// through MoveController every physics step (MoveItem turning and pushing a Box2D body).
// BM_JoystickSteps runs 10,000 steps per iteration and reports allocs_per_10k_steps, which must
// stay 0; BM_JoystickStepsFloor runs the same bodies steered by direct calls (no router), so the
// ratio of the two is the router's own cost.
// BM_PoolRecycleSteps takes, resolves and hands back pooled objects through handles every step
// (the way effects and bullets live) and reports allocs_per_10k_steps, which must stay 0 too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CountingAllocator.h"
#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MoveController.h"
#include "framework/MoveItem.h"
#include "framework/PlayerBase.h"
#include "framework/PoolItem.h"
#include "framework/Poolers.h"

namespace {

constexpr int STEPS = 10000;

class SteeredPlayer : public framework::PlayerBase {
public:
    framework::MoveItem* mover = nullptr;
    void Move(glm::vec3 dir) override {
        if (dir.x != 0.0f || dir.y != 0.0f) mover->Move(dir);
    }
};

struct World {
    engine::FakeClock clock{engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0)};
    core::FlowLinks links;
    engine::Input input;
    engine::Scene scene{3};
    framework::MoveController* router = nullptr;
    std::vector<SteeredPlayer*> players;

    World() {
        engine::Log::SetQuiet(true);
        scene.AddSystem<engine::PhysicsWorld>();
        engine::GameObject& managers = scene.CreateObject("Managers");
        auto& gc = managers.AddComponent<core::GameController>(clock, links, glm::vec2(1920, 1080));
        router = &managers.AddComponent<framework::MoveController>();
        router->SetInput(&input);
        std::vector<framework::PlayerBase*> list;
        for (int s = 0; s < 4; ++s) {
            engine::GameObject& o = scene.CreateObject("Player");
            o.transform().SetPosition({-4.5f + 3.0f * s, 0.0f});
            auto& rb = o.AddComponent<engine::Rigidbody2D>();
            rb.SetGravityScale(0.0f);
            rb.SetDrag(2.0f);
            o.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
            auto& m = o.AddComponent<framework::MoveItem>();
            m.speed = 400.0f;
            m.typeControl = framework::TypeControl::PlayerControl;
            auto& p = o.AddComponent<SteeredPlayer>();
            p.mover = &m;
            p.typeControl = framework::TypeControl::PlayerControl;
            players.push_back(&p);
            list.push_back(&p);
        }
        scene.RunFrames(1);
        gc.typeNumberPlayer = core::TypeNumberPlayer::Four;
        gc.isPlayLocked = false;
        router->UpdateDiction(list);
    }
    // The sticks sweep round, each seat a quarter turn apart.
    void SetSticks(int step) {
        for (int s = 0; s < 4; ++s) {
            const float a = static_cast<float>(step) * 0.01f + static_cast<float>(s) * 1.57f;
            input.SetSeatOverride(s, {std::cos(a), std::sin(a)}, false);
        }
    }
};

void BM_JoystickSteps(benchmark::State& state) {
    World world;
    for (int i = 0; i < 200; ++i) {  // warm-up: contacts, pools and Box2D's blocks reach their size
        world.SetSticks(i);
        world.scene.Tick(engine::Time::FIXED_DELTA);
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope allocs;
        for (int i = 0; i < STEPS; ++i) {
            world.SetSticks(i);
            world.scene.Tick(engine::Time::FIXED_DELTA);
        }
        allocations += allocs.count();
    }
    state.counters["steps"] = STEPS;
    state.counters["allocs_per_10k_steps"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("joystick delivery allocated on the heap");
}
BENCHMARK(BM_JoystickSteps)->Unit(benchmark::kMillisecond);

void BM_JoystickStepsFloor(benchmark::State& state) {
    World world;
    world.router->SetEnabled(false);
    for (auto _ : state) {
        for (int i = 0; i < STEPS; ++i) {
            for (int s = 0; s < 4; ++s) {
                const float a = static_cast<float>(i) * 0.01f + static_cast<float>(s) * 1.57f;
                world.players[static_cast<std::size_t>(s)]->Move(glm::vec3(std::cos(a), std::sin(a), 0.0f));
            }
            world.scene.Tick(engine::Time::FIXED_DELTA);
        }
    }
    state.counters["steps"] = STEPS;
}
BENCHMARK(BM_JoystickStepsFloor)->Unit(benchmark::kMillisecond);

// Every step four objects are taken and four taken earlier go back; the holders keep handles
// and resolve all of them each step, as a game checking its live effects would.
void BM_PoolRecycleSteps(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    static const engine::Prefab spark{
        "Spark", [](engine::GameObject& root) { root.AddComponent<framework::PoolItem>(); }};
    engine::Scene scene{3};
    auto& pool = scene.CreateObject("Pool").AddComponent<framework::Poolers>();
    scene.RunFrames(1);
    constexpr std::size_t HELD = 16;
    std::vector<framework::PoolHandle> held(HELD);
    std::size_t next = 0;
    int resolved = 0;
    auto step = [&] {
        for (int k = 0; k < 4; ++k) {
            if (framework::PoolItem* old = pool.Resolve(held[next])) old->gameObject().SetActive(false);
            held[next] = pool.GetObject(spark)->handle();
            next = (next + 1) % HELD;
        }
        for (const framework::PoolHandle& h : held) resolved += pool.Resolve(h) != nullptr;
        scene.Tick(engine::Time::FIXED_DELTA);
    };
    for (int i = 0; i < 200; ++i) step();  // warm-up: the pool reaches its size
    uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope allocs;
        for (int i = 0; i < STEPS; ++i) step();
        allocations += allocs.count();
    }
    benchmark::DoNotOptimize(resolved);
    state.counters["steps"] = STEPS;
    state.counters["pooled"] = static_cast<double>(pool.CountOf(spark));
    state.counters["allocs_per_10k_steps"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("recycling through handles allocated on the heap");
}
BENCHMARK(BM_PoolRecycleSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
