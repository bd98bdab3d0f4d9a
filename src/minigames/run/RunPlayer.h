#pragma once
#include <glm/vec3.hpp>

#include <memory>

#include "framework/IDamageable.h"
#include "framework/PlayerBase.h"

namespace engine {
class Rigidbody2D;
}

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class RunComputer;
class RunController;

// A runner of Run. It always runs along its facing, on its own; the stick only turns it (a
// neutral stick keeps the heading). Behind the middle of the view it runs a little faster than
// the view scrolls, so a runner that steers clear catches up again.
class RunPlayer : public framework::PlayerBase, public framework::IDamageable {
public:
    engine::Rigidbody2D* rb = nullptr;
    framework::PlayerAnimController* anim = nullptr;
    RunController* controller = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    // The last stick direction.
    glm::vec3 dir{1.0f, 0.0f, 0.0f};
    // The running speed now.
    float speed = 2.0f;
    float radius = 0.38f;

    RunPlayer();
    ~RunPlayer() override;

    void OnShow(RunController* controller, bool isPlayerControl, framework::PlayerType type);
    void HandToComputer();

    // A computer seat answers only to its computer's stick, not to the idle on-screen one.
    void Move(glm::vec3 stick) override;
    void TakeDamage(int damage) override;
    void OnDeath() override;
    // The speed for where the runner is in the view.
    void CheckSpeed();

    void FixedUpdate() override;

    int seat() const { return static_cast<int>(playerType); }

private:
    std::unique_ptr<RunComputer> mind_;
};

}  // namespace minigames
