/*
 * Runs the jointed ninja: its pose and colours, its blows, its health and the checks that hold it
 * together. A striking piece keeps its velocity from each fixed step; when it runs into another
 * ninja's piece fast enough, the damage goes through that piece to its owner's CheckHP, and at
 * zero health on to OnDeath and the controller. OnShow supplies the controller and the seat that
 * the other methods read, and without a controller they fall back on default values.
 */
#include "minigames/ninja_warrior/NinjaWarriorPlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "minigames/ninja_warrior/NinjaWarriorAI.h"
#include "minigames/ninja_warrior/NinjaWarriorController.h"

namespace minigames {

float NinjaDataPlayer::RestAngle(NinjaPiece piece) {
    switch (piece) {
        case NinjaPiece::hand_Down_L: return -90.0f;
        case NinjaPiece::hand_Down_R: return 90.0f;
        case NinjaPiece::foot_Top_L: return 40.0f;
        case NinjaPiece::foot_Down_L: return -40.0f;
        case NinjaPiece::foot_Top_R: return -40.0f;
        case NinjaPiece::foot_Down_R: return 40.0f;
        default: return 0.0f;
    }
}

// The first call has to come while the figure still stands as built: the places it records are the
// ones later calls restore and Intact measures against.
void NinjaDataPlayer::ResetPose() {
    for (int i = 0; i < NINJA_PIECES; ++i) {
        engine::Transform* bone = bones[static_cast<std::size_t>(i)];
        if (!bone) continue;
        engine::Transform& t = *bone;
        const auto piece = static_cast<NinjaPiece>(i);
        if (!isStarted) restLocal[static_cast<std::size_t>(i)] = t.localPosition();
        // The upper body is the root, so its place and angle are left alone and the figure is
        // rebuilt around where it is now. Its velocities are still cleared below.
        if (piece != NinjaPiece::body_Up) {
            t.SetLocalPosition(restLocal[static_cast<std::size_t>(i)]);
            t.SetLocalRotation(RestAngle(piece));
        }
        if (engine::Rigidbody2D* b = bodies[static_cast<std::size_t>(i)]) {
            b->SetVelocity({0.0f, 0.0f});
            b->SetAngularVelocity(0.0f);
        }
    }
    isStarted = true;
}

void NinjaAttacker::FixedUpdate() {
    sinceBlow_ += time().fixedDeltaTime;
    // Without a body the velocity is zero, which stays under BLOW_SPEED, so such a piece lands no
    // blows.
    velocity_ = rb ? rb->velocity() : glm::vec2(0.0f);
}

// Only the speed along the line of contact counts. A fist at 3 units per second, 60 degrees off
// that line, strikes at 1.5 and lands; at 80 degrees it strikes at about 0.52 and does not.
void NinjaAttacker::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!player || !collision.gameObject) return;
    auto* target = collision.gameObject->GetComponent<NinjaDamageable>();
    if (!target || target->player == player || !target->player) return;
    if (sinceBlow_ < BLOW_GAP || collision.contactCount == 0) return;
    // The normal points from the other piece toward this one: the strike goes against it.
    if (glm::dot(velocity_, -collision.GetContact(0).normal) < BLOW_SPEED) return;
    // The gap restarts only when a blow counts, so a touch that was too slow does not hold back a
    // real blow right after it.
    sinceBlow_ = 0.0f;
    if (player->controller) player->controller->context().PlaySound(presentation::SoundType::NinjaAttack);
    target->TakeDamage(damage, player->seat());
}

void NinjaDamageable::TakeDamage(int damage, int type) {
    if (!player) return;
    if (isHead && damage == 5) damage = 10;
    player->CheckHP(damage, type);
    PlayAnimation(PRE_WARRIOR_DAMAGE_ANIM);
}

void NinjaDamageable::TakeDamage(int damage) {
    if (!player) return;
    // The -1 names no seat, so CheckHP's test for a ninja's own blow does not stop a dart. The
    // doubling for the head is not applied here.
    player->CheckHP(damage, -1);
    PlayAnimation(PRE_WARRIOR_DAMAGE_ANIM);
}

const std::vector<engine::Transform*>& NinjaDamageable::GetListTransform() const {
    // The return type is a reference, so a piece without a player needs a list that outlives the
    // call.
    static const std::vector<engine::Transform*> none;
    return player ? player->ignoreList : none;
}

void NinjaDamageable::PlayAnimation(const char* name) {
    // Compares the text, not the pointers, since equal literals need not share an address. Any
    // other name gives the normal look and ends a flash.
    const bool damage = std::string_view(name) == PRE_WARRIOR_DAMAGE_ANIM;
    flash_ = damage ? DAMAGE_FLASH : 0.0f;
    if (sprite) sprite->color = damage ? engine::Color{1.0f, 0.45f, 0.40f, 1.0f} : tint;
}

// Clears a flash that was still running when the ninja was switched off, as happens after the blow
// that puts it out.
void NinjaDamageable::OnEnable() { PlayAnimation(PRE_WARRIOR_NORMAL_ANIM); }

void NinjaDamageable::Update() {
    if (flash_ <= 0.0f) return;
    flash_ -= time().deltaTime;
    if (flash_ <= 0.0f) PlayAnimation(PRE_WARRIOR_NORMAL_ANIM);
}

void NinjaWarriorPlayer::OnShow(NinjaWarriorController* c, bool isPlayerControl, framework::PlayerType type) {
    controller = c;
    // Set before the layer is worked out, because seat() reads it. Seats 0 to 3 get layers 21 to
    // 24.
    playerType = type;
    // A layer of its own per seat: a ninja's pieces never push each other, only other ninjas'.
    const int layer = NINJA_LAYER_FIRST + seat();
    for (engine::Transform* bone : ninjaDataPlayer.bones)
        if (bone) bone->gameObject().SetLayer(layer);
    dataPlayer.score = 0;
    health = c ? c->Tuning().health : 150;
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        if (bot) bot->SetEnabled(false);
        computer = nullptr;
    } else {
        HandToComputer();
    }
}

void NinjaWarriorPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot || !controller) return;
    bot->SetEnabled(true);
    const framework::MatchContext& context = controller->context();
    bot->OnShow(*controller, rb, *this, context.ParamsOf(seat()), context.LevelOf(seat()));
    // This pointer is what makes FixedUpdate drive the ninja; OnShow clears it when a person takes
    // the seat.
    computer = bot;
}

void NinjaWarriorPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    ninjaDataPlayer.ResetPose();
    const core::GameManager* gm = controller ? controller->context().profile : nullptr;
    engine::Color c = gm ? gm->GetColorPlayer(indexPlayer) : engine::colors::White;
    // A fully transparent colour would make the head and fists invisible, so it is replaced by
    // white.
    if (c.a <= 0.0f) c = engine::colors::White;
    if (emblem && indexPlayer >= 0 && indexPlayer < 4)
        emblem->sprite = emblems[static_cast<std::size_t>(indexPlayer)];
    // The head and the fists wear the seat's colour, the rest the suit.
    for (int i = 0; i < NINJA_PIECES; ++i) {
        const auto piece = static_cast<NinjaPiece>(i);
        const bool coloured =
            piece == NinjaPiece::head || piece == NinjaPiece::hand_Down_L || piece == NinjaPiece::hand_Down_R;
        NinjaDamageable* d = damageables[static_cast<std::size_t>(i)];
        if (!d) continue;
        // The tint has to be set before the call below, which copies it to the sprite.
        d->tint = coloured ? c : suit;
        d->PlayAnimation(NinjaDamageable::PRE_WARRIOR_NORMAL_ANIM);
    }
}

float NinjaWarriorPlayer::HealthShare() const {
    const int full = controller ? controller->Tuning().health : 150;
    // Health can drop below zero, so the share is clamped: 90 of 150 gives 0.6, and -5 gives 0.
    return full > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f;
}

void NinjaWarriorPlayer::CheckHP(int damge, int type) {
    // Once health has reached zero further hits are ignored, so two blows in the same step cannot
    // run OnDeath twice.
    if (type == seat() || health <= 0 || !gameObject().activeSelf()) return;
    health -= damge;
    if (controller && controller->context().display.updateHealth)
        controller->context().display.updateHealth(seat(), HealthShare());
    if (health <= 0) OnDeath();
}

void NinjaWarriorPlayer::OnDeath() {
    PlayerBase::OnDeath();
    if (controller) controller->CheckWin(seat());
    gameObject().SetActive(false);
}

void NinjaWarriorPlayer::Move(glm::vec3 dir) {
    if (!rb || (dir.x == 0.0f && dir.y == 0.0f)) return;
    static const core::NinjaWarriorConfigs defaults;
    const core::NinjaWarriorConfigs& t = controller ? controller->Tuning() : defaults;
    rb->AddForce(glm::vec2(dir) * t.speed);
    const glm::vec2 v = rb->velocity();
    const float length = glm::length(v);
    // Scaling both parts keeps the direction: with a limit of 5, (6, 8) has length 10 and becomes
    // (3, 4).
    if (length > t.maxVelo) rb->SetVelocity(v * (t.maxVelo / length));
}

bool NinjaWarriorPlayer::Intact(float tolerance) const {
    // Each piece's origin is its hinge, so a piece sits at its hinge exactly when its place in
    // its parent is its rest place: compared there, scaled as the parent is, no piece's world
    // pose has to be worked out.
    for (int i = 0; i < NINJA_PIECES; ++i) {
        const engine::Transform* bone = ninjaDataPlayer.bones[static_cast<std::size_t>(i)];
        if (!bone || !ninjaDataPlayer.joints[static_cast<std::size_t>(i)]) continue;
        const engine::Transform* parent = bone->parent();
        if (!parent) continue;
        // The offset is in the parent's units, so its scale turns it into world distance: 0.3
        // under a scale of 1 is beyond the 0.25 tolerance, while under a scale of 0.5 it is 0.15
        // and holds.
        const glm::vec2 off =
            (bone->localPosition() - ninjaDataPlayer.restLocal[static_cast<std::size_t>(i)]) *
            parent->lossyScale();
        // A comparison with NaN is false, so without the finite checks a figure with broken
        // numbers would pass as intact.
        if (!std::isfinite(off.x) || !std::isfinite(off.y) || glm::length(off) > tolerance) return false;
    }
    return true;
}

void NinjaWarriorPlayer::FixedUpdate() {
    if (computer) DriveByComputer(time().fixedDeltaTime);
    // No piece flies off: a piece is never faster than a thrown dart, and a figure torn apart
    // (a teleport, an impact no joint can hold) is put back together where its upper body is.
    for (engine::Rigidbody2D* b : ninjaDataPlayer.bodies) {
        if (!b) continue;
        const glm::vec2 v = b->velocity();
        const float length = glm::length(v);
        if (length > PIECE_MAX_SPEED) b->SetVelocity(v * (PIECE_MAX_SPEED / length));
        const float spin = b->angularVelocity();
        // The sign is kept, so -2000 becomes -1440 and the piece goes on turning the same way.
        if (std::fabs(spin) > PIECE_MAX_SPIN) b->SetAngularVelocity(std::copysign(PIECE_MAX_SPIN, spin));
    }
    if (!Intact()) ninjaDataPlayer.ResetPose();
}

}  // namespace minigames
