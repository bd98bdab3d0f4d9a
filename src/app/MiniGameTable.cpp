// The mini-games this build has. A mini-game that lands adds its folder and one line here naming
// the descriptor its folder provides; nothing else in the game changes. A game not listed stays
// unregistered: showing it logs the registry's warning and the rest of the game goes on.
#include "app/Game.h"
#include "minigames/alive/AliveGame.h"
#include "minigames/bank_robbery/BankRobberyGame.h"
#include "minigames/capture_flag/CaptureFlagGame.h"
#include "minigames/chicken_catch/ChickenCatchGame.h"
#include "minigames/color_switch/ColorSwitchGame.h"
#include "minigames/dynamite/DynamiteGame.h"
#include "minigames/faster/FasterGame.h"
#include "minigames/ghost_attack/GhostAttackGame.h"
#include "minigames/my_gold/MyGoldGame.h"
#include "minigames/ninja_warrior/NinjaWarriorGame.h"
#include "minigames/paint_ball/PaintBallGame.h"
#include "minigames/racing_boiz/RacingBoizGame.h"
#include "minigames/run/RunGame.h"
#include "minigames/shockwave/ShockwaveGame.h"
#include "minigames/slam_dunk/SlamDunkGame.h"
#include "minigames/snow_ball/SnowBallGame.h"
#include "minigames/soccer/SoccerGame.h"
#include "minigames/stick_ball/StickBallGame.h"
#include "minigames/truck_puller/TruckPullerGame.h"
#include "minigames/warzone/WarzoneGame.h"

namespace app {

std::span<const framework::MiniGameDescriptor* const> Game::BuiltMiniGames() {
    // One game a line, in GameState order.
    // clang-format off
    static const framework::MiniGameDescriptor* const games[] = {
        &minigames::GHOST_ATTACK,
        &minigames::TRUCK_PULLER,
        &minigames::SOCCER,
        &minigames::SHOCKWAVE,
        &minigames::STICK_BALL,
        &minigames::COLOR_SWITCH,
        &minigames::NINJA_WARRIOR,
        &minigames::CHICKEN_CATCH,
        &minigames::ALIVE,
        &minigames::DYNAMITE,
        &minigames::RUN,
        &minigames::FASTER,
        &minigames::BANK_ROBBERY,
        &minigames::CAPTURE_FLAG,
        &minigames::PAINT_BALL,
        &minigames::SNOW_BALL,
        &minigames::MY_GOLD,
        &minigames::RACING_BOIZ,
        &minigames::SLAM_DUNK,
        &minigames::WARZONE,
    };
    // clang-format on
    return games;
}

}  // namespace app
