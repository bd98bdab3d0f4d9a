/*
 * Moves one seat's character and carries it through a match. OnShow resets it and picks who
 * steers: a person, or through HandToComputer its computer player. Move turns the stick's
 * direction into a turn and a velocity, and Update picks the animation from that velocity. OnDeath
 * switches the object off and reports the seat to the controller.
 */
#include "minigames/shockwave/ShockWavePlayer.h"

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
#include "minigames/shockwave/ShockWaveAIPlayer.h"
#include "minigames/shockwave/ShockWaveController.h"

namespace minigames {

void ShockWavePlayer::OnShow(ShockWaveController* controller, bool isPlayerControl,
                             framework::PlayerType type) {
    // Both must be set before the branch below: HandToComputer needs the controller, and seat() is
    // read from playerType.
    shockWaveController = controller;
    playerType = type;
    dataPlayer.score = 0;
    gameObject().SetTag(framework::ObjectTags::Tags().player);
    gameObject().SetLayer(framework::Layers::PLAYER_LAYER);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (anim) anim->PlayState(framework::SkeletonState::idle);
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        // A computer player left on a reused object stays switched off.
        if (ai) ai->SetEnabled(false);
        computer = nullptr;
    } else {
        HandToComputer();
    }
}

void ShockWavePlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!ai || !shockWaveController) return;
    ai->SetEnabled(true);
    const framework::MatchContext& context = shockWaveController->context();
    ai->Begin(*shockWaveController, context.ParamsOf(seat()), context.LevelOf(seat()));
    computer = ai;
}

void ShockWavePlayer::FixedUpdate() {
    if (!computer) return;
    DriveByComputer(time().fixedDeltaTime);
}

void ShockWavePlayer::Move(glm::vec3 dir) {
    if (!rb) return;
    // Only an exact zero stops the player. Any other direction, even one 0.01 long, runs at full
    // speed.
    if (dir.x == 0.0f && dir.y == 0.0f) {
        rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    const core::Configs* tuning = shockWaveController ? shockWaveController->context().tuning() : nullptr;
    const float turn = tuning ? tuning->speedRotate : 5.0f;
    engine::Transform& t = transform();
    // The body turns a step toward the stick and then runs along its own up, read after the turn,
    // so a change of direction is a curve and not a jump.
    t.SetRotation(
        framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), time().fixedDeltaTime * turn));
    rb->SetVelocity(t.up() * speed);
}

void ShockWavePlayer::OnDeath() {
    PlayerBase::OnDeath();
    gameObject().SetActive(false);
    if (shockWaveController) shockWaveController->CheckWin(seat());
}

void ShockWavePlayer::Update() {
    // The 0.2 threshold keeps a slight drift from playing the run.
    if (anim)
        anim->PlayState(rb && glm::length(rb->velocity()) > 0.2f ? framework::SkeletonState::move
                                                                 : framework::SkeletonState::idle);
}

}  // namespace minigames
