/*
 * Describes My Gold to the framework in one constant, joining its name, control and music with the
 * functions that draw its tile, build its arena and make its simple player.
 */
#include "minigames/my_gold/MyGoldGame.h"

#include "framework/TileArt.h"
#include "minigames/my_gold/MyGoldAI.h"
#include "minigames/my_gold/MyGoldController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;

// Used for both the tile's base and the descriptor, so the two keep the same brown.
constexpr engine::Color COLOR{0.62f, 0.42f, 0.24f, 1.0f};

// A stack of gold bars on the game's brown.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color gold = palette::GOLD, dark{0.85f, 0.58f, 0.08f, 1.0f};
    Layer(r, {P::Polygon({{30, 120}, {40, 96}, {76, 96}, {86, 120}})}, gold, 6.0f);
    Layer(r, {P::Polygon({{74, 120}, {84, 96}, {120, 96}, {130, 120}})}, gold, 6.0f);
    // Its lower edge, at 96, meets the tops of the two gold bars and spans the gap between them,
    // so it appears to rest on both.
    Layer(r, {P::Polygon({{52, 96}, {62, 70}, {98, 70}, {108, 96}})}, dark, 6.0f);
    Layer(r, {P::Star({110, 50}, 4, 14, 4)}, palette::WHITE);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor MY_GOLD{
    .state = core::GameState::MyGold,
    .name = "My Gold",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BG1002,
    .color = COLOR,
    .howToPlay = "Stick: carry gold home one bar at a time, steal from other goals",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = nullptr,
    .make = &MakeMyGold,
    .simplePlayer = &MakeMyGoldSimplePlayer,
};

}  // namespace minigames
