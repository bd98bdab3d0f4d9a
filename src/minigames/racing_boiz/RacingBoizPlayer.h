#pragma once
#include <glm/vec3.hpp>

#include <array>

#include "framework/PlayerBase.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace engine

namespace framework {
class Figure;
}

namespace minigames {

class RacingBoizAI;
class RacingBoizController;

// A seat's car. The stick turns it toward the stick and pushes it forward; the velocity follows
// the heading only as fast as the body's drag lets it, so a hard turn slides (the drift). Laps
// are armed by leaving the checkpoint forward and counted at the next forward crossing of the
// finish line. Bridges put the car above or below the deck (its physics layer and drawing order);
// a tunnel mouth carries it to the other mouth.
class RacingBoizPlayer : public framework::PlayerBase {
public:
    static constexpr float MAX_SPEED = 3.0f;
    static constexpr float DRIFT_DEGREES = 70.0f;
    // Drawing orders: under the deck, the deck, above it.
    static constexpr int UNDER_ORDER = 20;
    static constexpr int DECK_ORDER = 30;
    static constexpr int ABOVE_ORDER = 40;

    framework::Figure* meshRenderer = nullptr;
    RacingBoizController* controller = nullptr;
    int playerType = 0;
    engine::Rigidbody2D* rb = nullptr;
    bool isChecked = false;
    bool isInTunnel = false;
    int _score = 0;
    engine::Transform* _targetTunnel = nullptr;
    float speedRotate = 10.0f;
    float speedApplyDirDrift = 7.0f;
    int _currentPos = 0;
    engine::Transform* target = nullptr;
    RacingBoizAI* bot = nullptr;
    // The seat's emblem on the car's tail.
    engine::SpriteRenderer* emblem = nullptr;
    std::array<const engine::Sprite*, 4> emblems{};
    // One pip per lap of the race behind the car, lit as the laps are done: each seat reads its
    // own laps on its car (the counter on screen shows the leader's).
    static constexpr int MAX_PIPS = 5;
    std::array<engine::SpriteRenderer*, MAX_PIPS> lapPips{};
    void ShowLaps();
    // How far round the race the car has come (laps of the track, from the finish line), for the
    // ranking and the computer players; and its segment of the track's line.
    float progress = 0.0f;
    int segment = 0;
    bool aboveBridge = true;
    // How far above the figure's order the hat is drawn (set with the template).
    int hatOffset = 8;

    void OnShow(RacingBoizController* owner, bool isPlayerControl, int type);
    void BecomeComputer();
    void UpdatePlayer(int indexPlayer) override;
    void Move(glm::vec3 dir) override;
    void AboveBridge();
    void UnderBridge();
    // Race distance behind the winner's car.
    float CheckDistance(const RacingBoizPlayer& playerWin) const;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void SetOrder(int order);
    void TrackProgress();
    float driftClock_ = 0.0f;
};

}  // namespace minigames
