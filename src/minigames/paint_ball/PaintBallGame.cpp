/*
 * Publishes the paint ball game as one constant descriptor that pairs fixed facts, such as its
 * name and control kind, with pointers to the functions that draw its tile and map icon and build
 * its match and simple player. Defining the descriptor stores those pointers only; the functions
 * run when a holder of the descriptor calls them.
 */
#include "minigames/paint_ball/PaintBallGame.h"

#include "framework/TileArt.h"
#include "minigames/paint_ball/PaintBallAI.h"
#include "minigames/paint_ball/PaintBallController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

// Used both for the tile's base and for the descriptor's colour, so a change here keeps the two
// the same.
constexpr engine::Color COLOR{0.92f, 0.92f, 0.96f, 1.0f};

// Paint splats.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Circle({62, 70}, 26), P::Circle({84, 58}, 14), P::Circle({42, 94}, 10)}, palette::PINK, OUT);
    Layer(r, {P::Circle({98, 100}, 24), P::Circle({120, 84}, 9), P::Circle({80, 122}, 8)}, palette::BLUE,
          OUT);
    Layer(r, {P::Circle({110, 46}, 11)}, palette::GOLD, 5.0f);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor PAINT_BALL{
    .state = core::GameState::PaintBall,
    .name = "Paint Ball",
    .control = framework::ControlKind::Tap,
    .mapCount = 0,
    .music = core::MusicType::BGInGame,
    .color = COLOR,
    .howToPlay = "Tap to fire your swinging gun at the targets",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &PaintBallMapIcon,
    .make = &MakePaintBall,
    .simplePlayer = &MakePaintBallSimplePlayer,
};

}  // namespace minigames
