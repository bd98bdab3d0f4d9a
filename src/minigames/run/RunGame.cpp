/*
 * Describes Run to the rest of the game as one constant record: its state, control, music and help
 * text, plus pointers to the functions behind its tile art, map icon, arena and simple player.
 */
#include "minigames/run/RunGame.h"

#include "framework/TileArt.h"
#include "minigames/run/RunComputer.h"
#include "minigames/run/RunController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;

constexpr engine::Color COLOR{0.55f, 0.82f, 0.22f, 1.0f};

// Speed arrows.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    for (int i = 0; i < 3; ++i) {
        // The arrows start at x = 40, 70 and 100 and are 48 wide, so neighbours overlap by 18. The
        // first two have alpha 0.5 and 0.7; the last takes the palette's white.
        const float x = 40.0f + i * 30.0f;
        Layer(r, {P::Polygon({{x, 48}, {x + 22, 48}, {x + 48, 80}, {x + 22, 112}, {x, 112}, {x + 26, 80}})},
              i == 2 ? palette::WHITE : engine::Color{1, 1, 1, 0.5f + 0.2f * i}, 5.0f);
    }
    return r;
}

}  // namespace

const framework::MiniGameDescriptor RUN{
    .state = core::GameState::Run,
    .name = "Run",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Stick: dodge the crates and dogs, last one running wins",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &RunMapIcon,
    .make = &MakeRun,
    .simplePlayer = &MakeRunSimplePlayer,
};

}  // namespace minigames
