#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <memory>

#include "core/ColorSwitchConfigs.h"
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

class ColorSwitchPlayer;

// What a computer car is after.
enum class ColorSwitchGoal : int { Paint = 0, ScoreItem = 1, GunItem = 2 };

// The computer player of a Color Switch seat; it drives only through the seat's stick.
// Easy plays the plain rule: every half second it casts twelve circles round its heading across
// the whole floor and heads where the weighed sum is best (tiles of others and neutral tiles by
// its drawn personality, the items on top), keeping its heading when nothing scores.
// Normal and Hard read the floor near them instead, where a person looks: they steer for the
// nearest run of tiles worth painting, go for the score item once they hold enough tiles to make
// it pay (Hard weighs how much the rivals hold and how near they are), take the gun when rivals
// are close to it, and swerve out of the way of bullets they see coming. A new goal is acted on
// after the level's reaction time.
class ColorSwitchAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    static constexpr float CHECK_SECONDS = 0.5f;
    static constexpr int DIRECTIONS = 12;

    ColorSwitchPlayer* player = nullptr;
    core::ColorSwitchConfigs configs;
    int playerType = 0;
    std::array<float, DIRECTIONS> score{};
    glm::vec2 dirMove{0.0f};
    core::dataBalance data;

    void OnShow(ColorSwitchPlayer* owner, core::ComputerLevel level,
                const framework::ai::LevelParams& params);
    // Easy's decision: the best of the twelve directions (or the heading kept).
    void CheckDir();
    framework::SeatCommand Decide(float dt) override;
    core::ComputerLevel level() const { return level_; }
    ColorSwitchGoal goal() const { return static_cast<ColorSwitchGoal>(std::max(0, goal_.current())); }

private:
    glm::vec2 Position() const;
    // The best way to paint from here (unit length), by the tiles ahead within reach.
    glm::vec2 PaintHeading() const;
    // The goal the car would pick now.
    ColorSwitchGoal BestGoal() const;
    // A sideways push away from a bullet about to hit (zero when none is coming).
    glm::vec2 Dodge() const;
    core::ComputerLevel level_ = core::ComputerLevel::Easy;
    framework::ai::LevelParams params_;
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget goal_;
    float checkClock_ = 0.0f;
    glm::vec2 heading_{0.0f, 1.0f};
    float aimError_ = 0.0f;
    // The mind's own stream, seeded from the computer players' stream when the match starts, so
    // what this seat draws never changes another seat's decisions.
    engine::Random rng_;
};

// The simple scripted player: drives on over tiles not yet its colour, turning the way with most
// of them close by; on the floor with the score item, goes to cash in whenever the item is out and
// it has tiles.
std::unique_ptr<framework::ComputerPlayer> MakeColorSwitchSimplePlayer(framework::MiniGameController& game,
                                                                       int seat);

}  // namespace minigames
