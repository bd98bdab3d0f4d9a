#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class StickBallPlayer;

// A computer paddle. Easy is set sliding once and left to bounce between the ends of its side.
// Normal and Hard watch the balls coming at their goal, pick the one that arrives first after a
// person's reaction time, and tap to turn toward where it will cross; with nothing coming they
// drift back to the middle. They only ever tap.
class StickBallAI : public engine::Behaviour {
public:
    StickBallPlayer* paddle = nullptr;

    // Starts playing at `level`'s numbers (Easy: just slide).
    void Begin(bool easy, const framework::ai::LevelParams& params);
    void FixedUpdate() override;

    // The ball being played (-1: none) and where it will cross the paddle's line.
    int target() const { return choice_.current(); }
    float aimAlong() const { return aim_; }

private:
    bool easy_ = true;
    framework::ai::LevelParams params_;
    framework::ai::ReactionTarget choice_;
    framework::ai::DecisionTimer timer_;
    float aim_ = 0.0f;
    float aimError_ = 0.0f;
    int lastTarget_ = -1;
};

// The simple scripted player: taps to turn the paddle whenever it slides away from where the
// nearest ball coming at its side is now.
std::unique_ptr<framework::ComputerPlayer> MakeStickBallSimplePlayer(framework::MiniGameController& game,
                                                                     int seat);

}  // namespace minigames
