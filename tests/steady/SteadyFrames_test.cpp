// A match in steady play allocates nothing: this program replaces the global operator new with
// one that counts the calls made on the test's own thread while counting is on, and plays seeded
// all-computer matches headless, counting the frames after the start-of-game warm-up. A frame
// that ends a match is not steady play: that stretch is dropped and the match played again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameEnums.h"
#include "engine/core/Log.h"
#include "framework/MiniGameDescriptor.h"

namespace {
thread_local bool t_counting = false;
thread_local uint64_t t_allocations = 0;

void* Allocate(std::size_t size) {
    if (t_counting) ++t_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (t_counting) ++t_allocations;
    const std::size_t a =
        static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    void* p = nullptr;
    return posix_memalign(&p, a, size == 0 ? 1 : size) == 0 ? p : nullptr;
}
void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) {
    return OrThrow(AllocateAligned(size, align));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// Allocations in `seconds` of steady play of `game` on `map` (from 0), all seats the computer's.
uint64_t SteadyAllocations(const framework::MiniGameDescriptor& game, int map, uint64_t seed, float seconds) {
    app::GameOptions options;
    options.seed = seed;
    options.profileInMemory = true;
    app::MatchRunner runner(std::move(options));
    app::MatchSetup setup;
    setup.game = game.state;
    setup.people = 0;
    setup.map = map;
    setup.seed = seed;
    t_allocations = 0;
    t_counting = true;
    const bool started = runner.Start(setup);
    t_counting = false;
    if (!started) {
        ADD_FAILURE() << game.name << " map " << map + 1 << " did not start";
        return 0;
    }
    // The counter works: building the arena allocates plenty.
    EXPECT_GT(t_allocations, 0u) << game.name << " map " << map + 1;
    constexpr float WARM_UP = 6.0f;  // past the start-of-game freeze and the first spawns
    runner.RunSeconds(WARM_UP);
    uint64_t total = 0;
    const int chunks = static_cast<int>(seconds);
    for (int c = 0; c < chunks; ++c) {
        t_allocations = 0;
        t_counting = true;
        runner.RunFrames(60);
        t_counting = false;
        if (runner.won()) {
            runner.RePlay();
            runner.RunSeconds(WARM_UP);
            continue;
        }
        total += t_allocations;
    }
    return total;
}

TEST(SteadyFrames, AllocateNothing) {
    engine::Log::SetQuiet(true);
    framework::MiniGames::Install(app::Game::BuiltMiniGames());
    for (const framework::MiniGameDescriptor* game : app::Game::BuiltMiniGames()) {
        for (int map = 0; map < game->playableMaps(); ++map)
            EXPECT_EQ(SteadyAllocations(*game, map, 7, 20.0f), 0u) << game->name << " map " << map + 1;
    }
}

}  // namespace
