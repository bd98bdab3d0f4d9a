/*
 * Plays one seat: walking, carrying the stick, taking it over by touch and being stunned by cars.
 * Move sets the body's velocity, and Carry then places the held stick at the holder point, on
 * physics steps as well as on frames. A trigger touch leads to TakeOver, which lets the stick
 * decide whether it changes hands. A car hit starts IKnockBack, and the isStun_ flag it sets keeps
 * Move from touching the velocity until the stun ends.
 */
#include "minigames/dynamite/DynamitePlayer.h"

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerAnimController.h"
#include "minigames/dynamite/Dynamite.h"
#include "minigames/dynamite/DynamiteAI.h"
#include "minigames/dynamite/DynamiteController.h"

namespace minigames {

namespace {
constexpr float MAX_SPEED = 2.0f;
}

void DynamitePlayer::SetIsStun(bool stun) {
    isStun_ = stun;
    if (stunFx) stunFx->SetActive(stun);
}

void DynamitePlayer::OnShow(DynamiteController* c, bool isPlayerControl, framework::PlayerType type) {
    // Set before anything else because HandToComputer, called at the end, needs the controller to
    // reach the match context.
    dynamiteController = c;
    playerType = type;
    dataPlayer.score = 0;
    dynamite = nullptr;
    gameObject().SetTag(framework::ObjectTags::Tags().player);
    gameObject().SetLayer(framework::Layers::PLAYER_LAYER);
    SetIsStun(false);
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    if (playerAnim) playerAnim->PlayState(framework::SkeletonState::idle);
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        // A computer mind left on this object from an earlier match stays switched off.
        if (bot) bot->SetEnabled(false);
        computer = nullptr;
    } else {
        HandToComputer();
    }
}

// Used both when a computer seat is set up and when the controller hands a seat over later, so it
// touches only the control and leaves position, score and stick alone.
void DynamitePlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot || !dynamiteController) return;
    bot->SetEnabled(true);
    const framework::MatchContext& context = dynamiteController->context();
    bot->Begin(*dynamiteController, *this, context.ParamsOf(seat()), context.LevelOf(seat()));
    computer = bot;
}

void DynamitePlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    const core::GameManager* gm = dynamiteController ? dynamiteController->context().profile : nullptr;
    if (!seatRing) return;
    if (indexPlayer >= 0 && indexPlayer < 4 && seatRings[static_cast<std::size_t>(indexPlayer)])
        seatRing->sprite = seatRings[static_cast<std::size_t>(indexPlayer)];
    if (!gm) return;
    const engine::Color c = gm->GetColorPlayer(indexPlayer);
    // A colour with zero alpha would make the ring invisible, so it is taken as no colour and the
    // ring is drawn white.
    seatRing->color = c.a > 0.0f ? c : engine::colors::White;
}

void DynamitePlayer::SelectDynamite(Dynamite* stick) {
    dynamite = stick;
    Carry();
}

void DynamitePlayer::UnSelectDynamite() { dynamite = nullptr; }

void DynamitePlayer::TakeOver(Dynamite& stick) {
    if (!gameObject().activeSelf() || stick.isDisabled) return;
    // The stick already names him as its holder: it is only put back at the holder point, without
    // a change of hands or the sound.
    if (stick.currentPlayer == this) {
        SelectDynamite(&stick);
        return;
    }
    // The stick may refuse the change, and then nothing about this player is altered.
    if (!stick.ChangeCurrentPlayer(this)) return;
    SelectDynamite(&stick);
    if (dynamiteController)
        dynamiteController->context().PlaySound(presentation::SoundType::DynamiteMoveBomb);
}

void DynamitePlayer::Carry() {
    if (!dynamite || !dynamiteHolder) return;
    engine::Transform& t = dynamite->transform();
    t.SetPosition(dynamiteHolder->position());
    t.SetRotation(transform().rotation());
}

void DynamitePlayer::FixedUpdate() {
    // The computer moves first, so the stick is placed by the figure's newest rotation.
    if (computer) DriveByComputer(time().fixedDeltaTime);
    Carry();
}

// Repeated every frame so that the stick also keeps up with the holder point between physics
// steps.
void DynamitePlayer::Update() { Carry(); }

void DynamitePlayer::Move(glm::vec3 dir) {
    // While stunned even a released stick must not set the velocity, or it would cancel the push
    // from the car.
    if (!rb || isStun_) return;
    if (dir.x == 0.0f && dir.y == 0.0f) {
        rb->SetVelocity({0.0f, 0.0f});
        if (playerAnim) playerAnim->PlayState(framework::SkeletonState::idle);
        return;
    }
    const core::Configs* tuning = dynamiteController ? dynamiteController->context().tuning() : nullptr;
    const float turn = tuning ? tuning->speedRotate : 5.0f;
    const float speed = tuning ? tuning->speed : MAX_SPEED;
    engine::Transform& t = transform();
    t.SetRotation(
        framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), time().fixedDeltaTime * turn));
    // He walks where the figure faces, not straight along the input, so a sharp change of
    // direction becomes a curve while he turns.
    glm::vec2 v = t.up() * speed;
    const float length = glm::length(v);
    // Scales the velocity down without changing its direction: a tuned speed of 5 is multiplied by
    // 2 / 5 and becomes 2, while 1.5 stays as it is.
    if (length > MAX_SPEED) v *= MAX_SPEED / length;
    rb->SetVelocity(v);
    if (playerAnim) playerAnim->PlayState(framework::SkeletonState::move);
}

void DynamitePlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(framework::ObjectTags::Tags().dynamite)) return;
    if (auto* stick = other.gameObject().GetComponent<Dynamite>()) TakeOver(*stick);
}

void DynamitePlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(framework::ObjectTags::Tags().car)) return;
    glm::vec2 d = transform().position() - collision.gameObject->transform().position();
    const float length = glm::length(d);
    // Normalised so that the push is equally strong at every distance. If both centres coincide
    // there is no direction to take, and he is pushed straight up instead of dividing by zero.
    d = length > 1e-4f ? d / length : glm::vec2(0.0f, 1.0f);
    StartRoutine(IKnockBack(d));
}

// Runs in two stages: a slide of KNOCK_SECONDS under the force, then a standstill for the rest of
// the stun.
engine::Routine DynamitePlayer::IKnockBack(glm::vec2 direction) {
    if (rb) rb->AddForce(direction * KNOCK_FORCE);
    SetIsStun(true);
    if (playerAnim) playerAnim->PlayState(framework::SkeletonState::idle);
    co_await engine::WaitForFixedSeconds(KNOCK_SECONDS);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    const float stun = dynamiteController ? dynamiteController->Tuning().timeStun : 2.0f;
    // The slide counts as part of the stun: 2.0 s leaves 1.7 s to wait here. A tuned time below
    // 0.3 s gives zero, so the stun never ends before the slide does.
    co_await engine::WaitForFixedSeconds(std::max(0.0f, stun - KNOCK_SECONDS));
    SetIsStun(false);
}

void DynamitePlayer::OnDeath() {
    PlayerBase::OnDeath();
    dynamite = nullptr;
    // Switched off before the controller hears of it, so that TakeOver already refuses him the
    // stick while CheckWin runs.
    gameObject().SetActive(false);
    if (dynamiteController) dynamiteController->CheckWin(seat());
}

void DynamitePlayer::OnDisable() {
    // Clears the stun directly, so that a player switched off halfway through IKnockBack does not
    // come back stunned.
    isStun_ = false;
    if (stunFx) stunFx->SetActive(false);
}

}  // namespace minigames
