#include "engine/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The limiter's curve on a level in full-scale units: straight up to the knee, then a tanh
// shoulder that meets it with the same slope and never reaches 1.
float Shape(float x) {
    const float a = std::abs(x);
    if (a <= LIMIT_KNEE) return x;
    const float room = 1.0f - LIMIT_KNEE;
    const float bent = LIMIT_KNEE + room * std::tanh((a - LIMIT_KNEE) / room);
    return x < 0.0f ? -bent : bent;
}
}  // namespace

void LimitMix(int16_t* samples, std::size_t count) {
    constexpr float GAIN = 1.0f / MIX_HEADROOM;
    for (std::size_t i = 0; i < count; ++i) {
        const float y = Shape(static_cast<float>(samples[i]) * GAIN / 32768.0f) * 32768.0f;
        samples[i] = static_cast<int16_t>(std::clamp(std::lround(y), -32767L, 32767L));
    }
}

}  // namespace engine
