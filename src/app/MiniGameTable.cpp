// The mini-games this build has. A mini-game that lands adds its folder and one line here naming
// the descriptor its folder provides; nothing else in the game changes. A game not listed stays
// unregistered: showing it logs the registry's warning and the rest of the game goes on.
#include <array>

#include "app/Game.h"
#include "minigames/chicken_catch/ChickenCatchGame.h"
#include "minigames/ghost_attack/GhostAttackGame.h"
#include "minigames/my_gold/MyGoldGame.h"
#include "minigames/soccer/SoccerGame.h"
#include "minigames/truck_puller/TruckPullerGame.h"

namespace app {

std::span<const framework::MiniGameDescriptor* const> Game::BuiltMiniGames() {
    static const std::array<const framework::MiniGameDescriptor*, 5> games = {
        &minigames::GHOST_ATTACK,  &minigames::TRUCK_PULLER, &minigames::SOCCER,
        &minigames::CHICKEN_CATCH, &minigames::MY_GOLD,
    };
    return games;
}

}  // namespace app
