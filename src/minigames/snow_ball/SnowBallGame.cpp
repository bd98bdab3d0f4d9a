/*
 * Describes Snow Ball in one constant record: its name, stick control and tile colour, with
 * function pointers for what is built on demand, namely the tile and map pictures, the arena and
 * the simple player. TileArt paints its snowman on the same COLOR the record carries, so the two
 * match.
 */
#include "minigames/snow_ball/SnowBallGame.h"

#include "framework/TileArt.h"
#include "minigames/snow_ball/SnowBallAI.h"
#include "minigames/snow_ball/SnowBallController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.58f, 0.80f, 0.98f, 1.0f};

// A snowman of two snowballs.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Circle({80, 102}, 32)}, palette::WHITE, OUT);
    // Added after the body so that the head covers the overlap between y 70 and 78.
    Layer(r, {P::Circle({80, 56}, 22)}, palette::WHITE, OUT);
    Layer(r, {P::Circle({72, 52}, 4), P::Circle({88, 52}, 4)}, palette::INK);
    Layer(r, {P::Polygon({{80, 58}, {98, 62}, {80, 64}})}, palette::ORANGE);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor SNOW_BALL{
    .state = core::GameState::SnowBall,
    .name = "Snow Ball",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGInGame,
    .color = COLOR,
    .howToPlay = "Stick: dodge the snowballs, last one standing wins",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &SnowBallMapIcon,
    .make = &MakeSnowBall,
    .simplePlayer = &MakeSnowBallSimplePlayer,
};

}  // namespace minigames
