/*
 * Plays a grow-and-shrink pulse whenever its object is enabled, giving half of the delay to each
 * leg, and kills the sequence on disable.
 */
#include "ui/DelayAnim.h"

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace ui {

namespace {
engine::TweenManager& Tweens(engine::Scene& scene) {
    // Reuses the scene's tween system, adding one when there is none.
    if (auto* t = scene.GetSystem<engine::TweenManager>()) return *t;
    return scene.AddSystem<engine::TweenManager>(scene);
}
}  // namespace

void DelayAnim::OnEnable() {
    if (auto* gc = core::GameController::Ins) delay = gc->TimeDelay();
    // A finished pulse leaves the scale at 0, so each run starts by restoring it.
    transform().SetLocalScale({1.0f, 1.0f});
    auto& tweens = Tweens(scene());
    const float half = delay * 0.5f;
    seq_ = tweens.CreateSequence();
    seq_.Append(tweens.Scale(transform(), 1.5f, half).SetEase(engine::Ease::OutQuart))
        .Append(tweens.Scale(transform(), 0.0f, half).SetEase(engine::Ease::OutQuart))
        .SetUpdate(true);
}

void DelayAnim::OnDisable() { seq_.Kill(); }

}  // namespace ui
