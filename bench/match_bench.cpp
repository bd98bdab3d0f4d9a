// A running match, headless, as the spectator mode and the balance runs play it: every seat the
// computer's, frames of 1/60 s. Per game it reports the heap allocations of a steady frame
// (allocs_per_frame, which must stay 0; Box2D's own pool is not counted, it does not use
// operator new) and how many game seconds the match loop plays per wall second (game_x).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "CountingAllocator.h"
#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameEnums.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"

namespace {

void BM_MatchFrame(benchmark::State& state, const char* name) {
    engine::Log::SetQuiet(true);
    core::GameState game;
    if (!core::GameStateFromName(name, game)) {
        state.SkipWithError("unknown game");
        return;
    }
    app::GameOptions options;
    options.seed = 7;
    options.profileInMemory = true;
    app::MatchRunner runner(std::move(options));
    app::MatchSetup setup;
    setup.game = game;
    setup.people = 0;
    setup.seed = 7;
    if (!runner.Start(setup)) {
        state.SkipWithError("the match did not start");
        return;
    }
    // Past the start-of-game freeze and the first spawns: steady play from here.
    runner.RunSeconds(6.0f);
    uint64_t frames = 0;
    bench::AllocationScope allocs;
    for (auto _ : state) {
        runner.RunFrames(60);
        frames += 60;
        if (runner.won()) {  // a finished match is not a steady frame: play it again
            state.PauseTiming();
            runner.RePlay();
            runner.RunSeconds(6.0f);
            allocs.Reset();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = frames ? double(allocs.count()) / double(frames) : 0.0;
    state.counters["game_x"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Pixels covered by the list's triangles (clipped to the screen's box only roughly: a triangle
// counts whole), over the screen's pixels.
// `big` gets the part from triangles of at least a tenth of the screen each: the floors, walls
// and darkness layers an arena could bake into one picture or leave out.
double ScreensFilled(const engine::DrawList& list, const engine::ScreenInfo& screen, double& big) {
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    const double pixels = double(screen.width) * double(screen.height);
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, c = v[idx[i + 2]].pos;
        const double t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5 / pixels;
        area += t;
        if (t >= 0.1 * 0.5) big += t;  // a quad is two triangles
    }
    return area;
}

void BM_MatchOverdraw(benchmark::State& state, const char* name) {
    engine::Log::SetQuiet(true);
    core::GameState game;
    if (!core::GameStateFromName(name, game)) {
        state.SkipWithError("unknown game");
        return;
    }
    app::GameOptions options;
    options.seed = 7;
    options.profileInMemory = true;
    options.safeAreaSize = {1280.0f, 720.0f};
    app::MatchRunner runner(std::move(options));
    app::MatchSetup setup;
    setup.game = game;
    setup.people = 0;
    setup.seed = 7;
    if (!runner.Start(setup)) {
        state.SkipWithError("the match did not start");
        return;
    }
    engine::RenderWorld* world = runner.game().scene().GetSystem<engine::RenderWorld>();
    if (!world) {
        state.SkipWithError("the scene draws nothing");
        return;
    }
    const engine::ScreenInfo screen;  // 1280 x 720
    world->SetScreen(screen);
    runner.RunSeconds(6.0f);
    engine::DrawList list;
    double filled = 0.0, big = 0.0;
    int frames = 0;
    for (auto _ : state) {
        runner.RunFrames(1);
        world->BuildFrame(list);
        filled += ScreensFilled(list, screen, big);
        ++frames;
    }
    state.counters["screens_filled"] = frames ? filled / frames : 0.0;
    state.counters["by_big_layers"] = frames ? big / frames : 0.0;
    state.counters["draw_commands"] = double(list.commands().size());
}

BENCHMARK_CAPTURE(BM_MatchOverdraw, GhostAttack, "GhostAttack")->Iterations(300);
BENCHMARK_CAPTURE(BM_MatchOverdraw, TruckPuller, "TruckPuller")->Iterations(300);
BENCHMARK_CAPTURE(BM_MatchOverdraw, Soccer, "Soccer")->Iterations(300);

BENCHMARK_CAPTURE(BM_MatchFrame, GhostAttack, "GhostAttack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFrame, TruckPuller, "TruckPuller")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFrame, Soccer, "Soccer")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
