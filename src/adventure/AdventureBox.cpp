/*
 * Handles what a board square does as a pawn enters or leaves it, shows its chest closed or open,
 * and keeps the ownership of lands. Entering tries the cup purchase first; otherwise the square
 * becomes the controller's current box and passes its type to the pawn. Claiming and clearing both
 * follow the referenceSword links, so joined squares change owner and picture together.
 */
#include "adventure/AdventureBox.h"

#include <cmath>

#include "adventure/Adventure.h"
#include "adventure/AdventurePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AudioManager.h"

namespace adventure {

void Chest::OnShow() {
    isOpen_ = false;
    gameObject().SetActive(true);
    if (closed) closed->SetActive(true);
    if (opened) opened->SetActive(false);
}

void Chest::Open() {
    isOpen_ = true;
    if (closed) closed->SetActive(false);
    if (opened) opened->SetActive(true);
}

void Chest::OnHide() {
    isOpen_ = false;
    gameObject().SetActive(false);
}

// A square test around the centre, borders included: with halfSize 0.5, an offset of (0.5, -0.5)
// is inside and (0.75, 0) is not.
bool AdventureBox::Contains(glm::vec2 p) const {
    const glm::vec2 d = p - transform().position();
    return std::fabs(d.x) <= halfSize && std::fabs(d.y) <= halfSize;
}

void AdventureBox::OnEnter(AdventurePlayer& player) {
    // BuyCup comes last because it acts on the game; when it succeeds, none of the steps below
    // run.
    if (isBoxChest && type == AdventureBoxType::Cup && controller && controller->BuyCup(*this, player))
        return;
    if (controller) controller->currentBox = this;
    if (player.State() != AdventurePlayerState::Idle)
        if (auto* audio = presentation::AudioManager::Ins)
            audio->PlaySound(presentation::SoundType::PlayerOverBox);
    player.TakeItem(type);
    HideEdge();
}

void AdventureBox::OnExit(AdventurePlayer& /*player*/) { ShowEdge(); }

void AdventureBox::ShowEdge() {
    if (edge) edge->SetActive(true);
}

void AdventureBox::HideEdge() {
    if (edge) edge->SetActive(false);
}

void AdventureBox::ShowChest() {
    isBoxChest = true;
    if (chest) chest->OnShow();
}

void AdventureBox::HideChest() {
    isBoxChest = false;
    if (chest) chest->OnHide();
}

void AdventureBox::RefreshSword() {
    AdventureBox* b = this;
    do {
        b->isOwned = false;
        b->numberKey = 0;
        b->numberHealth = 0;
        if (b->spriteRenderer && b->originalSwordSr) {
            b->spriteRenderer->sprite = b->originalSwordSr;
            b->spriteRenderer->color = engine::colors::White;
        }
        // Stops at a null link or back at the start, so an unlinked box is handled once; a loop
        // that bypassed this box would never end.
        b = b->referenceSword;
    } while (b && b != this);
}

void AdventureBox::ChangeSword(const engine::Sprite* sprite, int seat, engine::Color color) {
    AdventureBox* b = this;
    do {
        b->isOwned = true;
        b->typeOwned = framework::PlayerType(seat);
        if (b->spriteRenderer && sprite) {
            b->spriteRenderer->sprite = sprite;
            b->spriteRenderer->color = color;
        }
        b = b->referenceSword;
    } while (b && b != this);
}

// Returns 1 when this call claims the free land for the seat, 2 when the seat already owned it, 3
// when another seat does.
int AdventureBox::CheckOwned(int seat, const engine::Sprite* ownedSprite, engine::Color color) {
    if (!isOwned) {
        ChangeSword(ownedSprite, seat, color);
        return 1;
    }
    return static_cast<int>(typeOwned) == seat ? 2 : 3;
}

}  // namespace adventure
