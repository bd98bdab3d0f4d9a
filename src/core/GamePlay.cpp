#include "core/GamePlay.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace core {

void GamePlay::OnShow(int /*indexMap*/) {
    gameObject().SetActive(true);
    isChecked = false;
    lastScoreList.clear();
    const float delay = GameController::Ins ? GameController::Ins->TimeDelay() : 1.0f;
    prepareCt = StartRoutine(Prepare(delay));
}

void GamePlay::OnHide() {
    // Hiding ends the freeze routine before it could restore the time scale; leaving a game
    // during its first second must not leave the whole game frozen.
    if (IsRunning(prepareCt)) time().timeScale = 1.0f;
    gameObject().SetActive(false);
}

void GamePlay::CheckScore(const std::vector<int>& list) {
    if (isChecked) return;
    isChecked = true;
    lastScoreList = list;
    if (GameController::Ins) GameController::Ins->CheckScore(list);
    if (GameManager::Ins) GameManager::Ins->UpdateExp();
}

engine::Routine GamePlay::Prepare(float seconds) {
    time().timeScale = 0.0f;
    co_await engine::WaitForSecondsRealtime(seconds);
    time().timeScale = 1.0f;
}

}  // namespace core
