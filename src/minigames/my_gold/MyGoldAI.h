#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class Gold;
class MyGoldBox;
class MyGoldPlayer;

enum class TypeBot : int { FindGoal = 0, FindTarget = 1 };

// The computer player of a My Gold seat. It finds its way round the rocks on the arena's walking
// grid and steers only with the seat's stick, moving on to the next waypoint within 0.8 units.
// Easy plays the plain rule: it goes for a gold piece drawn at random among those its seat may
// take (a new draw every 3 s until it has one), then carries it home. Normal and Hard go for the
// piece in sight that pays best: near, near home, and better still one lying in a rival's goal
// (taking it costs the rival a point); Hard leaves a piece to a rival standing nearer to it and
// robs the leader first. A new best piece is acted on after the level's reaction time.
class MyGoldAI : public engine::Behaviour, public framework::ComputerPlayer {
public:
    static constexpr float FIND_SECONDS = 3.0f;
    static constexpr float NEXT_WAYPOINT_DISTANCE = 0.8f;
    // How often the way is worked out again (pushed about by others, it may have drifted).
    static constexpr float REPATH_SECONDS = 1.0f;

    MyGoldPlayer* player = nullptr;
    TypeBot state = TypeBot::FindTarget;
    MyGoldBox* goal = nullptr;
    Gold* target = nullptr;
    float timeFindingTarget = 0.0f;

    void OnShow(MyGoldPlayer* owner, MyGoldBox* home, core::ComputerLevel level,
                const framework::ai::LevelParams& params);
    void FindTarget();
    // Heads home with a gold piece.
    void FindGoal();
    // The point the path leads to (the setter's destination), if any.
    bool HasDestination() const { return hasDestination_; }
    glm::vec2 destination() const { return destination_; }

    framework::SeatCommand Decide(float dt) override;
    core::ComputerLevel level() const { return level_; }

private:
    // The piece most worth going for now (index into the controller's golds), or -1.
    int BestGold() const;
    void SetDestination(bool has, glm::vec2 at);
    void Repath();
    bool hasDestination_ = false;
    glm::vec2 destination_{0.0f};
    std::vector<glm::vec2> path_;
    std::size_t next_ = 0;
    float repath_ = 0.0f;
    core::ComputerLevel level_ = core::ComputerLevel::Easy;
    framework::ai::LevelParams params_;
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget prey_;
    int best_ = -1;
    float aimError_ = 0.0f;
};

// The simple scripted player: walks straight at the nearest gold piece it may take (round no
// rock), and with one straight home to its own goal.
std::unique_ptr<framework::ComputerPlayer> MakeMyGoldSimplePlayer(framework::MiniGameController& game,
                                                                  int seat);

}  // namespace minigames
