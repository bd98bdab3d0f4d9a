/*
 * Fills in the one record through which Ninja Warrior is reached: its texts and settings, and
 * pointers to the functions that draw its tile and map icon and build its match and simple player.
 * The record and the tile's base share one colour.
 */
#include "minigames/ninja_warrior/NinjaWarriorGame.h"

#include "framework/TileArt.h"
#include "minigames/ninja_warrior/NinjaWarriorAI.h"
#include "minigames/ninja_warrior/NinjaWarriorController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.42f, 0.36f, 0.62f, 1.0f};

// A masked ninja head with a throwing star.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    // Later layers cover earlier ones, so the head comes first, then the eye slit, the eyes, the
    // headband and the star.
    Layer(r, {P::Circle({72, 84}, 44)}, {0.27f, 0.27f, 0.34f, 1.0f}, OUT);
    Layer(r, {P::RoundedBox({72, 80}, {70, 22}, 10)}, palette::CREAM, 4.0f);
    Layer(r, {P::Circle({60, 80}, 5), P::Circle({84, 80}, 5)}, palette::INK);
    Layer(r, {P::RoundedBox({72, 58}, {86, 10}, 4), P::Polygon({{110, 54}, {132, 44}, {126, 62}})},
          palette::RED, 4.0f);
    Layer(r, {P::Star({118, 118}, 4, 26, 8, 45.0f)}, {0.86f, 0.88f, 0.94f, 1.0f}, 4.0f);
    return r;
}

}  // namespace

// The header's extern declaration gives this const object external linkage; const alone would keep
// it private to this file.
const framework::MiniGameDescriptor NINJA_WARRIOR{
    .state = core::GameState::NinjaWarrior,
    .name = "Ninja Warrior",
    .control = framework::ControlKind::Stick,
    .mapCount = 3,
    .music = core::MusicType::BGGame02,
    .color = COLOR,
    .howToPlay =
        "Stick: charge into the others with fists and feet, grab the darts, last ninja standing wins",
    .tuningSection = "_ninjaWarriorConfigs",
    .tileArt = &TileArt,
    .mapIcon = &NinjaWarriorMapIcon,
    .make = &MakeNinjaWarrior,
    .simplePlayer = &MakeNinjaWarriorSimplePlayer,
};

}  // namespace minigames
