/*
 * Gives components short ways to their object and scene, switches them on and off, and passes a
 * behaviour's routines to the scene. Nearly all of it goes through gameObject_, which starts null
 * and must be set first.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Time& Component::time() const { return gameObject_->scene().time(); }
Random& Component::random() const { return gameObject_->scene().random(); }
Random& Component::computerRandom() const { return gameObject_->scene().random(RandomStream::Computer); }
Random& Component::cosmeticRandom() const { return gameObject_->scene().random(RandomStream::Cosmetic); }
Tag Component::tag() const { return gameObject_->tag(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or once destroyed, only the flag changes and no callback runs.
    if (!awoken_ || destroyed_) return;
    if (enabled && gameObject_->activeInHierarchy() && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        // A component that has not started waits in the queue for Start; one that has goes
        // straight back to the scene's lists.
        if (!started_) scene().pendingStart_.push_back(this);
        else scene().Enlist(this);
    } else if (!enabled && enabledCalled_) {
        // Cleared before OnDisable, so enabling again from inside that callback delivers a new
        // OnEnable.
        enabledCalled_ = false;
        scene().Delist(this);
        OnDisable();
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // As hiding an object ends its routines, a hidden object cannot start one.
    if (!gameObject().activeInHierarchy() || gameObject().destroyed()) return {};
    // The routine is started with this as its owner, which is what StopAllRoutines stops by.
    return scene().routines().Start(this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) { scene().routines().Stop(handle); }
void Behaviour::StopAllRoutines() { scene().routines().StopAll(this); }
bool Behaviour::IsRunning(RoutineHandle handle) const { return scene().routines().IsRunning(handle); }

}  // namespace engine
