#include "presentation/EffectTween.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace presentation {

EffectTween* EffectTween::Ins = nullptr;

EffectTween::EffectTween() {
    if (!Ins) Ins = this;
}

EffectTween::~EffectTween() {
    if (Ins == this) Ins = nullptr;
}

void EffectTween::Awake() { Tweens(); }

engine::TweenManager& EffectTween::Tweens() {
    if (!tweens_) {
        tweens_ = scene().GetSystem<engine::TweenManager>();
        if (!tweens_) tweens_ = &scene().AddSystem<engine::TweenManager>(scene());
    }
    return *tweens_;
}

void EffectTween::CloseButton(engine::Transform& obj, std::function<void()> method, float timeWait) {
    auto& tweens = Tweens();
    const glm::vec2 restore{1.0f, 1.0f};
    const glm::vec2 start = obj.localScale();
    const engine::ObjectRef target = obj.gameObject().ref();
    engine::Scene* owner = &scene();
    // Set by OnComplete so that OnKill knows the close ran to its end.
    auto completed = std::make_shared<bool>(false);

    // The scale steps die on their own when the object is hidden or destroyed; the sequence
    // around them does not, so its end asks whether both steps lived to see it. An object hidden
    // and shown again before the end must not be closed by a close it no longer plays.
    engine::Tween grow = tweens.Scale(obj, start * 1.2f, 0.2f).SetEase(engine::Ease::Linear);
    engine::Tween shrink = tweens.Scale(obj, glm::vec2(0.0f), 0.3f).SetEase(engine::Ease::Linear);
    s = tweens.CreateSequence();
    s.AppendInterval(timeWait)
        .Append(grow)
        .Append(shrink)
        .OnComplete([owner, target, restore, completed, grow, shrink, method = std::move(method)] {
            auto* o = owner->Resolve(target);
            if (o) o->transform().SetLocalScale(restore);
            if (!o || !grow.IsActive() || !shrink.IsActive()) return;
            *completed = true;
            if (method) method();
        })
        .OnKill([owner, target, restore, completed] {
            if (*completed) return;
            // Hidden mid-close: the tween never touches it again, so put it back to full size here.
            if (auto* o = owner->Resolve(target)) o->transform().SetLocalScale(restore);
        });
}

void EffectTween::WaitTime(float time, std::function<void()> callBack) {
    StopRoutine(iWait);
    iWait = StartRoutine(IWait(time, std::move(callBack)));
}

engine::Routine EffectTween::IWait(float time, std::function<void()> callBack) {
    co_await engine::WaitForSeconds(time);
    // No longer pending: a WaitTime made by the callback starts a fresh wait instead of ending
    // this one.
    iWait = {};
    if (callBack) callBack();
}

void EffectTween::SpinRotate(engine::Transform& obj, float time, glm::vec3 target,
                             std::function<void()> callback, engine::RotateMode mode) {
    auto& tweens = Tweens();
    auto spin = tweens.Rotate(obj, target.z, time, mode).SetEase(engine::Ease::InOutCirc);
    s = tweens.CreateSequence();
    s.Append(spin).SetEase(engine::Ease::Linear);
    if (callback) s.OnComplete(std::move(callback));
}

}  // namespace presentation
