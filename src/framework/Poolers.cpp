#include "framework/Poolers.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/PoolItem.h"

namespace framework {

Poolers* Poolers::Ins = nullptr;

Poolers::Poolers() {
    if (!Ins) Ins = this;
}

Poolers::~Poolers() {
    if (Ins == this) Ins = nullptr;
}

std::vector<Poolers::Entry>& Poolers::ListFor(Pool& p, const engine::Prefab& prefab) {
    for (List& l : p)
        if (l.prefab == &prefab) return l.entries;
    p.push_back({&prefab, {}});
    return p.back().entries;
}

const std::vector<Poolers::Entry>* Poolers::FindList(const Pool& p, const engine::Prefab& prefab) {
    for (const List& l : p)
        if (l.prefab == &prefab) return &l.entries;
    return nullptr;
}

bool Poolers::Alive(const Entry& e) const { return scene().Resolve(e.ref) != nullptr; }

bool Poolers::Parked(const engine::GameObject& o) const {
    return reserveHolder_.valid() && o.parent() && o.parent()->ref() == reserveHolder_;
}

PoolItem* Poolers::GetObject(const engine::Prefab& prefab, glm::vec3 position, float rotation) {
    return Take(pool, prefab, nullptr, true, position, rotation);
}

PoolItem* Poolers::GetObject(const engine::Prefab& prefab, engine::Transform* parent) {
    return Take(pool, prefab, parent ? &parent->gameObject() : nullptr, false, glm::vec3(0.0f), 0.0f);
}

PoolItem* Poolers::GetAdventureObject(const engine::Prefab& prefab, glm::vec3 position, float rotation) {
    return Take(adventurePool, prefab, nullptr, true, position, rotation);
}

PoolItem* Poolers::Take(Pool& which, const engine::Prefab& prefab, engine::GameObject* parent, bool place,
                        glm::vec3 position, float rotation) {
    auto& list = ListFor(which, prefab);
    for (Entry& e : list) {
        // An instance destroyed behind the pool's back (a scene teardown) is never handed out.
        if (!Alive(e) || e.item->gameObject().activeInHierarchy()) continue;
        engine::GameObject& o = e.item->gameObject();
        if (Parked(o)) {
            // A reserved instance's first use: it comes into the world as a new instance would,
            // woken where the template puts it (unless the template is hidden), then placed.
            o.SetParent(parent, false);
        } else if (parent) o.SetParent(parent, true);
        // Free because its old parent is hidden: taken for the world, it leaves that parent so
        // that it shows.
        else if (o.parent() && !o.parent()->activeInHierarchy()) o.SetParent(nullptr, true);
        if (place) {
            o.transform().SetPosition({position.x, position.y});
            o.transform().SetRotation(rotation);
        }
        // A new use: handles to the last one must not find this object any more.
        e.item->NextGeneration();
        // Shown after it is placed, so whatever it starts on being shown starts in the right spot.
        o.SetActive(true);
        return e.item;
    }
    engine::GameObject& o = scene().Instantiate(prefab, parent);
    if (place) {
        o.transform().SetPosition({position.x, position.y});
        o.transform().SetRotation(rotation);
    }
    if (!o.activeSelf()) o.SetActive(true);
    auto* item = o.GetComponent<PoolItem>();
    if (!item) {
        engine::Log::Warning("The template {} has no PoolItem, so it cannot be pooled", prefab.name);
        scene().Destroy(o);
        return nullptr;
    }
    item->NextGeneration();
    // Fetched again: building the instance may have taken other templates and moved the lists.
    ListFor(which, prefab).push_back({o.ref(), item});
    return item;
}

void Poolers::Reserve(const engine::Prefab& prefab, std::size_t count) {
    engine::GameObject* holder = scene().Resolve(reserveHolder_);
    if (!holder) {
        holder = &scene().CreateObject("poolReserve", &gameObject());
        holder->SetActive(false);
        reserveHolder_ = holder->ref();
    }
    while (ListFor(pool, prefab).size() < count) {
        engine::GameObject& o = scene().Instantiate(prefab, holder);
        auto* item = o.GetComponent<PoolItem>();
        if (!item) {
            engine::Log::Warning("The template {} has no PoolItem, so it cannot be pooled", prefab.name);
            scene().Destroy(o);
            return;
        }
        ListFor(pool, prefab).push_back({o.ref(), item});
        std::vector<engine::ParticleSystem*> particles;
        o.GetComponentsInChildren(particles, true);
        for (engine::ParticleSystem* p : particles) p->ReserveStorage();
    }
    // Their first uses take them to the top of the hierarchy.
    scene().ReserveRoots(holder->children().size());
}

PoolItem* Poolers::Resolve(PoolHandle handle) const {
    if (!handle.valid() || handle.scene_ != &scene()) return nullptr;
    // The object first: only a live object's item may be read.
    const engine::GameObject* o = scene().Resolve(handle.object_);
    if (!o || !o->activeInHierarchy()) return nullptr;
    PoolItem* item = handle.item_;
    if (&item->gameObject() != o || item->useGeneration() != handle.generation_) return nullptr;
    return item;
}

void Poolers::TakeBack(const Entry& e, bool hide) {
    if (!Alive(e)) return;
    PoolItem* item = e.item;  // `e` may move while the object hides
    item->NextGeneration();
    // A reserved instance never used stays as the template made it.
    if (hide && !Parked(item->gameObject())) item->gameObject().SetActive(false);
}

void Poolers::ClearObject(const engine::Prefab& prefab) {
    for (std::size_t l = 0; l < pool.size(); ++l) {
        if (pool[l].prefab != &prefab) continue;
        TakeBackList(l);
        return;
    }
}

void Poolers::ClearAll() {
    const std::size_t lists = pool.size();
    for (std::size_t l = 0; l < lists; ++l) TakeBackList(l);
}

void Poolers::TakeBackList(std::size_t l) {
    // Hiding runs OnDisable, which may take objects from the pool and so grow (and move) the
    // lists: index them afresh each time, and leave what is taken meanwhile alone.
    const std::size_t count = pool[l].entries.size();
    for (std::size_t i = 0; i < count; ++i) TakeBack(pool[l].entries[i], true);
}

void Poolers::DestroyAll() {
    for (const List& l : pool)
        for (const Entry& e : l.entries) TakeBack(e, false);
    pool.clear();
}

std::size_t Poolers::CountOf(const engine::Prefab& prefab) const {
    const auto* list = FindList(pool, prefab);
    return list ? list->size() : 0;
}

}  // namespace framework
