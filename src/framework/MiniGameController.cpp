/*
 * Takes a mini-game from seating its players to reporting its result. Attach has to come first, as
 * the context and descriptor are used without a null check. BeginSeats empties the pool;
 * SeatPlayers then numbers the players, fills the pool with the amounts noted by ReserveInPool and
 * hands the players to the input router. FinishMatch ends the match.
 */
#include "framework/MiniGameController.h"

#include "core/GameStates.h"
#include "framework/MatchContext.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/PlayerBase.h"
#include "framework/Poolers.h"

namespace framework {

void MiniGameController::Attach(const MatchContext& context, const MiniGameDescriptor& descriptor) {
    context_ = &context;
    descriptor_ = &descriptor;
}

bool MiniGameController::HandToComputer(int) { return false; }

PlayerBase* MiniGameController::SeatPlayer(int) const { return nullptr; }

bool MiniGameController::IsPerson(int seat) const { return context_->IsPerson(seat); }

void MiniGameController::BeginSeats() const {
    if (context_->pools) context_->pools->ClearAll();
}

void MiniGameController::SeatPlayers(const std::vector<PlayerBase*>& players) const {
    for (std::size_t s = 0; s < players.size(); ++s)
        if (players[s]) players[s]->UpdatePlayer(static_cast<int>(s));
    // After the players, so that they keep their places in the scene's order.
    if (context_->pools)
        for (const auto& [prefab, count] : poolReserves_) context_->pools->Reserve(*prefab, count);
    if (!context_->input) return;
    if (descriptor_->usesTab()) context_->input->UpdateTab(players);
    else context_->input->UpdateDiction(players);
}

void MiniGameController::FinishMatch(const std::vector<int>& scores, int winner, bool isTeam) {
    // A match already checked or won ignores further results. Win is set before the display and
    // CheckScore run, so both act on a match that is already decided.
    if (isChecked || MatchWon()) return;
    if (context_->states) context_->states->SetPlayState(core::PlayState::Win);
    if (context_->display.playerWin) context_->display.playerWin(winner, isTeam);
    CheckScore(scores);
}

void MiniGameController::ReserveInPool(const engine::Prefab& prefab, std::size_t count) {
    // Keeps one entry per prefab with the largest count: asking for 10 and then 6 reserves 10, not
    // 16. Only the prefab's address is stored, so it must still exist when SeatPlayers runs.
    for (auto& [p, n] : poolReserves_)
        if (p == &prefab) {
            n = std::max(n, count);
            return;
        }
    poolReserves_.emplace_back(&prefab, count);
}

bool MiniGameController::MatchWon() const { return context_->Won(); }

}  // namespace framework
