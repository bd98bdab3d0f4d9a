/*
 * Runs a match of passing the stick around. OnShow seats the players and starts a delayed routine,
 * which takes a stick from the pool and gives it to a random seat still in. Each seat that goes
 * out comes back through CheckWin, which updates the display and starts the next delay while more
 * than one seat is left. A PlayerType doubles as an index into dynamitePlayers, so that list must
 * stay in seat order and keep the seats that are out.
 */
#include "minigames/dynamite/DynamiteController.h"

#include <algorithm>
#include <array>

#include "core/Configs.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/dynamite/Dynamite.h"
#include "minigames/dynamite/DynamiteCar.h"
#include "minigames/dynamite/DynamitePlayer.h"

namespace minigames {

core::DynamiteConfigs DynamiteController::Tuning() const {
    const core::Configs* c = context().tuning();
    return c ? c->_dynamiteConfigs : core::DynamiteConfigs{};
}

void DynamiteController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    dynamitePlayers.clear();
    playerTypes.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    current = nullptr;
    for (DynamiteCar* car : cars) car->Restart();
    framework::Poolers* pools = context().pools;
    const core::GameController* flow = context().flow;
    for (int s = 0; s < 4; ++s) {
        if (!player || !pools) break;
        glm::vec3 at = posSpawnPlayers[static_cast<std::size_t>(s)];
        // A flow position of exactly zero counts as not set, and the seat then falls back to its
        // own start spot.
        if (flow && flow->Pos[static_cast<std::size_t>(s)] != glm::vec3(0.0f))
            at = flow->Pos[static_cast<std::size_t>(s)];
        auto* p = static_cast<DynamitePlayer*>(pools->GetObject(*player, at, 0.0f));
        // Stopping at the first failure, not skipping it, keeps each player's index equal to his
        // seat number.
        if (!p) break;
        p->transform().SetRotation(0.0f);
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s));
        dynamitePlayers.push_back(p);
        playerTypes.push_back(static_cast<framework::PlayerType>(s));
    }
    SpawnDynamite();
    SeatPlayers({dynamitePlayers.begin(), dynamitePlayers.end()});
}

void DynamiteController::SpawnDynamite() {
    // A countdown still running is dropped first, so two calls in quick succession give one stick,
    // not two.
    StopRoutine(spawnCt);
    spawnCt = StartRoutine(ISpawn());
}

engine::Routine DynamiteController::ISpawn() {
    co_await engine::WaitForFixedSeconds(SPAWN_DELAY);
    framework::Poolers* pools = context().pools;
    // Checked after the wait, since the match may have been won during those two seconds.
    if (!dynamite || !pools || playerTypes.empty() || MatchWon()) co_return;
    auto* d = static_cast<Dynamite*>(pools->GetObject(*dynamite, glm::vec3(0.0f), 0.0f));
    if (!d) co_return;
    d->controller = this;
    d->OnShow();
    current = d;
    const int pick = random().Range(0, static_cast<int>(playerTypes.size()));
    DynamitePlayer* p =
        dynamitePlayers[static_cast<std::size_t>(playerTypes[static_cast<std::size_t>(pick)])];
    // Handed over: the stick lands at his holder point and he takes it at once.
    p->SelectDynamite(d);
    p->TakeOver(*d);
}

DynamitePlayer* DynamiteController::Holder() const {
    // current can still point at a stick that has been disabled, and such a stick counts as having
    // no holder.
    return current && !current->isDisabled ? current->currentPlayer : nullptr;
}

void DynamiteController::CheckWin(int playerRemoved) {
    SeatOut(playerRemoved, playerTypes, outOrder, dynamitePlayers);
    // The display shows what each seat has made sure of: its placing once out, and for a seat
    // still in, one point for every seat out before it (the winner's 3 at the end).
    std::array<int, core::SEAT_COUNT> shown{};
    std::size_t count = 0;
    for (std::size_t s = 0; s < dynamitePlayers.size() && s < shown.size(); ++s) {
        const bool in = std::find(playerTypes.begin(), playerTypes.end(),
                                  static_cast<framework::PlayerType>(s)) != playerTypes.end();
        // With two seats in outOrder and the match still open, each seat still in shows 2; once
        // the match is won every seat shows its own score.
        shown[count++] =
            in && !MatchWon() ? static_cast<int>(outOrder.size()) : dynamitePlayers[s]->dataPlayer.score;
    }
    if (context().display.updateScore) context().display.updateScore({shown.data(), count});
    if (!MatchWon() && playerTypes.size() > 1) SpawnDynamite();
}

bool DynamiteController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(dynamitePlayers.size())) return false;
    dynamitePlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* DynamiteController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(dynamitePlayers.size())) return nullptr;
    return dynamitePlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
