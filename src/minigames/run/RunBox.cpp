/*
 * Breaks a crate: switches it off where it stands, then plays its sound and takes a burst of
 * splinters from the pool at that place.
 */
#include "minigames/run/RunBox.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/run/RunController.h"

namespace minigames {

void RunBox::TakeDamage(int) {
    // A crate already switched off is ignored, so two hits on it give one sound and one burst. The
    // damage amount plays no part.
    if (!gameObject().activeSelf()) return;
    const glm::vec2 at = transform().position();
    gameObject().SetActive(false);
    const framework::MatchContext* ctx = controller ? &controller->context() : nullptr;
    if (!ctx) return;
    ctx->PlaySound(presentation::SoundType::RunDetectBox);
    if (boxFx && ctx->pools) ctx->pools->GetObject(*boxFx, glm::vec3(at, 0.0f), 0.0f);
}

}  // namespace minigames
