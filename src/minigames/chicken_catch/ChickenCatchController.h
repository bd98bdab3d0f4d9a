#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <span>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"
#include "minigames/chicken_catch/ChickenSight.h"
#include "minigames/shared/tanks/ClearanceGrid.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class ChickenAI;
class ChickenCatchHenHouse;
class ChickenCatchPlayer;

// Chicken Catch: chickens run about the yard; a player catches one by running into it face first
// and brings it into a hen house, which scores a point for that hen house's owner (whoever carried
// it). The chicken runs off again from there. When as many points are handed out as there are
// chickens, the seats are ranked by points. A lead shared at that moment is played off: the match
// goes on until one seat leads alone, for at most PLAY_OFF_SECONDS, and only then does a tie for
// the lead go to the higher seat.
class ChickenCatchController : public framework::MiniGameController {
public:
    static constexpr float PLAY_OFF_SECONDS = 30.0f;

    const engine::Prefab* player = nullptr;
    std::vector<ChickenCatchPlayer*> chickenCatchPlayers;
    std::array<glm::vec3, 4> posSpawnPlayers{};
    // The point of each seat's hen house that its computer player heads for.
    std::array<glm::vec3, 4> henHouses{};
    const engine::Prefab* chicken = nullptr;
    std::array<ChickenCatchHenHouse*, 4> chickenCatchHenHouses{};
    std::vector<ChickenAI*> chickens;
    std::array<int, 4> scores{};
    // Seconds of play-off so far (negative: none under way).
    float playOff = -1.0f;
    // The yard's fixed shapes as the chickens' feelers meet them (learnt once they are in the
    // physics world; until then the chickens cast every feeler).
    ChickenSight sight;
    // Where the fence and the hay are not: the computer players' feelers that certainly meet
    // neither are not cast.
    ClearanceGrid walls;

    void OnShow(int indexMap) override;
    void SpawnChickens();
    // One point for seat `type`; the match ends once as many points as the match has chickens
    // are handed out.
    void UpdateScore(int type);
    void CheckWin();

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // The play-off's clock runs on the fixed step.
    void FixedUpdate() override;

    // The players as the chickens' feelers meet them now; returns how many it wrote.
    std::size_t SightMovers(std::span<ChickenSight::Mover> out) const;

    // The chickens a match starts with (tuning, at least one).
    int ChickenCount() const;

private:
    // Tells the score display.
    void ShowScores();
    std::vector<int> shown_;
};

// Builds the controller with its yard, hen houses and the players' and chickens' templates under
// `parent`, reading the arena from the content folder.
core::GamePlay& MakeChickenCatch(const framework::MatchContext& context, engine::GameObject& parent);

}  // namespace minigames
