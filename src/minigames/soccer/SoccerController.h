#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"
#include "minigames/soccer/SoccerTypes.h"

namespace engine {
class GameObject;
struct Prefab;
class Transform;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class Ball;
class Goalie;
class SoccerPlayer;

// Soccer: two against two on one pitch, a keeper in front of each goal. The first team to the
// goal limit, or the team ahead when the clock runs out, wins; both its seats score 3. Level at
// the end of the clock, the match goes to golden-goal extra time: the next goal wins; still level
// after it, the match is a draw and every seat scores alike. Seats 0 and 2 play for Team1, seats
// 1 and 3 for Team2.
class SoccerController : public framework::MiniGameController {
public:
    static constexpr float KICK_OFF_SECONDS = 2.0f;
    static constexpr float GOLDEN_GOAL_SECONDS = 60.0f;

    const engine::Prefab* soccerPlayer = nullptr;
    std::vector<SoccerPlayer*> soccerPlayers;
    std::vector<engine::GameObject*> maps;
    engine::Transform* goalLeft = nullptr;
    engine::Transform* goalRight = nullptr;
    // Half the goal mouth's width, world units.
    float goalHalfWidth = 1.45f;
    std::vector<engine::GameObject*> GoalieGroups;
    std::vector<SpriteData> spriteDatas;
    SpriteData currentData;
    SoccerPlayer* currentPlayerKeepBall = nullptr;
    Ball* ball = nullptr;
    float time = 0.0f;
    bool isEnd = false;
    // Extra time after a level match: the next goal decides it.
    bool isGoldenGoal = false;
    std::array<int, 2> numberGoal{};
    std::array<int, 4> playerScores{};
    // The arena's kick-off spots, one per seat.
    std::array<glm::vec3, 4> Pos{};

    engine::Event<> OnGoalieKeepBall;
    engine::Event<> OnGoalieReleaseBall;
    engine::Event<> OnScored;

    void OnShow(int indexMap) override;
    void OnHide() override;
    void CheckScore(engine::Transform* target);
    using core::GamePlay::CheckScore;
    void ExcuteOnScored(engine::Transform* target);
    void ExcuteOnGoalieKeepBall();
    void ExcuteOnGoalieReleaseBall();
    void ChangePlayerKeepBall(SoccerPlayer* player);
    void CheckWin();

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // The goal a team defends, and the keeper in front of a goal (none when the arena has none).
    engine::Transform* OwnGoal(SoccerTeam team) const;
    const Goalie* KeeperBefore(const engine::Transform* goal) const;

    // The match clock runs on the fixed step.
    void FixedUpdate() override;

    int currentMap() const { return _currentMap; }

private:
    engine::Routine KickOff();
    int _currentMap = 0;
    engine::RoutineHandle kickOffCt;
};

// Builds the controller with its pitches, goals, keepers, ball and players' template under
// `parent`, reading the arena from the content folder.
core::GamePlay& MakeSoccer(const framework::MatchContext& context, engine::GameObject& parent);
// The map screen's picture of pitch `map`.
engine::ShapeRecipe SoccerMapIcon(int map);

}  // namespace minigames
