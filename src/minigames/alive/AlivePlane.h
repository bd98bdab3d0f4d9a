#pragma once
#include "engine/core/Behaviour.h"
#include "framework/PoolItem.h"

namespace engine {
class Rigidbody2D;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

// An aeroplane crossing the arena on a slant. A few seconds in it drops one power-up at the
// first spot with nothing under it, and it is gone after its pass time.
class AlivePlane : public framework::PoolItem {
public:
    static constexpr float SPEED = 2.0f;
    static constexpr float HEADING = 60.0f;
    static constexpr float CLEAR_RADIUS = 0.4f;

    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* item = nullptr;
    const framework::MatchContext* match = nullptr;
    // The drawn plane, turned to its heading (the object itself stays unrotated).
    engine::Transform* look = nullptr;
    float lifeLeft = 0.0f;
    bool dropped = false;

    // Starts a pass from spawn place `d`: 0 heads up-left, 1 up-right.
    void OnShow(int d);
    void FixedUpdate() override;

private:
    engine::Routine SpawnItem();
};

}  // namespace minigames
