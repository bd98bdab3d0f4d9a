#pragma once
#include <filesystem>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace ui {
class UI;
}

namespace adventure {

class Adventure;

// Builds the adventure into the scene: both boards (hidden), the pawns' template, the board
// screen, the next-mini-game screen and the dice popup (registered with the interface's layers),
// and the set-up screens' hooks (number of cups, board choice, play again, going home).
// `controls` is the seats' stick layer, which the board screen shows over the board.
// Nothing is built when the boards' content is missing: the adventure stays unavailable.
Adventure* BuildAdventure(engine::Scene& scene, ui::UI& ui, engine::GameObject* controls,
                          const std::filesystem::path& contentDir = {});

}  // namespace adventure
