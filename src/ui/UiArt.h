#pragma once
#include <string>

#include "engine/core/Color.h"
#include "framework/TileArt.h"

namespace engine {
class Graphics;
class RecipeRegistry;
struct Sprite;
}  // namespace engine
namespace core {
struct GameData;
}

namespace ui {

// The interface's own pictures, drawn from shape recipes:
//   "ui/video" (rewarded-video mark), "ui/close", "ui/badge", "ui/focus" (nine-sliced ring),
//   "ui/ribbon" and "ui/name_player_0..3" (the seats' name labels, each with its own emblem),
//   "ui/medal", "ui/bullet", "ui/flag", "ui/sound_on", "ui/sound_off", "ui/music_on",
//   "ui/music_off", "ui/person", "ui/tile" (nine-sliced tile), "ui/confetti", "ui/bar" (nine-sliced),
//   and one icon per mini-game and one thumbnail per map, under the names the catalogue gives: a
//   built game's from its descriptor, a game still to come drawn here.
void RegisterUiArt(engine::RecipeRegistry& registry, const core::GameData& games);

// The named sprite, drawn from its registered recipe first when the atlas lacks it (map
// thumbnails are drawn only when a map screen first needs them). A Graphics without fonts (no
// display) gets a blank sprite of the recipe's size. Null when there is no such recipe either.
const engine::Sprite* EnsureSprite(engine::Graphics& graphics, const std::string& name);

// The palette of the interface.
namespace palette = ::framework::palette;

// The colour that marks a mini-game (its tile and icon background): the built game's own, else the
// one kept for it in the list of games still to come.
engine::Color GameColor(int gameState);
// Seat colours used when the profile has none.
engine::Color DefaultSeatColor(int seat);
// The seat's colour in the game manager, or its default colour when it has none yet.
engine::Color SeatColorOrDefault(int seat);

}  // namespace ui
