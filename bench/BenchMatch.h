#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameEnums.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "framework/MiniGameDescriptor.h"

namespace bench {

// Starts a match of computer seats only (`seed` for the match, `map` from 0). When it does not
// start, the benchmark is skipped with the reason and the answer is false.
inline bool StartMatch(app::MatchRunner& runner, core::GameState game, int map, uint64_t seed,
                       benchmark::State& state) {
    app::MatchSetup setup;
    setup.game = game;
    setup.people = 0;
    setup.seed = seed;
    setup.map = map;
    if (runner.Start(setup)) return true;
    state.SkipWithError("the match did not start");
    return false;
}

// The same, and the scene's drawing: null (and skipped) when the match did not start or draws nothing.
inline engine::RenderWorld* StartDrawnMatch(app::MatchRunner& runner, core::GameState game, int map,
                                            uint64_t seed, benchmark::State& state) {
    if (!StartMatch(runner, game, map, seed, state)) return nullptr;
    engine::RenderWorld* world = runner.game().scene().GetSystem<engine::RenderWorld>();
    if (!world) state.SkipWithError("the scene draws nothing");
    return world;
}

// Calls `each(name, game, map)` for every built mini-game and each of its maps (map from 0); `name`
// is a literal, safe to keep.
template <class Each>
void ForEveryMap(Each&& each) {
    framework::MiniGames::Install(app::Game::BuiltMiniGames());
    for (std::string_view name : core::GAME_STATE_NAMES) {
        core::GameState game;
        if (!core::GameStateFromName(name, game)) continue;
        for (int map = 0; map < 16; ++map) {
            if (map > 0 && !app::MatchProblem(game, map).empty()) break;
            each(name, game, map);
        }
    }
}

}  // namespace bench
