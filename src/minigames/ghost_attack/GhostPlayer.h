#pragma once
#include <glm/vec3.hpp>

#include <memory>

#include "framework/PlayerBase.h"
#include "minigames/ghost_attack/GhostComputer.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class GhostAttackController;
class GhostComputer;

// A seat of Ghost Attack: a character that runs from the ghost and, once caught, becomes a ghost
// itself and hunts the others. People steer with their stick; a computer seat wanders while
// human and chases a random seat once it is a ghost.
class GhostPlayer : public framework::PlayerBase {
public:
    // The speed is never above this, whatever the tuning says.
    static constexpr float MAX_SPEED = 2.0f;
    static constexpr float TURN_RATE = 5.0f;

    engine::Rigidbody2D* rb = nullptr;
    engine::GameObject* skeleton = nullptr;
    engine::GameObject* ghostAsset = nullptr;
    // The ghost's body, tinted after the seat so one can tell who was caught.
    engine::SpriteRenderer* ghostBody = nullptr;
    framework::PlayerAnimController* anim = nullptr;
    GhostAttackController* ghostAttackController = nullptr;
    engine::Transform* lightHolder = nullptr;
    bool isGhost = false;
    framework::PlayerType playerType = framework::PlayerType::Player1;

    // Resets a pooled player for a new match.
    void OnShow(bool showLight, bool isPlayerControl, GhostAttackController* controller,
                framework::PlayerType type);

    // The seat goes over to the computer from now on (spectator runs, a person leaving the table),
    // at the level the match gives the seat.
    void HandToComputer();
    ~GhostPlayer() override;

    void UpdatePlayer(int indexPlayer) override;
    void TransFigure() override;
    void OnDeath() override;
    void Move(glm::vec3 dir) override;

    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    int seat() const { return static_cast<int>(playerType); }

private:
    std::unique_ptr<GhostComputer> mind_;
    bool easyComputer_ = false;
};

}  // namespace minigames
