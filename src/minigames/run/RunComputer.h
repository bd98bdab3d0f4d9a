#pragma once
#include <glm/vec2.hpp>

#include "framework/ComputerPlayer.h"

namespace minigames {

class RunPlayer;

// A computer seat of Run: every 0.4 s it points its stick a little up or down from straight
// ahead (at most 0.2 across per unit forward), at random.
class RunComputer : public framework::ComputerPlayer {
public:
    static constexpr float TURN_SECONDS = 0.4f;
    static constexpr float MAX_SLOPE = 0.2f;

    explicit RunComputer(RunPlayer& self);
    framework::SeatCommand Decide(float dt) override;

    glm::vec2 dirAI() const { return dirAI_; }

private:
    RunPlayer* self_;
    float wait_ = 0.0f;
    glm::vec2 dirAI_{1.0f, 0.0f};
};

}  // namespace minigames
