/*
 * Describes Alive to the framework through one descriptor: its name, control, help text, tuning
 * section and the functions that build the game, its icons and its simple player. The game's tile
 * picture is drawn here as well.
 */
#include "minigames/alive/AliveGame.h"

#include "framework/TileArt.h"
#include "minigames/alive/AliveArena.h"
#include "minigames/alive/AliveController.h"
#include "minigames/alive/AlivePlayer.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
using framework::tile_art::Layer;
using framework::tile_art::OUT;
using framework::tile_art::Shade;

constexpr engine::Color COLOR{0.45f, 0.55f, 0.25f, 1.0f};

// A tank seen from above.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color grey{0.80f, 0.82f, 0.86f, 1.0f};
    // Later layers cover earlier ones, so the turret hides the joint: the barrel spans y 16 to 60,
    // the hull 51 to 121, and the circle covers 58 to 102.
    Layer(r, {P::RoundedBox({80, 86}, {80, 70}, 12)}, Shade(COLOR, 1.25f), OUT);
    Layer(r, {P::RoundedBox({80, 38}, {14, 44}, 5)}, grey, OUT);
    Layer(r, {P::Circle({80, 80}, 22)}, Shade(COLOR, 1.5f), OUT);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor ALIVE{
    .state = core::GameState::Alive,
    .name = "Alive",
    .control = framework::ControlKind::Tap,
    .mapCount = 3,
    .music = core::MusicType::BGGame02,
    .color = COLOR,
    .howToPlay = "Hold to stop, fire and drive; last tank standing wins",
    .tuningSection = "_aliveConfigs",
    .tileArt = &TileArt,
    .mapIcon = &AliveMapIcon,
    .make = &MakeAlive,
    // The map screen offers the first three arenas; the tank battle draws from all six.
    .battleMaps = AliveArena::ARENA_COUNT,
    .simplePlayer = &MakeAliveSimplePlayer,
};

}  // namespace minigames
