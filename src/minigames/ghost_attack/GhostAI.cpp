/*
 * Steers the ghost toward one entry of players on each fixed step and redraws that entry when a
 * timer runs out. The target is kept as an index, not a pointer, so Target looks it up afresh and
 * checks it against the list, which UpdateListPlayer can shorten at any time.
 */
#include "minigames/ghost_attack/GhostAI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "minigames/ghost_attack/GhostPlayer.h"

namespace minigames {

void GhostAI::FixedUpdate() {
    if (timeChangeTarget > 0.0f) timeChangeTarget -= time().fixedDeltaTime;
    else ChangeTarget();
    // Only the steering stops here; the timer above keeps running, so the cry and the target draws
    // go on.
    if (players.size() < 2) return;
    const GhostPlayer* target = Target();
    if (!target) return;
    const glm::vec2 d = target->transform().position() - transform().position();
    DirToMove(glm::vec3(d, 0.0f));
}

void GhostAI::ChangeTarget() {
    if (context) context->PlaySound(presentation::SoundType::Ghost);
    // The upper bound is excluded, giving 3, 4 or 5 whole seconds.
    timeChangeTarget = static_cast<float>(random().Range(3, 6));
    currentIdxTarget = random().Range(0, static_cast<int>(players.size()));
}

void GhostAI::Restart() {
    transform().SetPosition({0.0f, 0.0f});
    transform().SetRotation(0.0f);
    if (auto* rb = gameObject().GetComponent<engine::Rigidbody2D>()) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
}

void GhostAI::UpdateListPlayer(GhostPlayer* player) {
    players.erase(std::remove(players.begin(), players.end(), player), players.end());
}

GhostPlayer* GhostAI::Target() const {
    // Removing a player can leave the index past the end: with three players and index 2, one
    // removal makes this null until the next ChangeTarget.
    if (currentIdxTarget < 0 || currentIdxTarget >= static_cast<int>(players.size())) return nullptr;
    return players[static_cast<std::size_t>(currentIdxTarget)];
}

}  // namespace minigames
