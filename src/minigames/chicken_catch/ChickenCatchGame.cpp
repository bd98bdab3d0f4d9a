/*
 * Describes Chicken Catch to the framework in one constant record and draws the picture for its
 * tile.
 */
#include "minigames/chicken_catch/ChickenCatchGame.h"

#include "framework/TileArt.h"
#include "minigames/chicken_catch/ChickenCatchAI.h"
#include "minigames/chicken_catch/ChickenCatchController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

// Used for both the tile's base and the descriptor, so the two stay the same blue.
constexpr engine::Color COLOR{0.40f, 0.78f, 1.00f, 1.0f};

// A chicken on the game's sky blue.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Circle({70, 48}, 9), P::Circle({84, 44}, 9)}, palette::RED, 4.0f);
    Layer(r, {P::Ellipse({78, 90}, {42, 36})}, palette::WHITE, OUT);
    Layer(r, {P::Polygon({{116, 82}, {136, 90}, {116, 98}})}, palette::ORANGE, 4.0f);
    // The eye and the wing lie within the body's outline, so they are added after it.
    Layer(r, {P::Circle({98, 78}, 6)}, palette::INK);
    Layer(r, {P::Ellipse({66, 96}, {18, 12})}, {0.92f, 0.92f, 0.95f, 1.0f}, 4.0f);
    return r;
}

}  // namespace

// The tile art and the two makers are stored as function addresses: defining this record draws and
// builds nothing. With no maps to choose from, there is no map icon either.
const framework::MiniGameDescriptor CHICKEN_CATCH{
    .state = core::GameState::ChickenCatch,
    .name = "Chicken Catch",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Stick: catch chickens face first, bring them to your hen house",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = nullptr,
    .make = &MakeChickenCatch,
    .simplePlayer = &MakeChickenCatchSimplePlayer,
};

}  // namespace minigames
