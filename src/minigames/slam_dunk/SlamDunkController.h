#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
struct Prefab;
class Random;
class SpriteRenderer;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class SlamDunkBall;
class SlamDunkBasket;
class SlamDunkPlayer;

// Slam Dunk: loose balls on a court and one basket sliding from side to side. A ball thrown
// through the basket from the lit score spot is worth that spot's number (the spot lit when it
// goes in); the lit spot changes every dunkMinTimeRan-dunkMaxTimeRan seconds. After dunkTimePlay
// seconds the seats are ranked by points. A lead shared when the clock runs out is played off
// (until one seat leads alone, for at most OVERTIME_SECONDS) before it goes to the higher seat.
//
// Which spot carries which number is drawn each match: every spot lies nearer some seats than
// others, so a fixed numbering would favour the seats beside the best one.
class SlamDunkController : public framework::MiniGameController {
public:
    static constexpr float OVERTIME_SECONDS = 30.0f;
    static constexpr int MAX_SPOTS = 6;

    const engine::Prefab* player = nullptr;
    std::array<glm::vec3, 4> posSpawnPlayers{};
    SlamDunkBasket* basket = nullptr;
    std::vector<SlamDunkBall*> balls;
    // The score spots by number (entry i is worth i + 1); only the lit one is drawn.
    std::vector<engine::SpriteRenderer*> scorePos;
    // Where the spots may lie on the court (the match draws which number goes where).
    std::vector<glm::vec2> spotPlaces;
    float spotRadius = 0.85f;
    int currentIdxPos = 0;
    std::vector<SlamDunkPlayer*> slamDunkPlayers;
    std::array<int, 4> playerScores{};
    // Each seat's colour, for the ring under a ball it has thrown.
    std::array<engine::Color, 4> seatColors{};
    float time = 0.0f;
    float overtime = 0.0f;
    bool isEnd = false;

    void OnShow(int indexMap) override;
    // A random ball (loose, carried or flying), drawn from `random` (the asking seat's stream).
    SlamDunkBall* GetRanDomBall(engine::Random& random);
    // The spot whose area holds `pos` (-1: none).
    int SpotAt(glm::vec2 pos) const;
    bool CheckValidScorePos(int spot) const { return spot == currentIdxPos; }
    glm::vec2 SpotPosition(int spot) const;
    void InsScore(int type);
    void CheckWin();
    void ExcuteOnEndTime();
    bool LeadIsShared() const;
    // Lights spot `spot` (tests and the spot routine).
    void LightSpot(int spot);

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::Routine ISpot();
    void ShowScores() const;
    engine::RoutineHandle spotCt_;
    float glow_ = 0.0f;
};

// Builds the controller with its court (floor, walls, the basket on its rail, the score spots,
// the balls and the players' template) under `parent`, reading the court from the content folder.
core::GamePlay& MakeSlamDunk(const framework::MatchContext& context, engine::GameObject& parent);

}  // namespace minigames
