#pragma once
#include <glm/vec2.hpp>

#include <memory>

#include "core/GameEnums.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace engine {
class PhysicsWorld;
}

namespace framework {
class MiniGameController;
}

namespace minigames {

class SoccerController;
class SoccerPlayer;
class Goalie;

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
    static constexpr float SHOOT_RANGE = 5.0f;
    // ...when the ball would pass the keeper by more than its reach, plus this much per degree of
    // the level's aim error (a surer foot takes the narrower chances).
    static constexpr float AIM_MARGIN_PER_DEGREE = 0.03f;
    // The ball's radius: a shot must clear the posts by it.
    static constexpr float BALL_WIDTH = 0.22f;
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
    // Seconds ahead a loose ball is met at most.
    static constexpr float MAX_BALL_LEAD = 0.6f;
    // An opponent this near the line of a shot (its body and the ball's) is in the way.
    static constexpr float BLOCK_RADIUS = 0.65f;
    // Against a carrier: a seat this far ahead of the carrier (along its heading) goes straight
    // for the ball, else for the point this far in front of the ball; the other seat marks this
    // far from the ball on the way to its goal.
    static constexpr float TACKLE_FRONT = 0.3f;
    static constexpr float TACKLE_LEAD = 1.0f;
    static constexpr float MARK_DISTANCE = 1.6f;
    // With the ball loose, the seat that does not chase waits this share of the way from its
    // goal to the ball.
    static constexpr float DROP_BACK_SHARE = 0.35f;
    // A seat moving slower than this (units per second) counts as standing still.
    static constexpr float IDLE_SPEED = 0.3f;

private:
    glm::vec2 WithBall(glm::vec2 me, bool& shoot);
    bool ClearShot(glm::vec2 aim) const;
    // A person's seat that is not moving.
    static bool StandsStill(const SoccerPlayer& player);
    // The team mate that plays along, if any.
    const SoccerPlayer* Mate() const;
    // How far (world units) a ball struck from `from` along the unit `direction` at `speed` passes
    // the keeper of the goal at `mouth` where it crosses the keeper's line; below 0 when it misses
    // the mouth or stops short.
    float ShotGap(glm::vec2 from, glm::vec2 direction, float speed, glm::vec2 mouth,
                  const Goalie* keeper) const;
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

// The simple scripted player: runs at the ball; with it, runs at the goal and shoots (lets go of
// the stick) once near it.
std::unique_ptr<framework::ComputerPlayer> MakeSoccerSimplePlayer(framework::MiniGameController& game,
                                                                  int seat);

}  // namespace minigames
