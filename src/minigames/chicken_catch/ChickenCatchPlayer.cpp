/*
 * Carries one seat through a match: OnShow resets it, a collision picks a chicken up, and standing
 * in a hen house puts it down and scores. A computer seat differs only in where its stick comes
 * from.
 */
#include "minigames/chicken_catch/ChickenCatchPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/chicken_catch/ChickenAI.h"
#include "minigames/chicken_catch/ChickenCatchAI.h"
#include "minigames/chicken_catch/ChickenCatchController.h"
#include "minigames/chicken_catch/ChickenCatchHenHouse.h"

namespace minigames {

void ChickenCatchPlayer::OnShow(ChickenCatchController* chickenCatch, bool isPlayerControl, int type,
                                glm::vec3 henHouse) {
    controller = chickenCatch;
    henHouse_ = henHouse;
    holder = chickenHolder;
    ResetCarrier(chickenCatch->context(), type, isPlayerControl);
    chicken = nullptr;
    computer = nullptr;
    if (isPlayerControl) {
        // A computer player left on a pooled object by an earlier match stays switched off.
        if (bot) bot->SetEnabled(false);
    } else {
        HandToComputer();
    }
}

// Needs controller and henHouse_, so OnShow must have run first. It also serves a seat handed over
// mid-match, and an existing bot is used again rather than adding a second component.
void ChickenCatchPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot) bot = &gameObject().AddComponent<ChickenCatchAI>();
    bot->player = this;
    bot->SetEnabled(true);
    const framework::MatchContext& match = controller->context();
    bot->OnShow(controller, rb, henHouse_, match.LevelOf(playerType), match.ParamsOf(playerType));
    computer = bot;
}

void ChickenCatchPlayer::FixedUpdate() {
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
}

void ChickenCatchPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsCarrying() || !collision.CompareTag(framework::ObjectTags::Tags().chicken)) return;
    // Exactly 45 degrees still catches, whatever the rounding of the contact point.
    if (AngleTo(collision.GetContact(0).point) > FRONT_ANGLE + 1e-3f) return;
    auto* caught = collision.gameObject ? collision.gameObject->GetComponent<ChickenAI>() : nullptr;
    // The chicken itself can still refuse, and then the player stays empty-handed.
    if (!caught || !caught->CanBeCaught()) return;
    chicken = caught;
    Carry(*caught);
    if (controller) controller->context().PlaySound(presentation::SoundType::ChickenSound);
}

void ChickenCatchPlayer::OnGoalStay(carry::CarryGoal& goal) {
    auto* lock = dynamic_cast<ChickenLock*>(&goal);
    if (!chicken || !lock) return;
    ChickenAI* released = chicken;
    // Emptied before the point is counted, so a further call while still standing in the goal
    // returns early and one chicken scores once. The local pointer keeps hold of it for the last
    // step.
    chicken = nullptr;
    Release();
    lock->Check();
    // The chicken starts again from the middle of the hen house, not from where the player stands.
    released->ActiveAtPos(glm::vec3(lock->center(), 0.0f));
}

}  // namespace minigames
