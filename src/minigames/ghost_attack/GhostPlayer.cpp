/*
 * Runs one seat through a match, from runner to ghost. OnShow readies it and, for a computer seat,
 * builds the mind that then drives it from FixedUpdate; Move turns the character and sends it the
 * way it faces. Touching something tagged as a ghost starts the change in OnCollisionEnter2D:
 * TransFigure swaps the looks and sets isGhost, then OnDeath gives the seat the ghost tag and
 * layer, so that it can catch others, and tells the controller.
 */
#include "minigames/ghost_attack/GhostPlayer.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerAnimController.h"
#include "minigames/ghost_attack/GhostAI.h"
#include "minigames/ghost_attack/GhostAttackController.h"
#include "minigames/ghost_attack/GhostComputer.h"

namespace minigames {

void GhostPlayer::OnShow(bool showLight, bool isPlayerControl, GhostAttackController* controller,
                         framework::PlayerType type) {
    ghostAttackController = controller;
    playerType = type;
    isGhost = false;
    dataPlayer.score = 0;
    if (lightHolder) lightHolder->gameObject().SetActive(showLight);
    // The old mind has to go first because HandToComputer keeps an existing one; without the reset
    // a pooled seat would play on with its former level. The controller and playerType must be set
    // by then, as they decide the new level.
    mind_.reset();
    computer = nullptr;
    typeControl = framework::TypeControl::PlayerControl;
    if (!isPlayerControl) HandToComputer();
    if (skeleton) skeleton->SetActive(true);
    if (ghostAsset) ghostAsset->SetActive(false);
    gameObject().SetTag(framework::ObjectTags::Tags().player);
    gameObject().SetLayer(framework::Layers::PLAYER_LAYER);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (anim) anim->PlayState(framework::SkeletonState::idle);
}

GhostPlayer::~GhostPlayer() = default;

void GhostPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // Without a controller the seat is marked as computer-run but gets no mind.
    if (mind_ || !ghostAttackController) return;
    const framework::MatchContext& context = ghostAttackController->context();
    mind_ = std::make_unique<GhostComputer>(*this, *ghostAttackController, context.ParamsOf(seat()),
                                            context.LevelOf(seat()));
    easyComputer_ = context.LevelOf(seat()) == core::ComputerLevel::Easy;
    computer = mind_.get();
}

void GhostPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    const core::GameManager* gm = ghostAttackController ? ghostAttackController->context().profile : nullptr;
    if (!ghostBody || !gm) return;
    const auto& seats = gm->ListJsonPlayerData();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(seats.size())) return;
    // The tint lifts each channel to at least 0.5: a red of 0.2 becomes 0.5 + 0.1 = 0.6, so even a
    // dark seat colour gives a pale ghost.
    const engine::Color c =
        core::GameHelper::GetSeatColor(gm->shopData, seats[static_cast<std::size_t>(indexPlayer)]);
    // Half way to the seat's colour; a colour that does not parse leaves the ghost white.
    ghostBody->color = c.a > 0.0f
                           ? engine::Color{0.5f + c.r * 0.5f, 0.5f + c.g * 0.5f, 0.5f + c.b * 0.5f, 1.0f}
                           : engine::colors::White;
}

void GhostPlayer::TransFigure() {
    if (skeleton) skeleton->SetActive(false);
    if (ghostAsset) ghostAsset->SetActive(true);
    isGhost = true;
}

void GhostPlayer::OnDeath() {
    // No death effect here: the player carries on as a ghost.
    GhostAI* ghost = ghostAttackController ? ghostAttackController->ghostAi : nullptr;
    if (ghost) ghost->UpdateListPlayer(this);
    gameObject().SetTag(framework::ObjectTags::Tags().ghost);
    gameObject().SetLayer(framework::Layers::GHOST_LAYER);
    if (lightHolder) lightHolder->gameObject().SetActive(false);
    if (ghost) ghost->ChangeTarget();
    // Reported last, so the seat already has a ghost's tag, layer and unlit state when the
    // controller checks for a winner.
    if (ghostAttackController) ghostAttackController->CheckWin(seat());
}

void GhostPlayer::Move(glm::vec3 dir) {
    // A centred stick changes neither facing nor velocity here, so this method does not brake the
    // seat.
    if (!rb || (dir.x == 0.0f && dir.y == 0.0f)) return;
    const float step = time().fixedDeltaTime;
    engine::Transform& t = transform();
    t.SetRotation(framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), step * TURN_RATE));
    const core::Configs* tuning = ghostAttackController ? ghostAttackController->context().tuning() : nullptr;
    const float speed = tuning ? tuning->speed : MAX_SPEED;
    // The stick only steers: velocity follows the facing, so a seat runs a curve while it turns,
    // and a half-pushed stick is as fast as a full one.
    glm::vec2 v = t.up() * speed;
    const float length = glm::length(v);
    // A tuned speed of 3 is scaled by 2 / 3, back down to 2.
    if (length > MAX_SPEED) v *= MAX_SPEED / length;
    rb->SetVelocity(v);
}

void GhostPlayer::FixedUpdate() {
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
}

void GhostPlayer::Update() {
    if (!anim || isGhost) return;
    const bool moving = rb && glm::length(rb->velocity()) > 0.2f;
    anim->PlayState(moving ? framework::SkeletonState::move : framework::SkeletonState::idle);
}

void GhostPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const auto& tags = framework::ObjectTags::Tags();
    // The plain computer rule turns a seat bumping a wall to face it; better computer seats steer
    // with their stick alone.
    if (typeControl == framework::TypeControl::AIControl && easyComputer_ &&
        collision.CompareTag(tags.wall) && collision.contactCount > 0) {
        const glm::vec2 toContact = collision.GetContact(0).point - transform().position();
        // A contact exactly at the seat's centre gives no direction to normalise, so the facing
        // stays.
        if (toContact.x != 0.0f || toContact.y != 0.0f) transform().SetUp(glm::normalize(toContact));
    }
    // A seat already caught stops here, so touching another ghost does not repeat the sound or the
    // notice to the controller.
    if (isGhost || !collision.CompareTag(tags.ghost)) return;
    if (ghostAttackController) ghostAttackController->context().PlaySound(presentation::SoundType::Ghost);
    TransFigure();
    OnDeath();
}

}  // namespace minigames
