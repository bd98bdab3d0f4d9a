#pragma once
#include <cstdint>

namespace engine {

// Frame and step timing of one scene. Read by behaviours through Behaviour::time().
struct Time {
    // The step the tuning numbers assume; do not change it per game.
    static constexpr float FIXED_DELTA = 0.02f;
    // A stalled frame is clamped to this so the fixed-step loop never spirals.
    static constexpr float MAX_DELTA = 0.25f;

    float deltaTime = 0.0f;          // scaled seconds of this frame (fixedDeltaTime inside a fixed step)
    float unscaledDeltaTime = 0.0f;  // unscaled seconds of this frame
    float fixedDeltaTime = FIXED_DELTA;
    float timeScale = 1.0f;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // unscaled seconds since start
    double fixedTime = 0.0;     // scaled seconds of completed fixed steps
    double realtimeSinceStartup = 0.0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedTimeStep = false;
    int targetFrameRate = 60;
};

}  // namespace engine
