#pragma once

namespace engine {
class GameObject;
class Graphics;
class Input;
}  // namespace engine

namespace core {
struct FlowLinks;
}

namespace framework {

class MoveController;
class Poolers;
class UIGamePlayControl;

struct FrameworkParts {
    Poolers* poolers = nullptr;
    MoveController* moveController = nullptr;
};

// Makes the pool and the input router on objects under `managers` and plugs the pool into the
// flow (links.clearPool: leaving a mini-game hides every pooled object). `input` (may be null)
// gives every seat its keys and game pad. Call once per game, before the mini-games' set-up.
FrameworkParts InstallFramework(engine::GameObject& managers, core::FlowLinks& links,
                                const engine::Input* input);
// Plugs the control layer into the flow (links.setUpControl) and gives it the seat keys.
void ConnectControls(UIGamePlayControl& control, core::FlowLinks& links, const engine::Input* input);

}  // namespace framework
