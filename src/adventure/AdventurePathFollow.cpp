/*
 * Moves its object along a Bezier route by distance: the physics step advances the distance and
 * places the object, and the frame update turns it to the route's heading at that same distance. A
 * blocked or routeless physics step also restarts the facing delay.
 */
#include "adventure/AdventurePathFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace adventure {

void AdventurePathFollow::SetPath(const engine::BezierPath* path) {
    // The old subscription ends while the old route still exists, so callers free a replaced route
    // only after this call.
    changed_ = {};
    path_ = path;
    sinceStart_ = 0.0f;
    if (path_)
        changed_ = const_cast<engine::BezierPath*>(path_)->OnChanged.Subscribe([this] { OnPathChanged(); });
}

void AdventurePathFollow::OnPathChanged() {
    if (path_) distanceTravelled = path_->ClosestDistance(transform().position());
}

void AdventurePathFollow::FixedUpdate() {
    if (isBlocked || !path_ || path_->empty()) {
        sinceStart_ = 0.0f;
        return;
    }
    distanceTravelled += speed * time().fixedDeltaTime;
    transform().SetPosition(path_->PointAtDistance(distanceTravelled, endOfPathInstruction));
}

void AdventurePathFollow::Update() {
    if (isBlocked || !path_ || path_->empty()) return;
    sinceStart_ += time().deltaTime;
    if (sinceStart_ < timeDelay) return;
    // The pawn's up axis points along the route: the route's heading turned a quarter.
    transform().SetRotation(path_->RotationAtDistance(distanceTravelled, endOfPathInstruction) - 90.0f);
}

}  // namespace adventure
