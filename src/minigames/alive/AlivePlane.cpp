/*
 * Flies one pooled aeroplane across the arena and lets it drop a single item. OnShow sets the
 * course and the lifetime and starts the drop routine; FixedUpdate counts the lifetime down and
 * hides the object at zero.
 */
#include "minigames/alive/AlivePlane.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"

namespace minigames {

void AlivePlane::OnShow(int d) {
    if (match) match->PlaySound(presentation::SoundType::AlivePlane);
    // The angle is measured from up, positive to the right. For an unrotated object and d = 0, -60
    // degrees gives the direction (-0.87, 0.5), up and to the left.
    const float theta = glm::radians(d == 0 ? -HEADING : HEADING);
    const glm::vec2 dir =
        glm::normalize(transform().up() * std::cos(theta) + transform().right() * std::sin(theta));
    if (rb) rb->SetVelocity(dir * SPEED);
    const core::Configs* c = match ? match->tuning() : nullptr;
    lifeLeft = c ? c->_aliveConfigs.timePlanePass : core::AliveConfigs{}.timePlanePass;
    dropped = false;
    StartRoutine(SpawnItem());
    // The picture is drawn nose up, hence the 90 degrees taken off: direction (-0.87, 0.5) lies at
    // 150 degrees, so the look turns by 60.
    if (look) look->SetLocalRotation(glm::degrees(std::atan2(dir.y, dir.x)) - 90.0f);
}

void AlivePlane::FixedUpdate() {
    lifeLeft -= time().fixedDeltaTime;
    if (lifeLeft <= 0.0f) gameObject().SetActive(false);
}

engine::Routine AlivePlane::SpawnItem() {
    co_await engine::WaitForFixedSeconds(static_cast<float>(random().Range(2, 6)));
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    // Tries again each fixed step until the circle is empty. Without a physics world the first try
    // succeeds.
    while (!dropped) {
        const glm::vec2 at = transform().position();
        if (!world || !world->OverlapCircle(at, CLEAR_RADIUS)) {
            if (item && match && match->pools) match->pools->GetObject(*item, glm::vec3(at, 0.0f), 0.0f);
            dropped = true;
            co_return;
        }
        co_await engine::WaitForFixedUpdate();
    }
}

}  // namespace minigames
