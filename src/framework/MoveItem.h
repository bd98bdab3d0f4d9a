#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class Rigidbody2D;
}

namespace framework {

// Steers a body toward a direction: it turns its up axis toward the direction (a fraction
// fixed step x 5 of the way each step) and pushes along its facing. Only the direction counts,
// never the length: a stick pushed fully and slightly give the same push.
//   PlayerControl + Velocity: sets the velocity; a zero direction stops the body at once.
//   PlayerControl + AddForce: adds a force; a zero direction lets it coast.
//   AIControl: always adds a force along its facing.
class MoveItem : public engine::Behaviour {
public:
    engine::Rigidbody2D* rb = nullptr;
    float speed = 1.0f;
    TypeControl typeControl = TypeControl::PlayerControl;
    MoveState moveState = MoveState::AddForce;

    void Awake() override;
    // One steering step; call from a fixed step.
    void Move(glm::vec3 dir);

    // The rotation (degrees) after turning from `current` toward `dir` by `fraction`.
    static float TurnToward(float current, glm::vec2 dir, float fraction);
};

// Base of simple computer-steered objects: passes a direction to its MoveItem.
class AI : public engine::Behaviour {
public:
    MoveItem* moveTest = nullptr;
    void Awake() override;
    virtual void DirToMove(glm::vec3 dir);
};

// Moves its object straight up (world up) at `speed` units a second.
class Move : public engine::Behaviour {
public:
    float speed = 5.0f;
    void Update() override;
};

}  // namespace framework
