#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/FrameworkTypes.h"
#include "framework/MiniGameController.h"
#include "minigames/shared/tanks/ClearanceGrid.h"
#include "minigames/shared/tanks/TankArena.h"
#include "minigames/warzone/BotWarzone.h"
#include "minigames/warzone/WarzonePieces.h"

namespace engine {
class GameObject;
class Random;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace core {
class Configs;
}

namespace minigames {

class WarzonePlayer;
struct WarzoneArena;

// One arena map: its root object, each seat's start spot and the corners of the rectangle in
// which pick-ups appear.
struct WarzoneGroupMap {
    engine::GameObject* map = nullptr;
    std::array<glm::vec3, 4> posSpawnPlayer{};
    glm::vec3 topRight{0.0f};
    glm::vec3 botLeft{0.0f};
};

// Warzone: last one standing. Four armed tanks drive with their sticks and fire a held rocket by
// letting go; rockets, health packs and shields appear at free spots for a while. Rockets hurt,
// break wooden boxes and light charges, which explode 3 s later. The first destroyed scores 0,
// then 1 and 2, the survivor 3.
//
// So that a table of careful healers still gets its result, a storm closes in after
// suddenDeathSeconds: the safe circle shrinks over stormSeconds from the whole arena to the
// middle, anyone outside it loses stormDamage a second, no more health packs come and rockets
// come four times as often. At timeLimit the players still in are placed by their health, the
// weakest out first.
class WarzoneController : public framework::MiniGameController {
public:
    const engine::Prefab* player = nullptr;
    std::vector<WarzoneGroupMap> groupMaps;
    BotWarzone botWarzone;
    std::vector<WarzonePlayer*> warzonePlayers;
    // Seats whose player is still in play, in seat order.
    std::vector<framework::PlayerType> playerTypes;
    // Seats in the order they were destroyed.
    std::vector<int> outOrder;
    glm::vec3 botLeftMap{0.0f};
    glm::vec3 topRightMap{0.0f};
    const engine::Prefab* rocket = nullptr;
    const engine::Prefab* shield = nullptr;
    const engine::Prefab* health = nullptr;
    int countRocket = 0;
    int countShield = 0;
    int countHealth = 0;
    std::vector<WarzoneBox*> boxes;
    std::vector<WarzoneNTN*> nTNs;
    bool firstPlayed = false;
    int indexMap = 0;
    // The floor pick-ups may lie on (inside the walls).
    tank_arena::Shape shape;
    // Every rocket the pool has made for this game and every pick-up, shown or not: what the
    // computer players watch (a person sees them all on screen too).
    std::vector<WarzoneBullet*> rockets;
    std::vector<WarzoneItem*> items;
    // The map's walls, boxes and charges (the default layer), made on the match's first step:
    // what the computer players' feelers need not ask the physics world about.
    ClearanceGrid solids;

    static constexpr float STORM_FROM = 8.6f;
    static constexpr float STORM_TO = 0.0f;
    static constexpr float STORM_TICK = 1.0f;
    // In the storm rockets come this share of their usual wait apart.
    static constexpr float STORM_ROCKET_SHARE = 0.25f;
    float suddenDeathSeconds = 25.0f;
    float stormSeconds = 45.0f;
    int stormDamage = 4;
    float timeLimit = 180.0f;
    float timePlayed = 0.0f;
    bool suddenDeath = false;
    // The safe circle's radius about the arena's middle now.
    float stormRadius = STORM_FROM;
    float stormTick = STORM_TICK;

    float StormRadiusAt(float seconds) const;
    // True when `at` lies in the storm (outside the safe circle once it has begun).
    bool InStorm(glm::vec2 at) const;

    // A map index outside the maps is a caller's mistake: it is reported and the first is played.
    void OnShow(int indexMap) override;
    // Seat playerRemoved is destroyed; at one player left the match ends.
    void CheckWin(int playerRemoved);
    // The transform of a player still in play, drawn uniformly (null when none).
    engine::Transform* GetRandomPlayer();
    // The same drawn from `rng` (a computer player's own stream).
    engine::Transform* GetRandomPlayer(engine::Random& rng);
    // (Re)start the spawners.
    void ISpawnRocket();
    void ISpawnShield();
    void ISpawnHealth();
    // Places one pick-up of a kind at a free spot; false when no free spot was found.
    bool PlaceItem(TypeWarzoneItem type);
    // A picked pick-up leaves the count of its kind.
    void LowerCount(TypeWarzoneItem type);
    // A rocket a weapon just took from the pool (kept for the computer players' eyes).
    void NoteRocket(WarzoneBullet* b);

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;
    // The players still in go out weakest first (equal ones in a drawn order); the last wins.
    void EndOnTime();

    const core::Configs* tuning() const;

private:
    engine::Routine CoSpawnRocket();
    engine::Routine CoSpawnShield();
    engine::Routine CoSpawnHealth();
    engine::RoutineHandle rocketCt;
    engine::RoutineHandle shieldCt;
    engine::RoutineHandle healthCt;
};

// Builds the controller with its maps and templates under `parent`, from the content folder.
core::GamePlay& MakeWarzone(const framework::MatchContext& context, engine::GameObject& parent);
// The same from a given arena (tests).
WarzoneController& BuildWarzone(const framework::MatchContext& context, engine::GameObject& parent,
                                const WarzoneArena& arena);
engine::ShapeRecipe WarzoneMapIcon(int map);

}  // namespace minigames
