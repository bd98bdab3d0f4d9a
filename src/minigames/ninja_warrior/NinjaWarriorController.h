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

class DartBullet;
class DartItem;
class NinjaWarriorPlayer;

// Ninja Warrior: a last-one-standing brawl of four jointed ninjas. Fists and feet hurt the pieces
// of other ninjas they hit (the head counts double); a dart item now and then fires a ring of
// eight darts at everyone but its picker. At 0 health a ninja is out.
class NinjaWarriorController : public framework::MiniGameController {
public:
    const engine::Prefab* player = nullptr;
    const engine::Prefab* dartItem = nullptr;
    // What a dart item fires and what a dart leaves where it breaks.
    const engine::Prefab* dart = nullptr;
    const engine::Prefab* spark = nullptr;
    // Made ready in the pool before the first blow, so a brawl makes no objects while it plays:
    // an item's ring and a sudden-death ring may fly together, each dart's spark lives 0.3 s.
    static constexpr int DARTS_READY = 24;
    static constexpr int SPARKS_READY = 16;
    static constexpr int ITEMS_READY = 2;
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
    // Half the floor inside the fence, world units.
    glm::vec2 fieldHalf{6.6f, 4.2f};
    // Every dart the pool has made for this arena (flying or not), for the computer players' eyes.
    std::vector<DartBullet*> darts;

    // A brawl nobody wants to finish does not last for ever: after this long a ring of darts
    // bursts from a random spot every SUDDEN_DEATH_GAP seconds, hurting everyone.
    static constexpr float SUDDEN_DEATH_SECONDS = 100.0f;
    static constexpr float SUDDEN_DEATH_GAP = 2.0f;
    // Seconds of play so far, and whether the sudden death has begun.
    float playTime = 0.0f;
    bool isSuddenDeath = false;

    void OnShow(int indexMap) override;
    void SpawnItem();
    // Fills the pool with the darts, sparks and items a brawl can have out at once.
    void ReadyPool();
    // A ring of darts from a random spot that spares nobody.
    void Burst();
    void ChangeExistingItem();
    void CheckWin(int playerRemoved);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;

    // Read in place: the tuning holds lists, and a copy each step would allocate.
    const core::NinjaWarriorConfigs& Tuning() const;

private:
    float suddenDeathTime_ = 0.0f;
};

core::GamePlay& MakeNinjaWarrior(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe NinjaWarriorMapIcon(int map);

}  // namespace minigames
