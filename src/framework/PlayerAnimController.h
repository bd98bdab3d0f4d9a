#pragma once
#include "engine/core/Component.h"
#include "framework/FrameworkTypes.h"

namespace framework {

class Figure;

// Switches a figure between its three animations.
class PlayerAnimController : public engine::Component {
public:
    Figure* skeleton = nullptr;
    // Asking for the animation already set does nothing (it is not restarted). Otherwise the
    // animation of that name loops on track 0 and `callback` runs when that entry ends.
    void PlayState(SkeletonState state, Action callback = {});
};

}  // namespace framework
