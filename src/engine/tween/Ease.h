#pragma once
#include <cstdint>

namespace engine {

// The easing curves of tweens: the classic Penner formulas. In eases start slowly, Out eases end
// slowly, InOut do both. Back overshoots by 1.70158 (x1.525 for InOut); Elastic has a period of
// 0.3 (0.45 for InOut) and amplitude 1; Bounce bounces four times.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for a time fraction t. t is clamped to [0, 1]; every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1 (Back and Elastic leave [0, 1] in between).
float EaseValue(Ease ease, float t);

}  // namespace engine
