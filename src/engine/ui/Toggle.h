#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class GameObject;
class Graphic;

// An on/off switch: a tap (down and up over it) flips isOn, shows or hides `checkmark` and
// raises onValueChanged. Put it on an object with a Graphic that catches the pointer.
class Toggle : public Component, public IPointerHandler {
public:
    Event<bool> onValueChanged;
    GameObject* checkmark = nullptr;
    Graphic* targetGraphic = nullptr;
    bool interactable = true;

    void Awake() override;
    bool isOn() const { return isOn_; }
    // Sets the value; raises onValueChanged when it changed and notify is true.
    void SetIsOn(bool on, bool notify = true);
    // Flips as a tap would; false when not interactable.
    bool Click();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e, bool overSelf) override;
    void OnPointerCancel(int fingerId) override;

private:
    void Refresh();
    bool isOn_ = false;
    bool held_ = false;
    int finger_ = 0;
};

}  // namespace engine
