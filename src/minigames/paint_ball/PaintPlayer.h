#pragma once
#include <array>

#include "framework/FrameworkTypes.h"
#include "framework/PlayerBase.h"

namespace engine {
struct Prefab;
class SpriteRenderer;
struct Sprite;
class Transform;
}  // namespace engine

namespace minigames {

class PaintBallAI;
class PaintBallController;

// A seat's paint gun. It swings by itself around where it stands (half the swing angle one way in
// 0.5 s, the whole angle back in 1 s, home in 0.5 s) and fires a ball in its seat's colour on tap.
// Five balls, then two seconds of reloading.
class PaintPlayer : public framework::PlayerBase {
public:
    PaintBallController* controller = nullptr;
    const engine::Prefab* bullet = nullptr;
    engine::Transform* posSpawnBullet = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    float timeSpawnBullet = 2.0f;
    float minTimeRanShoot = 0.2f;
    float maxTimeRanShoot = 1.0f;
    // The paint balls' speed once fired (world units a second), for aiming.
    float ballSpeed = 8.0f;
    engine::SpriteRenderer* body = nullptr;
    // The seat's emblem on the gun, one picture per seat.
    engine::SpriteRenderer* emblem = nullptr;
    std::array<const engine::Sprite*, 4> emblems{};
    PaintBallAI* bot = nullptr;

    int NumberBullet() const { return numberBullet_; }
    void SetNumberBullet(int value);
    bool reloading() const { return reloadLeft_ > 0.0f; }
    int seat() const { return static_cast<int>(playerType); }

    void OnShow(PaintBallController* controller, bool isPlayerControl, framework::PlayerType type);
    void UpdatePlayer(int indexPlayer) override;
    // One shot (through Tab).
    void Shoot() override;
    // Starts the swing from the gun's rotation now.
    void Rotate();
    // The swing's offset from the rest angle `seconds` into it, for a full swing of `angle`.
    static float SwingAt(float seconds, float angle);
    // The gun's rotation `ahead` seconds from now (what a person reads from its rhythm).
    float RotationIn(float ahead) const;
    void BecomeComputer();

    // The swing and the reload on the fixed step.
    void FixedUpdate() override;

private:
    int numberBullet_ = 5;
    float reloadLeft_ = 0.0f;
    float rest_ = 0.0f;
    float swingSeconds_ = 0.0f;
    float swingAngle_ = 30.0f;
};

}  // namespace minigames
