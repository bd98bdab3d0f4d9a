#pragma once
#include <array>
#include <vector>

#include "core/GamePlay.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace minigames {

class TruckPullerPlayer;

// Truck Puller: a tapping race. Every seat pulls a truck along its own lane; each tap adds pull
// speed that bleeds away by one unit a second. The first three across the finish line score 3, 2
// and 1, the fourth 0. The four pullers are fixed arena objects, not pooled.
class TruckPullerController : public core::GamePlay {
public:
    std::array<TruckPullerPlayer*, 4> truckPullerPlayers{};
    // The finish line; only its x counts.
    engine::Transform* target = nullptr;
    std::vector<int> checkedPlayers;

    void OnShow(int indexMap) override;
    // Seat `type` crossed the line; the third crossing decides the race.
    void CheckWin(int type);

    // Seat `seat` taps at random like a computer seat from now on; false when there is no such seat.
    bool HandToComputer(int seat);
};

// The test kit's and spectator mode's hand-over of a seat to the computer player.
bool TruckPullerAutopilot(core::GamePlay& game, int seat);
// Builds the controller with its lanes, trucks and finish line under `parent`, reading the arena
// from the content folder.
core::GamePlay& MakeTruckPuller(engine::Scene& scene, engine::GameObject& parent);

}  // namespace minigames
