#pragma once
#include <limits>

namespace engine {
class Random;
}

namespace framework::ai {

// The target a computer player acts on, with a person's reaction delay: a new best candidate is
// only taken once it has stayed the best for the level's reaction time; until then the player
// keeps acting on the old one. Candidates are the game's own indices (a seat, a ball, a goal),
// -1 for none (also delayed: a person keeps chasing a target that just vanished for a moment).
// Step it on the fixed step, once per step.
class ReactionTarget {
public:
    explicit ReactionTarget(float reactionSeconds = 0.0f) : reaction_(reactionSeconds) {}
    void SetReaction(float seconds) { reaction_ = seconds; }
    float reaction() const { return reaction_; }
    // Forgets everything: no target, nothing pending.
    void Reset();
    // Drops the current target at once (it no longer exists); a pending candidate keeps waiting.
    void Drop();

    // One fixed step of dt seconds with the candidate that is best now; returns the target to act
    // on. The very first candidate after a Reset is also only taken after the reaction time.
    int Step(int best, float dt);

    int current() const { return current_; }
    // The candidate waiting to be taken (-1 when none is waiting) and how long it has waited.
    int pending() const { return pending_; }
    float pendingSeconds() const { return waited_; }

private:
    float reaction_ = 0.0f;
    int current_ = -1;
    int pending_ = -1;
    float waited_ = 0.0f;
};

// The index in [0, count) with the highest score(i), ties to the lower index; -1 when count is 0
// or every score is -infinity (the way to rule a candidate out). No allocation.
template <class Score>
int ChooseBest(int count, Score&& score) {
    int best = -1;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        const float s = static_cast<float>(score(i));
        if (s > bestScore) {
            bestScore = s;
            best = i;
        }
    }
    return best;
}

// Spreads decisions out: fires every `interval` seconds of fixed steps, the first time after a
// random share of the interval, so four computer players do not all decide on the same step.
class DecisionTimer {
public:
    // interval <= 0 fires on every step. Draws one number from random.
    void Reset(float interval, engine::Random& random);
    // One fixed step; true when it is time to decide.
    bool Step(float dt);

private:
    float interval_ = 0.0f;
    float left_ = 0.0f;
};

}  // namespace framework::ai
