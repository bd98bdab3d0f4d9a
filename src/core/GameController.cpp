/*
 * Starts mini-games and turns their scores into rankings and coin rewards. PlayGame may show an ad
 * first; either way StartMatch records the choice, unlocks input and then activates the game.
 * CheckScore ranks the seats, works out the coins and passes the results on through FlowLinks,
 * where unwired slots are skipped. Start has to run before a match, because it sets the lock that
 * StartMatch releases.
 */
#include "core/GameController.h"

#include <algorithm>
#include <numeric>

#include "core/Configs.h"
#include "core/FlowLinks.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/Clock.h"

namespace core {

GameController* GameController::Ins = nullptr;

GameController::GameController(const engine::Clock& clock, const FlowLinks& links, glm::vec2 safeAreaSize)
    : clock_(&clock), links_(&links), safeAreaSize_(safeAreaSize) {
    // The first controller built keeps Ins; a later one neither replaces it nor clears it when
    // destroyed.
    if (!Ins) Ins = this;
}

GameController::~GameController() {
    if (Ins == this) Ins = nullptr;
}

void GameController::Awake() { GetRatio(); }

float GameController::TimeDelay() const { return configs ? configs->timeDelay : timeDelay; }

void GameController::GetRatio() {
    // A height of zero or less is replaced by 1 to avoid a bad division. A 2400 x 1080 area gives
    // 2.222 / 1.778 = 1.25.
    const float h = safeAreaSize_.y > 0.0f ? safeAreaSize_.y : 1.0f;
    ratio = safeAreaSize_.x / h / 1.7777778f;
    SCALE_SIZE_SCREEN = glm::vec3(1.0f) * ratio;
}

void GameController::Start() {
    isPlayLocked = true;
    const GameManager* gm = GameManager::Ins;
    if (!gm) return;
    const auto& calendar = gm->RewardState7Days();
    const int i = gm->CurrentCount7Days();
    if (i >= 0 && i < static_cast<int>(calendar.size()) &&
        calendar[static_cast<std::size_t>(i)] == RewardState::Completed)
        FlowLinks::Call(links_->showDailyReward);
}

void GameController::PlayGame(GameState gameState, int indexMap) {
    const GameManager* gm = GameManager::Ins;
    if (gm && clock_->Now() >= gm->TimeShowAds()) {
        // The callback holds this, so the controller must still exist when the ad closes.
        links_->ShowInterstitial([this, gameState, indexMap] { StartMatch(gameState, indexMap); });
        return;
    }
    StartMatch(gameState, indexMap);
}

void GameController::StartMatch(GameState gameState, int indexMap) {
    currentGameState = gameState;
    currentMap = indexMap;
    FlowLinks::Call(links_->setUpControl, false);
    isPlayLocked = false;
    FlowLinks::Call(links_->showGamePlayScreen);
    if (gamePlayController) gamePlayController->SetActiveState(gameState, indexMap);
}

// Scores {10, 30, 30, 5} give {1, 2, 0, 3}; the stable sort keeps seat 1 ahead of seat 2.
std::vector<int> GameController::Rank(const std::vector<int>& list) {
    std::vector<int> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return list[static_cast<std::size_t>(a)] > list[static_cast<std::size_t>(b)];
    });
    return order;
}

int GameController::CoinReward(const std::vector<int>& ranking, int maxCoin, TypeNumberPlayer people) {
    const int n = static_cast<int>(people);
    // Four people fill all four places, so their average place is 2.5 in any ranking and the
    // formula would not tell results apart.
    if (n >= 3) return maxCoin;
    float s = 0.0f;
    for (int i = 0; i <= n; ++i) {
        const auto it = std::find(ranking.begin(), ranking.end(), i);
        const int position = it == ranking.end() ? -1 : static_cast<int>(it - ranking.begin());
        s += static_cast<float>(position + 1);
    }
    // Single precision, in this order: one person fourth with 45 gives 17.999998, so 17.
    volatile float a = s / static_cast<float>(n + 1);
    // The volatile variable makes each step round to float before the next. Two people placed
    // first and third with 40 average 2, then 1, -0.2, -8 and finally 32 coins.
    a = a - 1.0f;
    a = a * -0.2f;
    a = a * static_cast<float>(maxCoin);
    a = static_cast<float>(maxCoin) + a;
    return static_cast<int>(a);
}

int GameController::GetCoinReward(const std::vector<int>& ranking, int maxCoin) const {
    return CoinReward(ranking, maxCoin, typeNumberPlayer);
}

void GameController::CheckScore(const std::vector<int>& list) {
    const std::vector<int> ranking = Rank(list);
    if (playMode == PlayMode::Quickgame) {
        FlowLinks::Call(links_->quickGameEndCoinReward, GetCoinReward(ranking, QUICK_GAME_MAX_COIN));
        return;
    }
    FlowLinks::Call(links_->endPopupCoinReward, GetCoinReward(ranking, MODE_GAME_MAX_COIN));
    // The tournament gets the raw scores in seat order, while the adventure gets the seats in
    // ranking order.
    if (playMode == PlayMode::Tournament) FlowLinks::Call(links_->tournamentUpdateScore, list);
    if (playMode == PlayMode::Adventure) FlowLinks::Call(links_->showEndPopupRanking, ranking);
}

}  // namespace core
