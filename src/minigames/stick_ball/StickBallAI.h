#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class StickBallController;
class StickBallPlayer;

// A computer paddle. Easy is set sliding once and left to bounce between the ends of its side.
// Normal and Hard follow each ball's way across the court, off the hub, the posts and closed goals
// (Hard one bounce further), to where it will reach their side; they weigh the balls by their
// colour (another seat's ball costs a point or a life, a white one is worth taking, on the points
// court their own ball is left to score), play the one that leaves them the most, and tap to
// turn toward where it will arrive; with nothing coming they drift back to the middle. They only
// ever tap.
class StickBallAI : public engine::Behaviour {
public:
    // Where a ball will reach a paddle's side: in how many seconds and where along it.
    struct Arrival {
        float seconds = 0.0f;
        float along = 0.0f;
    };

    StickBallPlayer* paddle = nullptr;

    // Starts playing at `level`'s numbers (Easy: just slide).
    void Begin(bool easy, const framework::ai::LevelParams& params);
    void FixedUpdate() override;

    // The ball being played (-1: none) and where it will cross the paddle's line.
    int target() const { return choice_.current(); }
    float aimAlong() const { return aim_; }

    // Follows a ball at `position` moving at `velocity` over the court of `controller` for up to
    // `horizon` seconds and `bounces` bounces; where it reaches `seat`'s side, if it does before
    // it leaves by another side.
    static std::optional<Arrival> PredictArrival(const StickBallController& controller, int seat,
                                                 glm::vec2 position, glm::vec2 velocity, float horizon,
                                                 int bounces);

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
