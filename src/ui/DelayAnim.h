#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace ui {

// Pulses an element at the start of a match: each time its object becomes active it grows to
// 1.5 and shrinks away again on unscaled time, spanning exactly the start-of-game freeze.
class DelayAnim : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The freeze it spans (GameController's timeDelay when there is one).
    float delay = 1.0f;

private:
    engine::Sequence seq_;
};

}  // namespace ui
