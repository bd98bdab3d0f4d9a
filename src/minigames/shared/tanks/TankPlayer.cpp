/*
 * Runs a one-button tank: a press fires and drives, a release stops it and lets it spin again.
 * ResetTank readies the tank for a match and ends any timers still running. Shoot builds a volley
 * with FireOne, spends one bullet and starts the reload when none are left. TakeItem starts timed
 * routines that change the speed, shield, size or triple shot; Shoot and Drive read the
 * triple-shot flag and the speed at the moment they run. isAllowRotate switches between the spin
 * in FixedUpdate and driving.
 */
#include "minigames/shared/tanks/TankPlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Bullet.h"
#include "framework/FigureArt.h"
#include "framework/MatchContext.h"
#include "framework/MixAndMatch.h"
#include "framework/PlayerAnimController.h"
#include "framework/Poolers.h"
#include "minigames/shared/tanks/TankAI.h"
#include "minigames/shared/tanks/TankPieces.h"

namespace minigames {

namespace {

// Falls back to default-built settings when there is no match or it has no tuning, so the power-up
// routines can take their durations without checking. The defaults are static because a reference
// to them is returned.
const core::AliveConfigs& Tuning(const framework::MatchContext* match) {
    static const core::AliveConfigs defaults;
    const core::Configs* c = match ? match->tuning() : nullptr;
    return c ? c->_aliveConfigs : defaults;
}

// The rotation (degrees) that turns an object's up axis onto `direction`.
float UpAlong(glm::vec2 direction) { return glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f; }

}  // namespace

void TankPlayer::SetNumberBullets(int value) {
    numberBullets = value;
    if (match && match->display.updateBullet) match->display.updateBullet(seat(), value);
}

void TankPlayer::SetIsShield(bool value) {
    isShield = value;
    if (shieldObj) shieldObj->SetActive(value);
}

void TankPlayer::ResetTank(const framework::MatchContext* context, framework::PlayerType type,
                           bool isPlayerControl, int maxBullets, float baseSpeed) {
    // These come first: SetNumberBullets below reports through match under seat(), which is read
    // from playerType.
    match = context;
    playerType = type;
    baseSpeed_ = baseSpeed;
    // A power-up cut off during its wait never runs its second half, so speed, shield, triple shot
    // and scale are all put back by hand below.
    StopAllRoutines();
    computer = nullptr;
    typeControl = isPlayerControl ? framework::TypeControl::PlayerControl : framework::TypeControl::AIControl;
    if (isPlayerControl) {
        if (bot) bot->SetEnabled(false);
    } else {
        TankAI& ai = EnsureBot();
        bot = &ai;
        ai.tank = this;
        ai.isTabbing = false;
        ai.SetEnabled(true);
    }
    ShotIgnores().reserve(VOLLEY_ROOM);
    SetNumberBullets(maxBullets);
    isAllowRotate = true;
    speed = baseSpeed;
    SetIsShield(false);
    isTrippleBullet = false;
    isDeath = false;
    SetScaleOf(1.0f);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (animController) animController->PlayState(framework::SkeletonState::idle);
}

// Unlike ResetTank this leaves the match state alone: bullets, speed, power-ups and running timers
// carry on, and only who drives changes.
void TankPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    TankAI& ai = EnsureBot();
    bot = &ai;
    ai.tank = this;
    ai.isTabbing = false;
    ai.SetEnabled(true);
}

void TankPlayer::UpdatePlayer(int indexPlayer) {
    const core::GameManager* gm = match ? match->profile : core::GameManager::Ins;
    if (gm && mixAndMatch) {
        const auto& seats = gm->ListJsonPlayerData();
        if (indexPlayer >= 0 && indexPlayer < static_cast<int>(seats.size())) {
            const engine::Color c =
                core::GameHelper::GetSeatColor(gm->shopData, seats[static_cast<std::size_t>(indexPlayer)]);
            // A colour with zero alpha counts as unset, and the tank and its shots turn white
            // instead.
            seatColor = c.a > 0.0f ? c : engine::colors::White;
            // The tank first (it starts from the template's parts), then the head and hands.
            mixAndMatch->ApplyTank(framework::SceneSprite(scene(), "fig_tank"), seatColor);
        }
    }
    PlayerBase::UpdatePlayer(indexPlayer);
}

void TankPlayer::Tab() {
    // A hidden (destroyed) tank does nothing; during the start-of-match freeze nothing moves, so
    // a press then neither fires nor drives.
    if (!gameObject().activeInHierarchy() || time().timeScale == 0.0f) return;
    PlayerBase::Tab();
}

// A volley costs one bullet whether it has one shot or three. The press that empties the count
// starts the reload; later presses return at the first line until SpawnMaxBullet refills the tank.
void TankPlayer::Shoot() {
    if (isDeath || numberBullets < 1 || !bullet) return;
    if (match) match->PlaySound(ShootSound());
    std::vector<engine::Transform*>& list = ShotIgnores();
    // Up to three shots; started together once all are in the list, so a volley never hits itself.
    Volley shots;
    const glm::vec2 r = transform().right();
    const glm::vec2 u = transform().up();
    FireOne(r, list, shots);
    if (isTrippleBullet) {
        // Turns the aim 15 degrees to each side by mixing the right and up axes. With r = (1, 0)
        // and u = (0, 1) the extra shots go along about (0.97, 0.26) and (0.97, -0.26).
        const float s = std::sin(glm::radians(TRIPLE_ANGLE));
        const float c = std::cos(glm::radians(TRIPLE_ANGLE));
        FireOne(glm::normalize(u * s + r * c), list, shots);
        FireOne(glm::normalize(r * c - u * s), list, shots);
    }
    for (int i = 0; i < shots.count; ++i)
        if (auto* b = dynamic_cast<framework::Bullet*>(shots.shots[static_cast<std::size_t>(i)]))
            b->OnShow(list);
    SetNumberBullets(numberBullets - 1);
    if (numberBullets <= 0) {
        if (match) match->PlaySound(EmptySound());
        StartRoutine(SpawnMaxBullet());
    }
}

// Takes one shot from the pool, tints it and records it in both the ignore list and the volley;
// OnShow is left to Shoot. Without a pool, or when the pool returns null, it adds nothing.
void TankPlayer::FireOne(glm::vec2 direction, std::vector<engine::Transform*>& list, Volley& volley) {
    framework::Poolers* pools = match ? match->pools : framework::Poolers::Ins;
    if (!pools) return;
    const glm::vec2 at = posSpawnBullet ? posSpawnBullet->position() : transform().position();
    // UpAlong takes off 90 degrees because atan2 measures from the x axis: a shot along (1, 0) is
    // turned to -90, one along (0, 1) to 0.
    framework::PoolItem* shot = pools->GetObject(*bullet, glm::vec3(at, 0.0f), UpAlong(direction));
    if (!shot) return;
    if (auto* tb = dynamic_cast<TankBullet*>(shot); tb && tb->spriteRenderer)
        tb->spriteRenderer->color = seatColor;
    list.push_back(&shot->transform());
    // Shoot asks for three shots at most, which just fills the array; the check keeps a further
    // one from being written past its end.
    if (volley.count < static_cast<int>(volley.shots.size()))
        volley.shots[static_cast<std::size_t>(volley.count++)] = shot;
}

void TankPlayer::Move() {
    if (isDeath) return;
    isAllowRotate = false;
    // Flipped at the press but seen at the release: a tank spinning at 2 stops, drives, then spins
    // at -2.
    speedRotate = -speedRotate;
    StartDrive();
}

void TankPlayer::StartDrive() {
    if (animController) animController->PlayState(framework::SkeletonState::attack);
    Drive();
}

// Takes the heading and speed of this moment; a later change to speed does not reach the body
// until this runs again.
void TankPlayer::Drive() {
    if (rb) rb->SetVelocity(transform().right() * speed);
}

void TankPlayer::UnTab() {
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    isAllowRotate = true;
    if (animController) animController->PlayState(framework::SkeletonState::idle);
}

void TankPlayer::FixedUpdate() {
    // A seat given a mind of its own (a scripted player) plays through its button.
    if (typeControl == framework::TypeControl::AIControl && !isDeath) DriveByComputer(time().fixedDeltaTime);
    if (!isAllowRotate || isDeath) return;
    // Dividing by SPIN_FRAME turns the step into a number of 1/60 s frames: a 0.02 s step is 1.2
    // frames, so at 2 degrees the tank turns 2.4 degrees, or 120 degrees a second.
    transform().Rotate(speedRotate * time().fixedDeltaTime / SPIN_FRAME);
}

void TankPlayer::SetScaleOf(float s) { transform().SetLocalScale({s, s}); }

// Each power-up starts a routine of its own and leaves earlier ones running. Flag gets the look
// call but no timer.
void TankPlayer::TakeItem(TypeItem type) {
    PowerUpLook(type);
    switch (type) {
        case TypeItem::LevelUp: StartRoutine(LevelUp()); break;
        case TypeItem::AliveShield: StartRoutine(AliveShield()); break;
        case TypeItem::InsSpeed: StartRoutine(InsSpeed()); break;
        case TypeItem::DesSize: StartRoutine(DesSize()); break;
        case TypeItem::Flag: break;
    }
}

// Sets the count instead of adding to it; the wait and the new count both come from the derived
// tank.
engine::Routine TankPlayer::SpawnMaxBullet() {
    co_await engine::WaitForFixedSeconds(ReloadSeconds());
    SetNumberBullets(ReloadedBullets());
}

engine::Routine TankPlayer::LevelUp() {
    isTrippleBullet = true;
    co_await engine::WaitForFixedSeconds(Tuning(match).timeLevelUp);
    isTrippleBullet = false;
}

engine::Routine TankPlayer::AliveShield() {
    SetIsShield(true);
    co_await engine::WaitForFixedSeconds(Tuning(match).timeShield);
    SetIsShield(false);
}

// Adds and later subtracts the same amount, so overlapping pick-ups stack and unwind: from 2.0,
// two of them give 3.5 and 5.0, then 3.5 and 2.0 again as their timers end.
engine::Routine TankPlayer::InsSpeed() {
    speed += SPEED_BONUS;
    co_await engine::WaitForFixedSeconds(Tuning(match).timeInsSpeed);
    speed -= SPEED_BONUS;
}

engine::Routine TankPlayer::DesSize() {
    // Sets the scale outright, so a second pick-up leaves it at 0.5 and does not halve it again.
    SetScaleOf(SMALL_SCALE);
    co_await engine::WaitForFixedSeconds(Tuning(match).timeDesSize);
    // The look is called a second time here, as the tank grows back.
    PowerUpLook(TypeItem::DesSize);
    SetScaleOf(1.0f);
}

}  // namespace minigames
