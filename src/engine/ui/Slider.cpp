/*
 * Maps a finger's place along the rect to a value, and the value back to the fill and handle.
 * Pointer input and code both go through SetValue, which limits the value, redraws through Refresh
 * and then tells listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    // An empty range reads as 0, which also avoids dividing by zero.
    return maxValue > minValue ? std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f) : 0.0f;
}

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs its bounds in order, so they are sorted first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // Compared after limiting and rounding, so a drag within one whole-number step raises nothing.
    const bool changed = v != value_;
    value_ = v;
    Refresh();
    // Raised last, so a listener that reads the slider finds the new value already stored and
    // shown.
    if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::Refresh() {
    const Color tint = interactable ? colors::White : Color{0.55f, 0.55f, 0.58f, 0.8f};
    if (auto* track = gameObject().GetComponent<Graphic>()) track->stateTint = tint;
    if (fillImage) fillImage->stateTint = tint;
    if (handle)
        if (auto* knob = handle->gameObject().GetComponent<Graphic>()) knob->stateTint = tint;
    const float n = normalizedValue();
    if (fillImage) fillImage->fillAmount = n;
    if (handle) {
        // Moving the anchors rather than the position keeps the handle at the same fraction when
        // its parent is resized.
        handle->anchorMin.x = handle->anchorMax.x = n;
        handle->SetAnchoredPosition({0.0f, handle->anchoredPosition().y});
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    if (!interactable) return;
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || rt->size().x <= 0.0f) return;
    const glm::vec2 local = rt->localToCanvas().Inverse().Apply(e.canvasPosition);
    // localMin is subtracted because local x starts at the pivot: at width 200 with a centred
    // pivot, x = 50 gives (50 + 100) / 200 = 0.75.
    const float n = std::clamp((local.x - rt->localMin().x) / rt->size().x, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

}  // namespace engine
