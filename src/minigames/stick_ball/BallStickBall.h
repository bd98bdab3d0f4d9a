#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

#include "framework/FrameworkTypes.h"
#include "framework/PoolItem.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace minigames {

class StickBallController;

// A ball in play. It is white until a paddle hits it, then takes that seat's colour at once and,
// a tenth of a second later, its ownership. Crossing an open goal line hides it; an owned ball
// reports the crossing.
class BallStickBall : public framework::PoolItem {
public:
    static constexpr float OWN_DELAY = 0.1f;

    StickBallController* controller = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    framework::PlayerType player = framework::PlayerType::Player1;
    framework::PlayerType wall = framework::PlayerType::Player1;
    bool isOwned = false;
    // The launch and least speed.
    float speed = 2.0f;

    // Launch along dir (unit length): unowned and white.
    void Move(glm::vec2 dir);
    glm::vec2 velocity() const;
    // The seat whose colour the ball shows (it owns the ball, or will in a moment); -1 while white.
    int shownOwner() const {
        return pendingOwner_ >= 0 ? pendingOwner_ : isOwned ? static_cast<int>(player) : -1;
    }

    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    int pendingOwner_ = -1;
    float pendingSeconds_ = 0.0f;
    // The fixed step of the last paddle hit: two paddles meeting the ball in one step (in a
    // corner) draw lots for it rather than going by the order the physics reports them.
    int64_t pendingStep_ = 0;
};

}  // namespace minigames
