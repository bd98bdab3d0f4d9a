#include "minigames/my_gold/MyGoldAI.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/my_gold/Gold.h"
#include "minigames/my_gold/MyGoldController.h"
#include "minigames/my_gold/MyGoldPlayer.h"

namespace minigames {

void MyGoldAI::OnShow(MyGoldPlayer* owner, MyGoldBox* home) {
    player = owner;
    goal = home;
    target = nullptr;
    SetDestination(false, {});
    FindTarget();
}

void MyGoldAI::FindTarget() {
    target = player && player->controller ? player->controller->GetRandomGold(player->playerType) : nullptr;
    // With nothing to take, it keeps its last way (and draws again in 3 s).
    if (target) SetDestination(true, target->transform().position());
    timeFindingTarget = FIND_SECONDS;
    state = TypeBot::FindTarget;
}

void MyGoldAI::FindGoal() {
    if (goal) SetDestination(true, goal->center());
    state = TypeBot::FindGoal;
}

void MyGoldAI::SetDestination(bool has, glm::vec2 at) {
    hasDestination_ = has;
    destination_ = at;
    Repath();
}

void MyGoldAI::Repath() {
    path_.clear();
    next_ = 0;
    repath_ = REPATH_SECONDS;
    if (!hasDestination_ || !player || !player->controller) return;
    player->controller->pathGrid.FindPath(transform().position(), destination_, path_);
}

void MyGoldAI::FixedUpdate() {
    const float dt = time().fixedDeltaTime;
    if (state == TypeBot::FindTarget) {
        timeFindingTarget -= dt;
        if (timeFindingTarget <= 0.0f) FindTarget();
    }
    repath_ -= dt;
    if (repath_ <= 0.0f) Repath();
    if (!player || next_ >= path_.size()) return;
    const glm::vec2 at = transform().position();
    while (next_ + 1 < path_.size() && glm::length(path_[next_] - at) < NEXT_WAYPOINT_DISTANCE) ++next_;
    const glm::vec2 d = path_[next_] - at;
    // The seat's stick toward the next waypoint (a zero stick would be no stick at all).
    if (glm::dot(d, d) > 1e-8f) player->Joystick(glm::vec3(d, 0.0f));
}

}  // namespace minigames
