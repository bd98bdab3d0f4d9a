#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace framework {

// Showing, hiding and casting, in the short form the arenas use everywhere.
struct ObjectExtension {
    static void Show(engine::GameObject* o) {
        if (o) o->SetActive(true);
    }
    static void Hide(engine::GameObject* o) {
        if (o) o->SetActive(false);
    }
    static void Show(engine::Component* c) {
        if (c) c->gameObject().SetActive(true);
    }
    static void Hide(engine::Component* c) {
        if (c) c->gameObject().SetActive(false);
    }
    // The component as T when it is one, else null.
    template <class T, class C>
    static T* Cast(C* c) {
        return dynamic_cast<T*>(c);
    }
};

}  // namespace framework
