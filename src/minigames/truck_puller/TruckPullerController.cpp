#include "minigames/truck_puller/TruckPullerController.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameStates.h"
#include "framework/MoveController.h"
#include "framework/Poolers.h"
#include "minigames/truck_puller/TruckPullerPlayer.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"

namespace minigames {

void TruckPullerController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    if (framework::Poolers::Ins) framework::Poolers::Ins->ClearAll();
    checkedPlayers.clear();
    const int people =
        core::GameController::Ins ? static_cast<int>(core::GameController::Ins->typeNumberPlayer) : 0;
    std::vector<framework::PlayerBase*> list;
    for (int s = 0; s < 4; ++s) {
        TruckPullerPlayer* p = truckPullerPlayers[static_cast<std::size_t>(s)];
        if (!p) continue;
        p->ResetPos();
        p->OnShow(s <= people, this, static_cast<framework::PlayerType>(s));
        p->UpdatePlayer(s);
        list.push_back(p);
    }
    if (framework::MoveController::Ins) framework::MoveController::Ins->UpdateTab(list);
}

void TruckPullerController::CheckWin(int type) {
    checkedPlayers.push_back(type);
    if (checkedPlayers.size() < 3) return;
    for (int s = 0; s < 4; ++s)
        if (std::find(checkedPlayers.begin(), checkedPlayers.end(), s) == checkedPlayers.end()) {
            checkedPlayers.push_back(s);
            break;
        }
    if (core::GameStates::Ins) core::GameStates::Ins->SetPlayState(core::PlayState::Win);
    if (ui::UI::Ins && ui::UI::Ins->popup)
        ui::UI::Ins->popup->ExcuteOnUpdatePlayerWin(checkedPlayers.front(), false);
    std::vector<int> scores(4, 0);
    for (std::size_t i = 0; i < checkedPlayers.size(); ++i) {
        const int s = checkedPlayers[i];
        if (s >= 0 && s < 4) scores[static_cast<std::size_t>(s)] = 3 - static_cast<int>(i);
    }
    CheckScore(scores);
}

bool TruckPullerController::HandToComputer(int seat) {
    if (seat < 0 || seat >= 4 || !truckPullerPlayers[static_cast<std::size_t>(seat)]) return false;
    truckPullerPlayers[static_cast<std::size_t>(seat)]->typeControl = framework::TypeControl::AIControl;
    return true;
}

bool TruckPullerAutopilot(core::GamePlay& game, int seat) {
    auto* truck = dynamic_cast<TruckPullerController*>(&game);
    return truck && truck->HandToComputer(seat);
}

}  // namespace minigames
