#include "minigames/chicken_catch/ChickenCatchAI.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "framework/ObjectTags.h"
#include "minigames/chicken_catch/ChickenAI.h"
#include "minigames/chicken_catch/ChickenCatchController.h"
#include "minigames/chicken_catch/ChickenCatchHenHouse.h"
#include "minigames/chicken_catch/ChickenCatchPlayer.h"

namespace minigames {

namespace {
glm::vec3 Toward(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? glm::vec3(d / length, 0.0f) : glm::vec3(0.0f);
}
}  // namespace

void ChickenCatchAI::OnShow(ChickenCatchController* chickenCatch, engine::Rigidbody2D* body, glm::vec3 home) {
    controller = chickenCatch;
    rb = body;
    henHouse = home;
    state = ChickenCatchAIState::FindChicken;
    StopRoutine(comeHenHouseCt);
    dirMove = glm::vec3(0.0f);
    time = 0.0f;
    targetChicken = nullptr;
    PickChicken();
}

void ChickenCatchAI::OnDisable() { StopRoutine(comeHenHouseCt); }

void ChickenCatchAI::PickChicken() {
    if (!controller || controller->chickens.empty()) {
        targetChicken = nullptr;
        return;
    }
    const auto& all = controller->chickens;
    targetChicken =
        &all[static_cast<std::size_t>(computerRandom().Range(0, static_cast<int>(all.size())))]->transform();
}

void ChickenCatchAI::FindChicken() {
    state = ChickenCatchAIState::FindChicken;
    if (targetChicken) dirMove = Toward(transform().position(), targetChicken->position());
    Rotate();
}

void ChickenCatchAI::ComeHenHouse() {
    state = ChickenCatchAIState::ComeHenHouse;
    dirMove = Toward(transform().position(), glm::vec2(henHouse));
    Rotate();
}

void ChickenCatchAI::Rotate() {
    // The seat's stick, held toward dirMove: the player turns toward it and runs.
    if (player) player->Joystick(dirMove);
}

void ChickenCatchAI::FixedUpdate() {
    if (state == ChickenCatchAIState::ComeHenHouse) {
        Rotate();
        return;
    }
    FindChicken();
    if (time > 0.0f) {
        time -= engine::Behaviour::time().fixedDeltaTime;
    } else {
        time = PICK_SECONDS;
        PickChicken();
    }
}

engine::Routine ChickenCatchAI::IComeHenHouse() {
    while (true) {
        ComeHenHouse();
        co_await engine::WaitForFixedSeconds(HOME_SECONDS);
    }
}

void ChickenCatchAI::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.CompareTag(framework::ObjectTags::Tags().chicken)) return;
    StopRoutine(comeHenHouseCt);
    comeHenHouseCt = StartRoutine(IComeHenHouse());
}

void ChickenCatchAI::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<ChickenLock>()) return;
    StopRoutine(comeHenHouseCt);
    state = ChickenCatchAIState::FindChicken;
}

}  // namespace minigames
