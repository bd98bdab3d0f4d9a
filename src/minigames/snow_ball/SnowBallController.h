#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/FrameworkTypes.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class BallSnowBall;
class SnowBallPlayer;

// Snow Ball: a last-one-standing dodging game. Snowballs of random size roll in from the left
// and the right edge every 1.5 s; they shrink and speed up as they roll, and of two that meet
// the smaller breaks. A player a snowball touches is out: the first out scores 0, the last one
// standing 3.
class SnowBallController : public framework::MiniGameController {
public:
    const engine::Prefab* player = nullptr;
    const engine::Prefab* ball = nullptr;
    std::array<glm::vec3, 4> posSpawnPlayer{};
    std::vector<SnowBallPlayer*> snowBallPlayers;
    std::vector<framework::PlayerType> playerTypes;
    int numberBallSpawn = 1;
    // The seats in the order they went out.
    std::vector<int> outOrder;
    // The field's corners the snowballs enter between: the left edge a little above the bottom
    // (the seats' controls sit below it) and the top right. Fixed world points, the same on every
    // screen, so a match never depends on the window's shape.
    glm::vec2 bottomLeft{-8.89f, -4.17f};
    glm::vec2 topRight{8.89f, 5.0f};
    // Half the players' field inside the fence.
    glm::vec2 fieldHalf{5.6f, 4.0f};
    // Every snowball the pool has made for this arena (shown or not), for the computer players.
    std::vector<BallSnowBall*> balls;

    void OnShow(int indexMap) override;
    // One snowball from a random edge at a random height.
    void SpawnBall();
    // Seat playerRemoved is out; the match ends when one seat is left.
    void CheckWin(int playerRemoved);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;

private:
    engine::Routine ISpawnBall();
    engine::RoutineHandle spawnBallCt;
};

// Builds the controller with its snowfield, edge strips and templates under `parent`, reading
// the arena from the content folder.
core::GamePlay& MakeSnowBall(const framework::MatchContext& context, engine::GameObject& parent);
// The map screen's picture of the field.
engine::ShapeRecipe SnowBallMapIcon(int map);

}  // namespace minigames
