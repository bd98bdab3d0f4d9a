#pragma once
#include <glm/vec3.hpp>

#include "minigames/shared/Carry.h"

namespace engine {
class Collider2D;
}

namespace minigames {

class ChickenAI;
class ChickenCatchAI;
class ChickenCatchController;

// A seat of Chicken Catch. It catches a chicken by running into it face first (at most 45
// degrees off its facing), carries one at a time, and puts it down in the first hen house it
// stands in, which scores for that hen house's owner.
class ChickenCatchPlayer : public carry::CarryPlayer {
public:
    static constexpr float FRONT_ANGLE = 45.0f;

    ChickenCatchController* controller = nullptr;
    engine::GameObject* chickenHolder = nullptr;
    ChickenCatchAI* bot = nullptr;
    ChickenAI* chicken = nullptr;
    // The body's round shape (what a chicken's feeler meets).
    engine::Collider2D* collider = nullptr;

    void OnShow(ChickenCatchController* chickenCatch, bool isPlayerControl, int type, glm::vec3 henHouse);
    // The seat goes over to the computer from now on.
    void HandToComputer();

    // A computer seat's stick, once per fixed step.
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void OnGoalStay(carry::CarryGoal& goal) override;

private:
    glm::vec3 henHouse_{0.0f};
};

}  // namespace minigames
