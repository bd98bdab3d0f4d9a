/*
 * Builds the descriptor through which the framework reaches Ghost Attack: fixed facts such as its
 * name and map count, and pointers to the functions that draw the tile and map icon and make the
 * controller and the scripted player. The same purple starts the tile recipe and fills the
 * descriptor's colour.
 */
#include "minigames/ghost_attack/GhostAttackGame.h"

#include "framework/TileArt.h"
#include "minigames/ghost_attack/GhostAttackController.h"
#include "minigames/ghost_attack/GhostComputer.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.55f, 0.38f, 0.90f, 1.0f};

// A ghost on the game's purple.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    // Circle and polygon both span x 46 to 114 (80 plus or minus 34), so head and ragged hem line
    // up; a change to one width has to be made to the others too.
    Layer(r,
          {P::Circle({80, 66}, 34), P::RoundedBox({80, 96}, {68, 52}, 8),
           P::Polygon({{46, 118},
                       {58, 130},
                       {70, 118},
                       {80, 130},
                       {90, 118},
                       {102, 130},
                       {114, 118},
                       {114, 100},
                       {46, 100}})},
          palette::WHITE, OUT);
    Layer(r, {P::Ellipse({68, 68}, {7, 10}), P::Ellipse({92, 68}, {7, 10})}, palette::INK);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor GHOST_ATTACK{
    .state = core::GameState::GhostAttack,
    .name = "Ghost Attack",
    .control = framework::ControlKind::Stick,
    .mapCount = 3,
    .music = core::MusicType::BG1002,
    .color = COLOR,
    .howToPlay = "Stick: run from the ghosts, last one standing wins",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &GhostAttackMapIcon,
    .make = &MakeGhostAttack,
    .simplePlayer = &MakeGhostSimplePlayer,
};

}  // namespace minigames
