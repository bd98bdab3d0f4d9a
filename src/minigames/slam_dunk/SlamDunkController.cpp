/*
 * Runs a match from seating to ranking. OnShow resets the court, shuffles the spots, seats the
 * players and starts the routine that keeps changing the lit spot. Balls report baskets through
 * InsScore, which pays by the spot lit at that moment. FixedUpdate counts down the clock, then the
 * play-off, and both it and a deciding basket finish the match through ExcuteOnEndTime.
 */
#include "minigames/slam_dunk/SlamDunkController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/shared/Carry.h"
#include "minigames/slam_dunk/SlamDunkBall.h"
#include "minigames/slam_dunk/SlamDunkPlayer.h"

namespace minigames {

void SlamDunkController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    for (SlamDunkBall* b : balls) b->ResetPos();
    if (basket) basket->Refresh();
    // Which number goes on which spot, for this match.
    std::vector<int> order(spotPlaces.size());
    // Shuffles the place indices by swapping each entry, from the last down, with one at or before
    // it. This relies on Range leaving out its upper bound, as the ball draw does too.
    std::iota(order.begin(), order.end(), 0);
    engine::Random& rng = random();
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(rng.Range(0, static_cast<int>(i)))]);
    // The entry keeps its number and only its place moves: scorePos[2] is worth 3 points wherever
    // it lands.
    for (std::size_t i = 0; i < scorePos.size() && i < order.size(); ++i)
        scorePos[i]->transform().SetPosition(spotPlaces[static_cast<std::size_t>(order[i])]);
    slamDunkPlayers.clear();
    playerScores = {0, 0, 0, 0};
    isEnd = false;
    overtime = 0.0f;
    const core::Configs* tuning = context().tuning();
    time = tuning ? tuning->dunkTimePlay : 60.0f;
    seatColors.fill(engine::colors::White);
    if (const core::GameManager* profile = context().profile) {
        const auto& seats = profile->ListJsonPlayerData();
        for (std::size_t i = 0; i < seats.size() && i < seatColors.size(); ++i) {
            const engine::Color c = core::GameHelper::GetSeatColor(profile->shopData, seats[i]);
            // A colour with zero alpha counts as none, and the seat stays white.
            if (c.a > 0.0f) seatColors[i] = c;
        }
    }
    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4; ++s) {
        // Stops rather than skips, so that a player's index in slamDunkPlayers stays equal to its
        // seat.
        if (!player || !pools) break;
        const auto i = static_cast<std::size_t>(s);
        auto* p = static_cast<SlamDunkPlayer*>(pools->GetObject(*player, posSpawnPlayers[i], 0.0f));
        if (!p) break;
        // Every match starts facing the basket.
        p->transform().SetUp(-glm::vec2(posSpawnPlayers[i]));
        p->OnShow(this, IsPerson(s), s);
        slamDunkPlayers.push_back(p);
    }
    SeatPlayers({slamDunkPlayers.begin(), slamDunkPlayers.end()});
    if (const auto& update = context().display.updateTime) update(time);
    ShowScores();
    // The previous match's routine must go first, or two of them would be changing the lit spot.
    StopRoutine(spotCt_);
    spotCt_ = StartRoutine(ISpot());
}

engine::Routine SlamDunkController::ISpot() {
    const core::Configs* tuning = context().tuning();
    const float low = tuning ? tuning->dunkMinTimeRan : 3.0f;
    const float high = tuning ? tuning->dunkMaxTimeRan : 6.0f;
    engine::Random& rng = random();
    while (!MatchWon()) {
        // With no spots the range still holds one value, 0, which the other methods check against
        // the list size before using.
        LightSpot(rng.Range(0, static_cast<int>(std::max<std::size_t>(scorePos.size(), 1))));
        // A high setting below the low one is raised to it, so the range is never upside down.
        co_await engine::WaitForFixedSeconds(rng.Range(low, std::max(low, high)));
    }
}

void SlamDunkController::LightSpot(int spot) {
    currentIdxPos = spot;
    for (std::size_t i = 0; i < scorePos.size(); ++i) scorePos[i]->SetEnabled(static_cast<int>(i) == spot);
    glow_ = 0.0f;
}

SlamDunkBall* SlamDunkController::GetRanDomBall(engine::Random& random) {
    if (balls.empty()) return nullptr;
    return balls[static_cast<std::size_t>(random.Range(0, static_cast<int>(balls.size())))];
}

glm::vec2 SlamDunkController::SpotPosition(int spot) const {
    if (spot < 0 || spot >= static_cast<int>(scorePos.size())) return {0.0f, 0.0f};
    return scorePos[static_cast<std::size_t>(spot)]->transform().position();
}

// The lowest-numbered spot wins where areas overlap, and a point exactly at spotRadius is outside.
int SlamDunkController::SpotAt(glm::vec2 pos) const {
    for (std::size_t i = 0; i < scorePos.size(); ++i)
        if (glm::length(pos - glm::vec2(scorePos[i]->transform().position())) < spotRadius)
            return static_cast<int>(i);
    return -1;
}

void SlamDunkController::ShowScores() const {
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
}

void SlamDunkController::InsScore(int type) {
    // A ball already on its way in when the clock ran out still shows its points.
    if (type < 0 || type >= 4) return;
    // With currentIdxPos at 2 the basket adds 3 points, even if another spot was lit when the ball
    // was thrown.
    playerScores[static_cast<std::size_t>(type)] += currentIdxPos + 1;
    ShowScores();
    // A basket that breaks a shared lead in the play-off ends the match at once.
    if (!isEnd && time < 0.0f && !LeadIsShared()) ExcuteOnEndTime();
}

void SlamDunkController::CheckWin() {
    const carry::PointsResult result = carry::RankByPoints(playerScores);
    for (std::size_t s = 0; s < slamDunkPlayers.size(); ++s)
        slamDunkPlayers[s]->dataPlayer.score = result.scores[s];
    FinishMatch(result.scores, result.winner, false);
}

void SlamDunkController::ExcuteOnEndTime() {
    // Both the clock and a play-off basket can get here, and the flag lets the match be finished
    // once only.
    if (isEnd) return;
    isEnd = true;
    CheckWin();
}

bool SlamDunkController::LeadIsShared() const { return carry::LeadIsShared(playerScores); }

framework::PlayerBase* SlamDunkController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(slamDunkPlayers.size())) return nullptr;
    return slamDunkPlayers[static_cast<std::size_t>(seat)];
}

bool SlamDunkController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(slamDunkPlayers.size())) return false;
    slamDunkPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

void SlamDunkController::FixedUpdate() {
    if (isEnd) return;
    // Time falling below zero marks the end of normal play, and InsScore reads the same sign to
    // know the play-off is on. A shared lead then runs up overtime to its limit, while a sole
    // leader ends the match on the next step.
    if (time >= 0.0f) {
        // The clock field named time hides the engine's time(), hence the qualified call.
        time -= engine::Behaviour::time().fixedDeltaTime;
        if (const auto& update = context().display.updateTime) update(std::max(time, 0.0f));
    } else if (LeadIsShared() && overtime < OVERTIME_SECONDS) {
        overtime += engine::Behaviour::time().fixedDeltaTime;
    } else {
        ExcuteOnEndTime();
    }
}

void SlamDunkController::LateUpdate() {
    // Looks only: the lit spot pulses.
    glow_ += engine::Behaviour::time().deltaTime;
    if (currentIdxPos >= 0 && currentIdxPos < static_cast<int>(scorePos.size())) {
        // The scale swings between 0.94 and 1.06 about once a second. LightSpot zeroes glow_, so a
        // newly lit spot begins its pulse near size 1.
        const float k = 1.0f + 0.06f * std::sin(glow_ * 6.0f);
        scorePos[static_cast<std::size_t>(currentIdxPos)]->transform().SetLocalScale(glm::vec2(k));
    }
}

}  // namespace minigames
