/*
 * Computes a widget's size and its transform to the canvas from the parent's rectangle. The
 * anchored position is stored in the object's Transform, and changes to anchors or sizeDelta reach
 * size() and localToCanvas() only at the next Layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const { return transform().localPosition(); }
void RectTransform::SetAnchoredPosition(glm::vec2 p) { transform().SetLocalPosition(p); }

void RectTransform::SetAnchor(glm::vec2 point, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = point;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // With a parent 200 wide and margins 10 left and 30 right, the width is 200 - 40 = 160 and the
    // centre shifts by -10, so the rect spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 p) const {
    // Testing in local space keeps the test exact for turned and scaled rects.
    const glm::vec2 l = localToCanvas_.Inverse().Apply(p);
    const glm::vec2 mn = localMin(), mx = localMax();
    return l.x >= mn.x && l.x <= mx.x && l.y >= mn.y && l.y <= mx.y;
}

void RectTransform::Layout(const Affine2& parentToCanvas, glm::vec2 parentMin, glm::vec2 parentSize) {
    const glm::vec2 aMin = parentMin + anchorMin * parentSize;
    const glm::vec2 aMax = parentMin + anchorMax * parentSize;
    size_ = (anchorMax - anchorMin) * parentSize + sizeDelta;
    // With separate anchors, pivot also picks the point between them that the position is measured
    // from.
    const glm::vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition();
    const Transform& t = transform();
    localToCanvas_ = parentToCanvas * Affine2::TRS(pivotPos, t.localRotation(), t.localScale());
}

void CentrePivot(GameObject& o) {
    if (auto* rt = o.GetComponent<RectTransform>()) rt->pivot = {0.5f, 0.5f};
}

}  // namespace engine
