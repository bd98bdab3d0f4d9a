#pragma once
#include <glm/vec2.hpp>

namespace engine {

class Canvas;

struct PointerEventData {
    int fingerId = 0;
    glm::vec2 screenPosition{0.0f};  // window pixels, top-left origin, y down
    glm::vec2 canvasPosition{0.0f};  // canvas units, y up
    glm::vec2 pressCanvasPosition{0.0f};
    Canvas* canvas = nullptr;
};

// Implemented by interactive widget components (Button, Slider, Toggle, Joystick, ScrollList).
// The finger that went down on a widget owns it until it lifts: moves and the release go to the
// same widget wherever the finger is, so several fingers can each hold their own widget.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    // overSelf: the finger lifted over this same widget (a button clicks only then).
    virtual void OnPointerUp(const PointerEventData&, bool /*overSelf*/) {}
    virtual void OnPointerCancel(int /*fingerId*/) {}
};

}  // namespace engine
