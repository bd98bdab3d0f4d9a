// The baked layer against drawing every layer, on the real renderers: every mini-game's maps play
// with computer seats and real art, drawn every frame with the baked layer as a window draws them;
// every fourth frame is drawn a second time layer by layer and the two pictures compared.
// `differing_pixels` must be 0; `baked_frames` is the part of the frames that copied the layer.
// Offscreen (SDL's software renderer) by default; with BAKE_WINDOW=1 in a window (under xvfb-run;
// SDL_RENDER_DRIVER picks the renderer, and one that keeps no baked layer is skipped).
// BAKE_SIZE=WxH changes the picture (default 640x360, to be quick); BAKE_DUMP=DIR writes the
// first two pictures that differ, BAKE_SHOTS=DIR the last one of each map.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "BenchMatch.h"
#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameEnums.h"
#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "framework/MiniGameDescriptor.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_BakedLayerPixels(benchmark::State& state, const char* name, int map) {
    engine::Log::SetQuiet(true);
    core::GameState game;
    if (!core::GameStateFromName(name, game)) {
        state.SkipWithError("unknown game");
        return;
    }
    int w = 640, h = 360;
    if (const char* size = std::getenv("BAKE_SIZE")) std::sscanf(size, "%dx%d", &w, &h);
    std::unique_ptr<engine::Platform> platform;
    if (const char* window = std::getenv("BAKE_WINDOW"); window && std::string(window) == "1") {
        engine::WindowOptions wo;
        wo.width = w;
        wo.height = h;
        platform = engine::CreateWindowPlatform(wo);
    } else {
        platform = engine::CreateOffscreenPlatform(w, h);
    }
    if (!platform || !platform->device().canBake()) {
        state.SkipWithError("no renderer that keeps a baked layer");
        return;
    }
    engine::Graphics graphics(platform->MakeGlyphRasterizer());
    app::GameOptions options;
    options.seed = 3;
    options.profileInMemory = true;
    options.graphics = &graphics;
    const engine::ScreenInfo screen = platform->screen();
    options.safeAreaSize = {screen.safeArea.z, screen.safeArea.w};
    app::MatchRunner runner(std::move(options));
    engine::RenderWorld* world = bench::StartDrawnMatch(runner, game, map, 3, state);
    if (!world) return;
    world->SetScreen(screen);
    engine::RenderDevice& device = platform->device();
    long differing = 0;
    double withLayerCpu = 0.0, layerByLayerCpu = 0.0;  // over the compared frames
    int frames = 0, baked = 0, compared = 0;
    for (auto _ : state) {
        for (int f = 0; f < 8 * 60; ++f) {  // the first 8 s: the start, the first waves and changes
            runner.RunFrames(1);
            world->bakeStaticLayers = true;
            device.KeepNextFrame();
            const double t0 = CpuSeconds();
            world->Render(device);
            const double t1 = CpuSeconds();
            ++frames;
            baked += world->bakedCount() > 0;
            if (f % 4 != 0 || world->bakedCount() == 0) continue;
            const engine::Bitmap withLayer = device.ReadPixels();
            world->bakeStaticLayers = false;
            device.KeepNextFrame();
            const double t2 = CpuSeconds();
            world->Render(device);
            layerByLayerCpu += CpuSeconds() - t2;
            withLayerCpu += t1 - t0;
            world->bakeStaticLayers = true;
            const engine::Bitmap drawn = device.ReadPixels();
            ++compared;
            const long before = differing;
            for (std::size_t i = 0; i < drawn.pixels.size() && i < withLayer.pixels.size(); i += 4)
                differing += drawn.pixels[i] != withLayer.pixels[i] ||
                             drawn.pixels[i + 1] != withLayer.pixels[i + 1] ||
                             drawn.pixels[i + 2] != withLayer.pixels[i + 2];
            // BAKE_SHOTS=DIR keeps the last picture drawn with the layer, to look at.
            if (const char* dir = std::getenv("BAKE_SHOTS"); dir && f + 4 >= 8 * 60)
                engine::WritePng(withLayer, fmt::format("{}/{}-{}.png", dir, name, map + 1));
            // BAKE_DUMP=DIR keeps the first pair of pictures that differ.
            if (const char* dir = std::getenv("BAKE_DUMP"); dir && before == 0 && differing > 0) {
                engine::WritePng(withLayer, fmt::format("{}/{}-{}-baked.png", dir, name, map + 1));
                engine::WritePng(drawn, fmt::format("{}/{}-{}-drawn.png", dir, name, map + 1));
            }
        }
    }
    state.counters["differing_pixels"] = double(differing);
    state.counters["compared_frames"] = compared;
    // CPU of drawing a compared frame with the layer (its redraws included) and layer by layer.
    state.counters["ms_with_layer"] = compared ? withLayerCpu * 1e3 / compared : 0.0;
    state.counters["ms_layer_by_layer"] = compared ? layerByLayerCpu * 1e3 / compared : 0.0;
    state.counters["baked_frames"] = frames ? double(baked) / frames : 0.0;
}

const bool registered = [] {
    bench::ForEveryMap([](std::string_view name, core::GameState, int map) {
        benchmark::RegisterBenchmark(fmt::format("BM_BakedLayerPixels/{}/{}", name, map + 1).c_str(),
                                     BM_BakedLayerPixels, name.data(), map)  // the names are literals
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    });
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
