#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/Tag.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Time;
class Random;
class Collider2D;
struct Collision2D;

// A piece of an object. Owned by its GameObject. Receives the lifecycle callbacks in creation
// order. Every callback is optional; the defaults do nothing.
//
// Lifecycle: Awake once, when the component first exists on an object that is active in the
// hierarchy (at once for an active object, else at its first activation; objects built by a
// Prefab are awakened together after the builder returns). OnEnable each time it becomes active
// and enabled; Start once before its first FixedUpdate or Update; OnDisable when the object is
// deactivated, the component disabled, or the object destroyed; OnDestroy once before it is freed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Time& time() const;
    // The scene's gameplay stream; computerRandom() for computer players' decisions,
    // cosmeticRandom() for looks that must never change a match.
    Random& random() const;
    Random& computerRandom() const;
    Random& cosmeticRandom() const;
    Tag tag() const;
    bool CompareTag(Tag t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True when enabled and the object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact callbacks, delivered by the physics world after each step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    // Which of the per-step callbacks a component's class declares (the scene calls only those).
    enum StepKind : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, ALL_STEPS = 7 };
    // A member pointer names the class that last declared the function: Component itself when no
    // class between it and T overrides it. Where the pointer cannot be taken (an overload, a
    // private override) the callback counts as declared.
    template <class T>
    static constexpr uint8_t StepKindsOf() {
        uint8_t kinds = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
                kinds |= FIXED_UPDATE;
        } else {
            kinds |= FIXED_UPDATE;
        }
        if constexpr (requires { &T::Update; }) {
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) kinds |= UPDATE;
        } else {
            kinds |= UPDATE;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
                kinds |= LATE_UPDATE;
        } else {
            kinds |= LATE_UPDATE;
        }
        return kinds;
    }

    // Which contact callbacks a component's class declares (the physics world calls only those),
    // found the same way as the step kinds.
    enum ContactKind : uint8_t {
        COLLISION_ENTER = 1,
        COLLISION_STAY = 2,
        COLLISION_EXIT = 4,
        TRIGGER_ENTER = 8,
        TRIGGER_STAY = 16,
        TRIGGER_EXIT = 32,
        ALL_CONTACTS = 63
    };
#define ENGINE_CONTACT_KIND(NAME, ARG, KIND)                                                        \
    if constexpr (requires { &T::NAME; }) {                                                         \
        if constexpr (!std::is_same_v<decltype(&T::NAME), void (Component::*)(ARG)>) kinds |= KIND; \
    } else {                                                                                        \
        kinds |= KIND;                                                                              \
    }
    template <class T>
    static constexpr uint8_t ContactKindsOf() {
        uint8_t kinds = 0;
        ENGINE_CONTACT_KIND(OnCollisionEnter2D, const Collision2D&, COLLISION_ENTER)
        ENGINE_CONTACT_KIND(OnCollisionStay2D, const Collision2D&, COLLISION_STAY)
        ENGINE_CONTACT_KIND(OnCollisionExit2D, const Collision2D&, COLLISION_EXIT)
        ENGINE_CONTACT_KIND(OnTriggerEnter2D, Collider2D&, TRIGGER_ENTER)
        ENGINE_CONTACT_KIND(OnTriggerStay2D, Collider2D&, TRIGGER_STAY)
        ENGINE_CONTACT_KIND(OnTriggerExit2D, Collider2D&, TRIGGER_EXIT)
        return kinds;
    }
#undef ENGINE_CONTACT_KIND
    bool HandlesContact(ContactKind kind) const { return (contacts_ & kind) != 0; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    uint32_t sceneIndex_ = 0;
    uint8_t steps_ = ALL_STEPS;        // StepKinds of the class
    uint8_t listed_ = 0;               // StepKinds whose scene list holds this component
    uint8_t contacts_ = ALL_CONTACTS;  // ContactKinds of the class
};

}  // namespace engine
