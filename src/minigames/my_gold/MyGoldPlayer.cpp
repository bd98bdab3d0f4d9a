/*
 * Runs a seat's loop of fetching gold and bringing it home. OnShow readies the seat for a match,
 * touching a piece that passes the owner check fills currentGold, and entering its own goal
 * empties it and scores. currentGold is the switch between the two halves: while it is set further
 * pieces are ignored, and while it is null a goal does nothing. An enabled bot is told after each
 * half to look for its next destination.
 */
#include "minigames/my_gold/MyGoldPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/my_gold/Gold.h"
#include "minigames/my_gold/MyGoldAI.h"
#include "minigames/my_gold/MyGoldController.h"

namespace minigames {

void MyGoldPlayer::OnShow(MyGoldController* myGold, bool isPlayerControl, int type, MyGoldBox* goal) {
    controller = myGold;
    goal_ = goal;
    holder = goldHolder;
    ResetCarrier(myGold->context(), type, isPlayerControl);
    currentGold = nullptr;
    computer = nullptr;
    if (isPlayerControl) {
        // A computer player left on a pooled object by an earlier match stays switched off.
        if (bot) bot->SetEnabled(false);
    } else {
        HandToComputer();
    }
}

// Reads controller and goal_, so OnShow must have set both. The bot is added once and reused by
// later matches on the same pooled object.
void MyGoldPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    if (!bot) bot = &gameObject().AddComponent<MyGoldAI>();
    bot->SetEnabled(true);
    const framework::MatchContext& match = controller->context();
    bot->OnShow(this, goal_, match.LevelOf(playerType), match.ParamsOf(playerType));
    computer = bot;
}

void MyGoldPlayer::FixedUpdate() {
    if (typeControl == framework::TypeControl::AIControl) DriveByComputer(time().fixedDeltaTime);
}

void MyGoldPlayer::OnOtherTriggerEnter(engine::Collider2D& other) {
    if (currentGold || !controller || other.gameObject().tag() != framework::ObjectTags::Tags().gold) return;
    Gold* gold = other.gameObject().GetComponent<Gold>();
    if (!gold || !gold->CheckOwner(playerType)) return;
    controller->context().PlaySound(presentation::SoundType::MyGoldTakeGold);
    gold->ChangeOwner(*controller, playerType);
    currentGold = gold;
    Carry(*gold);
    if (bot && bot->enabled()) bot->FindGoal();
}

void MyGoldPlayer::OnGoalEnter(carry::CarryGoal& goal) {
    auto* box = dynamic_cast<MyGoldBox*>(&goal);
    if (!currentGold || !box || box->type() != playerType || !controller) return;
    controller->context().PlaySound(presentation::SoundType::MyGoldTakeTarget);
    Gold* dropped = currentGold;
    // Emptied before the piece is put down, so the local pointer carries it through the rest.
    currentGold = nullptr;
    Release();
    dropped->ActiveAtPos(box->GetRandomPos(controller->random()));
    controller->InsScore(playerType);
    if (bot && bot->enabled()) bot->FindTarget();
}

}  // namespace minigames
