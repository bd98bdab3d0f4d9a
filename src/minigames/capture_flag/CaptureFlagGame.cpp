/*
 * Gives the program one constant record for Capture Flag, holding its texts, colour, music and
 * control type, with pointers to the functions that draw its tile and map icons and make the match
 * and its simple player.
 */
#include "minigames/capture_flag/CaptureFlagGame.h"

#include "framework/TileArt.h"
#include "minigames/capture_flag/CaptureFlagController.h"
#include "minigames/capture_flag/CaptureFlagPlayer.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.30f, 0.45f, 0.85f, 1.0f};

// A flag on its pole.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color grey{0.80f, 0.82f, 0.86f, 1.0f};
    Layer(r, {P::RoundedBox({50, 84}, {10, 96}, 4)}, grey, 5.0f);
    Layer(r, {P::Polygon({{56, 38}, {124, 56}, {56, 82}})}, palette::RED, OUT);
    // A see-through dark ellipse at the pole's foot, added last so that it tints the pole's end
    // too.
    Layer(r, {P::Ellipse({50, 130}, {26, 7})}, {0, 0, 0, 0.3f});
    return r;
}

}  // namespace

// mapCount has to agree with CaptureFlagArena::ARENA_COUNT: a higher map index makes OnShow warn
// and play the first arena.
const framework::MiniGameDescriptor CAPTURE_FLAG{
    .state = core::GameState::CaptureFlag,
    .name = "Capture Flag",
    .control = framework::ControlKind::Tap,
    .mapCount = 3,
    .music = core::MusicType::BGGame02,
    .color = COLOR,
    .howToPlay = "Hold to fire and drive: bring their flag to your base",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &CaptureFlagMapIcon,
    .make = &MakeCaptureFlag,
    .simplePlayer = &MakeCaptureFlagSimplePlayer,
};

}  // namespace minigames
