// A running match, headless, as the spectator mode and the balance runs play it: every seat the
// computer's, frames of 1/60 s. Per game it reports the heap allocations of a steady frame
// (allocs_per_frame, which must stay 0; Box2D's own pool is not counted, it does not use
// operator new) and how many game seconds the match loop plays per wall second (game_x).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <fmt/format.h>

#include "CountingAllocator.h"
#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameEnums.h"
#include "engine/core/Log.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / fmt::format("partygame-bench-{:08x}", rd());
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

void BM_MatchFrame(benchmark::State& state, const char* name) {
    engine::Log::SetQuiet(true);
    core::GameState game;
    if (!core::GameStateFromName(name, game)) {
        state.SkipWithError("unknown game");
        return;
    }
    ScratchFolder folder;
    app::GameOptions options;
    options.seed = 7;
    options.dataFolder = folder.path;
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

BENCHMARK_CAPTURE(BM_MatchFrame, GhostAttack, "GhostAttack")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFrame, TruckPuller, "TruckPuller")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatchFrame, Soccer, "Soccer")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
