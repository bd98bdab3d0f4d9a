#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody2D;
}

namespace minigames {

// A car on one lane of Dynamite's road: a kinematic body tagged "Car" that drives across the square
// from beyond one edge to beyond the other, waits a random gap out of sight and comes again. It
// pushes whoever stands in its way; the player it hits is knocked back and stunned.
class DynamiteCar : public engine::Behaviour {
public:
    engine::Rigidbody2D* rb = nullptr;
    float laneY = 0.0f;
    // +1 drives to the right, -1 to the left.
    float direction = 1.0f;
    float speed = 3.5f;
    // Where it enters and leaves, |x| (out of sight beyond the view's edges).
    float edgeX = 10.5f;
    float gapMin = 1.5f, gapMax = 4.0f;
    // The first wait of a match, so the two lanes do not start together.
    float firstGap = 1.0f;
    glm::vec2 halfSize{0.8f, 0.4f};

    // Back to the start of its lane, waiting its first gap.
    void Restart();
    // Its velocity now (zero while it waits out of sight).
    glm::vec2 Velocity() const;
    bool Driving() const { return driving_; }

    void FixedUpdate() override;

private:
    bool driving_ = false;
    float wait_ = 0.0f;
};

}  // namespace minigames
