/*
 * Maps each GameState to its mini-game controller and runs the switch between matches. Awake fills
 * the map, which later look-ups depend on. A switch starts the music, hides the banner, resets the
 * play state, then hides the old controller and shows the new one. The state and map are
 * remembered so that a replay can repeat the same switch.
 */
#include "core/GamePlayController.h"

#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "core/GamePlay.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace core {

GamePlayController::GamePlayController(std::vector<GamePlayEntry> all, const FlowLinks& links,
                                       GameStates& states)
    : allGamePlay(std::move(all)), links_(&links), states_(&states) {}

void GamePlayController::Awake() { RegisterAll(); }

void GamePlayController::RegisterAll() {
    for (const GamePlayEntry& entry : allGamePlay) {
        if (!entry.gamePlay) continue;
        if (gamePlayDictionary.contains(entry.state)) {
            engine::Log::Warning("The key <b>{}</b> already exists in the menu dictionary!",
                                 GameStateName(entry.state));
            continue;
        }
        gamePlayDictionary.emplace(entry.state, entry.gamePlay);
    }
    for (auto& [state, game] : gamePlayDictionary) game->gameObject().SetActive(false);
}

GamePlay* GamePlayController::Get(GameState state) const {
    const auto it = gamePlayDictionary.find(state);
    return it == gamePlayDictionary.end() ? nullptr : it->second;
}

void GamePlayController::SetActiveState(GameState newState, int indexMap) {
    PlayMusic(newState);
    FlowLinks::Call(links_->hideBanner);
    // Clears a Win left by the previous match; ExcuteState raises the result check only for Win,
    // so Menu triggers nothing.
    states_->playState = PlayState::Menu;
    states_->ExcuteState();
    currentState = newState;
    currentMap = indexMap;
    GamePlay* next = Get(newState);
    if (!next) {
        engine::Log::Warning("The key <b>{}</b> doesn't exist so you can't activate the menu!",
                             GameStateName(newState));
        return;
    }
    // Hiding must come before showing: on a replay both are the same controller, and the reverse
    // order would leave it inactive.
    if (activeState) activeState->OnHide();
    activeState = next;
    activeState->OnShow(indexMap);
}

void GamePlayController::InActiveState() {
    FlowLinks::Call(links_->clearPool);
    if (activeState) activeState->OnHide();
    states_->playState = PlayState::Menu;
    states_->ExcuteState();
}

void GamePlayController::RePlay() {
    SetActiveState(currentState, currentMap);
    FlowLinks::Call(links_->resumeMusic);
}

void GamePlayController::PlayMusic(GameState state) {
    // The scan follows list order, so for a duplicated key it picks the same first entry that
    // RegisterAll kept.
    for (const GamePlayEntry& entry : allGamePlay)
        if (entry.state == state && entry.gamePlay) {
            FlowLinks::Call(links_->playMusic, entry.music);
            return;
        }
}

}  // namespace core
