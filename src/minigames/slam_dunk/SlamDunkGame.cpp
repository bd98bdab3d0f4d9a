/*
 * Fills in the descriptor through which Slam Dunk is offered: its texts, colour and control, with
 * pointers to the functions that draw its tile, build its court and make its simple computer
 * player.
 */
#include "minigames/slam_dunk/SlamDunkGame.h"

#include "framework/TileArt.h"
#include "minigames/slam_dunk/SlamDunkAI.h"
#include "minigames/slam_dunk/SlamDunkController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;

constexpr engine::Color COLOR{0.36f, 0.42f, 0.92f, 1.0f};

// A ball dropping through a hoop on the game's blue.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color ball{0.98f, 0.52f, 0.18f, 1.0f};
    Layer(r, {P::RoundedBox({80, 40}, {96, 16}, 6)}, palette::WHITE, 6.0f);
    // The net tapers from 60 wide at y 52 to 36 at y 96, and the orange rim added last sits at the
    // same y 52.
    Layer(r, {P::Polygon({{50, 52}, {110, 52}, {98, 96}, {62, 96}})}, palette::CREAM, 5.0f);
    Layer(r, {P::Circle({80, 104}, 30)}, ball, 6.0f);
    Layer(r, {P::RoundedBox({80, 104}, {54, 4}, 2), P::RoundedBox({80, 104}, {4, 54}, 2)}, palette::INK);
    Layer(r, {P::RoundedBox({80, 52}, {70, 10}, 5)}, palette::ORANGE, 5.0f);
    return r;
}

}  // namespace

// Designated initializers must follow the order in which the descriptor declares its fields. The
// header's extern declaration gives this const object external linkage.
const framework::MiniGameDescriptor SLAM_DUNK{
    .state = core::GameState::SlamDunk,
    .name = "Slam Dunk",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGMusicMain,
    .color = COLOR,
    .howToPlay = "Stick: grab a ball, let go to shoot from the lit spot",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = nullptr,
    .make = &MakeSlamDunk,
    .simplePlayer = &MakeSlamDunkSimplePlayer,
};

}  // namespace minigames
