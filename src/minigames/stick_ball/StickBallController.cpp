/*
 * Runs a match from setup to placing: OnShow resets the state and seats the paddles, FixedUpdate
 * times the shots and the time limit, and ball crossings arrive at CheckBall. CheckBall only
 * decides which paddle is affected and passes the change to that paddle; the resulting value is
 * recorded by CheckScore, and CheckWin handles a seat that has finished. Each way of ending goes
 * through ExcuteOnWin, where isEnd lets the placing happen once. A seat number doubles as the
 * index into the walls, scores and paddles, so their order must stay the same.
 */
#include "minigames/stick_ball/StickBallController.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/stick_ball/BallStickBall.h"
#include "minigames/stick_ball/StickBallGun.h"
#include "minigames/stick_ball/StickBallPlayer.h"

namespace minigames {

void StickBallController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    playerScores = {0, 0, 0, 0};
    isEnd = false;
    currentMap = indexMap;
    // Map 0 shows court 0; any other map, say 2, shows court 1.
    for (std::size_t k = 0; k < courts.size(); ++k)
        if (courts[k]) courts[k]->SetActive(k == (livesMap() ? 1u : 0u));
    const core::GameManager* gm = context().profile;
    for (int s = 0; s < 4; ++s) {
        StickBallWall* w = walls[static_cast<std::size_t>(s)];
        if (!w) continue;
        w->Refresh();
        // Each goal in its owner's colour.
        if (w->sprite && gm) w->sprite->color = gm->GetColorPlayer(s);
        for (engine::SpriteRenderer* pip : lifePips[static_cast<std::size_t>(s)]) {
            pip->gameObject().SetActive(livesMap());
            if (gm) pip->color = gm->GetColorPlayer(s);
        }
    }
    stickBallPlayers.clear();
    checkWinForllowWalls.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    reachedAt = {0.0f, 0.0f, 0.0f, 0.0f};
    timePlayed = 0.0f;
    framework::Poolers* pools = context().pools;
    // Stopping at the first failed spawn, rather than skipping it, keeps each paddle's index equal
    // to its seat. The range checks elsewhere rely on this.
    for (int s = 0; s < 4 && player && pools; ++s) {
        const PaddleSpawn& at = PosForSpawnPlayer[static_cast<std::size_t>(s)];
        auto* p = static_cast<StickBallPlayer*>(
            pools->GetObject(*player, glm::vec3(at.position, 0.0f), at.rotation));
        if (!p) break;
        stickBallPlayers.push_back(p);
        checkWinForllowWalls.push_back(s);
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s), currentMap);
    }
    SeatPlayers({stickBallPlayers.begin(), stickBallPlayers.end()});
}

void StickBallController::Shoot() {
    if (guns.empty()) return;
    const int k = context().random().Range(0, static_cast<int>(guns.size()));
    guns[static_cast<std::size_t>(k)]->Shoot();
}

void StickBallController::CheckScore(const StickBallPlayer& p, int score) {
    const std::size_t s = static_cast<std::size_t>(p.seat());
    // A negative seat becomes a huge unsigned number in the cast, so this one test rejects both
    // ends of the range.
    if (s >= playerScores.size()) return;
    playerScores[s] = score;
    // Stamped at every report, since ExcuteOnWin uses these times to order equal scores.
    reachedAt[s] = timePlayed;
    // With a score of 3, pips 0, 1 and 2 are lit and the later ones go dark.
    if (livesMap())
        for (std::size_t k = 0; k < lifePips[s].size(); ++k)
            lifePips[s][k]->gameObject().SetActive(static_cast<int>(k) < score);
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
}

void StickBallController::CheckBall(int owner, int wall) {
    if (isEnd || owner < 0 || wall < 0 || owner >= static_cast<int>(stickBallPlayers.size()) ||
        wall >= static_cast<int>(stickBallPlayers.size()))
        return;
    if (!livesMap()) {
        // Any goal line counts for the ball's owner, its own included.
        stickBallPlayers[static_cast<std::size_t>(owner)]->CheckScore(0);
        return;
    }
    if (owner == wall) return;
    // A closed line is solid, so no ball crosses it; a seat already out cannot lose more.
    if (std::find(checkWinForllowWalls.begin(), checkWinForllowWalls.end(), wall) ==
        checkWinForllowWalls.end())
        return;
    stickBallPlayers[static_cast<std::size_t>(wall)]->CheckScore(currentMap);
}

void StickBallController::CheckWin(int seat) {
    if (isEnd) return;
    if (!livesMap()) {
        // No score limit is tested here: on map 0 the call itself ends the match, so the caller
        // must have checked it.
        ExcuteOnWin();
        return;
    }
    // The lookup also guards the indexing below and makes a repeated call harmless, so a seat
    // enters outOrder once.
    const auto it = std::find(checkWinForllowWalls.begin(), checkWinForllowWalls.end(), seat);
    if (it == checkWinForllowWalls.end()) return;
    if (StickBallWall* w = walls[static_cast<std::size_t>(seat)]) w->LockWall();
    stickBallPlayers[static_cast<std::size_t>(seat)]->gameObject().SetActive(false);
    checkWinForllowWalls.erase(it);
    outOrder.push_back(seat);
    // With four seats, the third to go out leaves one survivor and ends the match.
    if (checkWinForllowWalls.size() == 1) ExcuteOnWin();
}

void StickBallController::ExcuteOnWin() {
    if (isEnd) return;
    // Set before the paddles are told, so a call coming back in from OnWin returns at once.
    isEnd = true;
    for (StickBallPlayer* p : stickBallPlayers)
        if (p->gameObject().activeInHierarchy()) p->OnWin();
    // Points, or lives with the seats that went out behind every survivor, the first out last.
    // Ties (only at the time limit) go to the seat that got there first, never to a seat number.
    std::vector<int> values(playerScores.begin(), playerScores.end());
    std::vector<float> when(reachedAt.begin(), reachedAt.end());
    // If seats 2, 0 and 3 went out in that order, they get -3, -2 and -1, below a survivor's
    // lives. These values are all different, so their times are zeroed without affecting the
    // order.
    for (std::size_t k = 0; k < outOrder.size(); ++k) {
        const std::size_t s = static_cast<std::size_t>(outOrder[k]);
        values[s] = -static_cast<int>(outOrder.size() - k);
        when[s] = 0.0f;
    }
    const std::vector<int> placing = framework::results::PointsPlacing(values, when, &context().random());
    FinishMatch(placing, framework::results::PlacingWinner(placing), false);
}

void StickBallController::TrackBall(BallStickBall* ball) {
    // Pooled balls can come round again, so one already listed is not added twice.
    if (ball && std::find(balls.begin(), balls.end(), ball) == balls.end()) balls.push_back(ball);
}

bool StickBallController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(stickBallPlayers.size())) return false;
    stickBallPlayers[static_cast<std::size_t>(seat)]->BecomeComputer();
    return true;
}

void StickBallController::FixedUpdate() {
    if (isEnd || MatchWon()) return;
    const float dt = time().fixedDeltaTime;
    timePlayed += dt;
    // Tested before the shot, so no ball is fired on the step that ends the match.
    if (timePlayed >= timeLimit) {
        ExcuteOnWin();
        return;
    }
    // The step that fires also counts towards the next delay. With a delay of 2.5 and steps of
    // 0.5, the timer reads 2.0 after the shot and reaches 0 four steps later, so shots come five
    // steps apart.
    if (timeDelayPerShoot <= 0.0f) {
        Shoot();
        const core::Configs* tuning = context().tuning();
        timeDelayPerShoot = tuning ? tuning->stickBallTimeDelayShoot : 2.5f;
    }
    timeDelayPerShoot -= dt;
}

framework::PlayerBase* StickBallController::SeatPlayer(int seat) const {
    // Checked against the paddles actually spawned, which can be fewer than four.
    if (seat < 0 || seat >= static_cast<int>(stickBallPlayers.size())) return nullptr;
    return stickBallPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
