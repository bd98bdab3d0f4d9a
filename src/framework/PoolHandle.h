#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace framework {

class PoolItem;
class Poolers;

// Names one use of a pooled object: from the moment a pool hands the object out until the pool
// hands it out again or takes it back (Poolers::Resolve says exactly when). Keep this instead of
// the PoolItem pointer when the object may be recycled while you hold on to it (an effect, a
// bullet, a pickup), and ask Poolers::Resolve for the object each time: it gives null while the
// object is back in the pool and once that use is over, never the object serving a later use.
//
// Get one from PoolItem::handle(). A default handle is empty and never resolves. Plain data:
// copy it freely, compare it, keep it in a component; it owns nothing.
class PoolHandle {
public:
    PoolHandle() = default;
    // False for the empty handle only; a stale handle is still valid() but resolves to null.
    bool valid() const { return generation_ != 0; }
    friend bool operator==(const PoolHandle&, const PoolHandle&) = default;

private:
    friend class PoolItem;
    friend class Poolers;
    PoolHandle(const engine::Scene* scene, engine::ObjectRef object, PoolItem* item, uint32_t generation)
        : scene_(scene), object_(object), item_(item), generation_(generation) {}

    const engine::Scene* scene_ = nullptr;  // object refs only mean something in their own scene
    engine::ObjectRef object_{};
    PoolItem* item_ = nullptr;  // read only after object_ resolves, so never followed once freed
    uint32_t generation_ = 0;
};

}  // namespace framework
