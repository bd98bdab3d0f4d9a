/*
 * Keeps an on/off value and shows it through the checkmark and a tint. A press only marks the
 * toggle as held by one finger; the value flips when that finger lifts over it. Refresh derives
 * the visuals from the current state, so it follows each change made here.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() {
    // A graphic assigned beforehand is kept; otherwise the object's own is used.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    Refresh();
}

void Toggle::Refresh() {
    if (checkmark) checkmark->SetActive(isOn_);
    if (targetGraphic)
        targetGraphic->stateTint = !interactable ? Color{0.55f, 0.55f, 0.58f, 0.8f}
                                   : held_       ? Color{0.8f, 0.8f, 0.84f, 1.0f}
                                                 : colors::White;
}

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != isOn_;
    isOn_ = on;
    Refresh();
    if (changed && notify) onValueChanged.Raise(isOn_);
}

bool Toggle::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::OnPointerDown(const PointerEventData& e) {
    if (!interactable || held_) return;
    held_ = true;
    finger_ = e.fingerId;
    Refresh();
}

void Toggle::OnPointerUp(const PointerEventData& e, bool overSelf) {
    if (!held_ || e.fingerId != finger_) return;
    // Cleared before Click, so listeners are called with the pressed tint already gone.
    held_ = false;
    Refresh();
    if (overSelf) Click();
}

void Toggle::OnPointerCancel(int fingerId) {
    if (!held_ || fingerId != finger_) return;
    // A cancelled press ends without flipping the value.
    held_ = false;
    Refresh();
}

}  // namespace engine
