#pragma once
#include <initializer_list>

#include "engine/core/Color.h"
#include "engine/render/ShapeRecipe.h"

// The game's flat, outlined look for icons and tiles: the palette the interface and the
// mini-games' tile pictures share, and the icon's rounded base.
namespace framework::palette {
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
}  // namespace framework::palette

namespace framework::tile_art {

// The outline width of an icon's shapes, in its pixels.
inline constexpr float OUT = 7.0f;

// A 160 x 160 icon: a rounded, outlined background in `bg` with a soft shadow and a shine.
engine::ShapeRecipe Base(engine::Color bg);
// Adds a layer of shapes in one fill, outlined in ink when `outline` is above 0.
engine::ShapeLayer& Layer(engine::ShapeRecipe& r, std::initializer_list<engine::ShapePrimitive> shapes,
                          engine::Color fill, float outline = 0.0f);
engine::Color Shade(engine::Color c, float k);

}  // namespace framework::tile_art
