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
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class AlivePlayer;
struct AliveArena;

// Alive: last tank standing. Four one-button tanks spin on the spot; a press fires and drives,
// a hit without a shield destroys the tank. Aeroplanes cross the arena every 20 s and drop
// power-ups. The first destroyed scores 0, then 1 and 2, the survivor 3. There are six arenas:
// the map screen offers the first three, the tank-battle tournament draws from all six.
class AliveController : public framework::MiniGameController {
public:
    std::vector<engine::GameObject*> maps;
    const engine::Prefab* player = nullptr;
    const engine::Prefab* plane = nullptr;
    // Per arena, the start spot of each seat.
    std::vector<std::array<glm::vec3, 4>> posSpawnPlayers;
    std::array<glm::vec3, 2> posSpawnPlane{};
    std::vector<AlivePlayer*> alivePlayers;
    // Seats whose tank is still in play, in seat order.
    std::vector<framework::PlayerType> playerTypes;
    // Seats in the order their tanks were destroyed.
    std::vector<int> outOrder;
    int indexMap = 0;
    // Seconds of play after which the tanks still in are placed by the hits they took (people
    // who stop pressing must not hold the table forever).
    float timeLimit = 150.0f;
    float timePlayed = 0.0f;

    // An arena index outside the six is a caller's mistake: it is reported and the first arena
    // is played.
    void OnShow(int indexMap) override;
    // The tank of `playerRemoved` is destroyed; at one tank left the match ends.
    void CheckWin(int playerRemoved);
    // (Re)starts the aeroplanes: one now, then one every two pass times.
    void SpawnPlane();
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;

    void FixedUpdate() override;
    // The match ends at the time limit: the tanks still in go out most-hit first (shield hits
    // count), equal ones in a drawn order; the last of them wins.
    void EndOnTime();

private:
    engine::Routine ISpawnPlane();
    engine::RoutineHandle spawnCt;
};

// Builds the controller with its arenas and templates under `parent`, from the content folder.
core::GamePlay& MakeAlive(const framework::MatchContext& context, engine::GameObject& parent);
// The same from a given arena (tests).
AliveController& BuildAlive(const framework::MatchContext& context, engine::GameObject& parent,
                            const AliveArena& arena);
engine::ShapeRecipe AliveMapIcon(int map);

}  // namespace minigames
