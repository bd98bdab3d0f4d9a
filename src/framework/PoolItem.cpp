#include "framework/PoolItem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"

namespace framework {

void PoolItem::Awake() {
    obj = &gameObject();
    m_transform = &transform();
}

PoolHandle PoolItem::handle() {
    if (useGeneration_ == 0 || !gameObject().activeInHierarchy()) return {};
    return PoolHandle(&scene(), gameObject().ref(), this, useGeneration_);
}

void PoolItem::NextGeneration() {
    // Zero stays "never handed out", so a wrapped counter skips it.
    if (++useGeneration_ == 0) useGeneration_ = 1;
}

void PoolItem::OnDespawn(float time, Action callback) { OnDespawn(time, time, std::move(callback)); }

void PoolItem::OnDespawn(float time, float timeCallBack, Action callback) {
    // A second request replaces the first, so an item is hidden once, on the latest schedule.
    StopRoutine(despawnCt);
    if (!gameObject().activeInHierarchy()) return;
    despawnCt = StartRoutine(CoOnDespawn(time, timeCallBack, std::move(callback)));
}

engine::Routine PoolItem::CoOnDespawn(float time, float timeCallBack, Action callback) {
    const float first = std::max(0.0f, timeCallBack);
    co_await engine::WaitForSeconds(first);
    if (callback) callback();
    const float rest = time - first;
    if (rest > 0.0f) co_await engine::WaitForSeconds(rest);
    gameObject().SetActive(false);
}

}  // namespace framework
