/*
 * Runs a Snow Ball match: it seats four pooled players and rolls in snowballs, more at a time as
 * play goes on. OnShow resets the match's lists, seats the players and starts ISpawnBall, which
 * waits, works out the round's count and calls SpawnBall that many times. CheckWin passes a seat
 * that goes out to SeatOut along with those lists. The templates and spawn points must be set
 * before OnShow; without a template or the pools, nothing of that kind appears.
 */
#include "minigames/snow_ball/SnowBallController.h"

#include <algorithm>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/snow_ball/BallSnowBall.h"
#include "minigames/snow_ball/SnowBallPlayer.h"

namespace minigames {

void SnowBallController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    numberBallSpawn = 1;
    snowBallPlayers.clear();
    playerTypes.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4; ++s) {
        // Stops rather than skips, so that a player's place in snowBallPlayers is its seat number,
        // as HandToComputer and SeatPlayer need.
        if (!player || !pools) break;
        auto* p = static_cast<SnowBallPlayer*>(
            pools->GetObject(*player, posSpawnPlayer[static_cast<std::size_t>(s)], 0.0f));
        if (!p) break;
        p->transform().SetRotation(0.0f);
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s));
        playerTypes.push_back(static_cast<framework::PlayerType>(s));
        snowBallPlayers.push_back(p);
    }
    SeatPlayers({snowBallPlayers.begin(), snowBallPlayers.end()});
    // Without this, showing the game again could leave the earlier spawner running beside the new
    // one.
    StopRoutine(spawnBallCt);
    spawnBallCt = StartRoutine(ISpawnBall());
}

engine::Routine SnowBallController::ISpawnBall() {
    float played = 0.0f;
    while (true) {
        const core::Configs* tuning = context().tuning();
        const float wait = tuning ? tuning->snowTimePerSpawnBall : 1.5f;
        co_await engine::WaitForFixedSeconds(wait);
        played += wait;
        // The field fills up as the match goes on: one more snowball a round every
        // snowTimePerInsNumberBall seconds, up to snowMaxNumberBall, so good dodgers too are
        // caught in the end.
        const float ramp = tuning ? tuning->snowTimePerInsNumberBall : 3.0f;
        const int most = tuning ? std::max(1, tuning->snowMaxNumberBall) : 8;
        // With a 1.5 s wait and a 3 s ramp, round one (played 1.5) rolls 1 snowball, round two
        // (3.0) rolls 2 and round four (6.0) rolls 3. A ramp of zero or less keeps it at 1.
        numberBallSpawn = ramp > 0.0f ? std::min(most, 1 + static_cast<int>(played / ramp)) : 1;
        for (int k = 0; k < numberBallSpawn; ++k) SpawnBall();
    }
}

void SnowBallController::SpawnBall() {
    framework::Poolers* pools = context().pools;
    if (!ball || !pools) return;
    engine::Random& rng = random();
    const bool fromRight = rng.Range(0, 2) != 0;
    const float y = rng.Range(bottomLeft.y - 0.75f, topRight.y);
    // Up along the roll: world left from the right edge (rotation +90), world right from the left.
    const glm::vec3 at =
        fromRight ? glm::vec3(topRight.x + 1.5f, y, 0.0f) : glm::vec3(bottomLeft.x - 1.5f, y, 0.0f);
    auto* b = static_cast<BallSnowBall*>(pools->GetObject(*ball, at, fromRight ? 90.0f : -90.0f));
    if (!b) return;
    // The pool hands objects out again and this list outlives a match, so the search keeps each
    // snowball in it once.
    if (std::find(balls.begin(), balls.end(), b) == balls.end()) balls.push_back(b);
    b->controller = this;
    b->OnShow(fromRight ? framework::PlayerType::Player2 : framework::PlayerType::Player1);
}

void SnowBallController::CheckWin(int playerRemoved) {
    SeatOut(playerRemoved, playerTypes, outOrder, snowBallPlayers);
}

bool SnowBallController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(snowBallPlayers.size())) return false;
    snowBallPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* SnowBallController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(snowBallPlayers.size())) return nullptr;
    return snowBallPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
