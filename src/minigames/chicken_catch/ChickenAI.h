#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

#include "framework/PoolItem.h"
#include "minigames/shared/Carry.h"

namespace engine {
class Rigidbody2D;
}

namespace minigames {

class ChickenCatchController;

// A chicken (tag "Chicken", layer 15). Every 0.2 s it feels around in twelve directions and
// runs, turning over half a second, toward the one whose obstacle lies at the distance it likes
// best (2-3 units), never toward a player. Carried, it is hidden; put down, it runs off again.
class ChickenAI : public framework::PoolItem, public carry::ICarryable {
public:
    static constexpr int DIRECTIONS = 12;
    static constexpr float SPEED = 2.0f;
    static constexpr float DECIDE_SECONDS = 0.2f;
    static constexpr float TURN_SECONDS = 0.5f;
    static constexpr float CAST_RADIUS = 0.05f;
    static constexpr float CAST_DISTANCE = 10.0f;
    // A chicken just put down cannot be caught again at once (it would go straight back into the
    // carrier's arms inside the hen house and score again on the next step).
    static constexpr float RELEASE_GUARD_SECONDS = 1.0f;

    engine::Rigidbody2D* rb = nullptr;
    ChickenCatchController* controller = nullptr;
    std::array<float, DIRECTIONS> score{};
    glm::vec3 dirMove{0.0f, 1.0f, 0.0f};
    bool isDisabled = false;

    // The score of an obstacle at `distance` in a direction (one that hits a player scores 0),
    // which changes at these distances.
    static float DistanceScore(float distance);
    static constexpr std::array<float, 5> DISTANCE_BANDS{1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    // What the feelers meet: everything but the chickens.
    static uint32_t SightMask();

    void ActiveAtPos(glm::vec3 pos) override;
    void OnTaken() override { Disable(); }
    void Disable();
    void CheckDir();
    void Rotate();
    // False while carried and for a moment after being put down.
    bool CanBeCaught() const { return !isDisabled && guard_ <= 0.0f; }
    bool turning() const { return turnLeft_ > 0.0f; }
    // Where it faces, degrees as an object's rotation (0: up). Only its look turns: the body is
    // round and never needs turning with it.
    float heading() const { return heading_; }
    void Face(float degrees) { heading_ = degrees; }
    glm::vec2 up() const;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Routine Decide();
    engine::RoutineHandle decideCt;
    // The running turn: from one heading to another, linear over TURN_SECONDS.
    float turnFrom_ = 0.0f;
    float turnTo_ = 0.0f;
    float turnLeft_ = 0.0f;
    float guard_ = 0.0f;
    float heading_ = 0.0f;
};

}  // namespace minigames
