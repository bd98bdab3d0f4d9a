#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace minigames {

class ChickenCatchController;
class ChickenCatchPlayer;

enum class ChickenCatchAIState : int { FindChicken = 0, ComeHenHouse = 1 };

// The computer player of a Chicken Catch seat: it runs after a chicken picked at random (a new
// pick every second), and once it has bumped into a chicken (caught or not) it heads home,
// aiming again every 2 s, until it stands in a hen house. It steers only with the seat's stick.
class ChickenCatchAI : public engine::Behaviour {
public:
    static constexpr float PICK_SECONDS = 1.0f;
    static constexpr float HOME_SECONDS = 2.0f;

    ChickenCatchController* controller = nullptr;
    ChickenCatchPlayer* player = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    ChickenCatchAIState state = ChickenCatchAIState::FindChicken;
    glm::vec3 henHouse{0.0f};
    engine::Transform* targetChicken = nullptr;
    glm::vec3 dirMove{0.0f};
    float time = 0.0f;

    void OnShow(ChickenCatchController* chickenCatch, engine::Rigidbody2D* body, glm::vec3 home);
    void FindChicken();
    void ComeHenHouse();
    // Steers the seat's stick toward dirMove.
    void Rotate();

    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void PickChicken();
    engine::Routine IComeHenHouse();
    engine::RoutineHandle comeHenHouseCt;
};

}  // namespace minigames
