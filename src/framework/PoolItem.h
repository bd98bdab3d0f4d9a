#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"
#include "framework/PoolHandle.h"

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

    // A handle to the use this item is serving now (see PoolHandle). Empty while the item is back
    // in the pool (hidden, itself or by a parent) and for an item no pool ever handed out.
    PoolHandle handle();
    // How many times a pool has handed this item out (0: never); each use has its own number.
    uint32_t useGeneration() const { return useGeneration_; }

private:
    friend class Poolers;
    // Ends the current use, so that its handles stop resolving: a pool calls this when it hands
    // the item out again and when it takes every use back (ClearAll, ClearObject, DestroyAll).
    void NextGeneration();

    engine::Routine CoOnDespawn(float time, float timeCallBack, Action callback);
    engine::RoutineHandle despawnCt;
    uint32_t useGeneration_ = 0;
};

}  // namespace framework
