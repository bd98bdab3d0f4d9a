#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"

namespace engine {

struct Prefab;

// Owns every object of the game and runs the loop:
//   Starts, then as many fixed steps as scaled time has accumulated (FixedUpdate, systems'
//   FixedStep: physics and contacts, fixed-step routines), then Update, frame routines, systems'
//   FrameUpdate (tweens), LateUpdate, systems' EndFrame, and last the sweep of destroyed objects.
// Behaviours run in creation order; one added during a pass acts from the next pass.
class Scene {
public:
    explicit Scene(uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes an active object (under parent when given).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Room for `more` objects at the top of the hierarchy beyond those there now, so that moving
    // them there later allocates nothing (not cumulative: the larger room is kept).
    void ReserveRoots(std::size_t more) { roots_.reserve(roots_.size() + more); }
    // Builds a fresh object tree from the prefab; the root is active unless the builder hid it.
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Deactivates the object at once; it is freed (OnDestroy, children too) at the end of the frame.
    // Every OnDestroy of a sweep runs before anything of that sweep is freed, so inside one the
    // other objects going too (children, siblings, a whole cleared scene) can still be reached.
    void Destroy(GameObject& object);
    GameObject* Resolve(ObjectRef ref) const;

    // Lookups by name or tag walk every object: for start-up and tests, never per step.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(Tag tag) const;
    void FindAllWithTag(Tag tag, std::vector<GameObject*>& out) const;
    std::size_t ObjectCount() const { return liveObjects_; }

    // One frame of realDeltaSeconds (clamped to Time::MAX_DELTA).
    void Tick(float realDeltaSeconds);
    // Headless runs: frames of exactly 1/60 s.
    void RunFrames(int frames);
    void RunSeconds(float seconds);
    // Fraction of a fixed step accumulated past the last step, for drawing bodies in between.
    float interpolationAlpha() const { return accumulator_ / time_.fixedDeltaTime; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // The gameplay stream: rules, arenas, spawns. Computer players draw from their own stream and
    // looks (particles, trails, idle animation) from another, so neither a cosmetic nor a change
    // to how the computer thinks moves a seeded match's rules off their course.
    Random& random() { return random_; }
    Random& random(RandomStream stream) {
        return stream == RandomStream::Gameplay   ? random_
               : stream == RandomStream::Computer ? computerRandom_
                                                  : cosmeticRandom_;
    }
    // Seeds all three streams from one seed (each its own sequence).
    void SeedRandom(uint64_t seed);
    RoutineRunner& routines() { return routines_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& s = *owned;
        systems_.push_back(std::move(owned));
        systemLookups_.clear();
        return s;
    }
    // The first system that is a T, or null. Computer players ask every step, so each answer is
    // kept (until a system is added) instead of casting through the list again.
    template <class T>
    T* GetSystem() const {
        const std::type_info* key = &typeid(T);
        for (const SystemLookup& l : systemLookups_)
            if (l.type == key) return static_cast<T*>(l.system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        systemLookups_.push_back({key, found});
        return found;
    }
    // Removes and destroys every object now (between frames only); used when a game is torn down.
    void Clear();

    // Counts changes (pose, layer, shape) to objects marked as holding physics that stands still
    // (GameObject::MarkFixedPhysics): while the count stays, the physics world need not look at them.
    void NoteFixedPhysicsChange() { ++fixedPhysicsChanges_; }
    uint64_t fixedPhysicsChanges() const { return fixedPhysicsChanges_; }
    // Counts changes to the shape of the object tree: a new parent, a component attached or an
    // object destroyed. What is found by walking up the tree holds while this stands still.
    void NoteTreeChange() { ++treeChanges_; }
    uint64_t treeChanges() const { return treeChanges_; }

private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    // A component that may have become live (started and enabled) joins the lists of the step
    // callbacks its class declares; one that stopped being live leaves them at the next pass.
    void Enlist(Component* c);
    void Delist(Component*) { listsStale_ = true; }
    void DropStale();
    template <class Call>
    void RunPass(std::vector<Component*>& list, Call call);
    void RunStarts();
    void Sweep();
    void CallOnDestroy(GameObject* o);
    void FreeObject(GameObject* o);
    void FreePending();
    bool building() const { return buildDepth_ > 0; }

    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };

    Time time_;
    Random random_;
    Random computerRandom_;
    Random cosmeticRandom_;
    RoutineRunner routines_;
    std::vector<ObjectSlot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; null where removed
    std::vector<Component*> pendingStart_;
    // The live components of each step callback, in creation order (a superset between passes:
    // a component disabled or freed is skipped, and dropped before the next pass).
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Component*>* passList_ = nullptr;  // the list being walked, and where
    std::size_t passIndex_ = 0;
    bool listsStale_ = false;
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<GameObject*> built_;  // objects made by the prefab builders now running
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    struct SystemLookup {
        const std::type_info* type;
        void* system;  // a T* for that type, or null
    };
    mutable std::vector<SystemLookup> systemLookups_;
    std::size_t liveObjects_ = 0;
    uint64_t fixedPhysicsChanges_ = 0;
    uint64_t treeChanges_ = 1;
    std::size_t deadComponents_ = 0;
    float accumulator_ = 0.0f;
    int buildDepth_ = 0;
    bool clearing_ = false;
};

}  // namespace engine
