#pragma once
#include <glm/vec3.hpp>

#include <memory>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/Steering.h"
#include "framework/ai/TargetChoice.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace framework {
class MiniGameController;
}

namespace minigames {

class ChickenCatchController;
class ChickenCatchPlayer;

enum class ChickenCatchAIState : int { FindChicken = 0, ComeHenHouse = 1 };

// The computer player of a Chicken Catch seat; it acts only through the seat's stick.
// Easy plays the plain rule: it runs after a chicken picked at random (a new pick every second),
// and once it has bumped into a chicken (caught or not) it heads home, aiming again every 2 s,
// until it stands in a hen house. Normal and Hard go for the chicken that is best to catch (near
// it, and near its own hen house), leading it as it runs, and carry it home the way that passes
// no other hen house; a new best chicken is acted on after the level's reaction time.
class ChickenCatchAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    static constexpr float PICK_SECONDS = 1.0f;
    static constexpr float HOME_SECONDS = 2.0f;

    ChickenCatchController* controller = nullptr;
    ChickenCatchPlayer* player = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    ChickenCatchAIState state = ChickenCatchAIState::FindChicken;
    glm::vec3 henHouse{0.0f};
    engine::Transform* targetChicken = nullptr;
    glm::vec3 dirMove{0.0f};
    float time = 0.0f;

    void OnShow(ChickenCatchController* chickenCatch, engine::Rigidbody2D* body, glm::vec3 home,
                core::ComputerLevel level, const framework::ai::LevelParams& params);
    void FindChicken();
    void ComeHenHouse();
    // Easy's turn toward dirMove (the stick it holds).
    void Rotate() {}

    framework::SeatCommand Decide(float dt) override;
    core::ComputerLevel level() const { return level_; }

    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    // The mind's own stream (the component's random() is the gameplay one).
    engine::Random& own() { return framework::ComputerPlayer::random(); }
    void PickChicken();
    glm::vec2 DecideBetter(float dt);
    // The chicken most worth going for now, or -1.
    int BestChicken() const;
    // Where to run with a chicken: straight home when that passes no other hen house.
    glm::vec2 HomeWay(glm::vec2 at) const;
    engine::Routine IComeHenHouse();
    engine::RoutineHandle comeHenHouseCt;

    core::ComputerLevel level_ = core::ComputerLevel::Easy;
    framework::ai::LevelParams params_;
    framework::ai::AvoidSettings avoid_;
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget prey_;
    int best_ = -1;
    float aimError_ = 0.0f;
};

// The simple scripted player: runs straight at the nearest loose chicken; with one, straight
// home to its own hen house.
std::unique_ptr<framework::ComputerPlayer> MakeChickenCatchSimplePlayer(framework::MiniGameController& game,
                                                                        int seat);

}  // namespace minigames
