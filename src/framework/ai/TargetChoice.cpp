#include "framework/ai/TargetChoice.h"

#include "engine/core/Random.h"

namespace framework::ai {

void ReactionTarget::Reset() {
    current_ = -1;
    pending_ = -1;
    waited_ = 0.0f;
}

void ReactionTarget::Drop() { current_ = -1; }

int ReactionTarget::Step(int best, float dt) {
    if (best == current_) {
        pending_ = -1;
        waited_ = 0.0f;
        return current_;
    }
    if (best != pending_) {
        // A new candidate starts its wait with this step.
        pending_ = best;
        waited_ = 0.0f;
    }
    waited_ += dt;
    // A small tolerance: the steps' sum of 0.02 s does not land exactly on the reaction time.
    if (waited_ + 1e-4f >= reaction_) {
        current_ = best;
        pending_ = -1;
        waited_ = 0.0f;
    }
    return current_;
}

void DecisionTimer::Reset(float interval, engine::Random& random) {
    interval_ = interval;
    left_ = interval > 0.0f ? random.Range(0.0f, interval) : 0.0f;
}

bool DecisionTimer::Step(float dt) {
    if (interval_ <= 0.0f) return true;
    left_ -= dt;
    if (left_ > 0.0f) return false;
    left_ += interval_;
    if (left_ <= 0.0f) left_ = interval_;
    return true;
}

}  // namespace framework::ai
