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

class PaintPlayer;

// A computer gun. Easy fires at random moments (every 0.2 to 1 s). Normal and Hard watch their
// gun's swing and the targets like a person: they fire when the ball, leaving after their reaction
// time, should meet a target where they expect it to be, the nearer target in the way counted.
// They only ever tap.
class PaintBallAI : public engine::Behaviour {
public:
    PaintPlayer* gun = nullptr;

    void Begin(bool easy, const framework::ai::LevelParams& params);
    void FixedUpdate() override;

    // The target the gun would hit if it fired `ahead` seconds from now with `errorDegrees`
    // of aim error; -1 for none.
    int PredictHit(float ahead, float errorDegrees, float leadShare) const;

private:
    bool easy_ = true;
    framework::ai::LevelParams params_;
    framework::ai::DecisionTimer timer_;
    float wait_ = 0.0f;
    float fireIn_ = -1.0f;
};

// The simple scripted player: fires whenever its swinging gun points at a target where it is now.
std::unique_ptr<framework::ComputerPlayer> MakePaintBallSimplePlayer(framework::MiniGameController& game,
                                                                     int seat);

}  // namespace minigames
