#pragma once
#include "framework/IDamageable.h"
#include "framework/PoolItem.h"

namespace engine {
struct Prefab;
}

namespace minigames {

class RunController;

// A crate on the track ahead of the runners: solid, so a runner has to steer round it. A dog
// smashes it.
class RunBox : public framework::PoolItem, public framework::IDamageable {
public:
    RunController* controller = nullptr;
    const engine::Prefab* boxFx = nullptr;
    void TakeDamage(int damage) override;
};

}  // namespace minigames
