#pragma once
#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class TruckPullerPlayer;

// Truck Puller: a tapping race. Every seat pulls a truck along its own lane; each tap adds pull
// speed that bleeds away by one unit a second. The first three across the finish line score 3, 2
// and 1, the fourth 0. The four pullers are fixed arena objects, not pooled.
class TruckPullerController : public framework::MiniGameController {
public:
    std::array<TruckPullerPlayer*, 4> truckPullerPlayers{};
    // The finish line; only its x counts.
    engine::Transform* target = nullptr;
    std::vector<int> checkedPlayers;
    // Seconds of racing after which the trucks are placed by how far they got (people who stop
    // tapping must not hold the table forever).
    float timeLimit = 45.0f;
    float timePlayed = 0.0f;

    void OnShow(int indexMap) override;
    // Seat `type` crossed the line; the third crossing decides the race.
    void CheckWin(int type);

    void FixedUpdate() override;
    // The race ends at the time limit: the trucks across the line first, then the rest by how
    // close each came to it.
    void EndOnTime();

    // The seat taps like a computer seat from now on.
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
};

// Builds the controller with its lanes, trucks and finish line under `parent`, reading the arena
// from the content folder.
core::GamePlay& MakeTruckPuller(const framework::MatchContext& context, engine::GameObject& parent);
// The map screen's picture of the race.
engine::ShapeRecipe TruckPullerMapIcon(int map);

}  // namespace minigames
