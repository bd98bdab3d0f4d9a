// The mini-games this build knows, in GameState order. A mini-game that lands adds one line
// here, naming the factory its folder provides (a function that makes its controller object
// under the given parent and returns the controller), for example
//     entries[static_cast<int>(core::GameState::GhostAttack)] = &minigames::MakeGhostAttack;
// A game without an entry stays unregistered: showing it logs the registry's warning and the
// rest of the game goes on.
#include <array>

#include "app/Game.h"
#include "minigames/ghost_attack/GhostAttackController.h"
#include "minigames/soccer/SoccerController.h"
#include "minigames/truck_puller/TruckPullerController.h"

namespace app {

const std::array<MiniGameFactory, core::GAME_COUNT>& Game::MiniGameFactories() {
    static const std::array<MiniGameFactory, core::GAME_COUNT> factories = [] {
        std::array<MiniGameFactory, core::GAME_COUNT> entries{};
        entries[static_cast<int>(core::GameState::GhostAttack)] = &minigames::MakeGhostAttack;
        entries[static_cast<int>(core::GameState::TruckPuller)] = &minigames::MakeTruckPuller;
        entries[static_cast<int>(core::GameState::Soccer)] = &minigames::MakeSoccer;
        return entries;
    }();
    return factories;
}

}  // namespace app
