#pragma once
#include <array>

#include "framework/FrameworkTypes.h"
#include "framework/PlayerBase.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

class StickBallAI;
class StickBallController;

// A paddle guarding one side. It slides along its side at `speed`; a tap reverses it (the first
// tap sends it along its left). A person's paddle stops at the end of its side until the next
// tap; a computer's bounces back.
class StickBallPlayer : public framework::PlayerBase {
public:
    StickBallController* stickBallController = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    // Points on map 0, lives on the other maps.
    int score = 0;
    StickBallAI* bot = nullptr;
    // The seat's emblem on the paddle, one picture per seat.
    engine::SpriteRenderer* emblem = nullptr;
    std::array<const engine::Sprite*, 4> emblems{};
    // Its sign is the sliding direction along the paddle's right axis.
    float speed = 2.0f;
    bool moving = false;

    int Score() const { return score; }
    int seat() const { return static_cast<int>(playerType); }

    void OnShow(StickBallController* controller, bool isPlayerControl, framework::PlayerType type,
                int idxMap);
    void UpdatePlayer(int indexPlayer) override;
    // One point (mapCheck 0) or one life less (any other map).
    void CheckScore(int mapCheck);
    // One tap.
    void Move() override;
    void OnWin();
    // The seat is played by the computer from now on: it starts sliding at once.
    void BecomeComputer();

    // Where the paddle is along its side (0: the middle, + along its right axis).
    float Along() const;
    // The ends of the side.
    void FixedUpdate() override;

private:
    void Slide();
};

}  // namespace minigames
