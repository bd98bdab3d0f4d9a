#include "minigames/snow_ball/SnowBallAI.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/ObjectTags.h"

namespace minigames {

void SnowBallAI::Begin() {
    isDodgeBall = false;
    dirMove = glm::vec3(0.0f);
    stick = glm::vec3(0.0f);
    StopRoutine(wanderCt_);
    wanderCt_ = StartRoutine(Wandering());
}

void SnowBallAI::OnDisable() { stick = glm::vec3(0.0f); }

void SnowBallAI::Rotate() { stick = dirMove; }

engine::Routine SnowBallAI::Wandering() {
    engine::Random& rng = computerRandom();
    while (true) {
        co_await engine::WaitForFixedSeconds(WANDER_SECONDS);
        dirMove = glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), 0.0f);
        if (!isDodgeBall) Rotate();
    }
}

void SnowBallAI::FixedUpdate() {
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    std::array<engine::Collider2D*, 16> near{};
    const glm::vec2 at = transform().position();
    const int n = world->OverlapCircle(at, DODGE_RADIUS, engine::layers::ALL, near);
    const engine::Tag ball = framework::ObjectTags::Tags().ball;
    for (int i = 0; i < n; ++i) {
        const engine::GameObject& o = near[static_cast<std::size_t>(i)]->gameObject();
        if (!o.CompareTag(ball)) continue;
        if (!isDodgeBall) {
            isDodgeBall = true;
            dirMove = glm::vec3(at - o.transform().position(), 0.0f);
            Rotate();
        }
        return;
    }
    isDodgeBall = false;
}

}  // namespace minigames
