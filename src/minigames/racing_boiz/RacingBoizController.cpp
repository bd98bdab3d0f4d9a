/*
 * Runs a race from the grid to the result. OnShow has to come first, because it picks the map and
 * fills the seat list that the other methods index. The cars then report finished laps through
 * OnLap, which only flags a possible finish; the next FixedUpdate picks the finisher furthest
 * round and hands it to CheckWin, which ranks the seats and ends the match. The remaining queries
 * give the cars waypoints, tunnel mouths and the bridge test from the current map's group.
 */
#include "minigames/racing_boiz/RacingBoizController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/racing_boiz/RacingBoizPlayer.h"

namespace minigames {

namespace {
// Lets track() return a reference even when there are no maps; TrackProgress tests empty() and
// leaves such a track alone.
const RacingTrack EMPTY_TRACK;
}

const RacingTrack& RacingBoizController::track() const {
    return groupMaps.empty() ? EMPTY_TRACK : groupMap().track;
}

void RacingBoizController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    // With three groups an index of 7 becomes 2 and -1 becomes 0. The inner max keeps the upper
    // bound at 0 when there are no groups, since clamp needs its bounds in order.
    _currentMap = std::clamp(indexMap, 0, std::max(0, static_cast<int>(groupMaps.size()) - 1));
    racingBoizPlayers.clear();
    raceSeconds = 0.0f;
    finishPending_ = false;
    const core::Configs* tuning = context().tuning();
    numberRound = std::max(1, tuning ? tuning->racingNumberRound : 3);
    for (engine::GameObject* m : maps) m->SetActive(false);
    // Leaving here keeps the seat list empty, which makes FixedUpdate return at once.
    if (maps.empty() || groupMaps.empty()) return;
    maps[static_cast<std::size_t>(_currentMap)]->SetActive(true);
    const GroupMap& g = groupMap();
    // The grid's four spots are drawn among the seats: an inside spot is worth something at the
    // first corner, and no seat number should own it.
    std::array<int, 4> spots{0, 1, 2, 3};
    engine::Random& random = context().random();
    // Swapping only reorders the four numbers, so no two cars can be given the same spot.
    for (int i = 3; i > 0; --i)
        std::swap(spots[static_cast<std::size_t>(i)],
                  spots[static_cast<std::size_t>(random.Range(0, i + 1))]);
    framework::Poolers* pools = context().pools;
    for (int i = 0; i < 4 && player && pools; ++i) {
        const glm::vec2 at = g.posSpawnPlayer[static_cast<std::size_t>(spots[static_cast<std::size_t>(i)])];
        auto* car =
            static_cast<RacingBoizPlayer*>(pools->GetObject(*player, glm::vec3(at, 0.0f), g.quaternion));
        // Stopping at the first missing car, rather than skipping it, keeps a car's index in the
        // list equal to its seat number.
        if (!car) break;
        // The car must stand on its spot before its OnShow runs, because that projects the
        // position onto the track to get the starting progress.
        car->transform().SetPosition(at);
        car->transform().SetRotation(g.quaternion);
        car->OnShow(this, IsPerson(i), i);
        racingBoizPlayers.push_back(car);
    }
    SeatPlayers({racingBoizPlayers.begin(), racingBoizPlayers.end()});
    if (const auto& update = context().display.updateRace) update(0);
}

void RacingBoizController::OnLap(RacingBoizPlayer& car) {
    // The counter shows the leading car's lap: the race's lap, read the same from every seat.
    int lead = 0;
    for (const RacingBoizPlayer* p : racingBoizPlayers) lead = std::max(lead, p->_score);
    if (const auto& update = context().display.updateRace) update(std::min(lead, numberRound));
    // The result waits for the end of the step: two cars over the line in the same step is a
    // photo finish, won by the one further past it, not by the lower seat number.
    if (car._score >= numberRound) finishPending_ = true;
}

void RacingBoizController::CheckWin(int type) {
    if (MatchWon() || type < 0 || type >= static_cast<int>(racingBoizPlayers.size())) return;
    const RacingBoizPlayer& winner = *racingBoizPlayers[static_cast<std::size_t>(type)];
    std::vector<float> behind(racingBoizPlayers.size());
    for (std::size_t s = 0; s < racingBoizPlayers.size(); ++s)
        behind[s] = s == static_cast<std::size_t>(type) ? 0.0f : racingBoizPlayers[s]->CheckDistance(winner);
    std::vector<int> order(racingBoizPlayers.size());
    std::iota(order.begin(), order.end(), 0);
    // Farthest first; the winner (0 behind) last. Equal distances keep seat order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // The winner is tested before the distances: a rival level with it also has 0 behind, and
        // seat order could otherwise place that rival last, with the top score.
        if (a == type || b == type) return b == type && a != type;
        return behind[static_cast<std::size_t>(a)] > behind[static_cast<std::size_t>(b)];
    });
    std::vector<int> scores(racingBoizPlayers.size(), 0);
    // A score is the number of cars placed behind. If seat 2 wins and the distances are 5, 1, 0
    // and 3, the order is 0, 3, 1, 2 and the scores by seat are 0, 2, 3, 1.
    for (std::size_t k = 0; k < order.size(); ++k)
        scores[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
    for (std::size_t s = 0; s < racingBoizPlayers.size(); ++s)
        racingBoizPlayers[s]->dataPlayer.score = scores[s];
    FinishMatch(scores, type, false);
}

engine::Transform* RacingBoizController::GetNextPosAIMovement(int currentPos) const {
    if (groupMaps.empty()) return nullptr;
    const auto& ring = groupMap().posAIMovement;
    if (currentPos < 0 || currentPos >= static_cast<int>(ring.size())) return nullptr;
    return ring[static_cast<std::size_t>(currentPos)];
}

int RacingBoizController::CheckPosAIMovement(int pos) const {
    if (groupMaps.empty()) return 0;
    const int n = static_cast<int>(groupMap().posAIMovement.size());
    // After the last waypoint the ring starts again: with six waypoints, 5 gives 0. An empty ring
    // also gives 0, for which GetNextPosAIMovement returns null.
    return pos + 1 >= n ? 0 : pos + 1;
}

engine::Transform* RacingBoizController::GetOtherTunnel(const engine::Transform* currentTunnel) const {
    if (groupMaps.empty()) return nullptr;
    const auto& tunnels = groupMap().tunnels;
    // Searches from the back, so with two mouths each leads to the other. With three, the first
    // and second lead to the third, and the third leads to the second.
    for (auto it = tunnels.rbegin(); it != tunnels.rend(); ++it)
        if (*it != currentTunnel) return *it;
    return nullptr;
}

bool RacingBoizController::CheckMoveUnderBridge(glm::vec2 playerPos, const engine::Transform& bridge) const {
    if (groupMaps.empty()) return true;
    const GroupMap& g = groupMap();
    // Across the deck's axis: within its span the car came along the deck.
    const glm::vec2 across{-g.bridgeAxis.y, g.bridgeAxis.x};
    // With the axis (0, 1) only the sideways x distance counts: at a span of 1.4, a car 1.0 to the
    // side is on the deck and one 2.0 to the side is below. The axis must have unit length for the
    // span to be in world units.
    return std::abs(glm::dot(playerPos - bridge.position(), across)) <= g.bridgeSpan;
}

bool RacingBoizController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(racingBoizPlayers.size())) return false;
    // The car keeps its laps and progress; only its control and its waypoint start afresh.
    racingBoizPlayers[static_cast<std::size_t>(seat)]->BecomeComputer();
    return true;
}

framework::PlayerBase* RacingBoizController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(racingBoizPlayers.size())) return nullptr;
    return racingBoizPlayers[static_cast<std::size_t>(seat)];
}

void RacingBoizController::FixedUpdate() {
    if (MatchWon() || racingBoizPlayers.empty()) return;
    if (finishPending_) {
        int best = -1;
        for (std::size_t s = 0; s < racingBoizPlayers.size(); ++s) {
            const RacingBoizPlayer& p = *racingBoizPlayers[s];
            // A car with laps still to do can't win here, whatever its progress. Among the
            // finishers the strict comparison below leaves an exact tie with the lower seat.
            if (p._score < numberRound) continue;
            if (best < 0 || p.progress > racingBoizPlayers[static_cast<std::size_t>(best)]->progress)
                best = static_cast<int>(s);
        }
        finishPending_ = false;
        if (best >= 0) {
            CheckWin(best);
            return;
        }
    }
    // The clock stands still once the match is won, and the step that settles a finish returns
    // before reaching it.
    raceSeconds += engine::Behaviour::time().fixedDeltaTime;
    if (raceSeconds < RACE_LIMIT_SECONDS) return;
    // Nobody finished: the car furthest round wins, the rest behind it as at a finish.
    std::size_t lead = 0;
    for (std::size_t s = 1; s < racingBoizPlayers.size(); ++s)
        if (racingBoizPlayers[s]->progress > racingBoizPlayers[lead]->progress) lead = s;
    CheckWin(static_cast<int>(lead));
}

}  // namespace minigames
