/*
 * Keeps an object's tree links, active state and component lifecycle in step. SetActive and
 * SetParent both end in UpdateActiveInHierarchy, which stores the new state and then runs Activate
 * or Deactivate down the children. A component attached to an active object gets Awake and
 * OnEnable at once, unless a prefab is still building. These callbacks may hide, show or destroy
 * the object, so its flags are tested again as the work goes on.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, ObjectRef ref)
    : scene_(&scene), name_(std::move(name)), ref_(ref), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer {} of '{}' is outside 0-31; kept {}", layer, name_, layer_);
        return;
    }
    if (layer != layer_ && fixedPhysics_) scene_->NoteFixedPhysicsChange();
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto* c : children_) c->SetLayerRecursively(layer);
}

void GameObject::AttachComponent(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->gameObject_ = this;
    contactKinds_ |= c->contacts_;
    scene_->NoteTreeChange();
    components_.push_back(std::move(owned));
    scene_->Register(c);
    if (destroyed_) return;
    if (inBuild_) return;  // awakened with the rest of the prefab
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have hidden or destroyed the object, or hidden and shown it again; in that
        // last case AwakeComponents has already called OnEnable, and enabledCalled_ prevents a
        // second call.
        if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_ && !c->destroyed_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) scene_->pendingStart_.push_back(c);
            else scene_->Enlist(c);
        }
    }
}

void GameObject::AwakeComponents() {
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_ || destroyed_) return;
        // The raw pointer survives growth of components_, because the vector moves only the owning
        // pointers, not the components.
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (!activeInHierarchy_ || destroyed_) return;
        }
        if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) scene_->pendingStart_.push_back(c);
            else scene_->Enlist(c);
        }
    }
}

void GameObject::Activate() {
    // An object of a prefab being built wakes with the rest of it; any other object shown by the
    // builder wakes at once, as it would anywhere else.
    if (!inBuild_) AwakeComponents();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!activeInHierarchy_) return;  // a callback hid us again
        children_[i]->UpdateActiveInHierarchy(true);
    }
}

void GameObject::Deactivate() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_) return;  // an OnDisable showed us again
        Component* c = components_[i].get();
        // Runs for disabled components too. A routine that is itself causing this call is only
        // marked, and ends once it next suspends.
        scene_->routines().StopAll(c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            scene_->Delist(c);
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_) return;
        children_[i]->UpdateActiveInHierarchy(false);
    }
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs, so a nested SetActive compares against the new value and
    // the outer loops can see that it flipped back.
    activeInHierarchy_ = now;
    if (now) Activate();
    else Deactivate();
}

void GameObject::SetActive(bool active) {
    if (destroyed_ && active) return;
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under a hidden parent only activeSelf_ changes,
    // and no callback runs.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The index counts places after the removal: in A B C D, moving B to 2 gives A C B D, and 9 is
    // clamped to 3, the end.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (destroyed_ || (parent && parent->destroyed_)) {
        // A destroyed tree is freed as a whole at the end of the frame; moving in or out of it
        // would leave an object half destroyed.
        Log::Warning("Cannot reparent '{}': it or its new parent is destroyed", name_);
        return;
    }
    // Walks up from the new parent, since a link to a descendant would close a loop that recursion
    // over children_ never leaves.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Warning("Cannot parent '{}' under its own descendant '{}'", name_, parent->name_);
            return;
        }
    }
    const glm::vec2 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const glm::vec2 worldScale = transform_.lossyScale();
    scene_->NoteTreeChange();
    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // World scale 6 under a parent scale of 2 becomes local scale 3. An axis where the
        // parent's scale is zero takes the world value, avoiding a division by zero.
        const glm::vec2 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec2(1.0f);
        transform_.SetLocalScale({ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y});
    } else {
        transform_.MarkChanged();
    }
    // Comes last because it may run callbacks, which then see the new parent and pose.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Each part before a slash must name a direct child, but the last part may lie at any depth: "a/b"
// finds b anywhere below a direct child a. Direct matches win over deeper ones, and same-named
// siblings are tried in turn.
GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->destroyed_ || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c;
        if (auto* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    if (slash == std::string_view::npos) {
        for (auto* c : children_)
            if (auto* found = c->FindChild(path)) return found;
    }
    return nullptr;
}

}  // namespace engine
