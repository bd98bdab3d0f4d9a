/*
 * Defines the constant record through which the game is listed and started: its texts, music,
 * colour and tuning section, plus pointers to the functions that draw its tile and build its
 * controller.
 */
#include "minigames/dynamite/DynamiteGame.h"

#include "framework/TileArt.h"
#include "minigames/dynamite/DynamiteAI.h"
#include "minigames/dynamite/DynamiteController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.98f, 0.62f, 0.22f, 1.0f};

// Three sticks of dynamite with a lit fuse.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    // Layers are painted in the order they are added: the fuse goes first so that the sticks cover
    // its lower end, and the spark sits on its tip.
    Layer(r, {P::Capsule({80, 62}, {100, 36}, 4)}, {0.35f, 0.25f, 0.18f, 1.0f});
    Layer(r, {P::Star({104, 32}, 8, 20, 8)}, palette::GOLD, 4.0f);
    Layer(r, {P::RoundedBox({56, 100}, {28, 70}, 10), P::RoundedBox({104, 100}, {28, 70}, 10)}, palette::RED,
          OUT);
    // The middle stick comes after the outer two to overlap them, and the band last to lie across
    // all three.
    Layer(r, {P::RoundedBox({80, 100}, {28, 74}, 10)}, palette::RED, OUT);
    Layer(r, {P::RoundedBox({80, 92}, {80, 12}, 3)}, palette::CREAM, 4.0f);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor DYNAMITE{
    .state = core::GameState::Dynamite,
    .name = "Dynamite",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Stick: touch someone to pass the dynamite before it blows, mind the cars",
    .tuningSection = "_dynamiteConfigs",
    .tileArt = &TileArt,
    .mapIcon = &DynamiteMapIcon,
    .make = &MakeDynamite,
    .simplePlayer = &MakeDynamiteSimplePlayer,
};

}  // namespace minigames
