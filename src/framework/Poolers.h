#pragma once
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/PoolHandle.h"

namespace engine {
struct Prefab;
class Transform;
}  // namespace engine

namespace framework {

class PoolItem;

// Keeps every spawned object for reuse. An instance is free while its object is not active in
// the hierarchy (hidden itself or under a hidden parent); taking one scans its template's list
// from the start and takes the first free one, or makes a new instance. Lists only grow; nothing
// is destroyed during play. Templates are keyed by address, so a template must outlive the pool,
// and every template used here carries a PoolItem on its root.
//
// The adventure board keeps its own objects in a second pool that ClearAll leaves alone.
//
// Every hand-out starts a new use of the instance, named by PoolItem::handle(); Resolve turns a
// handle back into the object while that use lasts. Code that keeps a pooled object past the
// moment it may go back to the pool keeps the handle, not the pointer.
class Poolers : public engine::Behaviour {
public:
    static Poolers* Ins;
    Poolers();
    ~Poolers() override;

    // A free instance of `prefab` (or a new one) at position with rotation (degrees about the
    // screen normal), active. Null when the template has no PoolItem (a warning says which).
    PoolItem* GetObject(const engine::Prefab& prefab, glm::vec3 position, float rotation);
    // The same, under `parent`: a reused instance is moved under it keeping its world placement,
    // a new one is made as its child.
    PoolItem* GetObject(const engine::Prefab& prefab, engine::Transform* parent);
    // At the world origin, unrotated.
    PoolItem* GetObject(const engine::Prefab& prefab) { return GetObject(prefab, glm::vec3(0.0f), 0.0f); }
    PoolItem* GetAdventureObject(const engine::Prefab& prefab, glm::vec3 position, float rotation);

    // The object a handle names while the use it names lasts, else null; never the object serving
    // a later use. A use ends when the pool hands the object out again, when ClearObject, ClearAll
    // or DestroyAll take it back, or when the object is destroyed. While the object is back in the
    // pool (hidden, itself or by a parent) this gives null too; shown again without the pool (its
    // parent shown again), it is still the same use and resolves again. Allocates nothing; any
    // pool resolves the handles of both of its lists, and of any pool of its scene; a handle
    // from another scene gives null.
    PoolItem* Resolve(PoolHandle handle) const;
    // The same, as the item's own type (null also when the item is not a T).
    template <class T>
    T* Resolve(PoolHandle handle) const {
        return dynamic_cast<T*>(Resolve(handle));
    }

    // Hides every instance of the template and ends its handles (even if the object is later
    // shown again by hand, they stay stale).
    void ClearObject(const engine::Prefab& prefab);
    // Hides every instance of the mini-game pool (not the adventure pool) and ends their handles.
    void ClearAll();
    // Forgets every list of the mini-game pool; the objects stay where they are, but their
    // handles end, as the pool no longer answers for them.
    void DestroyAll();

    // Makes instances of `prefab` until the mini-game pool holds `count` of them, so that play
    // taking up to that many at once allocates nothing. The new ones wait unawakened under a
    // hidden holder: the first hand-out of each moves it into the world and wakes it (Awake,
    // OnEnable) right there, as a new instance would be woken. A template without a PoolItem
    // gets a warning.
    void Reserve(const engine::Prefab& prefab, std::size_t count);

    // Instances made so far for the template (tests and the debug overlay).
    std::size_t CountOf(const engine::Prefab& prefab) const;

private:
    struct Entry {
        engine::ObjectRef ref;
        PoolItem* item = nullptr;
    };
    // In the order templates were first used, so clearing hides objects in a repeatable order.
    struct List {
        const engine::Prefab* prefab = nullptr;
        std::vector<Entry> entries;
    };
    using Pool = std::vector<List>;
    static std::vector<Entry>& ListFor(Pool& pool, const engine::Prefab& prefab);
    static const std::vector<Entry>* FindList(const Pool& pool, const engine::Prefab& prefab);
    PoolItem* Take(Pool& pool, const engine::Prefab& prefab, engine::GameObject* parent, bool place,
                   glm::vec3 position, float rotation);
    bool Alive(const Entry& e) const;
    // Reserved and never handed out: waiting under the reserve holder.
    bool Parked(const engine::GameObject& o) const;
    // Ends the entry's current use (and hides it) if its object still exists.
    void TakeBack(const Entry& e, bool hide);
    // Takes back every entry of pool[l] that existed when it began.
    void TakeBackList(std::size_t l);

    Pool pool;
    Pool adventurePool;
    engine::ObjectRef reserveHolder_;
};

}  // namespace framework
