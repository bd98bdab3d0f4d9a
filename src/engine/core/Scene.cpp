#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Prefab.h"

namespace engine {

Scene::Scene(uint64_t seed) : routines_(time_) { SeedRandom(seed); }

void Scene::SeedRandom(uint64_t seed) {
    random_.Seed(seed);
    // Fixed odd offsets keep the streams apart for every seed.
    computerRandom_.Seed(seed ^ 0x9E3779B97F4A7C15ull);
    cosmeticRandom_.Seed(seed ^ 0xC2B2AE3D27D4EB4Full);
}

Scene::~Scene() {
    Clear();
    routines_.StopEverything();
    systems_.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    ObjectSlot& slot = slots_[index];
    slot.object.reset(new GameObject(*this, std::move(name), ObjectRef{index, slot.generation}));
    GameObject& o = *slot.object;
    ++liveObjects_;
    if (building()) {
        o.inBuild_ = true;
        built_.push_back(&o);
    }
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    return o;
}

GameObject& Scene::Instantiate(const Prefab& prefab, GameObject* parent) {
    const std::size_t firstComponent = components_.size();
    ++buildDepth_;
    GameObject& root = CreateObject(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    --buildDepth_;
    if (buildDepth_ == 0) {
        // Nothing is freed before the end of the frame, so every pointer here is still good.
        for (GameObject* o : built_) o->inBuild_ = false;
        built_.clear();
        // Awaken what the build made, in creation order, as if it had all existed at once.
        for (std::size_t i = firstComponent; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c || c->awoken_ || c->destroyed_) continue;
            GameObject& o = *c->gameObject_;
            if (o.activeInHierarchy_) o.AwakeComponents();
        }
    }
    return root;
}

void Scene::Register(Component* c) {
    c->sceneIndex_ = static_cast<uint32_t>(components_.size());
    components_.push_back(c);
    // The per-step lists and the components waiting for Start never hold more than the scene has
    // components: grown with it here, enabling a component later never allocates.
    if (fixedList_.capacity() < components_.capacity()) {
        pendingStart_.reserve(components_.capacity());
        fixedList_.reserve(components_.capacity());
        updateList_.reserve(components_.capacity());
        lateList_.reserve(components_.capacity());
    }
}

void Scene::Enlist(Component* c) {
    if (!c->started_ || !c->enabledCalled_ || c->destroyed_) return;
    auto join = [this, c](std::vector<Component*>& list, uint8_t kind) {
        if (!(c->steps_ & kind) || (c->listed_ & kind)) return;
        c->listed_ |= kind;
        // Usually the newest component: search from the back. Freed entries (null) may be passed.
        std::size_t at = list.size();
        while (at > 0 && (!list[at - 1] || list[at - 1]->sceneIndex_ > c->sceneIndex_)) --at;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), c);
        // Inserted before the one being called now: it was passed already (as it would be in a
        // walk over every component in creation order), and the walk must not meet that one again.
        if (passList_ == &list && at <= passIndex_) ++passIndex_;
    };
    join(fixedList_, Component::FIXED_UPDATE);
    join(updateList_, Component::UPDATE);
    join(lateList_, Component::LATE_UPDATE);
}

void Scene::DropStale() {
    if (!listsStale_ || passList_) return;  // never while a pass walks a list
    listsStale_ = false;
    auto drop = [](std::vector<Component*>& list, uint8_t kind) {
        std::erase_if(list, [kind](Component* c) {
            if (!c) return true;
            if (c->started_ && c->enabledCalled_ && !c->destroyed_) return false;
            c->listed_ &= static_cast<uint8_t>(~kind);
            return true;
        });
    };
    drop(fixedList_, Component::FIXED_UPDATE);
    drop(updateList_, Component::UPDATE);
    drop(lateList_, Component::LATE_UPDATE);
}

template <class Call>
void Scene::RunPass(std::vector<Component*>& list, Call call) {
    DropStale();
    // Index walk with a cursor that Enlist keeps right: a callback may enable components (they
    // act in this pass when they come later in creation order), disable or free them.
    std::vector<Component*>* outer = passList_;
    const std::size_t outerIndex = passIndex_;
    passList_ = &list;
    for (passIndex_ = 0; passIndex_ < list.size(); ++passIndex_) {
        Component* c = list[passIndex_];
        if (c && c->started_ && c->enabledCalled_) call(c);
    }
    passList_ = outer;
    passIndex_ = outerIndex;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    NoteTreeChange();
    // Deactivate first (OnDisable, routines end), then mark the whole tree.
    object.SetActive(false);
    struct Mark {
        static void Tree(GameObject& o) {
            o.destroyed_ = true;
            for (auto* c : o.children_) Tree(*c);
        }
    };
    Mark::Tree(object);
    pendingDestroy_.push_back(object.ref_);
}

GameObject* Scene::Resolve(ObjectRef ref) const {
    if (!ref.valid() || ref.slot >= slots_.size()) return nullptr;
    const ObjectSlot& s = slots_[ref.slot];
    if (s.generation != ref.generation || !s.object || s.object->destroyed_) return nullptr;
    return s.object.get();
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& s : slots_) {
        const GameObject* o = s.object.get();
        if (o && !o->destroyed_ && o->name_ == name && (includeInactive || o->activeInHierarchy_))
            return s.object.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(Tag tag) const {
    for (const auto& s : slots_) {
        const GameObject* o = s.object.get();
        if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return s.object.get();
    }
    return nullptr;
}

void Scene::FindAllWithTag(Tag tag, std::vector<GameObject*>& out) const {
    for (const auto& s : slots_) {
        GameObject* o = s.object.get();
        if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
    }
}

void Scene::RunStarts() {
    // New starts queued by a Start run in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        Enlist(c);
        c->Start();
    }
    pendingStart_.clear();
}

void Scene::Tick(float realDeltaSeconds) {
    const float real = std::max(realDeltaSeconds, 0.0f);
    const float dt = std::min(real, Time::MAX_DELTA);
    time_.realtimeSinceStartup += real;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    const float scaled = dt * std::max(time_.timeScale, 0.0f);
    time_.deltaTime = scaled;
    time_.time += scaled;

    routines_.SetInFrame(true);
    RunStarts();
    accumulator_ += scaled;
    const float fixed = time_.fixedDeltaTime;
    while (accumulator_ + 1e-7f >= fixed && fixed > 0.0f) {
        accumulator_ = std::max(accumulator_ - fixed, 0.0f);
        ++time_.fixedStepCount;
        time_.fixedTime += fixed;
        time_.inFixedTimeStep = true;
        time_.deltaTime = fixed;
        RunPass(fixedList_, [](Component* c) { c->FixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(fixed);
        routines_.ResumeFixed();
        time_.inFixedTimeStep = false;
        time_.deltaTime = scaled;
        RunStarts();
    }

    RunPass(updateList_, [](Component* c) { c->Update(); });
    routines_.ResumeFrame();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameUpdate();
    RunPass(lateList_, [](Component* c) { c->LateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    Sweep();
    ++time_.frameCount;
    routines_.SetInFrame(false);
}

void Scene::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Tick(1.0f / 60.0f);
}

void Scene::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

void Scene::CallOnDestroy(GameObject* o) {
    // Children first. Index loops: an OnDestroy may add children or components to this tree.
    for (std::size_t i = 0; i < o->children_.size(); ++i) CallOnDestroy(o->children_[i]);
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
        c->destroyed_ = true;
    }
}

void Scene::FreeObject(GameObject* o) {
    while (!o->children_.empty()) FreeObject(o->children_.back());
    for (const auto& owned : o->components_) {
        Component* c = owned.get();
        c->destroyed_ = true;
        // Never leave a pointer to a freed component in the start queue.
        if (!c->started_ && !pendingStart_.empty()) std::erase(pendingStart_, c);
        // Nulled, not erased: this may run inside a pass over the list.
        auto forget = [c](std::vector<Component*>& list) {
            if (auto it = std::find(list.begin(), list.end(), c); it != list.end()) *it = nullptr;
        };
        if (c->listed_ & Component::FIXED_UPDATE) forget(fixedList_);
        if (c->listed_ & Component::UPDATE) forget(updateList_);
        if (c->listed_ & Component::LATE_UPDATE) forget(lateList_);
        if (c->listed_) listsStale_ = true;
        c->listed_ = 0;
        components_[c->sceneIndex_] = nullptr;
        ++deadComponents_;
    }
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), o), list.end());
    const ObjectRef ref = o->ref_;
    ObjectSlot& slot = slots_[ref.slot];
    slot.object.reset();
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(ref.slot);
    --liveObjects_;
}

void Scene::FreePending() {
    // Every OnDestroy of everything destroyed runs before any of it is freed, so a callback may
    // still touch any object going in the same sweep (a parent its children, a page its widgets).
    // Index loop: a callback may destroy more.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        const ObjectRef ref = pendingDestroy_[i];
        const ObjectSlot& slot = slots_[ref.slot];
        if (slot.generation == ref.generation && slot.object) CallOnDestroy(slot.object.get());
    }
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // A ref whose object went with a destroyed ancestor no longer resolves.
        const ObjectRef ref = pendingDestroy_[i];
        const ObjectSlot& slot = slots_[ref.slot];
        if (slot.generation == ref.generation && slot.object) FreeObject(slot.object.get());
    }
    pendingDestroy_.clear();
}

void Scene::Sweep() {
    // A component waiting for its Start may belong to an object freed now; forget it first, as
    // the pointer would dangle by the next frame.
    if (!pendingDestroy_.empty())
        std::erase_if(pendingStart_, [](const Component* c) { return c->gameObject_->destroyed_; });
    FreePending();
    if (deadComponents_ > 64 && deadComponents_ * 4 > components_.size()) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < components_.size(); ++r) {
            if (!components_[r]) continue;
            components_[r]->sceneIndex_ = static_cast<uint32_t>(w);
            components_[w++] = components_[r];
        }
        components_.resize(w);
        deadComponents_ = 0;
    }
}

void Scene::Clear() {
    clearing_ = true;
    // Callbacks may make new objects; they go in the next round.
    std::vector<GameObject*> roots;
    while (!roots_.empty()) {
        roots.assign(roots_.begin(), roots_.end());
        // Nothing is freed before FreePending, so every pointer stays good meanwhile.
        for (std::size_t i = roots.size(); i-- > 0;) Destroy(*roots[i]);
        FreePending();
    }
    pendingStart_.clear();
    clearing_ = false;
}

}  // namespace engine
