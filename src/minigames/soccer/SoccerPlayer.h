#pragma once
#include <glm/vec3.hpp>

#include <memory>
#include "engine/core/Event.h"

#include "framework/PlayerBase.h"
#include "minigames/soccer/SoccerComputer.h"
#include "minigames/soccer/SoccerTypes.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class Ball;
class SoccerComputer;
class SoccerController;

// A seat of Soccer. People steer with the stick and shoot by letting go of it; the computer
// wanders, chases a ball its team did not touch last and runs it at the other goal. The ball is
// taken only with the front (less than 45 degrees off the facing).
class SoccerPlayer : public framework::PlayerBase {
public:
    static constexpr float MAX_VELOCITY = 2.0f;
    static constexpr float TURN_RATE = 5.0f;
    static constexpr float FRONT_ANGLE = 45.0f;

    SoccerController* soccerController = nullptr;
    engine::SpriteRenderer* teamSr = nullptr;
    engine::Transform* ballHolder = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    framework::PlayerAnimController* anim = nullptr;
    Ball* _ball = nullptr;
    SoccerTeam Team = SoccerTeam::Team1;
    engine::Transform* competitorGoal = nullptr;
    PlayerState playerState = PlayerState::Free;
    bool isGoalieKeepBall = false;
    float timeChangeTarget = 0.0f;
    engine::Transform* target = nullptr;
    glm::vec3 dirMove{0.0f};
    float speed = 1.0f;
    float radiusCircleFindBall = 1.5f;
    float speedAddforceBall = 300.0f;
    glm::vec3 startPos{0.0f};

    void SetIsKeepBall(bool value) { _isKeepBall = value; }
    bool isKeepBall() const { return _isKeepBall; }

    void OnShow(SoccerController* controller, bool isPlayerControl);
    // The seat is the computer's from now on, at the level the match gives it.
    void HandToComputer();
    ~SoccerPlayer() override;
    void Move(glm::vec3 dir) override;
    void PushBall();
    void FindTarget();
    // Back to the spawn point for a kick-off.
    void Refresh();
    void OnGoalieKeepBall();
    void OnGoalieReleaseBall();
    void OnScored();

    void FixedUpdate() override;
    // The computer's look for the ball runs on the fixed step, inside FixedUpdate.
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    int seat = 0;

private:
    // A free computer player within reach of the ball goes for it (unless a team mate has it).
    void LookForBall();
    // Easy's way to its target: with the ball at the goal, the side of the mouth away from the
    // keeper.
    glm::vec2 EasyHeading() const;
    bool _isKeepBall = false;
    // Easy plays the plain rule below; better levels think in mind_ and act through the stick.
    bool easyComputer_ = true;
    std::unique_ptr<SoccerComputer> mind_;
    engine::ScopedConnection keepConnection_, releaseConnection_, scoredConnection_;
};

}  // namespace minigames
