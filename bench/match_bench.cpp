// A running match, headless, as the spectator mode and the balance runs play it: every seat the
// computer's, frames of 1/60 s. Per game it reports the heap allocations of a steady frame
// (allocs_per_frame, which must stay 0; Box2D's own pool is not counted, it does not use
// operator new) and how many game seconds the match loop plays per wall second (game_x).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BenchMatch.h"
#include "CountingAllocator.h"
#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameEnums.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "framework/MiniGameDescriptor.h"

namespace {

void BM_MatchFrame(benchmark::State& state, const char* name, int map) {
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
    if (!bench::StartMatch(runner, game, map, 7, state)) return;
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

// The area of triangle abc inside the rectangle [x0, x1] x [y0, y1] (the triangle clipped edge by
// edge: at most seven corners).
double ClippedArea(glm::vec2 a, glm::vec2 b, glm::vec2 c, float x0, float y0, float x1, float y1) {
    glm::vec2 poly[16] = {a, b, c}, next[16];
    int n = 3;
    auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::vec2 p = poly[i], q = poly[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) next[m++] = p;
            if (pin != qin) next[m++] = cross(p, q);
        }
        n = m;
        std::copy(next, next + m, poly);
    };
    auto atX = [](float x) {
        return [x](glm::vec2 p, glm::vec2 q) {
            return glm::vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
        };
    };
    auto atY = [](float y) {
        return [y](glm::vec2 p, glm::vec2 q) {
            return glm::vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y);
        };
    };
    clip([&](glm::vec2 p) { return p.x >= x0; }, atX(x0));
    clip([&](glm::vec2 p) { return p.x <= x1; }, atX(x1));
    clip([&](glm::vec2 p) { return p.y >= y0; }, atY(y0));
    clip([&](glm::vec2 p) { return p.y <= y1; }, atY(y1));
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = poly[i], q = poly[(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(twice) * 0.5;
}

// Pixels covered by the list's triangles, each clipped to the screen and to its command's clip
// rectangle, over the screen's pixels.
// `big` gets the part from triangles of at least a tenth of the screen each: the floors, walls
// and darkness layers an arena could bake into one picture or leave out.
double ScreensFilled(const engine::DrawList& list, const engine::ScreenInfo& screen, double& big) {
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    const double pixels = double(screen.width) * double(screen.height);
    double area = 0.0;
    for (const engine::DrawCommand& cmd : list.commands()) {
        float x0 = 0.0f, y0 = 0.0f, x1 = float(screen.width), y1 = float(screen.height);
        if (cmd.clip.enabled) {
            x0 = std::max(x0, float(cmd.clip.x));
            y0 = std::max(y0, float(cmd.clip.y));
            x1 = std::min(x1, float(cmd.clip.x + cmd.clip.w));
            y1 = std::min(y1, float(cmd.clip.y + cmd.clip.h));
        }
        if (x1 <= x0 || y1 <= y0) continue;
        for (int i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
            const double t =
                ClippedArea(v[idx[i]].pos, v[idx[i + 1]].pos, v[idx[i + 2]].pos, x0, y0, x1, y1) / pixels;
            area += t;
            if (t >= 0.1 * 0.5) big += t;  // a quad is two triangles
        }
    }
    return area;
}

// Per frame, with the baked layer as a device that keeps it draws it: the frame (whose copy of the
// layer counts as a screen) and, on the frames that redraw or patch the layer, what goes into it
// (and into its lower part).
// `without_bake` is the same frame drawn layer by layer.
void BM_MatchOverdraw(benchmark::State& state, const char* name, int map) {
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
    engine::RenderWorld* world = bench::StartDrawnMatch(runner, game, map, 7, state);
    if (!world) return;
    const engine::ScreenInfo screen;  // 1280 x 720
    world->SetScreen(screen);
    // Drawn from the start, as a window draws every frame, so the layer has rested by 6 s.
    engine::DrawList list, whole, bake;
    bool kept = false;
    for (int f = 0; f < 360; ++f) {
        runner.RunFrames(1);
        if (world->BuildFrame(list, bake, kept)) kept = true;
    }
    double filled = 0.0, big = 0.0, wholeFilled = 0.0, wholeBig = 0.0, baked = 0.0;
    int frames = 0, redraws = 0, patches = 0;
    for (auto _ : state) {
        runner.RunFrames(1);
        if (world->BuildFrame(list, bake, kept)) {
            if (const engine::DrawList* lower = world->bakeLower())
                filled += ScreensFilled(*lower, screen, big);
            filled += ScreensFilled(bake, screen, big);
            patches += world->bakeIsPatch();
            ++redraws;
            kept = true;
        }
        filled += ScreensFilled(list, screen, big);
        baked += double(world->bakedCount() > 0);
        world->BuildFrame(whole);
        wholeFilled += ScreensFilled(whole, screen, wholeBig);
        ++frames;
    }
    state.counters["screens_filled"] = frames ? filled / frames : 0.0;
    state.counters["by_big_layers"] = frames ? big / frames : 0.0;
    state.counters["without_bake"] = frames ? wholeFilled / frames : 0.0;
    state.counters["baked_frames"] = frames ? baked / frames : 0.0;
    state.counters["layer_redraws"] = redraws;
    state.counters["layer_patches"] = patches;
    state.counters["draw_commands"] = double(list.commands().size());
}

// Every mini-game's maps (the pixels a frame fills are cheap to count).
const bool overdrawRegistered = [] {
    bench::ForEveryMap([](std::string_view name, core::GameState, int map) {
        benchmark::RegisterBenchmark(fmt::format("BM_MatchOverdraw/{}/{}", name, map + 1).c_str(),
                                     BM_MatchOverdraw, name.data(), map)  // the names are literals
            ->Iterations(300);
    });
    return true;
}();

// Every mini-game's maps: the match loop's speed and its steady allocations.
const bool frameRegistered = [] {
    bench::ForEveryMap([](std::string_view name, core::GameState, int map) {
        benchmark::RegisterBenchmark(fmt::format("BM_MatchFrame/{}/{}", name, map + 1).c_str(), BM_MatchFrame,
                                     name.data(), map)  // the names are literals
            ->Unit(benchmark::kMillisecond);
    });
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
