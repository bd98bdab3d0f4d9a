/*
 * Presents Warzone to the framework as one constant descriptor: plain values for its name,
 * control, music and help text, and function pointers that draw its pictures and build its
 * controller and simple player.
 */
#include "minigames/warzone/WarzoneGame.h"

#include "framework/TileArt.h"
#include "minigames/warzone/WarzoneAI.h"
#include "minigames/warzone/WarzoneController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;
using framework::tile_art::Shade;

// Shared by the tile's base, its darker polygon and the descriptor, so one change recolours them
// together.
constexpr engine::Color COLOR{0.80f, 0.36f, 0.22f, 1.0f};

// A rocket flying out of a blast.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Star({58, 104}, 9, 42, 24, 10.0f)}, palette::GOLD, OUT);
    Layer(r, {P::Circle({58, 104}, 14)}, palette::WHITE);
    Layer(r, {P::Polygon({{84, 70}, {70, 62}, {66, 86}})}, Shade(COLOR, 0.7f), OUT);
    Layer(r, {P::Capsule({74, 86}, {112, 48}, 13)}, palette::CREAM, OUT);
    Layer(r, {P::Polygon({{104, 40}, {126, 34}, {120, 56}})}, palette::RED, OUT);
    return r;
}

}  // namespace

// The map count repeats WarzoneArena::MAP_COUNT by hand, so the two have to change together. A
// namespace-level const is local to its source file by default; the extern declaration in the
// included header is what lets others link to it.
const framework::MiniGameDescriptor WARZONE{
    .state = core::GameState::Warzone,
    .name = "Warzone",
    .control = framework::ControlKind::Stick,
    .mapCount = 3,
    .music = core::MusicType::BGGame02,
    .color = COLOR,
    .howToPlay = "Stick: drive over rockets, let go to fire; last tank standing wins",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &WarzoneMapIcon,
    .make = &MakeWarzone,
    .simplePlayer = &MakeWarzoneSimplePlayer,
};

}  // namespace minigames
