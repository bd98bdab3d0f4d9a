/*
 * Drives one pooled runner. Each fixed step lets the computer steer if the seat has one, picks the
 * speed from the runner's place in the view, sets the velocity along the facing and checks whether
 * it has dropped too far back. Dogs and that check both end in TakeDamage, which leads through
 * OnDeath to the controller's CheckWin.
 */
#include "minigames/run/RunPlayer.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerAnimController.h"
#include "minigames/run/RunComputer.h"
#include "minigames/run/RunController.h"

namespace minigames {

namespace {
constexpr float RAD_TO_DEG = 57.2957795f;
}

// Constructor and destructor are defined here because mind_ needs the full RunComputer type, which
// the header only declares.
RunPlayer::RunPlayer() = default;
RunPlayer::~RunPlayer() = default;

void RunPlayer::OnShow(RunController* c, bool isPlayerControl, framework::PlayerType type) {
    controller = c;
    playerType = type;
    dataPlayer.score = 0;
    dir = {1.0f, 0.0f, 0.0f};
    transform().SetRotation(0.0f);
    gameObject().SetTag(framework::ObjectTags::Tags().player);
    gameObject().SetLayer(framework::Layers::PLAYER_LAYER);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (anim) anim->PlayState(framework::SkeletonState::move);
    // A runner from the pool may still own a computer from an earlier match. The plain pointer is
    // cleared with it, since it points at the same object.
    mind_.reset();
    computer = nullptr;
    typeControl = framework::TypeControl::PlayerControl;
    if (!isPlayerControl) HandToComputer();
}

void RunPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // A seat that already has a computer keeps it, so a repeated call does not build another.
    if (mind_ || !controller) return;
    const framework::MatchContext& context = controller->context();
    mind_ =
        std::make_unique<RunComputer>(*this, *controller, context.ParamsOf(seat()), context.LevelOf(seat()));
    computer = mind_.get();
}

void RunPlayer::Move(glm::vec3 stick) {
    dir = stick;
    // Without this return a neutral stick would give an angle of 0 and swing the runner to the
    // right. A stick of (0, 1) gives 90 degrees, straight up.
    if (stick.x == 0.0f && stick.y == 0.0f) return;
    // The stick turns the runner to face it; it runs along its facing.
    transform().SetRotation(std::atan2(stick.y, stick.x) * RAD_TO_DEG);
}

void RunPlayer::CheckSpeed() {
    const core::Configs* tuning = controller ? controller->context().tuning() : nullptr;
    const float base = tuning ? tuning->speed : 2.0f;
    speed = controller && controller->CheckSpeed(transform()) ? base + 0.5f : base;
}

void RunPlayer::FixedUpdate() {
    if (computer) {
        DriveByComputer(time().fixedDeltaTime);
    }
    CheckSpeed();
    if (rb) rb->SetVelocity(transform().right() * speed);
    // Fallen off the back of the view (pushed past the dogs by a crate): the dogs have it.
    if (controller && transform().position().x < controller->ViewX() + controller->leftEdge) TakeDamage(0);
}

void RunPlayer::TakeDamage(int) {
    // A runner already out is inactive, so a second hit cannot report its seat to CheckWin again.
    if (!gameObject().activeSelf()) return;
    OnDeath();
}

void RunPlayer::OnDeath() {
    PlayerBase::OnDeath();
    gameObject().SetActive(false);
    if (controller) controller->CheckWin(seat());
}

}  // namespace minigames
