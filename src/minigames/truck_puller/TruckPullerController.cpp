/*
 * Runs a race from seating to result. OnShow clears the last race and seats the pullers; after
 * that either the third crossing reported to CheckWin or the clock in FixedUpdate ends the match.
 * Both ways fill checkedPlayers from first place to last and take the scores and the winner from
 * it, so the order of that list is the ranking.
 */
#include "minigames/truck_puller/TruckPullerController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/MatchResults.h"
#include "minigames/truck_puller/TruckPullerPlayer.h"

namespace minigames {

void TruckPullerController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    checkedPlayers.clear();
    checkedPlayers.reserve(core::SEAT_COUNT);  // a truck across allocates nothing
    timePlayed = 0.0f;
    std::vector<framework::PlayerBase*> list;
    for (int s = 0; s < 4; ++s) {
        TruckPullerPlayer* p = truckPullerPlayers[static_cast<std::size_t>(s)];
        if (!p) continue;
        p->ResetPos();
        p->OnShow(IsPerson(s), this, static_cast<framework::PlayerType>(s));
        list.push_back(p);
    }
    SeatPlayers(list);
}

// A seat already listed is ignored, so repeated reports cannot take two places. If seats 2, 0 and
// 3 cross in that order, the loop adds seat 1 and the ranking is 2, 0, 3, 1.
void TruckPullerController::CheckWin(int type) {
    if (std::find(checkedPlayers.begin(), checkedPlayers.end(), type) != checkedPlayers.end()) return;
    checkedPlayers.push_back(type);
    // The third across decides the race: the last truck is fourth.
    if (checkedPlayers.size() < 3) return;
    for (int s = 0; s < 4; ++s)
        if (std::find(checkedPlayers.begin(), checkedPlayers.end(), s) == checkedPlayers.end()) {
            checkedPlayers.push_back(s);
            break;
        }
    const std::vector<int> scores = framework::results::FinishingOrder(checkedPlayers);
    FinishMatch(scores, checkedPlayers.front(), false);
}

void TruckPullerController::FixedUpdate() {
    // Stops the clock once the race is decided, so the time limit cannot finish it a second time.
    if (MatchWon()) return;
    timePlayed += time().fixedDeltaTime;
    if (timePlayed >= timeLimit) EndOnTime();
}

// If seat 2 is across and seats 0, 1 and 3 have distances 4, 1.5 and 4, the ranking is 2, 1, 0, 3:
// the stable sort leaves equal distances in seat order.
void TruckPullerController::EndOnTime() {
    std::vector<int> rest;
    for (int s = 0; s < 4; ++s)
        if (truckPullerPlayers[static_cast<std::size_t>(s)] &&
            std::find(checkedPlayers.begin(), checkedPlayers.end(), s) == checkedPlayers.end())
            rest.push_back(s);
    std::stable_sort(rest.begin(), rest.end(), [this](int a, int b) {
        return truckPullerPlayers[static_cast<std::size_t>(a)]->CheckDistance() <
               truckPullerPlayers[static_cast<std::size_t>(b)]->CheckDistance();
    });
    checkedPlayers.insert(checkedPlayers.end(), rest.begin(), rest.end());
    // Without a single puller there is no first place, and front() on an empty list is undefined.
    if (checkedPlayers.empty()) return;
    FinishMatch(framework::results::FinishingOrder(checkedPlayers), checkedPlayers.front(), false);
}

bool TruckPullerController::HandToComputer(int seat) {
    if (seat < 0 || seat >= 4 || !truckPullerPlayers[static_cast<std::size_t>(seat)]) return false;
    truckPullerPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* TruckPullerController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(truckPullerPlayers.size())) return nullptr;
    return truckPullerPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
