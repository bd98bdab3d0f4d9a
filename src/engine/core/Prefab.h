#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named builder of a fresh object tree. Scene::Instantiate makes the root object (named after
// the prefab), calls the builder on it, then awakens the whole tree in creation order.
// The pool keys its lists by prefab.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
