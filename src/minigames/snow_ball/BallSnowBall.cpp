/*
 * Rolls a pooled snowball across the field until it melts away or breaks. OnShow draws a size and
 * sets the heading, then each physics step sets the speed from the size and shrinks it. Trigger
 * contacts decide what breaks: a player is hit and the ball bursts, the smaller of two snowballs
 * gives way, and an edge strip breaks balls of the other side.
 */
#include "minigames/snow_ball/BallSnowBall.h"

#include <glm/vec2.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "minigames/snow_ball/SnowBallController.h"

namespace minigames {

void BallSnowBall::OnShow(framework::PlayerType fromSide) {
    const framework::MatchContext* ctx = controller ? &controller->context() : nullptr;
    if (ctx) ctx->PlaySound(presentation::SoundType::SnowBallRoll);
    type = fromSide;
    size = random().Range(0.4f, 1.0f);
    transform().SetLocalScale(glm::vec2(size));
    // A snowball entering in an outer band bends toward the middle of the field.
    dir = {0.0f, 1.0f, 0.0f};
    const float y = transform().position().y;
    const glm::vec2 low = controller ? controller->bottomLeft : glm::vec2(0.0f);
    const glm::vec2 high = controller ? controller->topRight : glm::vec2(0.0f);
    const bool fromRight = type == framework::PlayerType::Player2;
    // The direction is in the ball's own axes, so balls from the right need the opposite sign to
    // bend the same way on screen. With low.y at -5, the lower band begins below -2.5.
    if (y < low.y * 0.5f) dir.x = fromRight ? 0.15f : -0.15f;
    else if (y > high.y * 0.5f) dir.x = fromRight ? -0.15f : 0.15f;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
}

void BallSnowBall::SetSize(float value) {
    size = value;
    transform().SetLocalScale(glm::vec2(std::max(size, 0.01f)));
}

void BallSnowBall::OnHide() {
    // Several contacts may break the same ball, and this keeps the sound and burst to one.
    if (!gameObject().activeSelf()) return;
    const framework::MatchContext* ctx = controller ? &controller->context() : nullptr;
    if (ctx) ctx->PlaySound(presentation::SoundType::SnowBallHit);
    const glm::vec2 at = transform().position();
    gameObject().SetActive(false);
    if (snowFx && ctx && ctx->pools) ctx->pools->GetObject(*snowFx, glm::vec3(at, 0.0f), 0.0f);
}

void BallSnowBall::TakeDamage(framework::PlayerType side) {
    if (side != type) OnHide();
}

void BallSnowBall::FixedUpdate() {
    // A melted ball goes without sound or burst. Checking here also keeps a zero or negative size
    // out of the division below.
    if (size <= 0.0f) {
        gameObject().SetActive(false);
        return;
    }
    const float step = time().fixedDeltaTime;
    const glm::vec2 world = transform().TransformDirection(glm::vec2(dir.x, dir.y));
    // At speed 3, size 1 rolls at 3 units a second and size 0.5 at 6.
    if (rb) rb->SetVelocity(world * (speed / size));
    size -= step / speedDesSize;
    transform().SetLocalScale(glm::vec2(std::max(size, 0.01f)));
}

void BallSnowBall::Update() {
    // Looks only: the snow turns as it rolls, the faster the smaller.
    if (look)
        look->SetLocalRotation(look->localRotation() + time().deltaTime * 240.0f / std::max(size, 0.2f));
}

void BallSnowBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!gameObject().activeSelf()) return;
    engine::GameObject& o = other.gameObject();
    if (o.CompareTag(framework::ObjectTags::Tags().ball)) {
        const BallSnowBall* b = o.GetComponent<BallSnowBall>();
        // Each ball judges only itself: of sizes 0.8 and 0.5 the second breaks, and equal sizes
        // both roll on.
        if (b && b->Size() > size) OnHide();
        return;
    }
    if (auto* d = o.GetComponent<framework::IDamageable>()) {
        d->TakeDamage(0);
        OnHide();
    }
}

void BlockBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* b = other.gameObject().GetComponent<BallSnowBall>()) b->TakeDamage(type);
}

}  // namespace minigames
