#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

#include "core/GameEnums.h"
#include "core/NinjaWarriorConfigs.h"
#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace engine {
class Rigidbody2D;
}

namespace framework {
class MiniGameController;
}

namespace minigames {

class NinjaWarriorController;
class NinjaWarriorPlayer;

// The computer on a Ninja Warrior seat. Easy plays the plain rule: every 0.5 s it scores each
// ninja by the health lead over him and his distance band, weighted by the personality it drew,
// and the dart item by its distance band, and pushes toward the best (or anywhere, when no ninja
// scores above 0). Normal and Hard fight: they go for the item when they reach it first, pick the
// weakest ninja within reach (a new choice taken after the level's reaction time), and back off and
// charge again so every charge is a new blow. Hard also steps out of the line of darts it has seen
// coming, presses a ninja who backs off, and keeps out of the fight while three or more are in and
// the others are busy hurting each other. The seat's stick is the only thing it touches.
class NinjaWarriorAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    engine::Rigidbody2D* rb = nullptr;
    NinjaWarriorController* controller = nullptr;
    NinjaWarriorPlayer* player = nullptr;
    glm::vec3 dir{0.0f};
    core::NinjaWarriorBalance balance;

    void OnShow(NinjaWarriorController& controller, engine::Rigidbody2D* body, NinjaWarriorPlayer& player,
                const framework::ai::LevelParams& level, core::ComputerLevel which);
    framework::SeatCommand Decide(float dt) override;
    void OnDisable() override { dir = glm::vec3(0.0f); }

private:
    void DecideEasy();
    void DecideBetter(float dt);
    framework::ai::LevelParams level_;
    bool easy_ = true;
    bool hard_ = false;
    float calm_ = 0.0f;
    float sinceDecision_ = 0.0f;
    int othersHealth_ = 0;
    float sinceCheck_ = 0.0f;
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget target_;
    // Charging or backing off for the next charge.
    bool backing_ = false;
    bool recoiled_ = false;  // Easy: the last decision stepped back from the target
    float phase_ = 0.0f;
};

// The simple scripted player of the balance report: for every dart item, and at a ninja who
// comes within reach; otherwise it waits.
std::unique_ptr<framework::ComputerPlayer> MakeNinjaWarriorSimplePlayer(framework::MiniGameController& game,
                                                                        int seat);

}  // namespace minigames
