#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/path/BezierPath.h"

namespace adventure {

// Walks its object along a route (a Bezier path) at a constant speed, every physics step, and
// faces it the way the route goes. Blocked, it stands still. The route is the board's: it must
// outlive the follower or be replaced first.
class AdventurePathFollow : public engine::Behaviour {
public:
    void FixedUpdate() override;
    void Update() override;

    // Starts over at the route's beginning.
    void Refresh() { distanceTravelled = 0.0f; }
    // Picks up the route again where it passes closest to the object (after the object was moved
    // off it: a swap, a revive).
    void OnPathChanged();
    // A new route (null: none); re-synced whenever the route changes.
    void SetPath(const engine::BezierPath* path);
    const engine::BezierPath* path() const { return path_; }

    engine::EndOfPath endOfPathInstruction = engine::EndOfPath::Loop;
    // World units per second along the route.
    float speed = 1.0f;
    float distanceTravelled = 0.0f;
    // Seconds after a (re)start during which the facing is left alone.
    float timeDelay = 0.0f;
    bool isBlocked = true;

private:
    const engine::BezierPath* path_ = nullptr;
    engine::ScopedConnection changed_;
    float sinceStart_ = 0.0f;
};

}  // namespace adventure
