#pragma once
#include "framework/PlayerBase.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace minigames {

class Ball;
class SoccerController;

// The keeper in front of a goal; it belongs to no seat. It paces up and down, catches the ball
// (by running into it or by its reach in front of it) and throws it back out after two seconds.
class Goalie : public framework::PlayerBase {
public:
    static constexpr float RANGE = 0.75f;
    // How far from its centre the keeper stops a ball (its body and the ball's).
    static constexpr float REACH = 0.64f;
    static constexpr float HOLD_SECONDS = 2.0f;

    SoccerController* soccerController = nullptr;
    engine::Transform* ballHolder = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    Ball* _ball = nullptr;
    float speedAddforceBall = 300.0f;
    bool isFailedConfig = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool holdsBall() const { return _ball != nullptr; }

private:
    void Catch(Ball& ball, bool raiseKeep);
    engine::Routine Release();
    engine::Routine Pace();
    engine::RoutineHandle releaseCt;
    engine::RoutineHandle paceCt;
    float startY_ = 0.0f;
    bool paced_ = false;
    // The three legs of the pacing loop (up, down past the start, back), drawn once.
    float legs_[3] = {0.75f, 1.75f, 0.75f};
    // Where the pacing stands now, resumed after a hide.
    int leg_ = 0;
    float legTime_ = 0.0f;
};

}  // namespace minigames
