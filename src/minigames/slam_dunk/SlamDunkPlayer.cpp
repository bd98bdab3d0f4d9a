/*
 * Handles a seat's ball: taking, stealing, carrying and throwing. Collisions lead through Touch to
 * Take, and a centred stick leads through Move to PushBall. The keeping flag, the current ball and
 * the base class's carrying state must change together, so both a throw and a theft clear them
 * before the ball passes on. While a ball is held, each physics step works out again whether a
 * throw would count, and a computer mind is told to seek the basket or a new target as its ball
 * comes and goes.
 */
#include "minigames/slam_dunk/SlamDunkPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/slam_dunk/SlamDunkAI.h"
#include "minigames/slam_dunk/SlamDunkBall.h"
#include "minigames/slam_dunk/SlamDunkController.h"

namespace minigames {

// Players come from a pool, so each field left over from an earlier match is set again here.
void SlamDunkPlayer::OnShow(SlamDunkController* dunk, bool isPlayerControl, int type) {
    controller = dunk;
    holder = ballHolder;
    ResetCarrier(dunk->context(), type, isPlayerControl);
    isKeepingBall = false;
    currentBall = nullptr;
    isValidPos = false;
    timeLock = 0.0f;
    computer = nullptr;
    if (isPlayerControl) {
        // A computer player left on a pooled object by an earlier match stays switched off.
        if (bot) bot->SetEnabled(false);
    } else {
        HandToComputer();
    }
}

void SlamDunkPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // The component is added once and then reused in later matches. The controller must already be
    // set, as its context supplies the level.
    if (!bot) bot = &gameObject().AddComponent<SlamDunkAI>();
    bot->SetEnabled(true);
    const framework::MatchContext& match = controller->context();
    bot->OnShow(this, match.LevelOf(playerType), match.ParamsOf(playerType));
    computer = bot;
}

void SlamDunkPlayer::Move(glm::vec3 dir) {
    if (dir.x != 0.0f || dir.y != 0.0f) {
        CarryPlayer::Move(dir);
        return;
    }
    // Letting go of the stick stops the player and throws what it carries (a computer seat's
    // mind lets go of its stick the same way).
    if (typeControl != framework::TypeControl::PlayerControl && !computerDriving()) return;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    PushBall();
}

void SlamDunkPlayer::PushBall() {
    if (!isKeepingBall || !currentBall || !controller) return;
    controller->context().PlaySound(presentation::SoundType::SlamDunkThrew);
    SlamDunkBall* ball = currentBall;
    const glm::vec2 from =
        ballHolder ? glm::vec2(ballHolder->transform().position()) : glm::vec2(transform().position());
    // The state is cleared before the throw, with the ball kept in a local, so FindTarget already
    // sees a player with empty hands.
    isKeepingBall = false;
    currentBall = nullptr;
    Release();
    ball->ActiveAtPos(glm::vec3(from, 0.0f), transform().up(), isValidPos);
    if (bot && bot->enabled()) bot->FindTarget();
}

void SlamDunkPlayer::CheckValidPos(int spot) {
    if (!isKeepingBall || !controller) return;
    // Off every spot a throw counts for nothing: it is where the player stands now that decides.
    isValidPos = spot >= 0 && controller->CheckValidScorePos(spot);
}

void SlamDunkPlayer::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    if (timeLock > 0.0f) timeLock -= dt;
    // Checked even when the player stands still, because the lit spot can change under it.
    if (controller) CheckValidPos(controller->SpotAt(transform().position()));
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(dt);
}

void SlamDunkPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision); }
void SlamDunkPlayer::OnCollisionStay2D(const engine::Collision2D& collision) { Touch(collision); }

// Runs when contact begins and while it lasts, so a player already touching a ball can still take
// it by turning to face it.
void SlamDunkPlayer::Touch(const engine::Collision2D& collision) {
    if (isKeepingBall || !controller || !collision.gameObject || collision.contactCount == 0) return;
    // The contact is this player's own body's, not its ball holder's.
    if (collision.otherCollider && &collision.otherCollider->gameObject() != &gameObject()) return;
    const auto& tags = framework::ObjectTags::Tags();
    const engine::Tag tag = collision.tag();
    if (tag != tags.ball && tag != tags.ballOwned) return;
    // Exactly 45 degrees is refused; 44 is close enough.
    if (AngleTo(collision.GetContact(0).point) >= TAKE_ANGLE) return;
    if (tag == tags.ball) {
        auto* ball = collision.gameObject->GetComponent<SlamDunkBall>();
        // A ball in flight passes over the players; only one lying on the floor is taken.
        if (!ball || ball->IsFlying()) return;
        Take(*ball);
        return;
    }
    // The lock bars stealing alone: loose balls were dealt with above, so a robbed player can pick
    // one up at once.
    if (timeLock > 0.0f) return;
    // The touched object is the holder in front of the victim, and the victim's own component is
    // on its parent.
    engine::GameObject* owner = collision.gameObject->parent();
    auto* victim = owner ? owner->GetComponent<SlamDunkPlayer>() : nullptr;
    if (!victim || victim == this || !victim->isKeepingBall || !victim->currentBall) return;
    SlamDunkBall* ball = victim->currentBall;
    // The victim is stripped completely before Take runs, so the ball never has two keepers.
    victim->timeLock = STEAL_LOCK;
    victim->isKeepingBall = false;
    victim->currentBall = nullptr;
    victim->isValidPos = false;
    victim->Release();
    if (victim->bot && victim->bot->enabled()) victim->bot->FindTarget();
    ball->isOwned = false;
    Take(*ball);
}

void SlamDunkPlayer::Take(SlamDunkBall& ball) {
    controller->context().PlaySound(presentation::SoundType::SlamDunkTakeBall);
    isKeepingBall = true;
    currentBall = &ball;
    ball.isOwned = true;
    // Marks the ball with this seat, which is where the points of a later basket go.
    ball.type = playerType;
    Carry(ball);
    isValidPos = controller->CheckValidScorePos(controller->SpotAt(transform().position()));
    if (bot && bot->enabled()) bot->FindBasket();
}

}  // namespace minigames
