/*
 * Builds the descriptor through which the rest of the game learns about this mini game: its name,
 * controls, music, tuning section, and the functions that make the match and a simple computer
 * player. The tile picture is supplied as a function pointer too, so its recipe is put together
 * when that pointer is called.
 */
#include "minigames/color_switch/ColorSwitchGame.h"

#include "framework/TileArt.h"
#include "minigames/color_switch/ColorSwitchAI.h"
#include "minigames/color_switch/ColorSwitchController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.98f, 0.62f, 0.30f, 1.0f};

// A checker of painted tiles with a paint trail across it.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color fills[4] = {palette::BLUE, palette::PINK, palette::GREEN, palette::CREAM};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Stepping by three per row modulo four shifts the colours, so side neighbours differ:
            // the rows use fills 0 1 2, then 3 0 1, then 2 3 0.
            const int k = (i * 3 + j) % 4;
            Layer(r, {P::RoundedBox({44.0f + j * 36.0f, 44.0f + i * 36.0f}, {32, 32}, 6)}, fills[k], 4.0f);
        }
    Layer(r, {P::Capsule({40, 120}, {120, 40}, 9)}, palette::GOLD, 5.0f);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor COLOR_SWITCH{
    .state = core::GameState::ColorSwitch,
    .name = "Color Switch",
    .control = framework::ControlKind::Stick,
    .mapCount = 2,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Stick: drive over the tiles to paint them, most points wins",
    .tuningSection = "_colorSwitchConfigs",
    .tileArt = &TileArt,
    .mapIcon = &ColorSwitchMapIcon,
    .make = &MakeColorSwitch,
    .simplePlayer = &MakeColorSwitchSimplePlayer,
};

}  // namespace minigames
