#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
struct Prefab;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

class Goalie;
class SoccerController;

// The one ball of the pitch (tag "Ball"). Reaching a goal's "CheckWin" line counts the goal,
// hides the ball and leaves a burst behind.
class Ball : public engine::Behaviour {
public:
    SoccerController* soccerController = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* ballHit = nullptr;
    // The keeper holding the ball, if any.
    Goalie* heldBy = nullptr;

    void UpdateSprite(const engine::Sprite* s);
    // Shows the ball at rest at the centre spot.
    void Refresh();
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace minigames
