#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
struct Prefab;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace minigames {

class StickBallController;

// A gun on the hub in the middle. It swings without end from where it stands (15 degrees one
// way in 0.5 s, 30 back in 1 s, home in 0.5 s) and fires balls along its left.
class StickBallGun : public engine::Behaviour {
public:
    static constexpr float SWING = 15.0f;
    static constexpr float PERIOD = 2.0f;

    StickBallController* controller = nullptr;
    engine::Transform* pointShoot = nullptr;
    const engine::Prefab* ball = nullptr;
    float ballSpeed = 2.0f;

    void Shoot();
    // The swing's offset from the rest angle `seconds` into it.
    static float SwingAt(float seconds);

    void OnEnable() override;
    void FixedUpdate() override;

private:
    float rest_ = 0.0f;
    float seconds_ = 0.0f;
    bool restKnown_ = false;
};

// A goal line (tagged "CheckWin"): open it is a trigger drawn as a strip in its owner's colour;
// closed it is solid and drawn barred.
class StickBallWall : public engine::Behaviour {
public:
    engine::SpriteRenderer* sprite = nullptr;
    engine::Collider2D* box = nullptr;
    engine::SpriteRenderer* lockWallSr = nullptr;
    int type = 0;

    void Refresh();
    void LockWall();
    bool closed() const { return closed_; }

private:
    bool closed_ = false;
};

}  // namespace minigames
