#pragma once
#include <glm/vec2.hpp>

#include <memory>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class RacingBoizPlayer;

// The computer driver of a Racing seat; it drives only through the seat's stick.
// Easy plays the plain rule: full stick toward its next waypoint of the ring, moving on when it
// drives through it. Normal and Hard follow the track's line a speed-dependent distance ahead,
// lift off the stick before corners they see coming (the only brake a car has is to stop
// pushing), and steer round a car right in front; Hard takes the inside of the corners, looks
// further ahead and lifts later.
class RacingBoizAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    RacingBoizPlayer* player = nullptr;

    void OnShow(RacingBoizPlayer* owner, core::ComputerLevel level, const framework::ai::LevelParams& params);
    framework::SeatCommand Decide(float dt) override;
    core::ComputerLevel level() const { return level_; }

private:
    glm::vec2 LineStick(bool& coast);
    core::ComputerLevel level_ = core::ComputerLevel::Easy;
    framework::ai::LevelParams params_;
    framework::ai::DecisionTimer timer_;
    float aimError_ = 0.0f;
    float lookJitter_ = 0.0f;
    // The mind's own stream (see ColorSwitchAI): seeded from the computer players' stream.
    engine::Random rng_;
};

// The simple scripted player: full stick at the middle of the road a few car lengths ahead, all
// the way round, never lifting.
std::unique_ptr<framework::ComputerPlayer> MakeRacingSimplePlayer(framework::MiniGameController& game,
                                                                  int seat);

}  // namespace minigames
