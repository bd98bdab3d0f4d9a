#include "minigames/truck_puller/TruckPullerController.h"

#include <algorithm>

#include "framework/MatchResults.h"
#include "minigames/truck_puller/TruckPullerPlayer.h"

namespace minigames {

void TruckPullerController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    checkedPlayers.clear();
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

bool TruckPullerController::HandToComputer(int seat) {
    if (seat < 0 || seat >= 4 || !truckPullerPlayers[static_cast<std::size_t>(seat)]) return false;
    truckPullerPlayers[static_cast<std::size_t>(seat)]->typeControl = framework::TypeControl::AIControl;
    return true;
}

}  // namespace minigames
