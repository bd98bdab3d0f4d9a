/*
 * Keeps an enabled camera registered with its scene's RenderWorld and maps points between window
 * pixels and world units. The mappings share one scale, taken from orthographicSize and the
 * screen's height.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Camera::OnEnable() {
    world_ = scene().GetSystem<RenderWorld>();
    if (world_) world_->Add(this);
}

void Camera::OnDisable() {
    if (world_) world_->Remove(this);
}

ScreenInfo Camera::screen() const {
    // Before the first OnEnable world_ is still null, so the scene is asked directly.
    const RenderWorld* w = world_ ? world_ : scene().GetSystem<RenderWorld>();
    return w ? w->screen() : ScreenInfo{};
}

glm::vec2 Camera::ScreenToWorldPoint(glm::vec2 p) const {
    const ScreenInfo s = screen();
    // Size 5 on a 720-pixel-high screen gives 10 / 720 units a pixel; the max avoids dividing by a
    // zero height.
    const float unitsPerPixel = orthographicSize * 2.0f / float(std::max(1, s.height));
    const glm::vec2 c = transform().position();
    return {c.x + (p.x - s.width * 0.5f) * unitsPerPixel, c.y - (p.y - s.height * 0.5f) * unitsPerPixel};
}

glm::vec2 Camera::WorldToScreenPoint(glm::vec2 w) const {
    const ScreenInfo s = screen();
    const float pixelsPerUnit = float(std::max(1, s.height)) / (orthographicSize * 2.0f);
    const glm::vec2 c = transform().position();
    return {s.width * 0.5f + (w.x - c.x) * pixelsPerUnit, s.height * 0.5f - (w.y - c.y) * pixelsPerUnit};
}

Affine2 Camera::WorldToDevice(const ScreenInfo& s) const {
    const float k = float(std::max(1, s.height)) / (orthographicSize * 2.0f) * s.pixelScale;
    const glm::vec2 c = transform().position();
    Affine2 m{k, 0.0f, 0.0f, -k, 0.0f, 0.0f};
    // The offsets put the camera's own position at the middle of the device screen.
    m.tx = s.width * 0.5f * s.pixelScale - c.x * k;
    m.ty = s.height * 0.5f * s.pixelScale + c.y * k;
    return m;
}

}  // namespace engine
