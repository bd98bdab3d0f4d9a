#pragma once
#include <glm/vec3.hpp>

#include "framework/FrameworkTypes.h"
#include "framework/IDamageable.h"
#include "framework/PoolItem.h"

namespace engine {
struct Prefab;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace minigames {

class SnowBallController;

// A rolling snowball. It rolls along its own up axis, shrinking by 0.2 a second and rolling the
// faster the smaller it is (speed / size); it breaks on a player (who is out), on a bigger
// snowball, or on the far edge's strip.
class BallSnowBall : public framework::PoolItem, public framework::IDamageableOwned<framework::PlayerType> {
public:
    SnowBallController* controller = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    // Spins the look as it rolls (looks only).
    engine::Transform* look = nullptr;
    float speed = 3.0f;
    float speedDesSize = 5.0f;
    // The edge it came from: Player1 the left, Player2 the right.
    framework::PlayerType type = framework::PlayerType::Player1;
    const engine::Prefab* snowFx = nullptr;
    // The rolling direction in its own axes.
    glm::vec3 dir{0.0f, 1.0f, 0.0f};

    float Size() const { return size; }
    // Its radius now (world units).
    float Radius() const { return size * diameter * 0.5f; }
    // Its width at size 1.
    float diameter = 1.4f;
    // Gives the snowball a size of its own choosing (tests set up meetings with it).
    void SetSize(float value);

    // Starts rolling from edge `type` at its current place and heading.
    void OnShow(framework::PlayerType type);
    // Breaks: a sound, the burst, and back to the pool.
    void OnHide();
    // From an edge strip: breaks unless the strip is on its own side.
    void TakeDamage(framework::PlayerType type) override;

    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    float size = 1.0f;
};

// A trigger strip beyond a screen edge: snowballs from the other side break on it.
class BlockBall : public engine::Behaviour {
public:
    framework::PlayerType type = framework::PlayerType::Player1;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace minigames
