#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace core {

// The base of every mini-game controller. A controller's OnShow first calls this OnShow (which
// shows the controller, clears isChecked and starts the start-of-game freeze), then builds its
// arena for the map and fills the four seats. When it has a result it sets
// GameStates::Ins->SetPlayState(PlayState::Win), raises the winner display, then calls CheckScore
// with its four scores in seat order, in that order. An override of OnHide calls this OnHide.
class GamePlay : public engine::Behaviour {
public:
    virtual void OnShow(int indexMap);
    virtual void OnHide();
    // Reports this run's result once: the first call ranks the seats and pays the reward
    // (GameController::CheckScore) and adds one experience point; later calls do nothing.
    virtual void CheckScore(const std::vector<int>& list);

    // The start-of-game freeze: game time stops for the configured delay of real time while the
    // arena is already visible.
    engine::Routine Prepare(float seconds);
    bool IsPreparing() const { return IsRunning(prepareCt); }

    // True once this run's result has been reported.
    bool isChecked = false;
    // The score list this run reported (empty until then), for the result screens and tests.
    std::vector<int> lastScoreList;

private:
    engine::RoutineHandle prepareCt;
};

}  // namespace core
