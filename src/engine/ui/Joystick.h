#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Image;
class RectTransform;
struct Sprite;

// An on-screen stick: put it on an object with a round background Image; `handle` is a child
// moved with the finger. The finger that goes down on it owns it until it lifts; its offset from
// the middle, over the radius (half the rect's width), gives Horizontal and Vertical in -1..1
// (the length is at most 1; below deadZone both read 0). Directions are the screen's (right and
// up as everybody sees the table's screen), also for a stick turned 180 degrees for a far seat,
// so pushing toward a point on the screen moves the player toward it from either edge.
class Joystick : public Component, public IPointerHandler {
public:
    float deadZone = 0.1f;
    float handleRange = 1.0f;  // how far the handle travels, in radii
    RectTransform* handle = nullptr;
    Image* handleImage = nullptr;

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    glm::vec2 Direction() const { return value_; }
    bool held() const { return held_; }
    int fingerId() const { return finger_; }
    // The picture on the handle (each seat's joystick shows its player's head).
    void SetHandleSprite(const Sprite* sprite);

    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e, bool overSelf) override;
    void OnPointerCancel(int fingerId) override;

private:
    void Move(glm::vec2 canvasPoint);
    void Release();
    glm::vec2 value_{0.0f};
    bool held_ = false;
    int finger_ = 0;
};

}  // namespace engine
