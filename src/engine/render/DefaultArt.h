#pragma once
#include "engine/core/Color.h"

namespace engine {

class RecipeRegistry;

// The engine's common art, drawn from shape recipes: every screen needs these.
//   panels and buttons (nine-sliced): "panel", "panel_dark", "button", "button_pressed"
//   plain shapes (white, for tinting): "circle", "ring", "rounded_box", "capsule", "particle"
//   icons in their own colours: "icon_coin", "icon_key", "icon_cup", "icon_heart", "icon_star", "icon_lock"
//   white icons with dark outlines (tint them): "icon_gear", "icon_home", "icon_back", "icon_play",
//     "icon_arrow_left", "icon_arrow_right", "icon_arrow_up", "icon_arrow_down", "icon_check"
//   characters (white/grey, tinted per seat colour): "head", "hand", "seat_badge"
//   controls: "joystick_base", "joystick_handle", "slider_track", "slider_fill", "slider_handle",
//     "toggle_box", "toggle_check"
void RegisterDefaultArt(RecipeRegistry& registry);

// The dark outline of the art style.
inline constexpr float OUTLINE_R = 0.11f, OUTLINE_G = 0.10f, OUTLINE_B = 0.17f;
inline const Color OUTLINE_COLOR{OUTLINE_R, OUTLINE_G, OUTLINE_B, 1.0f};

}  // namespace engine
