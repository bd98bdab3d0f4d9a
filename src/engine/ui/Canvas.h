#pragma once
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

class Graphic;
class IPointerHandler;
class RectTransform;
class UiSystem;
struct UiDrawContext;

// The root of an interface: put it on a root object; every descendant with a RectTransform is
// laid out inside it and every active Graphic is drawn (parents first, then children in order,
// so later siblings are on top). Pages are child objects shown and hidden with SetActive.
//
// Scaling: the reference size (1920 x 1080) fits inside the safe area (scale = the smaller of the
// width and height ratios); the canvas then spans the whole safe area, so at 4:3 it is 1920 x 1440
// and at 21:9 2520 x 1080 units, and anchored widgets follow the edges.
//
// Widgets are found by object name (unique within their page): FindWidget("Play"), or
// FindWidget("Setting/Close") for a path, or typed: Find<Button>("Play"). Press(name) clicks a
// button or toggle as a completed tap would; ScreenPointOf(name) gives the spot to put a finger
// on, for tests that go through the whole pointer path (hit test, capture, release).
class Canvas : public Component, public ScreenLayer {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    int layerOrder() const override { return sortingOrder; }
    void EmitLayer(FrameContext& ctx) override;

    // Recomputes the scale and every rect for this screen.
    void Layout(const ScreenInfo& screen);
    float scaleFactor() const { return scale_; }
    glm::vec2 size() const { return size_; }
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

    // Pointer routing (window pixels). Down gives true when the point hit a raycast target of
    // this canvas (the finger is then owned by this canvas until it lifts).
    bool PointerDown(int fingerId, glm::vec2 screenPos);
    void PointerMove(int fingerId, glm::vec2 screenPos);
    void PointerUp(int fingerId, glm::vec2 screenPos);
    void PointerCancel(int fingerId);
    bool IsPointerOver(glm::vec2 screenPos) const;
    bool Owns(int fingerId) const;

    // Search below `page` (the canvas root when null) for an active object named `name`, or a
    // path "a/b" (a anywhere below, b its child). Start-up, tests and automation only.
    GameObject* FindWidget(std::string_view name, GameObject* page = nullptr) const;
    // The named widget's component of type T; null when the widget or the component is missing.
    template <class T>
    T* Find(std::string_view name, GameObject* page = nullptr) const {
        GameObject* o = FindWidget(name, page);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Clicks the named Button (or flips the named Toggle) when it is active and interactable.
    bool Press(std::string_view name, GameObject* page = nullptr);
    // The middle of the named widget's rect in window pixels (as of the last layout); false when
    // there is no such active widget.
    bool ScreenPointOf(std::string_view name, glm::vec2& out, GameObject* page = nullptr) const;

private:
    struct Hit {
        Graphic* graphic;
        RectTransform* rect;
    };
    struct Capture {
        int fingerId;
        ObjectRef object;
        IPointerHandler* handler;
        glm::vec2 pressCanvas;
    };
    void LayoutNode(GameObject& o, const Affine2& m, glm::vec2 min, glm::vec2 size, bool collect);
    void EmitNode(GameObject& o, UiDrawContext& ctx);
    // The topmost raycast target under the point; null when none.
    const Hit* HitTest(glm::vec2 canvasPoint) const;
    std::pair<IPointerHandler*, GameObject*> HandlerFor(GameObject* o) const;
    Capture* FindCapture(int fingerId);
    IPointerHandler* LiveHandler(const Capture& c) const;

    ScreenInfo screen_;
    float scale_ = 1.0f;
    glm::vec2 size_{1920.0f, 1080.0f};
    std::vector<Hit> hits_;
    std::vector<Capture> captures_;
    RenderWorld* world_ = nullptr;
    UiSystem* system_ = nullptr;
};

}  // namespace engine
