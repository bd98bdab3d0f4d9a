/*
 * Describes Shockwave as one constant: its name, control, colour and help text, plus pointers to
 * the functions that draw its pictures, build its scene and make its simple computer player. Being
 * pointers, they do no work until called.
 */
#include "minigames/shockwave/ShockwaveGame.h"

#include "framework/TileArt.h"
#include "minigames/shockwave/ShockWaveAIPlayer.h"
#include "minigames/shockwave/ShockWaveController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.25f, 0.55f, 0.98f, 1.0f};

// Shock rings round a glowing core.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    // Drawn from the outside in around (80, 80), with radii 48, 32 and 15, the outer ring half
    // transparent so it seems to fade.
    Layer(r, {P::Ring({80, 80}, 48, 8)}, {1, 1, 1, 0.55f});
    Layer(r, {P::Ring({80, 80}, 32, 9)}, palette::WHITE, 3.0f);
    Layer(r, {P::Circle({80, 80}, 15)}, palette::GOLD, OUT);
    return r;
}

}  // namespace

const framework::MiniGameDescriptor SHOCKWAVE{
    .state = core::GameState::Shockwave,
    .name = "Shockwave",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGInGame,
    .color = COLOR,
    .howToPlay = "Stick: get off the red tiles, last one standing wins",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &ShockwaveMapIcon,
    .make = &MakeShockwave,
    .simplePlayer = &MakeShockwaveSimplePlayer,
};

}  // namespace minigames
