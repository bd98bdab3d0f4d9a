/*
 * Gives the program one constant record for Bank Robbery, holding its texts, colour, music and
 * control type, with pointers to the functions that draw its menu tile and make the match and its
 * simple player.
 */
#include "minigames/bank_robbery/BankRobberyGame.h"

#include "framework/TileArt.h"
#include "minigames/bank_robbery/BankAI.h"
#include "minigames/bank_robbery/BankRobberyController.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
namespace palette = framework::palette;
using framework::tile_art::Layer;

constexpr engine::Color COLOR{0.22f, 0.62f, 0.46f, 1.0f};

// A bag of money on the game's green, with a car's headlights coming.
engine::ShapeRecipe TileArt() {
    engine::ShapeRecipe r = framework::tile_art::Base(COLOR);
    const engine::Color sack{0.80f, 0.90f, 0.55f, 1.0f};
    Layer(r, {P::Circle({72, 96}, 38)}, sack, 6.0f);
    // The neck reaches down to y 62 and the sack's circle begins at 96 - 38 = 58, so the two
    // overlap without a gap.
    Layer(r, {P::Polygon({{54, 44}, {90, 44}, {80, 62}, {64, 62}})}, sack, 6.0f);
    Layer(r, {P::RoundedBox({72, 62}, {34, 9}, 4)}, palette::ORANGE, 5.0f);
    Layer(r, {P::Circle({72, 100}, 16)}, palette::GOLD, 5.0f);
    Layer(r, {P::Star({72, 100}, 5, 10, 4.5f, -90.0f)}, palette::WHITE);
    Layer(r, {P::RoundedBox({124, 110}, {28, 50}, 9)}, palette::RED, 5.0f);
    Layer(r, {P::Circle({116, 132}, 4), P::Circle({132, 132}, 4)}, palette::CREAM);
    return r;
}

}  // namespace

// The extern declaration in the header gives this const external linkage; without that include the
// name would be private to this source.
const framework::MiniGameDescriptor BANK_ROBBERY{
    .state = core::GameState::BankRobbery,
    .name = "Bank Robbery",
    .control = framework::ControlKind::Stick,
    .mapCount = 0,
    .music = core::MusicType::BGFever,
    .color = COLOR,
    .howToPlay = "Stick: money from bank to boat, dodge cars",
    .tuningSection = "",
    .tileArt = &TileArt,
    .mapIcon = nullptr,
    .make = &MakeBankRobbery,
    .simplePlayer = &MakeBankSimplePlayer,
};

}  // namespace minigames
