/*
 * Turns taps into pull along the lane: each tap raises a speed that the fixed step turns into
 * movement and then drains, until the truck reaches the controller's target and the seat is
 * reported. OnShow has to run before a match, because it sets the controller and seat that the
 * other methods read. A computer seat is driven from the end of the same fixed step, so it shares
 * the speed and finish state.
 */
#include "minigames/truck_puller/TruckPullerPlayer.h"

#include <algorithm>

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/PlayerAnimController.h"
#include "minigames/truck_puller/TruckPullerController.h"

namespace minigames {

void TruckPullerPlayer::Awake() {
    PlayerBase::Awake();
    const glm::vec2 p = transform().position();
    starPos = glm::vec3(p, 0.0f);
}

void TruckPullerPlayer::ResetPos() { transform().SetPosition(glm::vec2(starPos)); }

void TruckPullerPlayer::OnShow(bool isPlayerControl, TruckPullerController* controller,
                               framework::PlayerType type) {
    if (buildLook) {
        // Moved out and cleared before the call, so the character is built once and later matches
        // skip this block.
        const auto build = std::move(buildLook);
        buildLook = {};
        build(*this);
    }
    speed = 0.0f;
    playerType = type;
    truckPullerController = controller;
    isChecked = false;
    typeControl = framework::TypeControl::PlayerControl;
    // Cleared before HandToComputer, which keeps a mind that already exists; a new match would
    // otherwise play on with the old level.
    mind_.reset();
    computer = nullptr;
    if (!isPlayerControl) HandToComputer();
    if (anim) anim->PlayState(framework::SkeletonState::idle);
}

TruckPullerPlayer::~TruckPullerPlayer() = default;

void TruckPullerPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // Without a controller there is no level to read, so only the control type changes.
    if (mind_ || !truckPullerController) return;
    const framework::MatchContext& context = truckPullerController->context();
    mind_ = std::make_unique<TruckPullerComputer>(computerRandom(), context.ParamsOf(seat()),
                                                  context.LevelOf(seat()));
    computer = mind_.get();
}

void TruckPullerPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    const core::GameManager* gm = truckPullerController ? truckPullerController->context().profile : nullptr;
    if (!truck || !gm) return;
    const auto& seats = gm->ListJsonPlayerData();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(seats.size())) return;
    const engine::Color c =
        core::GameHelper::GetSeatColor(gm->shopData, seats[static_cast<std::size_t>(indexPlayer)]);
    // A fully transparent seat colour would hide the truck, so white stands in for it.
    truck->color = c.a > 0.0f ? c : engine::colors::White;
}

void TruckPullerPlayer::Move() {
    // The start-of-game freeze holds every truck: a tap then neither sounds nor counts.
    if (truckPullerController && truckPullerController->IsPreparing()) return;
    if (truckPullerController) truckPullerController->context().PlaySound(presentation::SoundType::Tab);
    // A finished seat still sounds its taps but gains no speed. One tap's 0.2 drains in 0.2 s, so
    // five taps a second roughly hold the speed.
    if (!isChecked) speed += TAP_SPEED;
}

// Positive while short of the target and negative past it; with no target the truck's own x is
// used, giving 0.
float TruckPullerPlayer::CheckDistance() const {
    const float targetX = truckPullerController && truckPullerController->target
                              ? truckPullerController->target->position().x
                              : transform().position().x;
    return targetX - transform().position().x;
}

void TruckPullerPlayer::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.right() * (speed * dt));
    // The pull bleeds away to a standstill, never into rolling backwards.
    if (speed > 0.0f) speed = std::max(0.0f, speed - dt * SPEED_LOSS);
    if (IsWin() || isChecked || !truckPullerController) return;
    if (truckPullerController->target && t.position().x >= truckPullerController->target->position().x) {
        // Set before the call, so later steps return early and the seat is reported once.
        isChecked = true;
        truckPullerController->CheckWin(seat());
        return;
    }
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(dt);
}

void TruckPullerPlayer::Update() {
    // A single tap from rest shows the walk for about 0.15 s, while 0.2 drains to 0.05.
    if (anim)
        anim->PlayState(speed > 0.05f ? framework::SkeletonState::move : framework::SkeletonState::idle);
}

}  // namespace minigames
