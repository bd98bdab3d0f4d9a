/*
 * Turns input into the driving, firing and dying of one seat's tank, and keeps its health, rocket
 * and shield counts in data. OnShow must run first in a match, because it sets the controller
 * through which the tuning, pools, sounds and health display are reached. Pushing a direction into
 * Move drives the tank, and the first zero direction after that stops it and fires. Pick-ups
 * arrive through TakeItem and hits through TakeDamage, which spends a shield before health and
 * ends in OnDeath.
 */
#include "minigames/warzone/WarzonePlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/FigureArt.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/MixAndMatch.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "minigames/warzone/WarzoneAI.h"
#include "minigames/warzone/WarzoneController.h"

namespace minigames {

// --- Weapon ------------------------------------------------------------------------------------

void WarzoneWeapon::SetActiveBullet(bool value) {
    if (laser) laser->SetActive(value);
    if (bulletStart) bulletStart->SetActive(value);
}

// The pool may be missing or hand back nothing; the launch is then skipped.
void WarzoneWeapon::Shoot() {
    framework::Poolers* pools = controller ? controller->context().pools : nullptr;
    if (pools && bullet && bulletHolder) {
        // The rocket's up is the launcher's right: the tank's facing.
        const glm::vec2 r = bulletHolder->right();
        // Rockets fly along their up axis, a quarter turn ahead of right. Facing (1, 0) gives
        // atan2 = 0 and rot = -90, and an object turned by -90 has its up at (1, 0).
        const float rot = glm::degrees(std::atan2(r.y, r.x)) - 90.0f;
        if (auto* b = dynamic_cast<WarzoneBullet*>(
                pools->GetObject(*bullet, glm::vec3(bulletHolder->position(), 0.0f), rot))) {
            // Rockets are reused, so the links of the last flight are overwritten before OnShow
            // starts the new one.
            b->controller = controller;
            b->owner = owner;
            controller->NoteRocket(b);
            b->OnShow();
        }
    }
    // Outside the checks above: the aiming line and the drawn rocket go off even when no rocket
    // was launched.
    SetActiveBullet(false);
}

// --- Player ------------------------------------------------------------------------------------

WarzonePlayer::WarzonePlayer() = default;
// Defined here, where WarzoneAI is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
WarzonePlayer::~WarzonePlayer() = default;

int WarzonePlayer::maxHealth() const {
    const core::Configs* c = controller ? controller->tuning() : nullptr;
    return c ? c->warzoneMaxHealthPlayer : 100;
}

// The controller and seat come first because maxHealth and ShowHealth read them. Routines are
// stopped before the data is cleared, so a shield timer left from the last match can't end a
// shield of this one.
void WarzonePlayer::OnShow(WarzoneController* owner, bool isPlayerControl, framework::PlayerType type) {
    gameObject().ReserveChildren(8);  // the flashes of power-ups taken play on the tank
    controller = owner;
    playerType = type;
    StopAllRoutines();
    data = {};
    data.health = maxHealth();
    dataPlayer.score = 0;
    isMoved = false;
    gameObject().SetTag(framework::ObjectTags::Tags().player);
    gameObject().SetLayer(framework::Layers::PLAYER_LAYER);
    if (shieldObj) shieldObj->SetActive(false);
    weapon.controller = owner;
    weapon.owner = &transform();
    weapon.SetActiveBullet(false);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    ShowHealth();
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        computer = nullptr;
        bot = nullptr;
        mind_.reset();
    } else {
        HandToComputer();
    }
}

void WarzonePlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // A new mind each match: it draws its character afresh.
    if (!controller) return;
    const framework::MatchContext& context = controller->context();
    // mind_ owns the computer player, while bot and computer only point at it. Replacing it
    // deletes the old one, so both must be set again straight after.
    mind_ = std::make_unique<WarzoneAI>(*this, computerRandom(), context.ParamsOf(seat()),
                                        context.LevelOf(seat()));
    bot = mind_.get();
    computer = bot;
}

void WarzonePlayer::UpdatePlayer(int indexPlayer) {
    const core::GameManager* gm = controller ? controller->context().profile : core::GameManager::Ins;
    if (gm && mixAndMatch) {
        const auto& seats = gm->ListJsonPlayerData();
        if (indexPlayer >= 0 && indexPlayer < static_cast<int>(seats.size())) {
            const engine::Color c =
                core::GameHelper::GetSeatColor(gm->shopData, seats[static_cast<std::size_t>(indexPlayer)]);
            // A colour with zero alpha counts as no colour and falls back to white. An index
            // outside the list keeps the former seatColor.
            seatColor = c.a > 0.0f ? c : engine::colors::White;
            mixAndMatch->ApplyTank(framework::SceneSprite(scene(), "fig_tank"), seatColor);
        }
    }
    if (laserSprite) laserSprite->color = {seatColor.r, seatColor.g, seatColor.b, 0.55f};
    PlayerBase::UpdatePlayer(indexPlayer);
}

void WarzonePlayer::FixedUpdate() {
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
}

// A zero direction means the stick was let go. isMoved remembers that the tank was driving, so a
// release fires once and idle zero input does nothing.
void WarzonePlayer::Move(glm::vec3 dir) {
    if (!rb || !gameObject().activeInHierarchy()) return;
    if (dir.x != 0.0f || dir.y != 0.0f) {
        isMoved = true;
        engine::Transform& t = transform();
        t.SetRotation(framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir),
                                                      time().fixedDeltaTime * rotateSpeed));
        const core::Configs* c = controller ? controller->tuning() : nullptr;
        glm::vec2 v = t.up() * (c ? c->speed : MAX_SPEED);
        const float length = glm::length(v);
        // MAX_SPEED caps the tuned speed: a speed of 3 is scaled by 2/3 down to 2.
        if (length > MAX_SPEED) v *= MAX_SPEED / length;
        rb->SetVelocity(v);
        return;
    }
    if (!isMoved) return;
    isMoved = false;
    rb->SetVelocity({0.0f, 0.0f});
    Shoot();
}

void WarzonePlayer::Shoot() {
    if (data.numberRestBullet <= 0) return;
    if (controller) controller->context().PlaySound(presentation::SoundType::Warzone_Rocket);
    weapon.Shoot();
    data.numberRestBullet -= 1;
}

// OnDeath deactivates the tank, so the first check also keeps a dead tank from dying twice.
void WarzonePlayer::TakeDamage(int damage) {
    if (!gameObject().activeInHierarchy()) return;
    if (data.numberShieldValid > 0) {
        // The shield takes the whole hit; its timer runs on and clears it later anyway.
        data.numberShieldValid -= 1;
        if (shieldObj) shieldObj->SetActive(false);
        return;
    }
    data.health -= damage;
    ShowHealth();
    if (data.health <= 0) OnDeath();
}

// The blast is placed in the world, not under the tank, so it stays visible when the tank is
// deactivated at the end.
void WarzonePlayer::OnDeath() {
    PlayerBase::OnDeath();
    if (deathFx && controller && controller->context().pools)
        controller->context().pools->GetObject(*deathFx, glm::vec3(transform().position(), 0.0f), 0.0f);
    if (controller) controller->CheckWin(seat());
    gameObject().SetActive(false);
}

void WarzonePlayer::TakeItem(TypeWarzoneItem type) {
    switch (type) {
        case TypeWarzoneItem::Rocket: TakeRoketItem(); break;
        case TypeWarzoneItem::Health: TakeHealthItem(); break;
        case TypeWarzoneItem::Shield: TakeShieldItem(); break;
    }
    if (controller) controller->LowerCount(type);
}

// Adds without a cap, so holding one rocket at most depends on the caller.
void WarzonePlayer::TakeRoketItem() {
    if (controller) controller->context().PlaySound(presentation::SoundType::WarzoneTakeItem);
    data.numberRestBullet += 1;
    Effect(rocketFx);
    weapon.SetActiveBullet(true);
}

void WarzonePlayer::TakeHealthItem() {
    if (controller) controller->context().PlaySound(presentation::SoundType::Warzone_Health);
    // Healing stops at the maximum: with 95 of 100 and a restore of 10, health becomes 100.
    data.health = std::clamp(
        data.health + (controller && controller->tuning() ? controller->tuning()->warzoneHealthRestore : 10),
        0, maxHealth());
    ShowHealth();
    Effect(restoreHealthFx);
}

void WarzonePlayer::TakeShieldItem() {
    if (controller) controller->context().PlaySound(presentation::SoundType::Warzone_Shield);
    if (shieldObj) shieldObj->SetActive(true);
    if (data.numberShieldValid == 0) data.numberShieldValid = 1;
    Effect(shieldFx);
    ActiveShield();
}

// The old timer is stopped first, or it would end the renewed shield early. Shields taken at 0 s
// and 3 s with a time of 5 s last until 8 s, not 5 s.
void WarzonePlayer::ActiveShield() {
    StopRoutine(activeShieldCt);
    activeShieldCt = StartRoutine(IActiveShield());
}

engine::Routine WarzonePlayer::IActiveShield() {
    co_await engine::WaitForFixedSeconds(timeShieldValid);
    data.numberShieldValid = 0;
    if (shieldObj) shieldObj->SetActive(false);
}

// The effect is made a child of the tank and centred on it, so it travels along.
void WarzonePlayer::Effect(const engine::Prefab* fx) {
    framework::Poolers* pools = controller ? controller->context().pools : nullptr;
    if (!fx || !pools) return;
    if (framework::PoolItem* e = pools->GetObject(*fx, &transform()))
        e->transform().SetLocalPosition({0.0f, 0.0f});
}

// Reports health as a fraction, 75 of 100 as 0.75; the casts avoid integer division.
void WarzonePlayer::ShowHealth() {
    if (!controller) return;
    const auto& display = controller->context().display;
    if (display.updateHealth)
        display.updateHealth(seat(), static_cast<float>(data.health) / static_cast<float>(maxHealth()));
}

}  // namespace minigames
