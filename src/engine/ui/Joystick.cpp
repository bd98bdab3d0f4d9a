/*
 * Turns one finger's canvas position into a direction and moves the handle to match. A press
 * claims the stick, and the drag, lift and cancel handlers ignore other fingers. Presses and drags
 * go through Move, which reads the last layout of the object's own RectTransform; lifting,
 * cancelling and disabling end in Release.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::SetHandleSprite(const Sprite* sprite) {
    if (handleImage) handleImage->sprite = sprite;
}

void Joystick::Move(glm::vec2 canvasPoint) {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    const Affine2& m = rt->localToCanvas();
    // The root of the determinant's size is the mean scale whatever the rotation: scaled 2 by 2,
    // the determinant is 4 and the factor 2.
    const float scale = std::sqrt(std::abs(m.Determinant()));
    const float radius = rt->size().x * 0.5f * scale;  // canvas units
    if (radius <= 0.0f) return;
    glm::vec2 v = (canvasPoint - rt->canvasCenter()) / radius;
    const float len = glm::length(v);
    if (len > 1.0f) v /= len;
    // Tests the length before clamping. The handle uses v rather than value_, so it still moves
    // inside the dead zone.
    value_ = len < deadZone ? glm::vec2(0.0f) : v;
    if (handle) {
        // The handle follows the finger in the stick's own (possibly turned) frame.
        const glm::vec2 local = m.Inverse().ApplyVector(v * radius * handleRange);
        handle->anchorMin = handle->anchorMax = {0.5f, 0.5f};
        handle->SetAnchoredPosition(local);
    }
}

void Joystick::Release() {
    held_ = false;
    value_ = {0.0f, 0.0f};
    if (handle) handle->SetAnchoredPosition({0.0f, 0.0f});
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held_) return;  // another finger has it
    held_ = true;
    finger_ = e.fingerId;
    Move(e.canvasPosition);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (held_ && e.fingerId == finger_) Move(e.canvasPosition);
}

void Joystick::OnPointerUp(const PointerEventData& e, bool) {
    if (held_ && e.fingerId == finger_) Release();
}

void Joystick::OnPointerCancel(int fingerId) {
    if (held_ && fingerId == finger_) Release();
}

}  // namespace engine
