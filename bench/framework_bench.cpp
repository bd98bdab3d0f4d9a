// Input delivery in steady state: four registered players, each steered by its seat's stick
// through MoveController every physics step (MoveItem turning and pushing a Box2D body).
// BM_JoystickSteps runs 10,000 steps per iteration and reports allocs_per_10k_steps, which must
// stay 0; BM_JoystickStepsFloor runs the same bodies steered by direct calls (no router), so the
// ratio of the two is the router's own cost.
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
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MoveController.h"
#include "framework/MoveItem.h"
#include "framework/PlayerBase.h"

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

}  // namespace

BENCHMARK_MAIN();
