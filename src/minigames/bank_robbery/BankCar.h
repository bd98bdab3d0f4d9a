#pragma once
#include <glm/vec2.hpp>

#include "framework/PoolItem.h"

namespace engine {
class Rigidbody2D;
}

namespace minigames {

// A car crossing the field ("Car" area) along its own down direction at SPEED units a second; it
// leaves the pool again after LIFE_SECONDS. A car turned 180 degrees drives up.
class BankCar : public framework::PoolItem {
public:
    static constexpr float SPEED = 3.0f;
    static constexpr float LIFE_SECONDS = 7.0f;

    engine::Rigidbody2D* rb = nullptr;
    // Half its size across and along the way it drives (world units).
    glm::vec2 halfSize{0.45f, 0.85f};
    // Half the height of the field in view: a car is in sight once its front is inside it.
    float viewHalfHeight = 5.0f;
    // Seconds since the car came: from then on it is announced, by its lane's lamp while still
    // out of sight (what the computer players' eyes go by).
    float age = 0.0f;

    void OnEnable() override;
    void FixedUpdate() override;
    // The way it drives (unit length).
    glm::vec2 Heading() const;
    // Still out of sight, driving toward the field: its lane's lamp blinks.
    bool Approaching() const;
};

}  // namespace minigames
