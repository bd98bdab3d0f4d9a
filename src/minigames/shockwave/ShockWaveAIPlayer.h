#pragma once
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class ShockWaveBox;
class ShockWaveController;
class ShockWavePlayer;

// The computer on a Shockwave seat. Easy plays the plain rule: on every warning it waits a
// moment (0 to 1 s), then runs to the nearest safe tile and stops on it. Normal and Hard react
// after the level's reaction time, pass over a safe tile another player will reach first (and,
// Hard, one they cannot reach before the blast), look again as the others move, and between
// waves walk back toward the middle of the floor, where the next safe tiles are nearer. It
// answers the seat's stick once per fixed step; the player moves as a person's would.
class ShockWaveAIPlayer : public engine::Behaviour, public framework::ComputerPlayer {
public:
    ShockWavePlayer* player = nullptr;
    // The tile it runs to (null before the first warning).
    const ShockWaveBox* posNearest = nullptr;
    bool isAllowMove = false;
    // The stick it holds for its seat.
    glm::vec3 stick{0.0f};

    // Starts listening to the controller's warnings at a level (the object is already shown).
    void Begin(ShockWaveController& controller, const framework::ai::LevelParams& level,
               core::ComputerLevel which);
    // Listener of the warnings: the safe tiles of the new wave.
    void CheckPos(const std::vector<ShockWaveBox*>& shockWaveBoxes);

    framework::SeatCommand Decide(float dt) override;
    void OnDisable() override;

private:
    engine::Routine IReact(float delay);
    glm::vec3 DecideEasy();
    glm::vec3 DecideBetter(float dt);
    // The safe tile worth running to now (null: none).
    const ShockWaveBox* Choose() const;

    ShockWaveController* controller_ = nullptr;
    framework::ai::LevelParams level_;
    bool easy_ = true;
    bool hard_ = false;
    // Seconds since the warning was seen (negative: no warning seen yet this wave).
    float seen_ = -1.0f;
    float reaction_ = 0.0f;
    framework::ai::DecisionTimer timer_;
    engine::ScopedConnection warning_;
    engine::RoutineHandle reactCt_;
    std::vector<const ShockWaveBox*> saves_;
};

// The simple scripted player: once the safe marks show, runs straight for the nearest one and
// stands on it.
std::unique_ptr<framework::ComputerPlayer> MakeShockwaveSimplePlayer(framework::MiniGameController& game,
                                                                     int seat);

}  // namespace minigames
