/*
 * Cycles a car between two states on the physics step: a countdown at the near edge, then a drive
 * at constant velocity until it has passed the far one. Restart puts it back at the start of that
 * cycle with firstGap as its countdown.
 */
#include "minigames/dynamite/DynamiteCar.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace minigames {

void DynamiteCar::Restart() {
    driving_ = false;
    wait_ = firstGap;
    transform().SetPosition({-direction * edgeX, laneY});
    transform().SetRotation(direction > 0.0f ? -90.0f : 90.0f);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
}

glm::vec2 DynamiteCar::Velocity() const {
    return driving_ ? glm::vec2(direction * speed, 0.0f) : glm::vec2(0.0f);
}

void DynamiteCar::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    if (!driving_) {
        wait_ -= dt;
        if (wait_ > 0.0f) return;
        driving_ = true;
        transform().SetPosition({-direction * edgeX, laneY});
    }
    if (rb) rb->SetVelocity(Velocity());
    // Multiplying by direction lets one test serve both ways: heading left, x = -10.6 gives 10.6,
    // which is past 10.5.
    if (transform().position().x * direction > edgeX) {
        driving_ = false;
        wait_ = random().Range(gapMin, gapMax);
        if (rb) rb->SetVelocity({0.0f, 0.0f});
    }
}

}  // namespace minigames
