#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
struct Prefab;
class SpriteRenderer;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class BallStickBall;
class StickBallGun;
class StickBallPlayer;
class StickBallWall;

// Stick Ball: four paddles guard the four sides of a square arena while the guns in the middle
// fire balls at the corners. A ball belongs to the paddle that hit it last. On map 0 a seat
// scores whenever a ball it owns crosses any goal line, and the first to the score limit wins; on
// the other maps each seat has five lives, loses one to every ball of another seat crossing its
// own line, and at none its paddle leaves and its goal closes, until one seat is left.
class StickBallController : public framework::MiniGameController {
public:
    // One paddle's place: the middle of its side; its up axis faces the arena's centre.
    struct PaddleSpawn {
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
    };

    const engine::Prefab* player = nullptr;
    std::array<PaddleSpawn, 4> PosForSpawnPlayer{};
    std::vector<StickBallGun*> guns;
    // The goal lines, index = owner seat.
    std::array<StickBallWall*, 4> walls{};
    std::vector<StickBallPlayer*> stickBallPlayers;
    // The court of map 0 and the court of the lives maps.
    std::array<engine::GameObject*, 2> courts{};
    // Each seat's lives beside its goal, in its colour (the lives maps only).
    std::array<std::vector<engine::SpriteRenderer*>, 4> lifePips{};
    // Seats still in the game (the lives maps).
    std::vector<int> checkWinForllowWalls;
    int currentMap = 0;
    float timeDelayPerShoot = 0.0f;
    bool isEnd = false;
    // Points (map 0) or lives (other maps) as the display shows them, index = seat.
    std::array<int, 4> playerScores{};
    // Every ball the guns have fired in this scene (pooled, so the list stops growing once the
    // pool has warmed up); the computer players look at the active ones.
    std::vector<BallStickBall*> balls;
    // How far a paddle's centre may slide either way from the middle of its side.
    float paddleTravel = 2.6f;
    // The court as the players see it: half its side, the corner posts', hub's and balls' radii,
    // half a paddle's length and width, and how far from the middle the paddles slide.
    float courtHalf = 3.2f;
    float postRadius = 0.45f;
    float hubRadius = 0.55f;
    float ballRadius = 0.18f;
    float paddleHalfLength = 0.85f;
    float paddleHalfWidth = 0.14f;
    float paddleLine = 2.9f;
    // A match nobody finishes (people who never tap) ends here, placed by what each seat has.
    float timeLimit = 180.0f;
    float timePlayed = 0.0f;
    // When each seat's value last changed (ties go to the seat that got there first), and the
    // order the seats went out on a lives map.
    std::array<float, 4> reachedAt{};
    std::vector<int> outOrder;

    bool livesMap() const { return currentMap != 0; }

    void OnShow(int indexMap) override;
    using core::GamePlay::CheckScore;
    // A random gun fires.
    void Shoot();
    // The paddle's value for the display.
    void CheckScore(const StickBallPlayer& player, int score);
    // An owned ball of seat `player` crossed the goal line of seat `wall`.
    void CheckBall(int player, int wall);
    void CheckWin(int player);
    void ExcuteOnWin();
    // The ball as one the computer players can see (kept for the scene's life).
    void TrackBall(BallStickBall* ball);

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // The shots and the safety time limit run on the fixed step.
    void FixedUpdate() override;
};

// Builds the controller with its arena, guns, goal lines and paddle template under `parent`,
// reading the arena from the content folder.
core::GamePlay& MakeStickBall(const framework::MatchContext& context, engine::GameObject& parent);
// The map screen's picture of map `map`.
engine::ShapeRecipe StickBallMapIcon(int map);

}  // namespace minigames
