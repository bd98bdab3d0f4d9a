/*
 * Drives a car at constant speed along its own down direction, counting its age and despawning on
 * a timer set when enabled.
 */
#include "minigames/bank_robbery/BankCar.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace minigames {

void BankCar::OnEnable() {
    age = 0.0f;
    OnDespawn(LIFE_SECONDS, {});
    if (rb) rb->SetVelocity(Heading() * SPEED);
}

glm::vec2 BankCar::Heading() const { return -transform().up(); }

bool BankCar::Approaching() const {
    const float y = transform().position().y;
    // At y = 8.4 heading down, 8.4 - 0.85 >= 5 holds; at 5.5 it fails.
    return std::fabs(y) - halfSize.y >= viewHalfHeight && y * Heading().y < 0.0f;
}

void BankCar::FixedUpdate() {
    age += time().fixedDeltaTime;
    if (rb) rb->SetVelocity(Heading() * SPEED);
}

}  // namespace minigames
