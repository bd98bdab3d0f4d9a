#include "minigames/chicken_catch/ChickenAI.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/chicken_catch/ChickenCatchController.h"

namespace minigames {

float ChickenAI::DistanceScore(float distance) {
    if (distance < 1.0f) return 1.0f;
    if (distance < 2.0f) return 2.0f;
    if (distance < 3.0f) return 6.0f;
    if (distance < 4.0f) return 5.0f;
    if (distance < 5.0f) return 4.0f;
    return 3.0f;
}

void ChickenAI::OnEnable() {
    isDisabled = false;
    turnLeft_ = 0.0f;
    guard_ = 0.0f;
    StopRoutine(decideCt);
    decideCt = StartRoutine(Decide());
}

engine::Routine ChickenAI::Decide() {
    while (true) {
        CheckDir();
        co_await engine::WaitForFixedSeconds(DECIDE_SECONDS);
    }
}

void ChickenAI::CheckDir() {
    const auto* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    const engine::Tag playerTag = framework::ObjectTags::Tags().player;
    const uint32_t mask = engine::layers::ALL & ~engine::layers::Mask(framework::Layers::CHICKEN_LAYER);
    const engine::Transform& t = transform();
    const glm::vec2 from = t.position();
    const glm::vec2 up = t.up();
    const glm::vec2 right = t.right();
    int best = -1;
    for (int i = 0; i < DIRECTIONS; ++i) {
        const float a = engine::math::DEG2RAD * 30.0f * static_cast<float>(i);
        const glm::vec2 d = glm::normalize(up * std::cos(a) + right * std::sin(a));
        const engine::RaycastHit2D hit = world->CircleCast(from, CAST_RADIUS, d, CAST_DISTANCE, mask);
        float s = 0.0f;
        if (hit && hit.collider->gameObject().tag() != playerTag)
            s = DistanceScore(glm::length(hit.point - from));
        score[static_cast<std::size_t>(i)] = s;
        if (s > 0.0f && (best < 0 || s > score[static_cast<std::size_t>(best)])) {
            best = i;
            dirMove = glm::vec3(d, 0.0f);
        }
    }
    Rotate();
}

void ChickenAI::Rotate() {
    const float r = transform().rotation();
    turnFrom_ = r;
    turnTo_ = r + engine::math::SignedAngle(transform().up(), glm::vec2(dirMove));
    turnLeft_ = TURN_SECONDS;
}

void ChickenAI::FixedUpdate() {
    if (isDisabled || !rb) return;
    const float dt = time().fixedDeltaTime;
    if (guard_ > 0.0f) guard_ -= dt;
    if (turnLeft_ <= 0.0f) return;
    turnLeft_ = std::fmax(turnLeft_ - dt, 0.0f);
    const float k = 1.0f - turnLeft_ / TURN_SECONDS;
    transform().SetRotation(turnFrom_ + (turnTo_ - turnFrom_) * k);
    rb->SetVelocity(transform().up() * SPEED);
}

void ChickenAI::Disable() {
    isDisabled = true;
    turnLeft_ = 0.0f;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    gameObject().SetActive(false);
}

void ChickenAI::ActiveAtPos(glm::vec3 pos) {
    if (controller) controller->context().PlaySound(presentation::SoundType::ChickenSound);
    transform().SetPosition(glm::vec2(pos));
    gameObject().SetActive(true);
    isDisabled = false;
    guard_ = RELEASE_GUARD_SECONDS;
}

}  // namespace minigames
