#pragma once
#include <glm/vec3.hpp>

#include "minigames/shared/Carry.h"

namespace minigames {

class SlamDunkAI;
class SlamDunkBall;
class SlamDunkController;

// A seat's player. It takes a loose ball by running into it face first (within 45 degrees of its
// facing), or steals a carried one the same way from the ball held in front of another player;
// the robbed player cannot steal back for a second. Letting go of the stick throws the ball along
// the player's facing. A throw counts only from the lit score spot.
class SlamDunkPlayer : public carry::CarryPlayer {
public:
    static constexpr float TAKE_ANGLE = 45.0f;
    static constexpr float STEAL_LOCK = 1.0f;
    static constexpr float RADIUS = 0.4f;

    engine::GameObject* ballHolder = nullptr;
    SlamDunkController* controller = nullptr;
    float timeLock = 0.0f;
    bool isKeepingBall = false;
    SlamDunkBall* currentBall = nullptr;
    // Standing on the lit spot (as last evaluated, while carrying).
    bool isValidPos = false;
    SlamDunkAI* bot = nullptr;

    void OnShow(SlamDunkController* dunk, bool isPlayerControl, int type);
    void HandToComputer();
    void Move(glm::vec3 dir) override;
    // Throws the carried ball (nothing without one).
    void PushBall();
    // The player's sensor stands in score spot `spot` (-1: in none) this step.
    void CheckValidPos(int spot);

    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    void Touch(const engine::Collision2D& collision);
    void Take(SlamDunkBall& ball);
};

}  // namespace minigames
