#pragma once
#include <glm/vec2.hpp>

#include <optional>

namespace engine {
class Random;
}

namespace framework::ai {

// Aiming with lead: where a shot (or a runner) leaving `from` at `speed` meets a target at
// `target` that keeps moving at `velocity`. Units are world units and seconds.

// The earliest time t >= 0 of the meeting; none when the shot cannot catch the target (too slow,
// or speed <= 0). A target already at `from` gives 0.
std::optional<float> InterceptTime(glm::vec2 from, glm::vec2 target, glm::vec2 velocity, float speed);

// The point to aim at: the target's place at the intercept time scaled by leadShare (0: where the
// target is now, 1: the full intercept) and capped at maxLeadSeconds. Without an intercept, the
// target's place maxLeadSeconds * leadShare ahead (the best a person could guess).
glm::vec2 AimPoint(glm::vec2 from, glm::vec2 target, glm::vec2 velocity, float speed, float leadShare = 1.0f,
                   float maxLeadSeconds = 3.0f);

// A direction turned by an even random angle in [-errorDegrees, errorDegrees] (the level's aim
// error); a zero direction stays zero. Draws one number from random.
glm::vec2 WithAimError(glm::vec2 direction, float errorDegrees, engine::Random& random);

}  // namespace framework::ai
