#pragma once
#include <glm/vec2.hpp>

#include <cmath>
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class BankPlayer;

// The computer player of a Bank Robbery seat; it acts only through the seat's stick.
// Easy plays the plain rule: it runs for its target (the bank, or its own boat with a bag), aims
// anew once a second, and stands still for half a second when a car is already upon it.
// Normal and Hard watch the traffic: before stepping into a lane they work out where each car
// they can see will be while they cross, and wait at the kerb (or step back) when one would hit
// them, crossing again as soon as the way is clear. They see a new car only after the level's
// reaction time; Hard looks further ahead with a tighter margin, so it waits less and is hit less.
class BankAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    static constexpr float AIM_SECONDS = 1.0f;
    static constexpr float IDLE_SECONDS = 0.5f;
    static constexpr float CAR_CHECK_RADIUS = 0.3f;

    BankPlayer* player = nullptr;

    void OnShow(BankPlayer* owner, core::ComputerLevel level, const framework::ai::LevelParams& params);
    // The robber's target changed (a bag taken or dropped): aim at it at once.
    void Retarget();

    framework::SeatCommand Decide(float dt) override;
    core::ComputerLevel level() const { return level_; }
    // The heading the robber is running along.
    glm::vec2 heading() const { return heading_; }

private:
    glm::vec2 TargetPoint() const;
    framework::SeatCommand DecideEasy(float dt);
    framework::SeatCommand DecideWatching(float dt);
    // When standing for `wait` seconds, then running along `stick` (zero: standing on) for
    // `runFor` seconds and standing again puts the robber under a car it can see, in seconds
    // from now within the look-ahead; infinity when never.
    float FirstHit(glm::vec2 stick, float wait, float runFor = INFINITY) const;
    // The stick that gets it across: on if the way is clear, else a wait for the next gap.
    glm::vec2 PlanCrossing(glm::vec2 want) const;
    // Notes where the cars it can see are and which way they drive, for the FirstHit calls of one
    // plan (the cars do not move while it plans).
    void LookAtCars() const;
    float Horizon() const;

    // This seat's own stream, seeded from the computer players' stream each match, so that what
    // it draws never changes what another seat decides.
    engine::Random mind_;
    core::ComputerLevel level_ = core::ComputerLevel::Easy;
    framework::ai::LevelParams params_;
    glm::vec2 heading_{1.0f, 0.0f};
    float aimLeft_ = 0.0f;
    float idleLeft_ = 0.0f;
    float aimError_ = 0.0f;
    framework::ai::DecisionTimer timer_;
    glm::vec2 choice_{0.0f};
    bool rethink_ = false;
    // Seconds it has stood waiting for a gap.
    float waited_ = 0.0f;
    // For one plan: the cars seen, and the robber's poses after each step of running along
    // runStick_ (it tries that run after many waits; the poses are the same each time).
    struct SeenCar {
        glm::vec2 position{0.0f};
        glm::vec2 heading{0.0f};
        glm::vec2 halfSize{0.0f};
    };
    struct RunPose {
        glm::vec2 position{0.0f};
        float facing = 0.0f;
    };
    mutable std::vector<SeenCar> seen_;
    mutable std::vector<RunPose> run_;
    mutable glm::vec2 runStick_{0.0f};
};

// The simple scripted player: runs straight for the bank, and with a bag straight for its own
// boat, paying the cars no heed.
std::unique_ptr<framework::ComputerPlayer> MakeBankSimplePlayer(framework::MiniGameController& game,
                                                                int seat);

}  // namespace minigames
