#pragma once
#include <glm/vec2.hpp>

#include <memory>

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

class SlamDunkPlayer;

// The computer player of a Slam Dunk seat; it acts only through the seat's stick (letting go of
// it throws, as for a person).
// Easy plays the plain rule: it chases a ball drawn at random (a new one every 4 s), and with a
// ball turns for the basket and throws half a second later, wherever it stands.
// Normal and Hard go for the ball worth having (near, loose, or in a rival's hands when they can
// get at it face first), carry it round to the far side of the lit spot so they cross it facing
// the basket, and throw once they face where the basket will be when the ball gets there (aiming
// with lead) and it is in range; Hard reacts faster, aims truer, lets go as soon as the hoop's
// width allows and leaves a ball to a rival standing nearer.
class SlamDunkAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    static constexpr float CHANGE_TARGET_SECONDS = 4.0f;
    static constexpr float THROW_DELAY = 0.5f;

    SlamDunkPlayer* player = nullptr;
    float timeChangeTarget = 0.0f;

    void OnShow(SlamDunkPlayer* owner, core::ComputerLevel level, const framework::ai::LevelParams& params);
    void FindTarget();
    void FindBasket();

    framework::SeatCommand Decide(float dt) override;
    core::ComputerLevel level() const { return level_; }
    // The point it heads for now.
    glm::vec2 targetPoint() const { return target_; }

private:
    framework::SeatCommand DecideEasy(float dt);
    framework::SeatCommand DecideBetter(float dt);
    // The ball most worth going for (index), or -1.
    int BestBall() const;
    // Where the basket will be when a ball thrown from here gets there (false: out of range).
    bool AimPoint(glm::vec2& aim) const;

    // This seat's own stream, seeded from the computer players' stream each match, so that what
    // it draws never changes what another seat decides.
    engine::Random mind_;
    core::ComputerLevel level_ = core::ComputerLevel::Easy;
    framework::ai::LevelParams params_;
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget prey_;
    // Easy's chase: a ball (index), or the basket once it has one.
    int ball_ = -1;
    bool toBasket_ = false;
    float throwIn_ = -1.0f;
    glm::vec2 target_{0.0f};
    float aimError_ = 0.0f;
    int best_ = -1;
};

// The simple scripted player: runs for the nearest loose ball, carries it onto the lit spot and,
// standing there, turns for the basket and lets go once it faces it.
std::unique_ptr<framework::ComputerPlayer> MakeSlamDunkSimplePlayer(framework::MiniGameController& game,
                                                                    int seat);

}  // namespace minigames
