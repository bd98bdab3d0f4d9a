#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <memory>

#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/Steering.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class GhostAttackController;
class GhostPlayer;

// A computer seat of Ghost Attack. Easy plays the game's plain rule: a runner heads somewhere new
// every half second (never straight at a ghost it sees close by); a ghost picks a runner at random and heads
// for it for half a second to one and a half. Normal and Hard run from the ghosts they can see near them (on
// the dark layout, only those a light or the lightning shows), the nearest counting most, steering off the
// walls as a person would; Hard keeps a wider watch. Caught, both hunt the nearest runner they can see,
// leading it. A newly seen ghost or runner is acted on after the level's reaction time.
class GhostComputer : public framework::ComputerPlayer {
public:
    GhostComputer(GhostPlayer& self, GhostAttackController& controller,
                  const framework::ai::LevelParams& level, core::ComputerLevel which);
    framework::SeatCommand Decide(float dt) override;

    // Ghosts further than this are no threat worth running from (Hard keeps a wider watch).
    static constexpr float DANGER_RADIUS = 2.6f;
    static constexpr float HARD_DANGER_RADIUS = 3.2f;
    // How much nearer (world units) a runner standing still counts as prey.
    static constexpr float STILL_BONUS = 8.0f;
    static constexpr float FAR_DRIFT = 0.4f;
    static constexpr float KEEP_BONUS = 2.0f;
    // Seconds a ghost that went out of sight is still kept away from.
    static constexpr float MEMORY_SECONDS = 2.0f;
    // Easy: a ghost it sees this near is never run into on purpose.
    static constexpr float EASY_WARY_RADIUS = 2.5f;

private:
    glm::vec2 DecideEasy(float dt);
    // Easy's random pick, mirrored away from the nearest ghost it sees close by.
    glm::vec2 TurnFromSeenGhost(glm::vec2 pick) const;
    glm::vec2 Run();
    glm::vec2 Hunt(float dt);
    // True when the object at `at` can be seen by this seat now.
    bool Sees(glm::vec2 at) const;

    GhostPlayer* self_;
    GhostAttackController* controller_;
    framework::ai::LevelParams level_;
    bool easy_;
    bool hard_;
    framework::ai::Wander wander_;
    float wait_ = 0.0f;      // Easy: seconds until the next pick
    glm::vec2 stick_{0.0f};  // the stick held between decisions
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget prey_;
    float threatSeen_ = 0.0f;  // seconds a threat has been in sight (the reaction delay)
    // Where each ghost was last seen (the arena's ghost, then the caught seats in seat order).
    struct Memory {
        glm::vec2 at{0.0f};
        float age = 1e9f;
    };
    std::array<Memory, 5> memory_{};
};

// The simple scripted player: runs straight away from the nearest ghost; caught, heads straight
// for the nearest runner.
std::unique_ptr<framework::ComputerPlayer> MakeGhostSimplePlayer(framework::MiniGameController& game,
                                                                 int seat);

}  // namespace minigames
