#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/FrameworkTypes.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
struct Prefab;
class Transform;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class CameraMove;
class RunBox;
class RunDog;
class RunPlayer;

// Run: a side-scrolling escape. The view scrolls right at a constant speed; the four runners run
// on their own and the stick only steers them round the crates that appear ahead. Dogs wait at
// the left edge and lunge forward one at a time; a runner a dog touches is out. The first out
// scores 0, the last one running 3.
class RunController : public framework::MiniGameController {
public:
    const engine::Prefab* player = nullptr;
    const engine::Prefab* Box = nullptr;
    // Start spots relative to the view.
    std::array<glm::vec3, 4> posSpawnPlayers{};
    std::vector<RunDog*> dogs;
    std::vector<RunPlayer*> runPlayers;
    std::vector<framework::PlayerType> playerTypes;
    CameraMove* cameraMove = nullptr;
    // Crates appear this far ahead of the reference dog (entry 1), at a height within +-boxRange.
    float boxAhead = 18.0f;
    float boxRange = 2.0f;
    // A runner this far behind the view's left edge has fallen to the dogs.
    float leftEdge = -8.0f;
    // Half the track's height and half a crate's size (for the computer players' reading).
    float trackHalf = 2.5f;
    float boxHalf = 0.45f;
    // Every crate the pool has made for this arena (shown or not).
    std::vector<RunBox*> boxes;
    // The seats in the order they went out.
    std::vector<int> outOrder;

    void OnShow(int indexMap) override;
    // Seat playerRemoved is out; the match ends when one seat is left.
    void CheckWin(int playerRemoved);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // True when the point lies behind the view's middle.
    bool CheckSpeed(const engine::Transform& t) const;
    float ViewX() const;

    void StartSpawnBox();
    void StartMoveDog();

private:
    engine::Routine SpawnBox();
    engine::Routine MoveDog();
    engine::RoutineHandle spawnBoxCt;
    engine::RoutineHandle moveDogCt;
};

// Builds the controller with its scrolling view, track, dogs and templates under `parent`,
// reading the arena from the content folder.
core::GamePlay& MakeRun(const framework::MatchContext& context, engine::GameObject& parent);
// The map screen's picture of the track.
engine::ShapeRecipe RunMapIcon(int map);

}  // namespace minigames
