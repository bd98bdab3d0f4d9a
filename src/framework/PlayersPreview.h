#pragma once
#include <string_view>

namespace engine {
class Graphics;
class Scene;
}  // namespace engine

namespace framework {

// Scenes for looking at the players' looks and the table controls (`partygame --preview ...`):
//   "players": four dressed characters in the four seat colours with hats and trails walking
//              their loops, and the joysticks of four people;
//   "tabs":    the same characters, with the action buttons of four people;
//   "figures": every hat on a head, the car, tank and ninja figures in their three animations.
// False for an unknown name.
bool IsPreviewName(std::string_view name);
void BuildPreview(std::string_view name, engine::Scene& scene, engine::Graphics& graphics);

}  // namespace framework
