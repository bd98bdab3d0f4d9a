#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A stable reference to an object: resolving it after the object was destroyed gives null
// instead of a dangling pointer (slot index plus generation).
struct ObjectRef {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
    friend bool operator==(ObjectRef a, ObjectRef b) = default;
};

// An object of the scene: name, tag, layer, active flag, parent and children, a Transform and
// components. Made and owned by a Scene (Scene::CreateObject, Scene::Instantiate).
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Tag tag() const { return tag_; }
    void SetTag(Tag tag) { tag_ = tag; }
    bool CompareTag(Tag tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0-31.
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable down the tree and ends every routine on it; activating
    // reverses it (Awake first for components never awoken). Allowed inside any callback.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Reparents; with worldPositionStays the world pose is kept, else the local pose is.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // Room for `more` children beyond those it has, so that adding them later allocates nothing.
    void ReserveChildren(std::size_t more) { children_.reserve(children_.size() + more); }
    // Its place among its siblings (drawn and updated in this order), and a move to another
    // place (clamped to the list; the others keep their order).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Finds a direct or deeper child by name ("a/b" walks a path).
    GameObject* FindChild(std::string_view path) const;

    // Set by the physics world on objects with colliders or bodies that stand still unless a
    // script moves them; changes to such an object are counted by the scene (never cleared: a
    // stale mark only costs the physics world a look).
    void MarkFixedPhysics() { fixedPhysics_ = true; }
    bool fixedPhysics() const { return fixedPhysics_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    ObjectRef ref() const { return ref_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        static_cast<Component&>(c).steps_ = Component::StepKindsOf<T>();
        static_cast<Component&>(c).contacts_ = Component::ContactKindsOf<T>();
        AttachComponent(std::move(owned));
        return c;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (auto* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The contact callbacks (Component::ContactKind bits) some component of this object may
    // handle: the physics world skips an object whose bits lack the one it would deliver.
    uint8_t contactKinds() const { return contactKinds_; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name, ObjectRef ref);
    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    void Activate();
    void Deactivate();
    void AwakeComponents();

    Scene* scene_;
    std::string name_;
    Tag tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool inBuild_ = false;  // made by a prefab builder that has not returned yet
    bool fixedPhysics_ = false;
    uint8_t contactKinds_ = 0;  // every Component::ContactKind a component ever attached declares
    ObjectRef ref_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
