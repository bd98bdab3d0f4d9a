#include "minigames/chicken_catch/ChickenAI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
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
#include "minigames/chicken_catch/ChickenSight.h"

namespace minigames {

float ChickenAI::DistanceScore(float distance) {
    // Its steps are DISTANCE_BANDS.
    if (distance < 1.0f) return 1.0f;
    if (distance < 2.0f) return 2.0f;
    if (distance < 3.0f) return 6.0f;
    if (distance < 4.0f) return 5.0f;
    if (distance < 5.0f) return 4.0f;
    return 3.0f;
}

glm::vec2 ChickenAI::up() const { return engine::math::Direction(heading_ + 90.0f); }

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

uint32_t ChickenAI::SightMask() {
    return engine::layers::ALL & ~engine::layers::Mask(framework::Layers::CHICKEN_LAYER);
}

void ChickenAI::CheckDir() {
    const auto* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    const engine::Tag playerTag = framework::ObjectTags::Tags().player;
    const uint32_t mask = SightMask();
    const glm::vec2 from = transform().position();
    const glm::vec2 up = this->up();
    const glm::vec2 right{up.y, -up.x};
    // The turns of the twelve directions from straight on, worked out once.
    static const std::array<glm::vec2, DIRECTIONS> turns = [] {
        std::array<glm::vec2, DIRECTIONS> cs{};
        for (int i = 0; i < DIRECTIONS; ++i) {
            const float a = engine::math::DEG2RAD * 30.0f * static_cast<float>(i);
            cs[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return cs;
    }();
    std::array<glm::vec2, DIRECTIONS> dirs{};
    for (std::size_t i = 0; i < dirs.size(); ++i)
        dirs[i] = glm::normalize(up * turns[i].x + right * turns[i].y);
    auto scoreOf = [&](const engine::RaycastHit2D& hit) {
        return hit && hit.collider->gameObject().tag() != playerTag
                   ? DistanceScore(glm::length(hit.point - from))
                   : 0.0f;
    };
    const ChickenSight* sight = controller && controller->sight.built() ? &controller->sight : nullptr;
    std::array<ChickenSight::Mover, 4> movers{};
    const std::size_t moverCount = sight ? controller->SightMovers(movers) : 0;
    const std::span<const ChickenSight::Mover> seen(movers.data(), moverCount);
    if (sight && sight->StartsClear(from, CAST_RADIUS, seen)) {
        // Most feelers are told from the yard's shapes and the players; only the unclear ones
        // (near a band's edge, a graze, two things side by side) are cast in the world.
        for (std::size_t i = 0; i < dirs.size(); ++i) {
            const ChickenSight::Look look =
                sight->LookAlong(from, dirs[i], CAST_RADIUS, CAST_DISTANCE, seen, DISTANCE_BANDS);
            if (look.seen == ChickenSight::Seen::Unsure)
                score[i] = scoreOf(world->CircleCast(from, CAST_RADIUS, dirs[i], CAST_DISTANCE, mask));
            else score[i] = look.seen == ChickenSight::Seen::Solid ? DistanceScore(look.distance) : 0.0f;
        }
    } else {
        // One cast per direction, all from here: asked of the world at once.
        std::array<engine::RaycastHit2D, DIRECTIONS> hits{};
        world->CircleCastFan(from, CAST_RADIUS, dirs, CAST_DISTANCE, mask, hits);
        for (std::size_t i = 0; i < dirs.size(); ++i) score[i] = scoreOf(hits[i]);
    }
    const float top = *std::max_element(score.begin(), score.end());
    // Straight on when that is among the best; otherwise one of the best, drawn at random. Always
    // the first of them (turning right before left) would send the whole flock round the yard
    // one way and favour the hen houses it reaches first.
    if (top > 0.0f) {
        int ties = 0;
        for (float s : score) ties += s == top ? 1 : 0;
        int pick = score[0] == top ? 0 : random().Range(0, ties);
        for (int i = 0; i < DIRECTIONS; ++i)
            if (score[static_cast<std::size_t>(i)] == top && pick-- == 0) {
                dirMove = glm::vec3(dirs[static_cast<std::size_t>(i)], 0.0f);
                break;
            }
    }
    Rotate();
}

void ChickenAI::Rotate() {
    const float r = heading_;
    turnFrom_ = r;
    float angle = engine::math::SignedAngle(up(), glm::vec2(dirMove));
    // Turning right round has no shorter side: either is as likely, or every chicken would wheel
    // the same way and the flock would drift round the yard one way.
    if (std::fabs(angle) > 179.9f) angle = random().Range(0, 2) == 0 ? 180.0f : -180.0f;
    turnTo_ = r + angle;
    turnLeft_ = TURN_SECONDS;
}

void ChickenAI::FixedUpdate() {
    if (isDisabled || !rb) return;
    const float dt = time().fixedDeltaTime;
    if (guard_ > 0.0f) guard_ -= dt;
    if (turnLeft_ <= 0.0f) return;
    turnLeft_ = std::fmax(turnLeft_ - dt, 0.0f);
    const float k = 1.0f - turnLeft_ / TURN_SECONDS;
    heading_ = turnFrom_ + (turnTo_ - turnFrom_) * k;
    rb->SetVelocity(up() * SPEED);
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
