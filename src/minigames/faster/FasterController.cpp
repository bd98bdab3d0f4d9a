/*
 * Runs the match on the fixed step. OnShow seats the hands, clears the totals and starts the first
 * roll; FixedUpdate then advances the box, the hands and the remaining time. A slap travels from
 * FasterPlayer::Step, which reports the touch, to CheckCollision, which either comes back here
 * through CheckScore or stuns the hand. Once the time has run below zero, ExcuteOnEndTime closes
 * the match and CheckWin places the seats.
 */
#include "minigames/faster/FasterController.h"

#include <algorithm>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "minigames/faster/FasterBox.h"
#include "minigames/faster/FasterPlayer.h"

namespace minigames {

void FasterController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    std::vector<framework::PlayerBase*> list;
    for (int s = 0; s < 4; ++s) {
        FasterPlayer* p = fasterPlayers[static_cast<std::size_t>(s)];
        if (!p) continue;
        p->playerType = static_cast<framework::PlayerType>(s);
        p->OnShow(this, IsPerson(s));
        list.push_back(p);
    }
    const core::Configs* tuning = context().tuning();
    time = tuning ? tuning->fasterTimePlay : 45.0f;
    // This has to be zeroed before the box rolls below. Roll keeps the clock as the moment of the
    // next picture swap, so a larger value from an earlier match would hold the flicker still
    // until the clock caught up.
    clock = 0.0f;
    isEnd = false;
    playerScores = {0, 0, 0, 0};
    reachedAt = {0.0f, 0.0f, 0.0f, 0.0f};
    SeatPlayers(list);
    for (int s = 0; s < 4; ++s)
        if (fasterPlayers[static_cast<std::size_t>(s)])
            fasterPlayers[static_cast<std::size_t>(s)]->UpdateHandColor(s);
    if (box) {
        // Roll adds one, so the first roll of a match is number 1.
        box->rolls = 0;
        box->Roll(clock, tuning ? tuning->fasterMinTimeRoll : 3.0f, tuning ? tuning->fasterMaxTimeRoll : 6.0f,
                  context().random());
    }
    const framework::MatchDisplay& display = context().display;
    if (display.updateTime) display.updateTime(time);
    if (display.updateScore) display.updateScore({playerScores.begin(), playerScores.end()});
}

void FasterController::CheckScore(int seat, int score) {
    if (seat < 0 || seat >= 4) return;
    playerScores[static_cast<std::size_t>(seat)] += score;
    // The stamp moves on a loss too: a seat that drops from 8 to 5 at 12 s holds its 5 since 12 s,
    // later than a seat that reached 5 at 10 s.
    reachedAt[static_cast<std::size_t>(seat)] = clock;
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
}

void FasterController::CheckWin() {
    // Equal totals go to whoever had the total first, then to a drawn lot: never to a seat number.
    const std::vector<int> placing =
        framework::results::PointsPlacing({playerScores.begin(), playerScores.end()},
                                          {reachedAt.begin(), reachedAt.end()}, &context().random());
    for (int s = 0; s < 4; ++s)
        if (fasterPlayers[static_cast<std::size_t>(s)])
            fasterPlayers[static_cast<std::size_t>(s)]->dataPlayer.score =
                placing[static_cast<std::size_t>(s)];
    FinishMatch(placing, framework::results::PlacingWinner(placing), false);
}

void FasterController::ExcuteOnEndTime() {
    // Set before the placing, since it both stops FixedUpdate and makes Shoot refuse new slaps.
    isEnd = true;
    CheckWin();
}

bool FasterController::HandToComputer(int seat) {
    if (seat < 0 || seat >= 4 || !fasterPlayers[static_cast<std::size_t>(seat)]) return false;
    fasterPlayers[static_cast<std::size_t>(seat)]->BecomeComputer();
    return true;
}

void FasterController::FixedUpdate() {
    if (isEnd || MatchWon()) return;
    const float dt = engine::Behaviour::time().fixedDeltaTime;
    clock += dt;
    const core::Configs* tuning = context().tuning();
    if (box) {
        box->Step(dt, clock, context().random(engine::RandomStream::Cosmetic));
        // A result nobody took is dropped before the hands move, so a hand arriving on this same
        // step meets a flickering box and is stunned.
        if (box->isDone && box->timeWait <= 0.0f)
            box->Roll(clock, tuning ? tuning->fasterMinTimeRoll : 3.0f,
                      tuning ? tuning->fasterMaxTimeRoll : 6.0f, context().random());
    }
    // Step 6 gives 6 % 4 = 2, so the seats are handled in the order 2, 3, 0, 1.
    const int first = static_cast<int>(engine::Behaviour::time().fixedStepCount % 4);
    for (int k = 0; k < 4; ++k) {
        const int s = (first + k) % 4;
        FasterPlayer* p = fasterPlayers[static_cast<std::size_t>(s)];
        // Step comes before the box test because it also moves the hand and counts the stun down,
        // which must happen on every fixed step.
        if (!p || !p->Step(dt) || !box) continue;
        // A hand on the box: a stopped box pays and rolls again, a flickering one stuns.
        const bool done = box->isDone;
        // Both the stopped state and the score are read before anything below can roll the box
        // again. For a flickering box the score is ignored by CheckCollision.
        const int score = box->Score(tuning ? tuning->fasterScoreDesBomb : 3);
        p->CheckCollision(done, score);
        if (box->knots[static_cast<std::size_t>(s)]) box->knots[static_cast<std::size_t>(s)]->LocalMove();
        context().PlaySound(presentation::SoundType::FasterHit);
        context().PlaySound(done && score > 0 ? presentation::SoundType::FasterCoin
                                              : presentation::SoundType::FasterBomb);
        // The new roll starts inside the seat loop, so a second hand touching on the same step
        // finds the box flickering and is stunned: one result pays one hand.
        if (done) {
            box->ShowTake(p->transform().position());
            box->Roll(clock, tuning ? tuning->fasterMinTimeRoll : 3.0f,
                      tuning ? tuning->fasterMaxTimeRoll : 6.0f, context().random());
        }
        box->isDone = false;
    }
    // The match ends on the step after the time drops below zero. With 0.01 s left and a step of
    // 0.02 s, this step shows 0 and the next one ends the match, after its own slaps have been
    // counted.
    if (time >= 0.0f) {
        time -= dt;
        if (const auto& update = context().display.updateTime) update(std::max(0.0f, time));
    } else {
        ExcuteOnEndTime();
    }
}

framework::PlayerBase* FasterController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= 4) return nullptr;
    return fasterPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
