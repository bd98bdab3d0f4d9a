#include "minigames/bank_robbery/BankRobberyController.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/bank_robbery/BankBoat.h"
#include "minigames/bank_robbery/BankCar.h"
#include "minigames/bank_robbery/BankPlayer.h"
#include "minigames/shared/Carry.h"

namespace minigames {

void BankRobberyController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    cars.clear();
    playerScores = {0, 0, 0, 0};
    bankPlayers.clear();
    isEnd = false;
    overtime = 0.0f;
    const core::Configs* tuning = context().tuning();
    time = tuning ? tuning->bankTimePlay : 60.0f;
    framework::Poolers* pools = context().pools;
    const core::GameManager* profile = context().profile;
    for (int s = 0; s < 4; ++s) {
        if (!bankPlayer || !pools) break;
        const auto i = static_cast<std::size_t>(s);
        auto* p = static_cast<BankPlayer*>(pools->GetObject(*bankPlayer, posSpawnPlayer[i], 0.0f));
        if (!p) break;
        // Every match starts facing the bank.
        p->transform().SetUp(glm::vec2(-posSpawnPlayer[i].x, 0.0f));
        p->OnShow(this, IsPerson(s), s, boats[i]);
        if (BankBoat* boat = boats[i]) {
            boat->Refresh();
            if (boat->spriteRenderer && profile) {
                const auto& seats = profile->ListJsonPlayerData();
                if (i < seats.size()) {
                    const engine::Color c = core::GameHelper::GetSeatColor(profile->shopData, seats[i]);
                    boat->spriteRenderer->color = c.a > 0.0f ? c : engine::colors::White;
                }
            }
        }
        bankPlayers.push_back(p);
    }
    SeatPlayers({bankPlayers.begin(), bankPlayers.end()});
    if (const auto& update = context().display.updateTime) update(time);
    ShowScores();
    downWest = random().Range(0, 2) == 0;
    // The lamps stand where the cars come in, at the field's edge.
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* lamp = lamps[static_cast<std::size_t>(k)];
        if (!lamp) continue;
        const glm::vec3 start = CarStart(k % 2 == 0, k / 2);
        const float edge = std::copysign(lampEdge, start.y);
        lamp->transform().SetLocalPosition({start.x, edge});
        lamp->SetActive(false);
    }
    StartCars();
}

void BankRobberyController::StartCars() {
    for (int road = 0; road < 2; ++road) {
        StopRoutine(spawnCt[static_cast<std::size_t>(road)]);
        spawnCt[static_cast<std::size_t>(road)] = StartRoutine(ISpawnCar(road));
    }
}

engine::Routine BankRobberyController::ISpawnCar(int road) {
    const core::Configs* tuning = context().tuning();
    const float turn = tuning ? tuning->bankTimeSpawnNextTurn : 4.0f;
    engine::Random& rng = random();
    // Each road's traffic starts at its own moment, so the seats do not all meet their first cars
    // in step.
    co_await engine::WaitForFixedSeconds(rng.Range(0.0f, turn));
    while (!MatchWon()) {
        float delay = 0.0f;
        int count = 0;
        while (count < rng.Range(1, 4)) {
            SpawnCar(rng.Range(0, 2) == 1, road);
            co_await engine::WaitForFixedSeconds(CAR_SPAWN_GAP);
            delay += CAR_SPAWN_GAP;
            ++count;
        }
        co_await engine::WaitForFixedSeconds(std::max(0.0f, turn - delay));
    }
}

glm::vec3 BankRobberyController::CarStart(bool isMoveDown, int road) const {
    glm::vec3 down = posCarDown, up = posCarUp;
    if (!downWest) std::swap(down.x, up.x);
    // The right road is the left one turned about the bank: its down lane's top is the point
    // opposite the left road's up lane's bottom.
    return road == 0 ? (isMoveDown ? down : up) : -(isMoveDown ? up : down);
}

void BankRobberyController::SpawnCar(bool isMoveDown, int road) {
    framework::Poolers* pools = context().pools;
    if (!car || !pools) return;
    const glm::vec3 at = CarStart(isMoveDown, road);
    auto* c = static_cast<BankCar*>(pools->GetObject(*car, at, isMoveDown ? 0.0f : 180.0f));
    if (!c) return;
    // The field's list of cars: the pool hands back cars that left, so a car is listed once.
    if (std::find(cars.begin(), cars.end(), c) == cars.end()) cars.push_back(c);
}

void BankRobberyController::ShowScores() const {
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
}

void BankRobberyController::CheckScore(int type) {
    if (type < 0 || type >= 4 || MatchWon()) return;
    ++playerScores[static_cast<std::size_t>(type)];
    ShowScores();
    // A point that breaks a shared lead in the play-off ends the match at once.
    if (time < 0.0f && !LeadIsShared()) ExcuteOnEndTime();
}

void BankRobberyController::CheckWin() {
    const carry::PointsResult result = carry::RankByPoints(playerScores);
    for (std::size_t s = 0; s < bankPlayers.size(); ++s) bankPlayers[s]->dataPlayer.score = result.scores[s];
    FinishMatch(result.scores, result.winner, false);
}

void BankRobberyController::ExcuteOnEndTime() {
    if (isEnd) return;
    isEnd = true;
    CheckWin();
}

glm::vec2 BankRobberyController::BankDoor(glm::vec2 from) const {
    const glm::vec2 bank = target ? glm::vec2(target->transform().position()) : glm::vec2(0.0f);
    const float side = from.x < bank.x ? -1.0f : 1.0f;
    const float reach = std::max(bankHalfArea.y - 0.25f, 0.0f);
    return {bank.x + side * (bankHalfArea.x - 0.1f), std::clamp(from.y, bank.y - reach, bank.y + reach)};
}

bool BankRobberyController::LeadIsShared() const { return carry::LeadIsShared(playerScores); }

void BankRobberyController::LateUpdate() {
    // Looks only (the cars come whether or not it blinks): a lane's lamp blinks while a car is
    // on its way to it out of sight.
    lampClock_ += engine::Behaviour::time().deltaTime;
    const bool on = std::fmod(lampClock_, 0.3f) < 0.18f;
    std::array<bool, 4> coming{};
    for (const BankCar* c : cars) {
        if (!c->Approaching()) continue;
        const glm::vec2 at = c->transform().position();
        const bool down = c->Heading().y < 0.0f;
        const std::size_t lane = (at.x < 0.0f ? 0u : 2u) + (down ? 0u : 1u);
        coming[lane] = true;
    }
    for (std::size_t k = 0; k < lamps.size(); ++k)
        if (lamps[k] && lamps[k]->activeSelf() != (coming[k] && on)) lamps[k]->SetActive(coming[k] && on);
}

framework::PlayerBase* BankRobberyController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(bankPlayers.size())) return nullptr;
    return bankPlayers[static_cast<std::size_t>(seat)];
}

bool BankRobberyController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(bankPlayers.size())) return false;
    bankPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

void BankRobberyController::FixedUpdate() {
    // The cars that left are back in the pool: off the list.
    std::erase_if(cars, [](const BankCar* c) { return !c->gameObject().activeInHierarchy(); });
    if (isEnd) return;
    if (time >= 0.0f) {
        time -= engine::Behaviour::time().fixedDeltaTime;
        if (const auto& update = context().display.updateTime) update(std::max(time, 0.0f));
    } else if (LeadIsShared() && overtime < OVERTIME_SECONDS) {
        overtime += engine::Behaviour::time().fixedDeltaTime;
    } else {
        ExcuteOnEndTime();
    }
}

}  // namespace minigames
