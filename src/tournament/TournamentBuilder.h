#pragma once

namespace core {
class EncryptHelper;
class GameController;
struct FlowLinks;
}  // namespace core
namespace engine {
class Graphics;
class Scene;
}  // namespace engine
namespace ui {
class UI;
}

namespace tournament {

class Tournament;

// Builds the tournament into a game whose interface exists: the Tournament (held by the game
// controller), its screens (mode choice, roulette, victory) and the points-table popup, registered
// with the interface's layers, and its place in the flow (the set-up screens' calls, the score
// hand-over, the end popup's next game). storage keeps a tournament left mid-way (null: nowhere).
Tournament& BuildTournament(engine::Scene& scene, ui::UI& ui, engine::Graphics& graphics,
                            core::FlowLinks& links, core::GameController& controller,
                            core::EncryptHelper* storage);

}  // namespace tournament
