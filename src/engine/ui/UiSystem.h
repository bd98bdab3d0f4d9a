#pragma once
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Screen.h"

namespace engine {

class Canvas;
class GameObject;
class Input;
class Scene;

// The interface's share of the loop: routes each frame's touches (the mouse is one finger) to
// the canvases, answers the pointer-over-interface question, finds and presses widgets by name.
// Canvases add it to their scene when it has none.
class UiSystem : public SceneSystem {
public:
    static UiSystem& Of(Scene& scene);

    // The screen used when the scene has no RenderWorld (headless tests).
    void SetScreen(const ScreenInfo& s) { screen_ = s; }
    ScreenInfo screen(Scene& scene) const;

    // Call once per frame after the input was fed and before scene.Tick.
    void ProcessInput(Scene& scene, const Input& input);
    bool IsPointerOverUI(glm::vec2 screenPos) const;
    // Makes input.IsPointerOverUI ask this system. The system must outlive the input's use of it.
    void InstallPointerQuery(Input& input);

    // Widget lookup across every enabled canvas (see Canvas): the first canvas that has an
    // active widget of that name (or path) answers.
    GameObject* FindWidget(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        GameObject* o = FindWidget(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Press(std::string_view name);
    bool ScreenPointOf(std::string_view name, glm::vec2& out) const;

    void Add(Canvas* c);
    void Remove(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    void SortCanvases();
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> sorted_;  // topmost first
    ScreenInfo screen_;
};

}  // namespace engine
