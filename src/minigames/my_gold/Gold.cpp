/*
 * Moves a gold piece between lying free, being carried and lying in a goal by showing, hiding and
 * placing its object.
 */
#include "minigames/my_gold/Gold.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "minigames/my_gold/MyGoldController.h"

namespace minigames {

void Gold::ResetPos() {
    isOwned = false;
    type = 0;
    transform().SetPosition(glm::vec2(startPos));
    gameObject().SetActive(true);
}

void Gold::ActiveAtPos(glm::vec3 pos) {
    transform().SetPosition(glm::vec2(pos));
    gameObject().SetActive(true);
}

void Gold::OnTaken() { gameObject().SetActive(false); }

void Gold::ChangeOwner(MyGoldController& controller, int seat) {
    // The former owner must be charged before type is overwritten: a move from seat 2 to seat 0
    // calls DesScore(2).
    if (isOwned) controller.DesScore(type);
    isOwned = true;
    type = seat;
}

}  // namespace minigames
