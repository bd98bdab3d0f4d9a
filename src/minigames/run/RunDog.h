#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

namespace minigames {

class CameraMove;
class RunController;

// A dog at the left edge of the view. It keeps its place in the view and, when told, lunges 4
// units forward (easing in) and comes back (easing out). Anything it touches that can be
// damaged is: a runner is out, a box is smashed.
class RunDog : public engine::Behaviour {
public:
    static constexpr float LUNGE = 4.0f;

    RunController* controller = nullptr;
    const CameraMove* view = nullptr;
    // Its resting place relative to the view.
    float restX = -7.0f;
    float restY = 0.0f;
    // Seconds out and seconds back.
    float timeMoveDog = 1.0f;

    // One lunge (a lunge already under way starts over from where the dog is).
    void MoveUp();
    // Back at rest, not lunging.
    void Refresh();
    bool lunging() const { return lungeTime_ >= 0.0f; }
    // How far ahead of its resting place it is now.
    float offset() const { return offset_; }

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Place();
    float lungeTime_ = -1.0f;
    float offset_ = 0.0f;
    float from_ = 0.0f;
};

}  // namespace minigames
