#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

class DynamiteController;
class DynamitePlayer;

enum class DynamiteAIState { FindOtherPlayer = 0, Wandering = 1, Idle = 2 };

// The computer on a Dynamite seat. Easy plays the plain rule: it wanders, a new direction every
// 0.5 s, and stops while a car is right ahead; it neither seeks nor avoids the stick. Normal and
// Hard play the game: holding the stick they run it into the nearest player they can catch
// (leading a runner), without it they keep away from the holder, out of corners and out of the
// road when a car comes. They see the stick change hands only after the level's reaction time.
// The seat's stick is the only thing it touches.
class DynamiteAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    static constexpr float WANDER_SECONDS = 0.5f;
    static constexpr float CAR_LOOK = 0.5f;
    static constexpr float CAR_CONE_DEGREES = 25.0f;

    DynamitePlayer* player = nullptr;
    DynamiteController* controller = nullptr;
    DynamiteAIState state = DynamiteAIState::Wandering;
    glm::vec3 dirMove{0.0f};
    // The stick it holds for its seat.
    glm::vec3 stick{0.0f};

    void Begin(DynamiteController& controller, DynamitePlayer& player,
               const framework::ai::LevelParams& level, core::ComputerLevel which);
    void ChangeState(DynamiteAIState next);
    // Points the stick along dirMove.
    void Rotate();

    framework::SeatCommand Decide(float dt) override;
    void OnDisable() override;

private:
    engine::Routine IWandering();
    engine::Routine IIdle();
    void DecideEasy();
    glm::vec2 DecideBetter(float dt);
    // How good heading `dir` (unit, or zero to stand) is for this seat now.
    float Score(glm::vec2 dir, int chase, int threat) const;
    engine::RoutineHandle wanderCt_, idleCt_;
    framework::ai::LevelParams level_;
    bool easy_ = true;
    bool hard_ = false;
    framework::ai::DecisionTimer timer_;
    // The holder as this seat has taken it in (a seat, -1 for none).
    framework::ai::ReactionTarget holderSeen_;
    // The seat it chases while it holds the stick.
    framework::ai::ReactionTarget prey_;
};

// The simple scripted player of the balance report: the stick at the nearest player, else away
// from the holder.
std::unique_ptr<framework::ComputerPlayer> MakeDynamiteSimplePlayer(framework::MiniGameController& game,
                                                                    int seat);

}  // namespace minigames
