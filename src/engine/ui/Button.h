#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class Image;
struct Sprite;

// A pressable widget: put it on an object with an Image (its look; taken as targetGraphic when
// none is set). A press shows the pressed look (pressedSprite if set, and the pressed tint)
// while the finger stays on it; lifting over it clicks (onClick), lifting elsewhere does not.
// A button that is not interactable shows the disabled tint and ignores presses.
class Button : public Component, public IPointerHandler {
public:
    Event<> onClick;
    Graphic* targetGraphic = nullptr;
    const Sprite* pressedSprite = nullptr;
    Color normalTint = colors::White;
    Color pressedTint{0.78f, 0.78f, 0.82f, 1.0f};
    Color disabledTint{0.55f, 0.55f, 0.58f, 0.8f};
    // Canvas units the label and icon (the children with a RectTransform) sink while pressed,
    // following the face of a pressed picture drawn lower than the normal one.
    float pressedShift = 0.0f;

    void Awake() override;
    void OnDisable() override;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool pressed() const { return pressed_; }
    // Clicks as a completed tap would (automation, keyboard shortcuts); false when not interactable.
    bool Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e, bool overSelf) override;
    void OnPointerCancel(int fingerId) override;

private:
    void Refresh();
    bool interactable_ = true;
    bool held_ = false;     // a finger went down on it
    bool pressed_ = false;  // ... and is over it now
    int finger_ = 0;
    const Sprite* normalSprite_ = nullptr;
    float shifted_ = 0.0f;  // how far the children are moved down now
};

// The Image on a button's object: its look.
Image& ImageOf(Button& b);

}  // namespace engine
