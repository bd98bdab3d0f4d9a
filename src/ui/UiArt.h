#pragma once
#include <string>

#include "engine/core/Color.h"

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
//   and one icon per mini-game and one thumbnail per map, under the names the catalogue gives.
void RegisterUiArt(engine::RecipeRegistry& registry, const core::GameData& games);

// The named sprite, drawn from its registered recipe first when the atlas lacks it (map
// thumbnails are drawn only when a map screen first needs them). A Graphics without fonts (no
// display) gets a blank sprite of the recipe's size. Null when there is no such recipe either.
const engine::Sprite* EnsureSprite(engine::Graphics& graphics, const std::string& name);

// The palette of the interface.
namespace palette {
inline constexpr engine::Color INK{0.11f, 0.10f, 0.17f, 1.0f};
inline constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color CREAM{1.0f, 0.97f, 0.88f, 1.0f};
inline constexpr engine::Color GOLD{1.0f, 0.80f, 0.18f, 1.0f};
inline constexpr engine::Color GREEN{0.30f, 0.80f, 0.36f, 1.0f};
inline constexpr engine::Color BLUE{0.24f, 0.58f, 0.98f, 1.0f};
inline constexpr engine::Color RED{0.96f, 0.30f, 0.32f, 1.0f};
inline constexpr engine::Color ORANGE{1.0f, 0.58f, 0.16f, 1.0f};
inline constexpr engine::Color PURPLE{0.62f, 0.38f, 0.95f, 1.0f};
inline constexpr engine::Color PINK{1.0f, 0.42f, 0.70f, 1.0f};
inline constexpr engine::Color TEAL{0.16f, 0.78f, 0.78f, 1.0f};
inline constexpr engine::Color SKY_TOP{0.33f, 0.73f, 1.0f, 1.0f};
inline constexpr engine::Color SKY_BOTTOM{0.49f, 0.36f, 0.96f, 1.0f};
}  // namespace palette

// The colour that marks a mini-game (its tile and icon background).
engine::Color GameColor(int gameState);
// Seat colours used when the profile has none.
engine::Color DefaultSeatColor(int seat);

}  // namespace ui
