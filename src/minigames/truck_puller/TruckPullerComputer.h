#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"

namespace engine {
class Random;
}
namespace framework {
class MiniGameController;
}

namespace minigames {

// A computer seat of Truck Puller: it taps its button. Easy taps at random, one chance in 13 at
// 60 draws a second (about 4.6 taps a second), as the plain rule has it. Normal and Hard keep a
// steadier rhythm, as a person tapping for the win does, at a pace people reach (about 5.2 and
// 5.6 taps a second), and start after the level's reaction time.
class TruckPullerComputer : public framework::ComputerPlayer {
public:
    static constexpr float EASY_TAPS_PER_SECOND = 60.0f / 13.0f;
    static constexpr float NORMAL_TAPS_PER_SECOND = 5.15f;
    static constexpr float HARD_TAPS_PER_SECOND = 5.6f;

    TruckPullerComputer(engine::Random& computerStream, const framework::ai::LevelParams& level,
                        core::ComputerLevel which);
    framework::SeatCommand Decide(float dt) override;

private:
    core::ComputerLevel level_;
    float wait_ = 0.0f;  // seconds until the next tap (Normal and Hard)
    bool down_ = false;  // the button is held for one step per tap
};

// The simple scripted player: taps steadily, about five and a half times a second, as a new
// player mashing the button does.
std::unique_ptr<framework::ComputerPlayer> MakeTruckPullerSimplePlayer(framework::MiniGameController& game,
                                                                       int seat);

}  // namespace minigames
