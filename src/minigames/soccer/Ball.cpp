/*
 * Puts the ball back at rest for play and, when it hits a goal line, reports the goal to the
 * controller before hiding the ball and taking a burst from the pool.
 */
#include "minigames/soccer/Ball.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "minigames/soccer/SoccerController.h"

namespace minigames {

void Ball::UpdateSprite(const engine::Sprite* s) {
    // A null picture is ignored, so the ball keeps the look it had.
    if (sprite && s) sprite->sprite = s;
}

void Ball::Refresh() {
    heldBy = nullptr;
    gameObject().SetActive(true);
    transform().SetPosition({0.0f, 0.0f});
    transform().SetRotation(0.0f);
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // The active check makes a goal count once: the ball is hidden below, and a further contact
    // then ends here.
    if (!collision.CompareTag(framework::ObjectTags::Tags().checkWin) || !gameObject().activeSelf()) return;
    if (!soccerController) return;
    const framework::MatchContext& context = soccerController->context();
    context.PlaySound(presentation::SoundType::PlayerGoal);
    soccerController->ExcuteOnScored(collision.transform());
    const glm::vec2 at = transform().position();
    gameObject().SetActive(false);
    if (ballHit && context.pools) context.pools->GetObject(*ballHit, glm::vec3(at, 0.0f), 0.0f);
}

}  // namespace minigames
