#pragma once
#include <glm/vec3.hpp>

#include "framework/PlayerBase.h"

namespace engine {
class Rigidbody2D;
}

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class ShockWaveAIPlayer;
class ShockWaveController;

// A seat of Shockwave: a character that runs over the tiles. People steer with their stick;
// a computer seat's stick is held by its ShockWaveAIPlayer.
class ShockWavePlayer : public framework::PlayerBase {
public:
    ShockWaveController* shockWaveController = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    framework::PlayerAnimController* anim = nullptr;
    ShockWaveAIPlayer* ai = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    // The running speed (world units a second).
    float speed = 2.0f;

    // Resets a pooled player for a new match.
    void OnShow(ShockWaveController* controller, bool isPlayerControl, framework::PlayerType type);
    // The seat goes over to the computer from now on.
    void HandToComputer();

    // A computer seat's stick is the one its computer player holds, not the idle on-screen one.
    void FixedUpdate() override;
    void Move(glm::vec3 dir) override;
    void OnDeath() override;
    void Update() override;

    int seat() const { return static_cast<int>(playerType); }

private:
};

}  // namespace minigames
