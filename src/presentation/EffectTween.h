#pragma once
#include <glm/vec3.hpp>

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
class TweenManager;
}  // namespace engine

namespace presentation {

// The interface animation recipes other parts of the game call: the closing pop of popups, one
// cancellable timed callback, and the spin of the lucky wheel. A long-lived Behaviour on a scene
// object; the first one made becomes EffectTween::Ins until it is destroyed. Everything runs on
// game time (it stands still while the time scale is 0). Uses the scene's TweenManager, adding one
// when the scene has none.
class EffectTween : public engine::Behaviour {
public:
    static EffectTween* Ins;

    EffectTween();
    ~EffectTween() override;

    void Awake() override;

    // After timeWait seconds: scale obj from its current scale s to s x 1.2 over 0.2 s, then to 0
    // over 0.3 s (both linear). At the end its scale goes back to (1, 1) and `method` runs. If the
    // object is hidden or destroyed before the end, `method` does not run, and a hidden object is
    // still put back to scale (1, 1) so it does not come back shrunk the next time it is shown.
    void CloseButton(engine::Transform& obj, std::function<void()> method, float timeWait);
    // Runs callBack after `time` seconds, cancelling a WaitTime still pending: at most one timed
    // callback waits at any time. The callback may call WaitTime again.
    void WaitTime(float time, std::function<void()> callBack);
    // Turns obj to the angle target.z (degrees about the screen normal) in `time` seconds with a
    // circular ease-in-out, the short way round unless another mode is asked for, then runs
    // `callback` if given. The wheel is turned by its object, so hiding it stops the spin.
    void SpinRotate(engine::Transform& obj, float time, glm::vec3 target, std::function<void()> callback,
                    engine::RotateMode mode = engine::RotateMode::Shortest);

    // Whether a WaitTime callback is pending.
    bool IsWaiting() const { return IsRunning(iWait); }

    // The sequence last started by a recipe (each recipe replaces it) and the pending wait.
    engine::Sequence s;
    engine::RoutineHandle iWait;

private:
    engine::TweenManager& Tweens();
    engine::Routine IWait(float time, std::function<void()> callBack);

    engine::TweenManager* tweens_ = nullptr;
};

}  // namespace presentation
