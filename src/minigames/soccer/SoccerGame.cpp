/*
 * Describes Soccer to the rest of the game in one constant record: its name, controls, colour and
 * map count, plus the functions that draw its pictures, build the match and make the scripted
 * player.
 */
#include "minigames/soccer/SoccerGame.h"

#include "framework/TileArt.h"
#include "minigames/soccer/SoccerComputer.h"
#include "minigames/soccer/SoccerController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;
using framework::tile_art::OUT;

constexpr engine::Color COLOR{0.28f, 0.74f, 0.36f, 1.0f};

// A ball on the pitch's green.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    Layer(r, {P::Circle({80, 80}, 44)}, palette::WHITE, OUT);
    // Layers are added from the back to the front: the white ball, its centre patch, then five
    // dots close to the rim.
    Layer(r, {P::Star({80, 80}, 5, 16, 13, -90)}, palette::INK);
    Layer(r,
          {P::Circle({80, 42}, 7), P::Circle({116, 72}, 7), P::Circle({44, 72}, 7), P::Circle({58, 114}, 7),
           P::Circle({102, 114}, 7)},
          palette::INK);
    return r;
}

}  // namespace

// Designated initialisers must follow the order in which the descriptor declares its fields.
const framework::MiniGameDescriptor SOCCER{
    .state = core::GameState::Soccer,
    .name = "Soccer",
    .control = framework::ControlKind::Stick,
    .mapCount = 2,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Stick: two against two, score more goals",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = &SoccerMapIcon,
    .make = &MakeSoccer,
    .simplePlayer = &MakeSoccerSimplePlayer,
};

}  // namespace minigames
