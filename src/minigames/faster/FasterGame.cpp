/*
 * Describes Faster to the rest of the game as one constant, joining its name, control, music and
 * colour with the functions that draw its icons and build its controller and simple player.
 */
#include "minigames/faster/FasterGame.h"

#include "framework/TileArt.h"
#include "minigames/faster/FasterAI.h"
#include "minigames/faster/FasterController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.96f, 0.40f, 0.78f, 1.0f};

// The slapped box with a burst.
engine::ShapeRecipe TileArt() {
    // The burst is added first, then the box, then the red mark, all centred on x = 80.
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Star({80, 80}, 10, 54, 36)}, palette::GOLD, OUT);
    Layer(r, {P::RoundedBox({80, 80}, {48, 48}, 10)}, palette::WHITE, OUT);
    Layer(r, {P::RoundedBox({80, 72}, {10, 24}, 4), P::Circle({80, 94}, 6)}, palette::RED);
    return r;
}

}  // namespace

// Designated initialisers must keep the order in which the descriptor declares its fields, or this
// will not compile.
const framework::MiniGameDescriptor FASTER{
    .state = core::GameState::Faster,
    .name = "Faster",
    .control = framework::ControlKind::Tap,
    .mapCount = 0,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Tap to slap the coins first; leave the bomb",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &FasterMapIcon,
    .make = &MakeFaster,
    .simplePlayer = &MakeFasterSimplePlayer,
};

}  // namespace minigames
