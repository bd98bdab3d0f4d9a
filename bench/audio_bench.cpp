// The cost of the synthesised sound bank at start-up. Making the bank (every recipe, no samples)
// is all a silent run pays; a sound card also renders the clips, on a background thread, and the
// first music loop is waited for when the home screen starts it. Each render reports the seconds
// of sound it made per second of work (x_realtime) and its ratio to a floor: the same number of
// samples of one plain sine (floor_ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "presentation/SoundBank.h"
#include "presentation/SoundRecipes.h"

namespace {
using namespace presentation;

// Seconds per sample of the floor, measured once.
double FloorSecondsPerSample() {
    static const double perSample = [] {
        constexpr std::size_t N = 44100 * 20;
        std::vector<float> b(N);
        benchmark::ClobberMemory();
        double best = 1e9;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            double phase = 0.0;
            for (std::size_t i = 0; i < N; ++i) {
                b[i] = static_cast<float>(std::sin(phase));
                phase += 2.0 * 3.14159265358979 * 440.0 / 44100.0;
            }
            benchmark::DoNotOptimize(b.data());
            const auto took = std::chrono::steady_clock::now() - start;
            best = std::min(best, std::chrono::duration<double>(took).count());
        }
        return best / N;
    }();
    return perSample;
}

// elapsed: wall seconds of all iterations (measured around the work, not the set-up).
void Report(benchmark::State& state, std::size_t samplesPerIteration, double elapsed) {
    const double samples = static_cast<double>(samplesPerIteration) * static_cast<double>(state.iterations());
    state.counters["x_realtime"] = samples / engine::AudioClip::SAMPLE_RATE / elapsed;
    state.counters["floor_ratio"] = elapsed / (samples * FloorSecondsPerSample());
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every recipe, no samples: what the silent device pays at start-up.
void BM_MakeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        benchmark::DoNotOptimize(&bank);
    }
}
BENCHMARK(BM_MakeSoundBank)->Unit(benchmark::kMillisecond);

// The 87 effects on one thread.
void BM_RenderEffects(benchmark::State& state) {
    std::size_t frames = 0;
    double elapsed = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames = 0;
        for (int i = 0; i < SOUND_TYPE_COUNT; ++i) {
            const std::vector<float> b = engine::Render(SoundRecipeOf(static_cast<SoundType>(i)).recipe);
            benchmark::DoNotOptimize(engine::ToPcm16AtLevel(b, 0.32f, 0.89f));
            frames += b.size();
        }
        elapsed += Since(start);
    }
    Report(state, frames, elapsed);
}
BENCHMARK(BM_RenderEffects)->Unit(benchmark::kMillisecond);

// One music loop on one thread; BGHome (0) is the one the first screen waits for.
void BM_RenderMusic(benchmark::State& state) {
    const engine::Song song = MusicSongOf(static_cast<MusicType>(state.range(0)));
    std::size_t frames = 0;
    double elapsed = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<float> b = engine::RenderSong(song);
        benchmark::DoNotOptimize(engine::ToPcm16AtLevel(b, 0.1f, 0.6f, 1e9));
        frames = b.size();
        elapsed += Since(start);
    }
    state.SetLabel(MusicTypeName(static_cast<MusicType>(state.range(0))));
    Report(state, frames, elapsed);
}
BENCHMARK(BM_RenderMusic)->DenseRange(0, MUSIC_TYPE_COUNT - 1)->Unit(benchmark::kMillisecond);

// A fresh bank rendered whole on the export's few threads: the wall time until every clip exists.
void BM_RenderWholeBank(benchmark::State& state) {
    std::size_t frames = 0;
    double elapsed = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SoundBank bank;
        bank.RenderAll();
        elapsed += Since(start);
        frames = 0;
        for (int i = 0; i < SOUND_TYPE_COUNT; ++i) frames += bank.Sound(static_cast<SoundType>(i)).frames();
        for (int i = 0; i < MUSIC_TYPE_COUNT; ++i) frames += bank.Music(static_cast<MusicType>(i)).frames();
        frames += bank.DiceRollLoop().frames() + bank.CarEngineLoop().frames();
    }
    Report(state, frames, elapsed);
}
BENCHMARK(BM_RenderWholeBank)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
