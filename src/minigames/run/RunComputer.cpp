#include "minigames/run/RunComputer.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "minigames/run/RunPlayer.h"

namespace minigames {

RunComputer::RunComputer(RunPlayer& self) : self_(&self) {}

framework::SeatCommand RunComputer::Decide(float dt) {
    wait_ -= dt;
    if (wait_ <= 0.0f) {
        wait_ += TURN_SECONDS;
        dirAI_ = glm::normalize(glm::vec2(1.0f, self_->computerRandom().Range(-MAX_SLOPE, MAX_SLOPE)));
    }
    return {dirAI_, false};
}

}  // namespace minigames
