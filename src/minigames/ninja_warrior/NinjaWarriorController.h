#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "core/NinjaWarriorConfigs.h"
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

class DartItem;
class NinjaWarriorPlayer;

// Ninja Warrior: a last-one-standing brawl of four jointed ninjas. Fists and feet hurt the pieces
// of other ninjas they hit (the head counts double); a dart item now and then fires a ring of
// eight darts at everyone but its picker. At 0 health a ninja is out.
class NinjaWarriorController : public framework::MiniGameController {
public:
    const engine::Prefab* player = nullptr;
    const engine::Prefab* dartItem = nullptr;
    std::vector<engine::GameObject*> maps;
    // Per map, the four start spots (index = seat).
    std::vector<std::array<glm::vec3, 4>> posSpawnPlayers;
    std::vector<NinjaWarriorPlayer*> ninjaWarriorPlayers;
    float time = 5.0f;
    bool isExistingItem = false;
    DartItem* currentItem = nullptr;
    std::vector<framework::PlayerType> playerTypes;
    std::vector<int> outOrder;
    int indexMap = 0;

    void OnShow(int indexMap) override;
    void SpawnItem();
    void ChangeExistingItem();
    void CheckWin(int playerRemoved);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void Update() override;

    core::NinjaWarriorConfigs Tuning() const;
};

core::GamePlay& MakeNinjaWarrior(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe NinjaWarriorMapIcon(int map);

}  // namespace minigames
