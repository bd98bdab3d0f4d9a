/*
 * Plays one match of the escape from first showing to last runner. OnShow resets the view and the
 * dogs, takes up to four runners from the pool, then starts two endless routines: one places
 * crates ahead, the other sets a randomly drawn dog lunging. Runners report back through CheckWin
 * when they go out. A runner's index in runPlayers is its seat number, and the seat lookups rely
 * on that.
 */
#include "minigames/run/RunController.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/RunConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/run/CameraMove.h"
#include "minigames/run/RunBox.h"
#include "minigames/run/RunDog.h"
#include "minigames/run/RunPlayer.h"

namespace minigames {

namespace {
constexpr float BOX_LIFE = 10.0f;

// The defaults are static, so the reference returned stays valid after the call even when the
// context carries no tuning.
const core::RunConfigs& Tuning(const framework::MatchContext& c) {
    static const core::RunConfigs defaults;
    const core::Configs* t = c.tuning();
    return t ? t->_runConfigs : defaults;
}
}  // namespace

void RunController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    // The view goes first because each dog's Refresh places it from the view's current x.
    if (cameraMove) cameraMove->Refresh();
    const core::RunConfigs& tuning = Tuning(context());
    for (RunDog* d : dogs) {
        d->timeMoveDog = tuning.timeMoveDog;
        d->Refresh();
    }
    playerTypes.clear();
    runPlayers.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4; ++s) {
        // Stopping at the first failure, rather than skipping a seat, keeps index and seat equal;
        // a short list is then caught by the range checks in HandToComputer and SeatPlayer.
        if (!player || !pools) break;
        auto* p = static_cast<RunPlayer*>(
            pools->GetObject(*player, posSpawnPlayers[static_cast<std::size_t>(s)], 0.0f));
        if (!p) break;
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s));
        playerTypes.push_back(static_cast<framework::PlayerType>(s));
        runPlayers.push_back(p);
    }
    SeatPlayers({runPlayers.begin(), runPlayers.end()});
    StartSpawnBox();
    StartMoveDog();
}

float RunController::ViewX() const { return cameraMove ? cameraMove->viewX() : 0.0f; }

bool RunController::CheckSpeed(const engine::Transform& t) const { return t.position().x < ViewX(); }

void RunController::StartSpawnBox() {
    StopRoutine(spawnBoxCt);
    spawnBoxCt = StartRoutine(SpawnBox());
}

void RunController::StartMoveDog() {
    StopRoutine(moveDogCt);
    moveDogCt = StartRoutine(MoveDog());
}

engine::Routine RunController::SpawnBox() {
    while (true) {
        // The wait comes before the checks, so a pass that continues still suspends instead of
        // spinning. The interval is read anew on each pass.
        co_await engine::WaitForFixedSeconds(Tuning(context()).timeSpawnBox);
        framework::Poolers* pools = context().pools;
        if (!Box || !pools || dogs.size() < 2) continue;
        // The dog's present place counts, lunge included: at x = -7 with boxAhead 18 the crate
        // lands at 11, at the peak of a lunge at 15.
        const float x = dogs[1]->transform().position().x + boxAhead;
        const float y = random().Range(-boxRange, boxRange);
        auto* b = static_cast<RunBox*>(pools->GetObject(*Box, glm::vec3(x, y, 0.0f), 0.0f));
        if (!b) continue;
        // The pool can hand out a crate it gave before, so the list takes each one once.
        if (std::find(boxes.begin(), boxes.end(), b) == boxes.end()) boxes.push_back(b);
        b->controller = this;
        b->OnDespawn(BOX_LIFE, {});
    }
}

engine::Routine RunController::MoveDog() {
    while (true) {
        co_await engine::WaitForFixedSeconds(Tuning(context()).timeNextMoveDog);
        if (dogs.empty()) continue;
        dogs[static_cast<std::size_t>(random().Range(0, static_cast<int>(dogs.size())))]->MoveUp();
    }
}

void RunController::CheckWin(int playerRemoved) { SeatOut(playerRemoved, playerTypes, outOrder, runPlayers); }

bool RunController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(runPlayers.size())) return false;
    runPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* RunController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(runPlayers.size())) return nullptr;
    return runPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
