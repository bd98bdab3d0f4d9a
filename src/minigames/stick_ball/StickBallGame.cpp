/*
 * Fills in the constant record through which the rest of the game reaches Stick Ball. It holds
 * texts and settings plus the addresses of the functions that draw the tile and map icon and build
 * the match and its scripted player, so nothing is drawn or built until a caller uses them.
 */
#include "minigames/stick_ball/StickBallGame.h"

#include "framework/TileArt.h"
#include "minigames/stick_ball/StickBallAI.h"
#include "minigames/stick_ball/StickBallController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.12f, 0.72f, 0.72f, 1.0f};

// A paddle and its ball.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Capsule({38, 112}, {122, 112}, 11)}, palette::WHITE, OUT);
    Layer(r, {P::Circle({92, 58}, 18)}, palette::GOLD, OUT);
    Layer(r, {P::Capsule({52, 84}, {72, 70}, 4)}, {1, 1, 1, 0.6f});
    return r;
}

}  // namespace

// The header's extern declaration has to come first: a const at namespace scope is otherwise
// private to its own file, and other files could not link to it.
const framework::MiniGameDescriptor STICK_BALL{
    .state = core::GameState::StickBall,
    .name = "Stick Ball",
    .control = framework::ControlKind::Tap,
    .mapCount = 2,
    .music = core::MusicType::BGGame02,
    .color = COLOR,
    .howToPlay = "Tap to turn your paddle and hit the balls",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &StickBallMapIcon,
    .make = &MakeStickBall,
    .simplePlayer = &MakeStickBallSimplePlayer,
};

}  // namespace minigames
