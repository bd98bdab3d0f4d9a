#include "minigames/ghost_attack/GhostAttackController.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/MoveController.h"
#include "framework/Poolers.h"
#include "minigames/ghost_attack/GhostAI.h"
#include "minigames/ghost_attack/GhostPlayer.h"
#include "presentation/AudioManager.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"

namespace minigames {

void GhostAttackController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    _currentMap = indexMap;
    LoadLevel();
}

void GhostAttackController::LoadLevel() {
    if (framework::Poolers::Ins) framework::Poolers::Ins->ClearAll();
    ghostPlayers.clear();
    playerTypes.clear();
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i]) maps[i]->SetActive(static_cast<int>(i) == _currentMap);
    const int people =
        core::GameController::Ins ? static_cast<int>(core::GameController::Ins->typeNumberPlayer) : 0;
    for (int i = 0; i < 4; ++i) {
        if (!player || !framework::Poolers::Ins) break;
        auto* p = static_cast<GhostPlayer*>(
            framework::Poolers::Ins->GetObject(*player, Pos[static_cast<std::size_t>(i)], 0.0f));
        if (!p) break;
        p->OnShow(_currentMap == 2, i <= people, this, static_cast<framework::PlayerType>(i));
        p->UpdatePlayer(i);
        playerTypes.push_back(static_cast<framework::PlayerType>(i));
        ghostPlayers.push_back(p);
    }
    if (framework::MoveController::Ins)
        framework::MoveController::Ins->UpdateDiction({ghostPlayers.begin(), ghostPlayers.end()});
    if (ghostAi) {
        ghostAi->players = GhostAI::ClonePlayers(ghostPlayers);
        ghostAi->ChangeTarget();
        ghostAi->Restart();
    }
}

void GhostAttackController::CheckWin(int playerRemoved) {
    const auto seat = static_cast<framework::PlayerType>(playerRemoved);
    playerTypes.erase(std::remove(playerTypes.begin(), playerTypes.end(), seat), playerTypes.end());
    if (playerRemoved >= 0 && playerRemoved < static_cast<int>(ghostPlayers.size()))
        ghostPlayers[static_cast<std::size_t>(playerRemoved)]->dataPlayer.score =
            3 - static_cast<int>(playerTypes.size());
    if (playerTypes.size() != 1) return;
    const int winner = static_cast<int>(playerTypes.front());
    if (winner < static_cast<int>(ghostPlayers.size()))
        ghostPlayers[static_cast<std::size_t>(winner)]->dataPlayer.score = 3;
    if (core::GameStates::Ins) core::GameStates::Ins->SetPlayState(core::PlayState::Win);
    if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->ExcuteOnUpdatePlayerWin(winner, false);
    std::vector<int> list;
    list.reserve(ghostPlayers.size());
    for (const GhostPlayer* p : ghostPlayers) list.push_back(p->dataPlayer.score);
    CheckScore(list);
}

bool GhostAttackController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(ghostPlayers.size())) return false;
    ghostPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

bool GhostAttackAutopilot(core::GamePlay& game, int seat) {
    auto* ghost = dynamic_cast<GhostAttackController*>(&game);
    return ghost && ghost->HandToComputer(seat);
}

void GhostAttackController::HideAllWave() {
    for (engine::GameObject* w : waves)
        if (w) w->SetActive(false);
}

void GhostAttackController::SetWave(WaveType value) {
    wave = value;
    HideAllWave();
    const int i = static_cast<int>(value);
    if (i >= 0 && i < static_cast<int>(waves.size()) && waves[static_cast<std::size_t>(i)])
        waves[static_cast<std::size_t>(i)]->SetActive(true);
}

void GhostAttackController::Update() {
    if (_currentMap != 1 || waves.empty()) return;
    if (_timeChangeMap > 0.0f) {
        _timeChangeMap -= time().deltaTime;
        return;
    }
    SetWave(static_cast<WaveType>(random().Range(0, static_cast<int>(waves.size()))));
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::WallUpdate);
    _timeChangeMap = TIME_CHANGE_WAVE;
}

}  // namespace minigames
