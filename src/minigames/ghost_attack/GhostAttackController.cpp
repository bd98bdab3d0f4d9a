/*
 * Runs a match over objects that were built beforehand: it shows one layout, seats four pooled
 * players, starts the ghost and passes on each catch. OnShow stores the layout index before
 * LoadLevel, which uses it to switch the maps and to tell each player whether the layout is dark.
 * Maps, dark flags and lightnings are parallel lists sharing that index, while seat numbers index
 * the players. During play, FixedUpdate swaps the inner walls of layout 1 on a timer.
 */
#include "minigames/ghost_attack/GhostAttackController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/ghost_attack/GhostAI.h"
#include "minigames/ghost_attack/GhostAttackLight.h"
#include "minigames/ghost_attack/GhostPlayer.h"

namespace minigames {

void GhostAttackController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    _currentMap = indexMap;
    LoadLevel();
}

bool GhostAttackController::IsDark() const {
    return _currentMap >= 0 && _currentMap < static_cast<int>(darkMaps.size()) &&
           darkMaps[static_cast<std::size_t>(_currentMap)];
}

bool GhostAttackController::IsLightning() const {
    if (_currentMap < 0 || _currentMap >= static_cast<int>(lightnings.size())) return false;
    const GhostAttackLight* l = lightnings[static_cast<std::size_t>(_currentMap)];
    return l && l->IsFlashing();
}

void GhostAttackController::LoadLevel() {
    BeginSeats();
    ghostPlayers.clear();
    playerTypes.clear();
    caughtOrder.clear();
    caughtOrder.reserve(core::SEAT_COUNT);  // a seat caught allocates nothing
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i]) maps[i]->SetActive(static_cast<int>(i) == _currentMap);
    framework::Poolers* pools = context().pools;
    for (int i = 0; i < 4; ++i) {
        if (!player || !pools) break;
        auto* p =
            static_cast<GhostPlayer*>(pools->GetObject(*player, Pos[static_cast<std::size_t>(i)], 0.0f));
        // Stopping instead of skipping leaves no gap in the lists, so a player's index stays equal
        // to its seat.
        if (!p) break;
        p->OnShow(IsDark(), IsPerson(i), this, static_cast<framework::PlayerType>(i));
        playerTypes.push_back(static_cast<framework::PlayerType>(i));
        ghostPlayers.push_back(p);
    }
    SeatPlayers({ghostPlayers.begin(), ghostPlayers.end()});
    if (ghostAi) {
        // The list is replaced before the next two calls, so neither runs with the previous
        // match's players.
        ghostAi->players = GhostAI::ClonePlayers(ghostPlayers);
        ghostAi->ChangeTarget();
        ghostAi->Restart();
    }
}

void GhostAttackController::CheckWin(int playerRemoved) {
    SeatOut(playerRemoved, playerTypes, caughtOrder, ghostPlayers);
}

bool GhostAttackController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(ghostPlayers.size())) return false;
    ghostPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

void GhostAttackController::HideAllWave() {
    for (engine::GameObject* w : waves)
        if (w) w->SetActive(false);
}

// Hides all sets first, so at most one is active; a value outside the list leaves them all off.
void GhostAttackController::SetWave(WaveType value) {
    wave = value;
    HideAllWave();
    const int i = static_cast<int>(value);
    if (i >= 0 && i < static_cast<int>(waves.size()) && waves[static_cast<std::size_t>(i)])
        waves[static_cast<std::size_t>(i)]->SetActive(true);
}

void GhostAttackController::FixedUpdate() {
    if (_currentMap != 1 || waves.empty()) return;
    // The step that brings the timer to zero or below still returns, so the swap comes one step
    // later.
    if (_timeChangeMap > 0.0f) {
        _timeChangeMap -= time().fixedDeltaTime;
        return;
    }
    // The current set is not excluded, so it may be drawn again.
    SetWave(static_cast<WaveType>(random().Range(0, static_cast<int>(waves.size()))));
    context().PlaySound(presentation::SoundType::WallUpdate);
    _timeChangeMap = TIME_CHANGE_WAVE;
}

framework::PlayerBase* GhostAttackController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(ghostPlayers.size())) return nullptr;
    return ghostPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
