#pragma once

namespace core {
struct FlowLinks;
}
namespace engine {
class Graphics;
class Scene;
}  // namespace engine

namespace ui {

class UI;

// Builds the whole interface into the scene: draws its art into the atlas, makes the canvas,
// every screen and popup of the front end, registers them, and plugs the interface into the
// flow's slots (game screen, result popups, coin rewards, daily reward). The managers
// (GameManager, GameController) must exist already. Gives the UI, which is also UI::Ins.
UI& BuildInterface(engine::Scene& scene, engine::Graphics& graphics, core::FlowLinks& links);

}  // namespace ui
