#include "core/GamePlayController.h"

#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "core/GamePlay.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/AudioManager.h"

namespace core {

GamePlayController::GamePlayController(std::vector<GamePlay*> all, const FlowLinks& links, GameStates& states)
    : allGamePlay(std::move(all)), links_(&links), states_(&states) {}

void GamePlayController::Awake() { RegisterAll(); }

void GamePlayController::Start() {
    if (GameController::Ins) {
        const glm::vec3 s = GameController::Ins->SCALE_SIZE_SCREEN;
        transform().SetLocalScale({s.x, s.y});
    }
}

void GamePlayController::RegisterAll() {
    int key = 0;
    for (GamePlay* game : allGamePlay) {
        if (!game) continue;
        const auto state = static_cast<GameState>(key);
        if (gamePlayDictionary.contains(state)) {
            engine::Log::Warning("The key <b>{}</b> already exists in the menu dictionary!", GameStateName(state));
            continue;
        }
        gamePlayDictionary.emplace(state, game);
        ++key;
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
    states_->playState = PlayState::Menu;
    states_->ExcuteState();
    currentState = newState;
    currentMap = indexMap;
    GamePlay* next = Get(newState);
    if (!next) {
        engine::Log::Warning("The key <b>{}</b> doesn't exist so you can't activate the menu!", GameStateName(newState));
        return;
    }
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
    if (auto* audio = presentation::AudioManager::Ins) audio->OnMusic();
}

void GamePlayController::PlayMusic(GameState state) {
    using presentation::MusicType;
    auto* audio = presentation::AudioManager::Ins;
    if (!audio) return;
    switch (state) {
        case GameState::GhostAttack:
        case GameState::MyGold:
            audio->PlayMusic(MusicType::BG1002);
            break;
        case GameState::Shockwave:
        case GameState::PaintBall:
        case GameState::SnowBall:
            audio->PlayMusic(MusicType::BGInGame);
            break;
        case GameState::StickBall:
        case GameState::NinjaWarrior:
        case GameState::Alive:
        case GameState::CaptureFlag:
        case GameState::Warzone:
            audio->PlayMusic(MusicType::BGGame02);
            break;
        case GameState::RacingBoiz:
            audio->PlayMusic(MusicType::BGIsland);
            break;
        case GameState::SlamDunk:
            audio->PlayMusic(MusicType::BGMusicMain);
            break;
        case GameState::TruckPuller:
        case GameState::Soccer:
        case GameState::ColorSwitch:
        case GameState::ChickenCatch:
        case GameState::Dynamite:
        case GameState::Run:
        case GameState::Faster:
        case GameState::BankRobbery:
            audio->PlayMusic(MusicType::BGFever);
            break;
    }
}

}  // namespace core
