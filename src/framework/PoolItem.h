#pragma once
#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace framework {

// The base of every pooled object. It is never destroyed during play, only hidden; the next
// request for its template takes it back, so a derived item re-initialises every field it uses
// each time it is taken. Hiding the object ends a despawn still pending on it.
class PoolItem : public engine::Behaviour {
public:
    engine::Transform* m_transform = nullptr;
    engine::GameObject* obj = nullptr;

    void Awake() override;

    virtual void OnSpawn() {}
    // After `time` seconds of game time: runs callback (if any), then hides the item.
    virtual void OnDespawn(float time, Action callback);
    // After `timeCallBack` seconds: runs callback; after `time` - `timeCallBack` more: hides it.
    virtual void OnDespawn(float time, float timeCallBack, Action callback);

    bool despawnPending() const { return IsRunning(despawnCt); }

private:
    engine::Routine CoOnDespawn(float time, float timeCallBack, Action callback);
    engine::RoutineHandle despawnCt;
};

}  // namespace framework
