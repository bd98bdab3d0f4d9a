/*
 * Describes the racing game to the framework as one constant: its name, controls and help text,
 * together with pointers to the functions that draw its pictures and build the match and its
 * simple player.
 */
#include "minigames/racing_boiz/RacingBoizGame.h"

#include "framework/TileArt.h"
#include "minigames/racing_boiz/RacingBoizAI.h"
#include "minigames/racing_boiz/RacingBoizController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

// Shared by the tile's base and the descriptor, so the two keep the same colour.
constexpr engine::Color COLOR{0.36f, 0.74f, 0.42f, 1.0f};

// A bend of road with a chequered flag.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Ring({80, 88}, 46, 26)}, palette::INK, 0.0f);
    Layer(r, {P::Ring({80, 88}, 44, 4)}, palette::WHITE, 0.0f);
    Layer(r, {P::RoundedBox({104, 50}, {6, 58}, 3)}, palette::CREAM, 4.0f);
    Layer(r, {P::RoundedBox({122, 34}, {34, 24}, 3)}, palette::WHITE, 4.0f);
    // Two dark squares in one row and a third centred between them in the next are enough to read
    // as a chequer on the white panel.
    Layer(r,
          {P::RoundedBox({113, 28}, {9, 8}, 0), P::RoundedBox({131, 28}, {9, 8}, 0),
           P::RoundedBox({122, 38}, {9, 8}, 0)},
          palette::INK, 0.0f);
    Layer(r, {P::RoundedBox({56, 118}, {26, 36}, 8)}, palette::RED, 5.0f);
    return r;
}

}  // namespace

// A namespace-level const is private to its source unit by default; the extern declaration in the
// header is what lets others link to it.
const framework::MiniGameDescriptor RACING_BOIZ{
    .state = core::GameState::RacingBoiz,
    .name = "Racing",
    .control = framework::ControlKind::Stick,
    .mapCount = 3,
    .music = core::MusicType::BGIsland,
    .color = COLOR,
    .howToPlay = "Stick: steer your car, first to finish three laps wins",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &RacingBoizMapIcon,
    .make = &MakeRacingBoiz,
    .simplePlayer = &MakeRacingSimplePlayer,
};

}  // namespace minigames
