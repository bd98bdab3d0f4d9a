/*
 * Turns a bobbing phase, plus a countdown that PlayAnim starts, into the hull's rotation and the
 * whole boat's scale in LateUpdate; Refresh resets both, with a phase set by owner.
 */
#include "minigames/bank_robbery/BankBoat.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace minigames {

void BankBoat::UpdateSprite(const engine::Sprite* sprite) {
    if (spriteRenderer && sprite) spriteRenderer->sprite = sprite;
}

void BankBoat::PlayAnim() { anim_ = ANIM_SECONDS; }

void BankBoat::Refresh() {
    anim_ = 0.0f;
    bob_ = static_cast<float>(owner) * 1.7f;
    transform().SetLocalScale(glm::vec2(1.0f));
    if (spriteRenderer) spriteRenderer->transform().SetLocalRotation(0.0f);
}

void BankBoat::LateUpdate() {
    // Looks only: the hull bobs on the water and rocks harder as a bag lands in it.
    const float dt = time().deltaTime;
    bob_ += dt * 2.2f;
    float rock = std::sin(bob_) * 2.0f;
    float scale = 1.0f;
    if (anim_ > 0.0f) {
        anim_ = std::max(0.0f, anim_ - dt);
        // k falls from 1 to 0, so the extra rocking fades out, while the scale peaks at 1.12
        // halfway, with 0.25 s left.
        const float k = anim_ / ANIM_SECONDS;
        rock += std::sin(k * 18.0f) * 9.0f * k;
        scale += 0.12f * std::sin(k * 3.14159f);
    }
    if (spriteRenderer) spriteRenderer->transform().SetLocalRotation(rock);
    transform().SetLocalScale(glm::vec2(scale));
}

}  // namespace minigames
