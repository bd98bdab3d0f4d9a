#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Camera;
class Input;
class Transform;
}  // namespace engine

namespace adventure {

// Drives the board's orthographic camera. Locked: a close view that glides after a target (the
// pawn whose turn it is, the chest being placed, anything else handed to Follow). Free: a wide
// view the players pan by dragging one finger (or the mouse), with a little glide after the
// finger lifts. In both modes the view never shows anything outside the board's bounds, on any
// window shape: the view is made smaller where the board would not fill it.
//
// Sizes are half the short side of the view in world units, so a portrait screen gets the same
// close-up a landscape one does instead of a thin slice of it.
class AdventureCamera : public engine::Behaviour {
public:
    static constexpr float LOCKED_SIZE = 3.6f;
    static constexpr float FREE_SIZE = 7.0f;
    // Per second: how fast the locked view closes on its target, how fast a flick's glide dies
    // away, and how fast the zoom changes between the two modes.
    static constexpr float FOLLOW_RATE = 5.0f;
    static constexpr float GLIDE_DECAY = 6.0f;
    static constexpr float ZOOM_RATE = 8.0f;
    // World units per second a seat's stick pans the free view at full tilt.
    static constexpr float STICK_PAN_SPEED = 9.0f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Locked (close, following) or free (wide, panning). The wanted size changes at once; the
    // view zooms to it over a moment.
    void ChangeLock(bool check);
    bool IsLocked() const { return isLocked; }
    // What the locked view glides after (nullptr: it stays where it is). The transform must
    // outlive its use here or be replaced first.
    void Follow(const engine::Transform* target);
    const engine::Transform* Target() const { return target; }
    // The limit box in world units. The camera jumps inside it.
    void SetBounds(glm::vec2 min, glm::vec2 max);
    glm::vec2 BoundsMin() const { return boundsMin_; }
    glm::vec2 BoundsMax() const { return boundsMax_; }
    // Jumps to the target (or stays) at the wanted size: for a board just set up.
    void Snap();
    // Half the short side the current mode asks for.
    float WantedSize() const { return isLocked ? LOCKED_SIZE : FREE_SIZE; }
    // The orthographic size the mode asks for on this screen, within the bounds.
    float FitSize(float wanted) const;
    // The largest orthographic size whose view stays within the bounds on this screen.
    float MaxSize() const;
    // `position` moved so that a view of orthographic `size` stays within the bounds.
    glm::vec2 Clamp(glm::vec2 position, float size) const;
    // A finger (or the mouse) is panning the board.
    bool IsDragging() const { return touched_; }
    // World units per second the view glides after a flick.
    glm::vec2 GlideVelocity() const { return velocity_; }

    engine::Camera* camera = nullptr;
    // The input panned from (the interface's, when unset).
    const engine::Input* input = nullptr;
    // The target marker is being dragged: no panning.
    bool movingTarget = false;
    // The seat whose stick (keys, pad) also pans the free view, or -1: a person at a keyboard
    // looks around without a mouse.
    int stickSeat = -1;

private:
    void Pan(float dt);
    void MoveTo(glm::vec2 position);
    const engine::Input* In() const;

    const engine::Transform* target = nullptr;
    bool isLocked = true;
    glm::vec2 boundsMin_{-14.2f, -8.0f};
    glm::vec2 boundsMax_{14.2f, 8.0f};
    bool touched_ = false;
    int fingerId_ = 0;
    // The finger that went down on the interface: it never pans, even once it slides off.
    int ignoredFinger_ = 0;
    bool ignoring_ = false;
    glm::vec2 prevPos_{0.0f};
    glm::vec2 firstV_{0.0f};
    double currentTime_ = 0.0;
    glm::vec2 velocity_{0.0f};
};

}  // namespace adventure
