#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Image;
class RectTransform;

// A horizontal value picker: pressing or dragging anywhere on it sets the value from the
// finger's position along its rect (turned sliders work too). fillImage (a Filled, horizontal
// Image) shows the part below the value; handle is moved to the value along its parent.
class Slider : public Component, public IPointerHandler {
public:
    Event<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Image* fillImage = nullptr;
    RectTransform* handle = nullptr;

    void Awake() override { Refresh(); }
    // Also shows it: a slider that cannot be moved is drawn dimmed.
    void SetInteractable(bool on) {
        interactable = on;
        Refresh();
    }
    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float v, bool notify = true);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void SetFromPointer(const PointerEventData& e);
    void Refresh();
    float value_ = 0.0f;
};

}  // namespace engine
