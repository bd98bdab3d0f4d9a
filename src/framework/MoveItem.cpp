#include "framework/MoveItem.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace framework {

namespace {
constexpr float TURN_RATE = 5.0f;
constexpr float RAD_TO_DEG = 57.2957795f;
}  // namespace

void MoveItem::Awake() {
    if (!rb) rb = gameObject().GetComponent<engine::Rigidbody2D>();
}

float MoveItem::TurnToward(float current, glm::vec2 dir, float fraction) {
    // The signed angle from world up to dir (counter-clockwise positive), as a rotation about
    // the screen normal; then the shortest way round from the current rotation.
    const float target = std::atan2(-dir.x, dir.y) * RAD_TO_DEG;
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    const float t = std::fmin(std::fmax(fraction, 0.0f), 1.0f);
    return current + delta * t;
}

void MoveItem::Move(glm::vec3 dir3) {
    if (!rb) return;
    const glm::vec2 dir(dir3.x, dir3.y);
    const bool zero = dir.x == 0.0f && dir.y == 0.0f;
    const float step = time().fixedDeltaTime;
    engine::Transform& t = transform();
    if (typeControl == TypeControl::PlayerControl) {
        if (zero) {
            if (moveState == MoveState::Velocity) rb->SetVelocity({0.0f, 0.0f});
            return;
        }
        t.SetRotation(TurnToward(t.rotation(), dir, step * TURN_RATE));
        if (moveState == MoveState::Velocity) rb->SetVelocity(t.up() * speed * step);
        else rb->AddForce(t.up() * speed * step);
        return;
    }
    // A zero direction has no heading to turn to; the computer still pushes along its facing.
    if (!zero) t.SetRotation(TurnToward(t.rotation(), glm::normalize(dir), step * TURN_RATE));
    rb->AddForce(t.up() * speed * step);
}

void AI::Awake() {
    if (!moveTest) moveTest = gameObject().GetComponent<MoveItem>();
}

void AI::DirToMove(glm::vec3 dir) {
    if (moveTest) moveTest->Move(dir);
}

void Move::Update() { transform().Translate(glm::vec2(0.0f, 1.0f) * speed * time().deltaTime); }

}  // namespace framework
