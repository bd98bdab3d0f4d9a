#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "framework/MiniGameController.h"
#include "minigames/shared/PathGrid.h"

namespace engine {
class GameObject;
struct Prefab;
class SpriteRenderer;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class Gold;
class MyGoldBox;
class MyGoldPlayer;

// My Gold: gold pieces lie about the arena; a player carries one at a time to its own goal, where
// it counts one point while it lies there. Gold in another seat's goal may be stolen: its owner
// loses the point at once, the thief gains one when it brings it home. After the clock the seats
// are ranked by points. A lead shared when the clock runs out is played off: the match goes on
// until one seat leads alone, for at most OVERTIME_SECONDS, and only then does a tie for the lead
// go to the higher seat (ties were common enough to hand the last seat most matches).
class MyGoldController : public framework::MiniGameController {
public:
    static constexpr float OVERTIME_SECONDS = 30.0f;

    const engine::Prefab* player = nullptr;
    std::array<glm::vec3, 4> posSpawnPlayer{};
    std::vector<MyGoldPlayer*> myGoldPlayers;
    std::array<int, 4> playerScores{};
    std::vector<Gold*> golds;
    std::array<engine::SpriteRenderer*, 4> goals{};
    std::array<MyGoldBox*, 4> goalBoxes{};
    bool isEnd = false;
    float time = 0.0f;
    // Seconds played after the clock ran out with the lead shared.
    float overtime = 0.0f;
    // The arena's walking grid, for the computer players.
    PathGrid pathGrid;

    void OnShow(int indexMap) override;
    // A gold piece seat `type` may take, drawn uniformly among those it may, or null (none left,
    // or the match is over).
    Gold* GetRandomGold(int type);
    void InsScore(int type);
    void DesScore(int type);
    void CheckWin();
    void ExcuteOnEndTime();
    // True when two or more seats share the most points.
    bool LeadIsShared() const;

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;

    // The clock runs on the fixed step.
    void FixedUpdate() override;

private:
    void ShowScores() const;
};

// Builds the controller with its arena (floor, rocks, goals, gold pieces, the players' template)
// under `parent`, reading the arena from the content folder.
core::GamePlay& MakeMyGold(const framework::MatchContext& context, engine::GameObject& parent);

}  // namespace minigames
