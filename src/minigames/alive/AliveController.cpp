/*
 * Runs a match of Alive from seating to final scores. OnShow picks the arena, takes one tank per
 * seat from the pool and starts the plane routine. Destroyed tanks report through CheckWin, which
 * records the order of going out, rescores the seats and finishes the match at one survivor; the
 * time limit feeds the same method. alivePlayers keeps destroyed tanks and is indexed by seat,
 * while playerTypes shrinks as seats go out.
 */
#include "minigames/alive/AliveController.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/alive/AlivePlane.h"
#include "minigames/alive/AlivePlayer.h"

namespace minigames {

void AliveController::OnShow(int map) {
    core::GamePlay::OnShow(map);
    BeginSeats();
    if (map < 0 || map >= static_cast<int>(maps.size())) {
        engine::Log::Warning("Alive has no arena {}; the first arena is played", map);
        map = 0;
    }
    indexMap = map;
    for (engine::GameObject* m : maps)
        if (m) m->SetActive(false);
    if (!maps.empty() && maps[static_cast<std::size_t>(map)])
        maps[static_cast<std::size_t>(map)]->SetActive(true);
    alivePlayers.clear();
    playerTypes.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    timePlayed = 0.0f;
    framework::Poolers* pools = context().pools;
    for (int i = 0; i < 4 && player && pools && map < static_cast<int>(posSpawnPlayers.size()); ++i) {
        const glm::vec3 at = posSpawnPlayers[static_cast<std::size_t>(map)][static_cast<std::size_t>(i)];
        // Facing the middle, and seats 1 and 3 spinning the other way: every start spot then
        // plays the same (the arenas are symmetric by a half turn and by a mirror).
        const float facing = glm::degrees(std::atan2(-at.y, -at.x));
        auto* p = dynamic_cast<AlivePlayer*>(pools->GetObject(*player, at, facing));
        // Stopping rather than skipping keeps a tank's index in alivePlayers equal to its seat
        // number, which CheckWin, EndOnTime and SeatPlayer depend on.
        if (!p) break;
        p->OnShow(this, IsPerson(i), static_cast<framework::PlayerType>(i));
        // Must come after the tank's OnShow, which sets speedRotate afresh from the tuning and
        // would overwrite an earlier change of sign.
        if (i % 2 == 1) p->speedRotate = -p->speedRotate;
        alivePlayers.push_back(p);
        playerTypes.push_back(static_cast<framework::PlayerType>(i));
    }
    SeatPlayers({alivePlayers.begin(), alivePlayers.end()});
    SpawnPlane();
}

void AliveController::CheckWin(int playerRemoved) {
    if (MatchWon()) return;
    const auto seat = static_cast<framework::PlayerType>(playerRemoved);
    const auto it = std::find(playerTypes.begin(), playerTypes.end(), seat);
    // A seat already out is ignored, so a repeated report cannot enter it in outOrder twice.
    if (it == playerTypes.end()) return;
    playerTypes.erase(it);
    outOrder.push_back(playerRemoved);
    const std::array<int, 4> scores = framework::results::EliminationPlaces(outOrder);
    for (std::size_t s = 0; s < alivePlayers.size() && s < scores.size(); ++s)
        alivePlayers[s]->dataPlayer.score = scores[s];
    if (playerTypes.size() != 1) return;
    FinishMatch({scores.begin(), scores.end()}, static_cast<int>(playerTypes.front()), false);
}

void AliveController::SpawnPlane() {
    // Ends an earlier loop first, or a second OnShow would leave two loops sending planes.
    StopRoutine(spawnCt);
    spawnCt = StartRoutine(ISpawnPlane());
}

engine::Routine AliveController::ISpawnPlane() {
    const core::Configs* c = context().tuning();
    const float pass = c ? c->_aliveConfigs.timePlanePass : core::AliveConfigs{}.timePlanePass;
    while (plane && context().pools) {
        const int a = random().Range(0, 2);
        auto* p = dynamic_cast<AlivePlane*>(
            context().pools->GetObject(*plane, posSpawnPlane[static_cast<std::size_t>(a)], 0.0f));
        if (p) p->OnShow(a);
        // A plane lives one pass time, so about half the cycle has no plane: with a pass of 10 s,
        // one flies until 10 s and the next enters at 20 s.
        co_await engine::WaitForFixedSeconds(2.0f * pass);
    }
}

void AliveController::FixedUpdate() {
    if (MatchWon() || alivePlayers.empty()) return;
    timePlayed += time().fixedDeltaTime;
    if (timePlayed >= timeLimit) EndOnTime();
}

void AliveController::EndOnTime() {
    std::vector<int> rest;
    // Copied because CheckWin erases from playerTypes while the seats below are being put out.
    for (framework::PlayerType t : playerTypes) rest.push_back(static_cast<int>(t));
    // A drawn order first, so that equal tanks are not favoured by their seat.
    for (std::size_t i = rest.size(); i > 1; --i)
        std::swap(rest[i - 1], rest[static_cast<std::size_t>(random().Range(0, static_cast<int>(i)))]);
    // Most hits first; the stable sort keeps the drawn order among equals.
    std::stable_sort(rest.begin(), rest.end(), [this](int a, int b) {
        return alivePlayers[static_cast<std::size_t>(a)]->hitsTaken >
               alivePlayers[static_cast<std::size_t>(b)]->hitsTaken;
    });
    // Stops one short so that the last seat wins. If seat 1 is already out and seats 0, 2 and 3
    // have taken 3, 0 and 1 hits, the order is 0, 3, 2: seats 0 and 3 go out and seat 2 wins.
    for (std::size_t k = 0; k + 1 < rest.size(); ++k) CheckWin(rest[k]);
}

bool AliveController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(alivePlayers.size())) return false;
    alivePlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* AliveController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(alivePlayers.size())) return nullptr;
    return alivePlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
