#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"
#include "minigames/racing_boiz/RacingTrack.h"

namespace engine {
class GameObject;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class RacingBoizPlayer;

// One track: the start heading and spots, the waypoint ring of the computer cars, the line, the
// bridge (where the line crosses itself) and the tunnel mouths.
struct GroupMap {
    float quaternion = 0.0f;  // every car's rotation at the start, degrees
    std::array<glm::vec2, 4> posSpawnPlayer{};
    std::vector<engine::Transform*> posAIMovement;
    RacingTrack track;
    // The bridge deck's centre and its direction (the upper pass), and how far either side of
    // its middle line a car still counts as on the deck.
    bool hasBridge = false;
    glm::vec2 bridgePos{0.0f};
    glm::vec2 bridgeAxis{0.0f, 1.0f};
    float bridgeSpan = 1.4f;
    std::vector<engine::Transform*> tunnels;
};

// Racing: four cars, three laps. The first car to finish its laps wins; the others are placed by
// how far behind it they are on the track at that moment. A race nobody finishes (a table of
// people who stopped driving) ends after RACE_LIMIT_SECONDS, placed the same way.
class RacingBoizController : public framework::MiniGameController {
public:
    static constexpr float RACE_LIMIT_SECONDS = 240.0f;

    const engine::Prefab* player = nullptr;
    std::vector<GroupMap> groupMaps;
    std::vector<engine::GameObject*> maps;
    int _currentMap = 0;
    std::vector<RacingBoizPlayer*> racingBoizPlayers;
    int numberRound = 3;
    float raceSeconds = 0.0f;

    void OnShow(int indexMap) override;
    void CheckWin(int type);
    // A car finished a lap: the display and, at the last lap, the result.
    void OnLap(RacingBoizPlayer& car);
    engine::Transform* GetNextPosAIMovement(int currentPos) const;
    int CheckPosAIMovement(int pos) const;
    engine::Transform* GetOtherTunnel(const engine::Transform* currentTunnel) const;
    // True when a car entering the bridge at `playerPos` is on the deck (along its length), false
    // when it comes from the side, on the road below.
    bool CheckMoveUnderBridge(glm::vec2 playerPos, const engine::Transform& bridge) const;
    const RacingTrack& track() const;
    const GroupMap& groupMap() const { return groupMaps[static_cast<std::size_t>(_currentMap)]; }
    bool MatchIsWon() const { return MatchWon(); }

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;

private:
    bool finishPending_ = false;
};

core::GamePlay& MakeRacingBoiz(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe RacingBoizMapIcon(int map);

}  // namespace minigames
