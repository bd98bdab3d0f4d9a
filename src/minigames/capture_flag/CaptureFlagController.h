#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/FrameworkTypes.h"
#include "framework/MiniGameController.h"
#include "minigames/shared/tanks/ClearanceGrid.h"

namespace engine {
class GameObject;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class CaptureFlagBox;
class CaptureFlagCanon;
class CaptureFlagLaser;
class CaptureFlagPlayer;
class Flag;
struct CaptureFlagArena;

// Capture Flag: two against two on the one-button tanks. Seats 0 and 2 are blue, 1 and 3 red.
// A team takes the other team's flag and brings it into its own goal; the first capture wins
// (3 for each seat of that team, 0 for the others). A destroyed tank drops the flag it carries
// and is back at its start 2 s later. Lasers and cannons of each team fire at the other team.
class CaptureFlagController : public framework::MiniGameController {
public:
    std::vector<engine::GameObject*> maps;
    const engine::Prefab* player = nullptr;
    // Per arena: entry t is the flag that team t captures (its own team is the other one).
    std::vector<std::array<Flag*, 2>> mapFlags;
    std::array<Flag*, 2> flags{};
    // Per arena: entry t is team t's base (its goal); and the arena's hazards.
    std::vector<std::array<glm::vec2, 2>> mapBases;
    std::array<glm::vec2, 2> bases{};
    std::vector<std::vector<CaptureFlagLaser*>> mapLasers;
    std::vector<std::vector<CaptureFlagCanon*>> mapCannons;
    std::vector<CaptureFlagLaser*> lasers;
    std::vector<CaptureFlagCanon*> cannons;
    // Per arena, each seat's start spot.
    std::vector<std::array<glm::vec2, 4>> Pos;
    // Per arena, the boxes (only the third arena has any).
    std::vector<std::vector<CaptureFlagBox*>> boxes;
    std::vector<CaptureFlagPlayer*> captureFlagPlayers;
    std::vector<framework::PlayerType> playerTypes;
    bool isEnd = false;
    std::vector<engine::Transform*> teamBlues;
    std::vector<engine::Transform*> teamReds;
    float timeRevivePlayer = 2.0f;
    int indexMap = 0;
    // Seconds of play after which a match without a capture ends level: both teams alike.
    float timeLimit = 240.0f;
    float timePlayed = 0.0f;
    // The arena's fixed solids (walls, posts, cannons, boxes), made on the match's first step:
    // what the computer players' feelers need not ask the physics world about.
    ClearanceGrid solids;
    // A tank's reach from its centre, and more: a collider within this of a line may touch it.
    static constexpr float TANK_REACH = 0.6f;
    // Room kept between a line taken as clear and any fixed solid.
    static constexpr float SIGHT_ROOM = 0.001f;

    // True when an active tank that is not of `team` has its centre within `room` of the segment
    // a-b: only then can a hazard of that team find a tank there.
    bool EnemyNear(framework::PlayerTeam team, glm::vec2 a, glm::vec2 b, float room) const;

    void OnShow(int indexMap) override;
    // A carried flag falls at `pos`: flags entry `team` shows there.
    void CheckFlag(glm::vec2 pos, framework::PlayerTeam team);
    // Hides the tank, and shows it again at its start spot after timeRevivePlayer.
    void RevivePlayer(CaptureFlagPlayer* p);
    // `team` brought a flag home: the match is won (only the first call counts).
    void CheckWin(framework::PlayerTeam team);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;

    std::vector<engine::Transform*>& TeamList(framework::PlayerTeam team) {
        return team == framework::PlayerTeam::TeamBlue ? teamBlues : teamReds;
    }
    const std::vector<engine::Transform*>& TeamList(framework::PlayerTeam team) const {
        return team == framework::PlayerTeam::TeamBlue ? teamBlues : teamReds;
    }
    // True when `t` is in team `team`'s list.
    bool InTeam(framework::PlayerTeam team, const engine::Transform* t) const;

private:
    engine::Routine IRevive(CaptureFlagPlayer* p);
};

core::GamePlay& MakeCaptureFlag(const framework::MatchContext& context, engine::GameObject& parent);
CaptureFlagController& BuildCaptureFlag(const framework::MatchContext& context, engine::GameObject& parent,
                                        const CaptureFlagArena& arena);
engine::ShapeRecipe CaptureFlagMapIcon(int map);

}  // namespace minigames
