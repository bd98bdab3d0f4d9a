/*
 * Maps a state to its animation name and starts it unless already set, in which case the callback
 * is dropped uncalled.
 */
#include "framework/PlayerAnimController.h"

#include <utility>

#include "framework/Figure.h"

namespace framework {

void PlayerAnimController::PlayState(SkeletonState state, Action callback) {
    if (!skeleton) return;
    const char* name = SkeletonStateName(state);
    if (skeleton->animationName() == name) return;
    skeleton->SetAnimation(name, true, std::move(callback));
}

}  // namespace framework
