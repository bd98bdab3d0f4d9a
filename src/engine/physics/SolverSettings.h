#pragma once
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// While enabled, the scene's physics world solves with the given velocity and position passes
// and sweeps fast bodies only if `continuous`; the world's own settings come back when it is
// disabled. An arena that needs less than the defaults puts one on its root, so its settings last
// exactly while it is shown.
class SolverSettings : public Component {
public:
    SolverSettings(int velocityPasses, int positionPasses, bool continuous)
        : velocityPasses_(velocityPasses), positionPasses_(positionPasses), continuousWanted_(continuous) {}

    void OnEnable() override {
        world_ = scene().GetSystem<PhysicsWorld>();
        if (!world_) return;
        velocity_ = world_->velocityIterations();
        position_ = world_->positionIterations();
        continuous_ = world_->continuousCollision();
        world_->SetSolverIterations(velocityPasses_, positionPasses_);
        world_->SetContinuousCollision(continuousWanted_);
    }
    void OnDisable() override {
        if (!world_) return;
        world_->SetSolverIterations(velocity_, position_);
        world_->SetContinuousCollision(continuous_);
        world_ = nullptr;
    }

private:
    int velocityPasses_, positionPasses_;
    bool continuousWanted_;
    PhysicsWorld* world_ = nullptr;
    int velocity_ = PhysicsWorld::VELOCITY_ITERATIONS;
    int position_ = PhysicsWorld::POSITION_ITERATIONS;
    bool continuous_ = true;
};

}  // namespace engine
