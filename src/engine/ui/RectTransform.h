#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"

namespace engine {

// The rectangle of an interface widget, relative to its parent's rectangle. Canvas units:
// the canvas is 1920 x 1080 at 16:9 (wider or taller at other shapes), origin bottom-left, y up.
//   anchorMin/anchorMax: where the corners of this rect are pinned in the parent (0..1 each axis);
//     equal anchors pin a point, different anchors stretch with the parent.
//   pivot: the point of this rect (0..1) that the position and rotation refer to.
//   sizeDelta: size added to the anchors' span (the size itself when the anchors are equal).
//   The anchored position, rotation and scale are the object's Transform local values, so move,
//   rotate and scale tweens work on widgets as on any object. A far-seat widget is turned with
//   transform().SetLocalRotation(180).
// The canvas computes the world values every frame (layout) before input and drawing.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // Pins the rect to one point of the parent (anchors = pivot = point).
    void SetAnchor(glm::vec2 point, glm::vec2 position, glm::vec2 size);
    // Fills the parent, less the given margins (left, bottom, right, top).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

    // Results of the last layout.
    glm::vec2 size() const { return size_; }
    // The rect in local coordinates (origin at the pivot): min corner and size.
    glm::vec2 localMin() const { return -pivot * size_; }
    glm::vec2 localMax() const { return localMin() + size_; }
    const Affine2& localToCanvas() const { return localToCanvas_; }
    glm::vec2 canvasCenter() const { return localToCanvas_.Apply(localMin() + size_ * 0.5f); }
    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;

    // Computes this rect from its parent's (called by the canvas's layout pass).
    void Layout(const Affine2& parentToCanvas, glm::vec2 parentMin, glm::vec2 parentSize);

private:
    glm::vec2 size_{0.0f};
    Affine2 localToCanvas_;
};

// Puts an object's pivot at its middle, so it scales and turns about its centre (no-op without a
// RectTransform).
void CentrePivot(GameObject& o);

}  // namespace engine
