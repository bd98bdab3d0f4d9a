/*
 * Runs one Snow Ball seat from being shown to being knocked out. OnShow stores the controller
 * first, because HandToComputer reads the match context through it, then either switches the AI
 * off or starts it. In fixed steps a computer seat is driven by its AI, while Move turns the body
 * and sends it along its facing. A hit leads from TakeDamage through OnDeath to the controller's
 * win check.
 */
#include "minigames/snow_ball/SnowBallPlayer.h"

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerAnimController.h"
#include "minigames/snow_ball/SnowBallAI.h"
#include "minigames/snow_ball/SnowBallController.h"

namespace minigames {

namespace {
constexpr float MAX_SPEED = 2.0f;
}

void SnowBallPlayer::OnShow(SnowBallController* c, bool isPlayerControl, framework::PlayerType type) {
    controller = c;
    playerType = type;
    dataPlayer.score = 0;
    gameObject().SetTag(framework::ObjectTags::Tags().player);
    gameObject().SetLayer(framework::Layers::PLAYER_LAYER);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (playerAnim) playerAnim->PlayState(framework::SkeletonState::idle);
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        if (ai) ai->SetEnabled(false);
        computer = nullptr;
    } else {
        HandToComputer();
    }
}

void SnowBallPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!ai || !controller) return;
    ai->SetEnabled(true);
    const framework::MatchContext& context = controller->context();
    ai->Begin(*controller, context.ParamsOf(seat()), context.LevelOf(seat()));
    // Set last: FixedUpdate drives the seat once this is set, and by then Begin has run.
    computer = ai;
}

void SnowBallPlayer::FixedUpdate() {
    if (!computer) return;
    DriveByComputer(time().fixedDeltaTime);
}

void SnowBallPlayer::Move(glm::vec3 dir) {
    if (!rb) return;
    if (dir.x == 0.0f && dir.y == 0.0f) {
        rb->SetVelocity({0.0f, 0.0f});
        if (playerAnim) playerAnim->PlayState(framework::SkeletonState::idle);
        return;
    }
    const core::Configs* tuning = controller ? controller->context().tuning() : nullptr;
    const float turn = tuning ? tuning->speedRotate : 5.0f;
    const float speed = tuning ? tuning->speed : MAX_SPEED;
    engine::Transform& t = transform();
    t.SetRotation(
        framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), time().fixedDeltaTime * turn));
    // The velocity follows the new facing, not the stick, so a body that is still turning moves in
    // a curve. A tuned speed of 3 is cut back to 2 below.
    glm::vec2 v = t.up() * speed;
    const float length = glm::length(v);
    if (length > MAX_SPEED) v *= MAX_SPEED / length;
    rb->SetVelocity(v);
    if (playerAnim) playerAnim->PlayState(framework::SkeletonState::move);
}

void SnowBallPlayer::TakeDamage(int) {
    // A hidden player is already out, so a second snowball doesn't run the win check again.
    if (!gameObject().activeSelf()) return;
    if (controller) controller->context().PlaySound(presentation::SoundType::SnowBallPlayerHit);
    OnDeath();
}

void SnowBallPlayer::OnDeath() {
    PlayerBase::OnDeath();
    // Hidden before CheckWin, so the controller finds this seat already inactive.
    gameObject().SetActive(false);
    if (controller) controller->CheckWin(seat());
}

}  // namespace minigames
