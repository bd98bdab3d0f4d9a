/*
 * Tracks one finger on a button and turns its press into a look and a click. The pointer handlers
 * update the held and pressed flags, then call Refresh, which derives the tint, sprite and child
 * offset from them. A finger sliding off clears the pressed flag but keeps the hold, so sliding
 * back shows the press again.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    if (auto* img = dynamic_cast<Image*>(targetGraphic)) normalSprite_ = img->sprite;
    Refresh();
}

void Button::OnDisable() {
    held_ = pressed_ = false;
    Refresh();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) held_ = pressed_ = false;
    Refresh();
}

void Button::Refresh() {
    if (!targetGraphic) return;
    targetGraphic->stateTint = !interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint;
    if (auto* img = dynamic_cast<Image*>(targetGraphic); img && pressedSprite) {
        // A sprite assigned from outside while the button is up becomes the new normal one; the
        // test against pressedSprite keeps the pressed picture from being stored as normal on
        // release.
        if (!pressed_ && img->sprite != pressedSprite) normalSprite_ = img->sprite;
        img->sprite = pressed_ ? pressedSprite : normalSprite_;
    }
    const float shift = pressed_ ? pressedShift : 0.0f;
    if (shift != shifted_) {
        // The children move by the difference: with pressedShift 6 a press adds -6 and the release
        // +6, while a repeated Refresh adds nothing.
        for (GameObject* child : gameObject().children())
            if (auto* rt = child->GetComponent<RectTransform>())
                rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(0.0f, shifted_ - shift));
        shifted_ = shift;
    }
}

bool Button::Click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (!interactable_ || held_) return;
    held_ = pressed_ = true;
    finger_ = e.fingerId;
    Refresh();
}

void Button::OnDrag(const PointerEventData& e) {
    if (!held_ || e.fingerId != finger_) return;
    const auto* rt = gameObject().GetComponent<RectTransform>();
    const bool over = rt && rt->ContainsCanvasPoint(e.canvasPosition);
    if (over != pressed_) {
        pressed_ = over;
        Refresh();
    }
}

void Button::OnPointerUp(const PointerEventData& e, bool overSelf) {
    if (!held_ || e.fingerId != finger_) return;
    // The state is cleared before Click, so onClick listeners already see a released button.
    held_ = pressed_ = false;
    Refresh();
    if (overSelf) Click();
}

void Button::OnPointerCancel(int fingerId) {
    if (!held_ || fingerId != finger_) return;
    held_ = pressed_ = false;
    Refresh();
}

Image& ImageOf(Button& b) { return *b.gameObject().GetComponent<Image>(); }

}  // namespace engine
