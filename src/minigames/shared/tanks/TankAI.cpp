#include "minigames/shared/tanks/TankAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/ObjectTags.h"
#include "minigames/shared/tanks/TankPlayer.h"

namespace minigames {

bool TankAI::IsEnemy(const engine::Collider2D& collider) const {
    return collider.CompareTag(framework::ObjectTags::Tags().player);
}

void TankAI::FixedUpdate() {
    if (!tank || isTabbing || tank->typeControl != framework::TypeControl::AIControl || tank->isDeath) return;
    engine::Random& rng = computerRandom();
    if (const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>()) {
        const glm::vec2 right = tank->transform().right();
        const glm::vec2 from = tank->transform().position() + right;
        const engine::RaycastHit2D hit = world->Raycast(from, right, LOOK_AHEAD);
        if (hit && IsEnemy(*hit.collider)) {
            isTabbing = true;
            Tab(rng.Range(1.0f, 2.0f));
        }
    }
    // Both may start in the same step: the first release ends the press.
    if (timePerTab > 0.0f) {
        timePerTab -= time().fixedDeltaTime;
    } else {
        timePerTab = rng.Range(1.0f, 5.0f);
        isTabbing = true;
        Tab(0.0f);
    }
}

void TankAI::Tab(float timeDelay) { StartRoutine(ITab(timeDelay)); }

void TankAI::UnTab() {
    if (tank) tank->UnTab();
    isTabbing = false;
}

engine::Routine TankAI::ITab(float timeDelay) {
    co_await engine::WaitForFixedSeconds(timeDelay);
    if (tank) tank->Tab();
    co_await engine::WaitForFixedSeconds(computerRandom().Range(0.0f, 3.0f));
    UnTab();
}

}  // namespace minigames
