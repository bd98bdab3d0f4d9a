#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class SnowBallController;
class SnowBallPlayer;

// The computer on a Snow Ball seat. Easy plays the plain rule: it wanders, picking a new
// direction every 0.5 s, and runs straight away from a snowball that comes within 1 unit.
// Normal and Hard watch the snowballs roll: one that will pass too close within the level's
// look-ahead is stepped aside from (out of its line, the nearer and sooner the harder), a
// snowball newly rolled in only after the level's reaction time; with nothing coming they keep
// to the open middle and off the fence. It answers the seat's stick once per fixed step.
class SnowBallAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    // Room kept from a snowball's edge, and from the fence.
    static constexpr float MARGIN = 0.35f;
    static constexpr float FENCE_ROOM = 0.9f;
    static constexpr int MAX_BALLS = 48;

    static constexpr float DODGE_RADIUS = 1.0f;
    static constexpr float WANDER_SECONDS = 0.5f;

    SnowBallPlayer* player = nullptr;
    // The wanted direction.
    glm::vec3 dirMove{0.0f};
    bool isDodgeBall = false;
    // The stick it holds for its seat.
    glm::vec3 stick{0.0f};

    // Starts playing at a level (the object is already shown).
    void Begin(SnowBallController& controller, const framework::ai::LevelParams& level,
               core::ComputerLevel which);
    // Points the stick along dirMove.
    void Rotate();

    framework::SeatCommand Decide(float dt) override;
    void OnDisable() override;

private:
    engine::Routine Wandering();
    void DecideEasy();
    glm::vec2 DecideBetter(float dt);
    engine::RoutineHandle wanderCt_;
    SnowBallController* controller_ = nullptr;
    framework::ai::LevelParams level_;
    bool easy_ = true;
    framework::ai::DecisionTimer timer_;
    // Seconds each snowball (by its place in the controller's list) has been in sight.
    std::array<float, MAX_BALLS> seen_{};
};

// The simple scripted player: stands still, and steps straight away from the nearest snowball
// once one comes within two units.
std::unique_ptr<framework::ComputerPlayer> MakeSnowBallSimplePlayer(framework::MiniGameController& game,
                                                                    int seat);

}  // namespace minigames
