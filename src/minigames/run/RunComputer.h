#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class RunController;
class RunPlayer;

// A computer seat of Run. Easy plays the plain rule: every 0.4 s it points its stick a little up
// or down from straight ahead (at most 0.2 across per unit forward), at random. Normal and Hard
// read the crates on screen ahead of them and steer for the lane that stays clear longest,
// counting the way across; a lane newly best is taken after the level's reaction time. Hard
// looks further ahead and, seeing a crate coming, sets off across earlier.
class RunComputer : public framework::ComputerPlayer {
public:
    static constexpr float TURN_SECONDS = 0.4f;
    static constexpr float MAX_SLOPE = 0.2f;
    static constexpr int LANES = 11;

    RunComputer(RunPlayer& self, RunController& controller, const framework::ai::LevelParams& level,
                core::ComputerLevel which);
    framework::SeatCommand Decide(float dt) override;

    glm::vec2 dirAI() const { return dirAI_; }
    // The lane it heads for (Normal and Hard; -1 before the first choice).
    int lane() const { return lane_.current(); }

private:
    glm::vec2 DecideEasy(float dt);
    glm::vec2 DecideBetter(float dt);
    float LaneY(int k) const;
    // Notes the crates on screen that ClearAhead looks at (they stand still while it decides).
    void LookAhead();
    // How far ahead (world units) lane y stays clear of the crates on screen, up to `reach`.
    float ClearAhead(float y, float reach) const;

    RunPlayer* self_;
    RunController* controller_;
    framework::ai::LevelParams level_;
    bool easy_;
    bool hard_;
    float wait_ = 0.0f;
    glm::vec2 dirAI_{1.0f, 0.0f};
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget lane_;
    int best_ = -1;
    // The crates LookAhead saw: their places, from the runner's back on to the view's edge.
    std::vector<glm::vec2> ahead_;
};

// The simple scripted player: runs straight ahead and steps across, away from its middle, when
// a crate lies close ahead in its way.
std::unique_ptr<framework::ComputerPlayer> MakeRunSimplePlayer(framework::MiniGameController& game, int seat);

}  // namespace minigames
