/*
 * Runs a Shockwave match: seats up to four players, then marks tiles as dangerous or safe, wave
 * after wave. OnShow starts the IWarning routine, which calls SetWave at a fixed interval; SetWave
 * fills boxSaves with the spared tiles, starts the countdowns and raises OnWarning for the
 * computer players. Exploding tiles report back through Caught, and FixedUpdate ranks those
 * players by their distance to boxSaves before knocking them out. boxSaves must therefore keep a
 * wave's tiles until its blasts are settled.
 */
#include "minigames/shockwave/ShockWaveController.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/shockwave/ShockWaveBox.h"
#include "minigames/shockwave/ShockWavePlayer.h"

namespace minigames {

void ShockWaveController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    Refresh();
    shockWavePlayers.clear();
    playerTypes.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    boxSaves.clear();
    // A wave never saves more boxes than there are: its lists allocate nothing in play.
    boxSaves.reserve(shockWaveBoxes.size());
    copy_.reserve(shockWaveBoxes.size());
    caught_.clear();
    caught_.reserve(core::SEAT_COUNT);
    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4; ++s) {
        if (!shockWavePlayer || !pools) break;
        // The cast is unchecked: the shockWavePlayer prefab has to be one whose pool item is a
        // ShockWavePlayer.
        auto* p = static_cast<ShockWavePlayer*>(
            pools->GetObject(*shockWavePlayer, posSpawnPlayers[static_cast<std::size_t>(s)], 0.0f));
        // Stops instead of skipping, so a player's index in shockWavePlayers stays equal to its
        // seat number, which SeatPlayer and HandToComputer count on.
        if (!p) break;
        p->transform().SetRotation(0.0f);
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s));
        playerTypes.push_back(static_cast<framework::PlayerType>(s));
        shockWavePlayers.push_back(p);
    }
    SeatPlayers({shockWavePlayers.begin(), shockWavePlayers.end()});
    // Still in time although Refresh has already started the routine: IWarning waits before it
    // first reads this.
    currentWave = 0;
}

void ShockWaveController::Refresh() {
    BeginSeats();
    // Without this, a routine from an earlier match would go on setting waves beside the new one.
    StopRoutine(warningCt);
    warningCt = StartRoutine(IWarning());
    for (ShockWaveBox* b : shockWaveBoxes) b->Refresh();
}

// The tile countdowns and the computer's reaction window both use this value, which keeps them in
// agreement. Without tuning it is 2.5 s.
float ShockWaveController::TimeWarning() const {
    const core::Configs* tuning = context().tuning();
    return tuning ? tuning->shockWaveTimeWarning : 2.5f;
}

engine::Routine ShockWaveController::IWarning() {
    co_await engine::WaitForFixedSeconds(TIME_PER_WAVE);
    while (true) {
        SetWave(static_cast<WaveType>(currentWave));
        // Wraps to the first wave after the last, so the waves repeat until the routine is
        // stopped.
        currentWave = (currentWave + 1) % WAVE_TYPE_COUNT;
        co_await engine::WaitForFixedSeconds(TIME_PER_WAVE);
    }
}

void ShockWaveController::SetWave(WaveType value) {
    wave = value;
    engine::Random& rng = random();
    switch (value) {
        case WaveType::Wave1: {
            boxSaves.clear();
            for (int r = 0; r < ROWS; ++r)
                for (int c = 0; c < COLUMNS; ++c) {
                    // Tiles are addressed by row times COLUMNS plus column, so shockWaveBoxes must
                    // be stored row by row and hold at least ROWS * COLUMNS entries. The outer
                    // ring blows up and the inside is spared.
                    ShockWaveBox* b = shockWaveBoxes[static_cast<std::size_t>(r * COLUMNS + c)];
                    const bool border = r == 0 || r == ROWS - 1 || c == 0 || c == COLUMNS - 1;
                    if (border) b->ShowDanger(TimeWarning());
                    else boxSaves.push_back(b);
                }
            for (ShockWaveBox* b : boxSaves) b->ShowSafe(TimeWarning());
            ExcuteOnWarningAI();
            break;
        }
        // The upper bound is left out, as the index draw in CheckNumberSaveBox needs, so these
        // waves spare 4 to 6, 3 to 5, 2 to 4 and finally 1 or 2 tiles.
        case WaveType::Wave2: CheckNumberSaveBox(rng.Range(4, 7)); break;
        case WaveType::Wave3: CheckNumberSaveBox(rng.Range(3, 6)); break;
        case WaveType::Wave4: CheckNumberSaveBox(rng.Range(2, 5)); break;
        case WaveType::Wave5: CheckNumberSaveBox(rng.Range(1, 3)); break;
    }
}

// Moves random tiles from copy_ to boxSaves, so no tile is drawn twice and what remains in copy_
// is the danger set. If numberBox exceeds the number of tiles, the loop ends with all of them
// spared.
void ShockWaveController::CheckNumberSaveBox(int numberBox) {
    copy_.assign(shockWaveBoxes.begin(), shockWaveBoxes.end());
    boxSaves.clear();
    engine::Random& rng = random();
    for (int k = 0; k < numberBox && !copy_.empty(); ++k) {
        const auto i = static_cast<std::size_t>(rng.Range(0, static_cast<int>(copy_.size())));
        boxSaves.push_back(copy_[i]);
        copy_.erase(copy_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Listeners are called before the marks go up here, so they have to work from the list they
    // are given and not from isShowSafe.
    ExcuteOnWarningAI();
    const float t = TimeWarning();
    for (ShockWaveBox* b : copy_) b->ShowDanger(t);
    for (ShockWaveBox* b : boxSaves) b->ShowSafe(t);
}

// Several tiles can report the same player, which is queued once. Queueing also lets players
// caught by different tiles be ranked together in FixedUpdate.
void ShockWaveController::Caught(ShockWavePlayer* player) {
    if (player && std::find(caught_.begin(), caught_.end(), player) == caught_.end())
        caught_.push_back(player);
}

void ShockWaveController::FixedUpdate() {
    if (caught_.empty()) return;
    // Distance to the nearest spared tile, the sort key below: players at 0.7, 1.4 and 0.9 go out
    // in the order 1.4, 0.9, 0.7. With no spared tile they all get 1e9 and keep the order of the
    // reports.
    auto fromSafety = [this](const ShockWavePlayer* p) {
        float best = 1e9f;
        for (const ShockWaveBox* b : boxSaves)
            best = std::min(best, glm::length(b->transform().position() - p->transform().position()));
        return best;
    };
    // Furthest from safety first: it goes out first and places lowest.
    // A stable insertion sort in place (a handful of seats; no scratch buffer to allocate).
    for (std::size_t i = 1; i < caught_.size(); ++i)
        for (std::size_t j = i; j > 0 && fromSafety(caught_[j]) > fromSafety(caught_[j - 1]); --j)
            std::swap(caught_[j], caught_[j - 1]);
    // A player already hidden when its turn comes is passed over.
    for (ShockWavePlayer* p : caught_)
        if (p->gameObject().activeInHierarchy()) p->OnDeath();
    caught_.clear();
}

void ShockWaveController::ExcuteOnWarningAI() { OnWarning.Raise(boxSaves); }

void ShockWaveController::CheckWin(int playerRemoved) {
    SeatOut(playerRemoved, playerTypes, outOrder, shockWavePlayers);
}

// Returns false for a seat number with no player behind it, and changes nothing then.
bool ShockWaveController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(shockWavePlayers.size())) return false;
    shockWavePlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* ShockWaveController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(shockWavePlayers.size())) return nullptr;
    return shockWavePlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
