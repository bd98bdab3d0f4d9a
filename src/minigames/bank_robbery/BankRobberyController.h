#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class BankBoat;
class BankCar;
class BankPlayer;
class BankVault;

// Bank Robbery: robbers run from their boats to the bank, take a bag of money and bring it back;
// every bag dropped in a boat is a point for that boat's seat. Cars drive up and down the two
// roads between the quays and the bank. After bankTimePlay seconds the seats are ranked by points.
// A lead shared when the clock runs out is played off (the match goes on until one seat leads
// alone, for at most OVERTIME_SECONDS) before a tie for the lead goes to the higher seat: evenly
// matched robbers tie often enough that the last seat would win by its number.
//
// Each road has its own traffic, in turns of one to three cars: the right road is the left one
// turned about the bank, so no boat's seat is favoured by where it lies, and its cars come at
// their own random times, so that the seats across from each other do not play the very same
// match (with mirrored traffic they tied every time).
class BankRobberyController : public framework::MiniGameController {
public:
    static constexpr float OVERTIME_SECONDS = 30.0f;
    static constexpr float CAR_SPAWN_GAP = 1.0f;

    const engine::Prefab* bankPlayer = nullptr;
    const engine::Prefab* car = nullptr;
    std::array<glm::vec3, 4> posSpawnPlayer{};
    std::array<int, 4> playerScores{};
    std::array<BankBoat*, 4> boats{};
    // The bank: its "Goal" area and the vault that hands out the bags.
    engine::GameObject* target = nullptr;
    BankVault* vault = nullptr;
    // Half the size of the bank's "Goal" area.
    glm::vec2 bankHalfArea{1.5f, 1.6f};
    // Where cars appear on the left road: driving down (at its top) and driving up (at its
    // bottom); on the right road they appear at the points turned about the bank.
    glm::vec3 posCarDown{0.0f};
    glm::vec3 posCarUp{0.0f};
    std::vector<BankPlayer*> bankPlayers;
    // The cars on the field now (the pool's, in the order they came).
    std::vector<BankCar*> cars;
    float time = 0.0f;
    float overtime = 0.0f;
    bool isEnd = false;
    // Which lane of a road takes the cars driving down: its west lane (as posCarDown says) or,
    // drawn anew each match, its east lane. Either way suits half the seats a little better (the
    // one they cross first toward the bank matters), so the draw keeps every seat's chances even.
    bool downWest = true;
    // The lamps at the ends of the lanes (left road's down, up; right road's down, up) that
    // blink while a car is coming to them out of sight.
    std::array<engine::GameObject*, 4> lamps{};
    // How far from the middle (up or down) the lamps stand.
    float lampEdge = 4.55f;
    // The car routine of each road.
    std::array<engine::RoutineHandle, 2> spawnCt{};

    void OnShow(int indexMap) override;
    // One point for seat `type`.
    using framework::MiniGameController::CheckScore;
    void CheckScore(int type);
    // A car entering road `road` (0 left, 1 right) at the top (isMoveDown) or the bottom.
    void SpawnCar(bool isMoveDown, int road = 0);
    void CheckWin();
    void ExcuteOnEndTime();
    bool LeadIsShared() const;
    // The point of the bank's side facing `from` that a robber there runs for: on that side, at
    // its own height as far as the side reaches.
    glm::vec2 BankDoor(glm::vec2 from) const;

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void StartCars();
    engine::Routine ISpawnCar(int road);
    float lampClock_ = 0.0f;
    void ShowScores() const;
    // Where a car driving down (or up) on road `road` comes in.
    glm::vec3 CarStart(bool isMoveDown, int road) const;
};

// Builds the controller with its field (quays, water and boats, two roads, the bank, the robbers'
// and the cars' templates) under `parent`, reading the layout from the content folder.
core::GamePlay& MakeBankRobbery(const framework::MatchContext& context, engine::GameObject& parent);

}  // namespace minigames
