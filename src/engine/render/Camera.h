#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/Screen.h"

namespace engine {

class RenderWorld;

// An orthographic camera looking at its object's position. orthographicSize is half the view
// height in world units: 5 gives the 17.78 x 10 view at 16:9. Screen points are window pixels
// with the origin top-left and y down (as touches are reported).
class Camera : public Component {
public:
    float orthographicSize = 5.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The screen this camera draws on (the RenderWorld's, or 1280 x 720 without one).
    ScreenInfo screen() const;
    float aspect() const { return screen().aspect(); }
    glm::vec2 viewSize() const { return {orthographicSize * 2.0f * aspect(), orthographicSize * 2.0f}; }
    glm::vec2 ScreenToWorldPoint(glm::vec2 screenPoint) const;
    glm::vec2 WorldToScreenPoint(glm::vec2 worldPoint) const;
    // World units to device pixels for the given screen.
    Affine2 WorldToDevice(const ScreenInfo& screen) const;
    // Lower-left and upper-right world corners of the view.
    glm::vec2 bottomLeft() const { return ScreenToWorldPoint({0.0f, float(screen().height)}); }
    glm::vec2 topRight() const { return ScreenToWorldPoint({float(screen().width), 0.0f}); }

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
