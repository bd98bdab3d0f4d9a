#pragma once
#include <glm/vec3.hpp>

#include "framework/IDamageable.h"
#include "framework/PlayerBase.h"

namespace engine {
class Rigidbody2D;
}

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class SnowBallAI;
class SnowBallController;

// A seat of Snow Ball. People steer with their stick; a computer seat's stick is held by its
// SnowBallAI. A snowball that touches the player knocks it out.
class SnowBallPlayer : public framework::PlayerBase, public framework::IDamageable {
public:
    SnowBallController* controller = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    engine::Rigidbody2D* rb = nullptr;
    framework::PlayerAnimController* playerAnim = nullptr;
    SnowBallAI* ai = nullptr;
    float radius = 0.4f;

    void OnShow(SnowBallController* controller, bool isPlayerControl, framework::PlayerType type);
    void HandToComputer();

    // A computer seat's stick is the one its computer player holds.
    void FixedUpdate() override;
    void Move(glm::vec3 dir) override;
    void TakeDamage(int damage) override;
    void OnDeath() override;

    int seat() const { return static_cast<int>(playerType); }

private:
};

}  // namespace minigames
