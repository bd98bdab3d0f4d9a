#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "core/DynamiteConfigs.h"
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

class Dynamite;
class DynamiteCar;
class DynamitePlayer;

// Dynamite: pass the lit stick. It is handed to a random player; whoever is touched by it takes it
// over; when its fuse runs out it blows up and its holder is out. A new stick comes 2 s later,
// until one player is left. Cars cross the square and knock players back and stun them.
class DynamiteController : public framework::MiniGameController {
public:
    static constexpr float SPAWN_DELAY = 2.0f;

    const engine::Prefab* player = nullptr;
    const engine::Prefab* dynamite = nullptr;
    std::vector<DynamitePlayer*> dynamitePlayers;
    std::vector<framework::PlayerType> playerTypes;
    // The seats in the order they went out.
    std::vector<int> outOrder;
    // The start spots when the flow has none (seat order).
    std::array<glm::vec3, 4> posSpawnPlayers{};
    // Half the square inside the fence, and the cars that cross it (arena objects).
    glm::vec2 fieldHalf{7.0f, 4.0f};
    std::vector<DynamiteCar*> cars;
    // The stick now on the field (null between a blast and the next stick).
    Dynamite* current = nullptr;

    void OnShow(int indexMap) override;
    // A new stick in 2 s, handed to a random player still in.
    void SpawnDynamite();
    // Seat playerRemoved is out; the match ends when one seat is left.
    void CheckWin(int playerRemoved);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;

    core::DynamiteConfigs Tuning() const;
    // The player holding the stick, or null.
    DynamitePlayer* Holder() const;

private:
    engine::Routine ISpawn();
    engine::RoutineHandle spawnCt;
};

// Builds the controller with its town square, road, cars and templates under `parent`.
core::GamePlay& MakeDynamite(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe DynamiteMapIcon(int map);

}  // namespace minigames
