/*
 * Describes Truck Puller to the rest of the game in one constant record: its texts, colour and
 * music, and the addresses of the functions that draw its pictures and build the race and its
 * scripted player. Only the tile picture is drawn by code here.
 */
#include "minigames/truck_puller/TruckPullerGame.h"

#include "framework/TileArt.h"
#include "minigames/truck_puller/TruckPullerComputer.h"
#include "minigames/truck_puller/TruckPullerController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{1.00f, 0.60f, 0.20f, 1.0f};

// A truck pulled on a rope.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color grey{0.80f, 0.82f, 0.86f, 1.0f};
    Layer(r, {P::RoundedBox({66, 82}, {70, 44}, 8)}, palette::RED, OUT);
    Layer(r, {P::RoundedBox({112, 88}, {32, 32}, 6)}, palette::BLUE, OUT);
    Layer(r, {P::Circle({52, 110}, 13), P::Circle({104, 110}, 13)}, palette::INK);
    // The hubs share the wheels' centres with a radius of 5 against 13, so they have to be added
    // after the wheels to show.
    Layer(r, {P::Circle({52, 110}, 5), P::Circle({104, 110}, 5)}, grey);
    Layer(r, {P::Capsule({18, 70}, {32, 74}, 4)}, palette::CREAM, 3.0f);
    return r;
}

}  // namespace

// Designated initialisers must follow the order in which the descriptor declares its fields, or
// this does not compile.
const framework::MiniGameDescriptor TRUCK_PULLER{
    .state = core::GameState::TruckPuller,
    .name = "Truck Puller",
    .control = framework::ControlKind::Tap,
    .mapCount = 0,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Tap fast: pull your truck over the line first",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &TruckPullerMapIcon,
    .make = &MakeTruckPuller,
    .simplePlayer = &MakeTruckPullerSimplePlayer,
};

}  // namespace minigames
