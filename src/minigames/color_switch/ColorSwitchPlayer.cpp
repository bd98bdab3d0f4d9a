/*
 * Drives one seat's paint car and decides what happens when it touches something. Move turns a
 * stick direction into velocity, for a person or for the ColorSwitchAI that BecomeComputer
 * attaches. FixedUpdate counts down the stun and the gun's grace, while OnTriggerEnter2D starts
 * them and passes tiles and score items on to the controller. OnShow has to run first, because it
 * sets the controller and clears what the last match left behind.
 */
#include "minigames/color_switch/ColorSwitchPlayer.h"

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/FigureArt.h"
#include "framework/MatchContext.h"
#include "framework/MixAndMatch.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "minigames/color_switch/ColorSwitchAI.h"
#include "minigames/color_switch/ColorSwitchBox.h"
#include "minigames/color_switch/ColorSwitchController.h"
#include "minigames/color_switch/ColorSwitchItems.h"

namespace minigames {

void ColorSwitchPlayer::SetStun(bool stun) {
    isStun_ = stun;
    if (stunFx) stunFx->SetActive(stun);
}

void ColorSwitchPlayer::OnShow(ColorSwitchController* controller, bool isPlayerControl, int type, int map) {
    colorSwitchController = controller;
    playMode = map;
    playerType = type;
    SetStun(false);
    isShoot = false;
    ended_ = false;
    stunLeft_ = shootLeft_ = 0.0f;
    computer = nullptr;
    // A seat outside 0 to 3, or one without a picture, keeps the sprite it already has.
    if (emblem && type >= 0 && type < 4 && emblems[static_cast<std::size_t>(type)])
        emblem->sprite = emblems[static_cast<std::size_t>(type)];
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        if (bot) bot->SetEnabled(false);
    } else {
        BecomeComputer();
    }
}

void ColorSwitchPlayer::BecomeComputer() {
    typeControl = framework::TypeControl::AIControl;
    // The AI component is added once and then kept, so a car that changes hands again reuses it.
    if (!bot) bot = &gameObject().AddComponent<ColorSwitchAI>();
    bot->SetEnabled(true);
    const framework::MatchContext& match = colorSwitchController->context();
    // Level and parameters are looked up by playerType, so that must be set before this runs, as
    // OnShow does.
    bot->OnShow(this, match.LevelOf(playerType), match.ParamsOf(playerType));
    computer = bot;
}

void ColorSwitchPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    // The car's body in the seat's colour, under the dressed driver.
    const core::GameManager* profile = core::GameManager::Ins;
    if (!mixAndMatch || !profile) return;
    const auto& seats = profile->ListJsonPlayerData();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(seats.size())) return;
    const engine::Color c =
        core::GameHelper::GetSeatColor(profile->shopData, seats[static_cast<std::size_t>(indexPlayer)]);
    // A fully transparent seat colour is taken as no colour, and the car body is drawn white
    // instead.
    mixAndMatch->ApplyCar(framework::SceneSprite(gameObject().scene(), "fig_car"),
                          c.a > 0.0f ? c : engine::colors::White);
}

void ColorSwitchPlayer::Move(glm::vec3 dir) {
    // FixedUpdate and EndTime have already zeroed the velocity in these states, so leaving early
    // keeps the car still.
    if (!rb || isStun_ || ended_) return;
    // A computer seat takes only its own mind's stick (PlayerBase::Joystick sees to that).
    if (dir.x == 0.0f && dir.y == 0.0f) {
        rb->SetVelocity({0.0f, 0.0f});
        return;
    }
    const core::Configs* tuning = colorSwitchController ? colorSwitchController->context().tuning() : nullptr;
    const float turnRate = tuning ? tuning->speedRotate : 5.0f;
    const float speed = tuning ? tuning->speed : MAX_SPEED;
    engine::Transform& t = transform();
    // The car turns toward the stick by a share of each step and then drives along its own nose,
    // so a sharp change of stick makes it curve instead of slide sideways.
    t.SetRotation(
        framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), time().fixedDeltaTime * turnRate));
    glm::vec2 v = t.up() * speed;
    // Tuning can slow the car but not lift it past MAX_SPEED: a tuned speed of 3 still drives at
    // 2.
    if (glm::length(v) > MAX_SPEED) v = glm::normalize(v) * MAX_SPEED;
    rb->SetVelocity(v);
}

void ColorSwitchPlayer::EndTime() {
    ended_ = true;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
}

void ColorSwitchPlayer::FixedUpdate() {
    if (ended_) return;
    const float dt = time().fixedDeltaTime;
    if (isStun_) {
        // Zeroed on each stunned step, so a push from another body cannot carry the car away.
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        stunLeft_ -= dt;
        if (stunLeft_ <= 0.0f) SetStun(false);
    }
    if (isShoot) {
        shootLeft_ -= dt;
        if (shootLeft_ <= 0.0f) isShoot = false;
    }
    // The computer is still run during a stun; Move is what ignores its stick.
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(dt);
}

void ColorSwitchPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    ColorSwitchController* c = colorSwitchController;
    if (!c || ended_ || c->isEnd) return;
    const auto& tags = framework::ObjectTags::Tags();
    engine::GameObject& o = other.gameObject();
    // Floor tiles share the wall tag with other objects, so the ColorSwitchBox component is what
    // tells them apart.
    if (o.tag() == tags.wall) {
        if (ColorSwitchBox* box = o.GetComponent<ColorSwitchBox>()) c->PaintTile(*box, playerType);
    } else if (o.tag() == tags.scoreItem) {
        c->context().PlaySound(presentation::SoundType::Key_Take);
        o.SetActive(false);
        c->CheckScore(playerType);
        c->ScoreSpawned = false;
    } else if (o.tag() == tags.gunItem) {
        c->GunSpawned = false;
        // The grace must begin before the gun fires, because the bullets start at the gun, right
        // where this car is.
        isShoot = true;
        shootLeft_ = SHOOT_GRACE;
        // Fired while the gun is still active, since the ring takes its centre and angles from the
        // gun's transform.
        if (auto* gun = o.GetComponent<ColorSwitchGun>()) gun->Shoot();
        o.SetActive(false);
    } else if (o.tag() == tags.bullet) {
        // The bullet is left flying here, and a second hit during a stun does not lengthen it.
        if (isStun_ || isShoot) return;
        c->context().PlaySound(presentation::SoundType::ColorSwitchExplode);
        const core::Configs* tuning = c->context().tuning();
        stunLeft_ = tuning ? tuning->_colorSwitchConfigs.timeStun : 2.0f;
        SetStun(true);
        if (rb) rb->SetVelocity({0.0f, 0.0f});
        // Burst leaves the effect and returns the bullet to the pool; a tagged object without that
        // component is just switched off.
        if (auto* b = o.GetComponent<ColorSwitchBullet>()) b->Burst();
        else o.SetActive(false);
    }
}

}  // namespace minigames
