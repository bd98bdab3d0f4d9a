#pragma once

namespace engine {

// A service of the scene stepped by its loop (physics, tweens, rendering lists, audio...).
// Systems are called in the order they were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After every behaviour's FixedUpdate: simulate one step of dt seconds and deliver contacts.
    virtual void FixedStep(float /*dt*/) {}
    // After Update and routines, before LateUpdate: per-frame work (tweens, animation).
    virtual void FrameUpdate() {}
    // After LateUpdate, at the very end of the frame.
    virtual void EndFrame() {}
};

}  // namespace engine
