#pragma once
#include <glm/vec2.hpp>

#include "core/GameEnums.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace engine {
class PhysicsWorld;
}

namespace minigames {

class SoccerController;
class SoccerPlayer;

// A Normal or Hard computer seat of Soccer (Easy plays the game's plain rule inside SoccerPlayer).
// It plays as a person with a stick does: of the two team mates the one nearer the ball goes for
// it, meeting it where it will be, while the other drops back between the ball and its own goal;
// with the ball it runs at the side of the goal away from the keeper and shoots by letting go of
// the stick once it is in range and facing the gap; with a team mate on the ball it runs ahead to
// be passed to. Its choice of role waits the level's reaction time.
class SoccerComputer : public framework::ComputerPlayer {
public:
    SoccerComputer(SoccerPlayer& self, SoccerController& controller, const framework::ai::LevelParams& level);
    framework::SeatCommand Decide(float dt) override;

    // Shots are taken from this close to the goal line (world units)...
    static constexpr float SHOOT_RANGE = 3.0f;
    // ...when the facing is this close to the aim (degrees).
    static constexpr float SHOOT_ANGLE = 12.0f;
    // Seconds ahead a loose ball is met at most.
    static constexpr float MAX_BALL_LEAD = 0.6f;
    // A seat moving slower than this (units per second) counts as standing still.
    static constexpr float IDLE_SPEED = 0.3f;

private:
    glm::vec2 WithBall(glm::vec2 me, bool& shoot);
    bool ClearShot(const engine::PhysicsWorld* world, glm::vec2 aim) const;
    // True when this seat is the one of its team that goes for the ball.
    bool IsChaser(glm::vec2 me, float dt);

    SoccerPlayer* self_;
    SoccerController* controller_;
    framework::ai::LevelParams level_;
    framework::ai::ReactionTarget chaser_;
    framework::ai::DecisionTimer timer_;
    float sinceLook_ = 0.0f;
    glm::vec2 stick_{0.0f};
    float aimSide_ = 1.0f;  // which half of the goal mouth the shot goes at
};

}  // namespace minigames
