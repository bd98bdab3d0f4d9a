/*
 * Runs one match from kick-off to result. OnShow resets the score, clock, arena and ball, then
 * seats up to four pooled players with seats 0 and 2 against 1 and 3. From there the match moves
 * on two paths: ExcuteOnScored books a goal, tells its listeners and starts the delayed KickOff,
 * while FixedUpdate counts the clock down. Both paths can end in CheckWin, which lets the result
 * through once. currentPlayerKeepBall is the shared record of who last won the ball, and the
 * players and their computer minds read it to choose between chasing, marking and supporting.
 */
#include "minigames/soccer/SoccerController.h"

#include <glm/geometric.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/Goalie.h"
#include "minigames/soccer/SoccerPlayer.h"

namespace minigames {

void SoccerController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    // A kick-off still waiting from an earlier match would otherwise put the new players and the
    // ball back on their spots in the middle of play.
    StopRoutine(kickOffCt);
    soccerPlayers.clear();
    const core::Configs* tuning = context().tuning();
    time = tuning ? tuning->soccerTimePlay : 90.0f;
    numberGoal = {0, 0};
    playerScores = {0, 0, 0, 0};
    if (!spriteDatas.empty())
        currentData = spriteDatas[static_cast<std::size_t>(indexMap) % spriteDatas.size()];
    isEnd = false;
    isGoldenGoal = false;
    currentPlayerKeepBall = nullptr;
    for (engine::GameObject* m : maps)
        if (m) m->SetActive(false);
    for (engine::GameObject* g : GoalieGroups)
        if (g) g->SetActive(false);
    // Keeper groups alternate with the map and wrap round: map 3 gives 3 % 2 = 1, which is group 1
    // of two, or group 0 if there is just one. The pitch below does not wrap, so an index outside
    // maps shows no pitch.
    if (!GoalieGroups.empty() && GoalieGroups[static_cast<std::size_t>(indexMap) % 2 % GoalieGroups.size()])
        GoalieGroups[static_cast<std::size_t>(indexMap) % 2 % GoalieGroups.size()]->SetActive(true);
    if (ball) {
        ball->UpdateSprite(currentData.ball);
        ball->Refresh();
    }
    _currentMap = indexMap;
    if (indexMap >= 0 && indexMap < static_cast<int>(maps.size()) && maps[static_cast<std::size_t>(indexMap)])
        maps[static_cast<std::size_t>(indexMap)]->SetActive(true);

    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4; ++s) {
        // Leaving the loop, rather than skipping a seat, keeps soccerPlayers without gaps, so an
        // index into it is also the seat number. SeatPlayer and HandToComputer rely on that.
        if (!soccerPlayer || !pools) break;
        auto* p = static_cast<SoccerPlayer*>(
            pools->GetObject(*soccerPlayer, Pos[static_cast<std::size_t>(s)], 0.0f));
        if (!p) break;
        // A pooled player keeps its last heading; every kick-off faces the same way.
        p->transform().SetRotation(0.0f);
        // The seat must be set before OnShow, which for a computer seat looks up the level by seat
        // number. The position has to be in place too, as OnShow stores it as the spot to return
        // to after a goal.
        p->seat = s;
        p->OnShow(this, IsPerson(s));
        if (p->teamSr) p->teamSr->sprite = currentData.teams[s % 2];
        p->competitorGoal = s % 2 == 0 ? goalRight : goalLeft;
        p->Team = static_cast<SoccerTeam>(s % 2);
        soccerPlayers.push_back(p);
    }
    SeatPlayers({soccerPlayers.begin(), soccerPlayers.end()});
    const framework::MatchDisplay& display = context().display;
    if (display.updateTime) display.updateTime(time);
    if (display.updateScore) display.updateScore({playerScores.begin(), playerScores.end()});
}

void SoccerController::OnHide() {
    core::GamePlay::OnHide();
    if (ball) ball->gameObject().SetActive(false);
}

void SoccerController::CheckScore(engine::Transform* target) {
    // A ball in the right goal counts for team 0, and any other target counts for team 1.
    const int team = target == goalRight ? 0 : 1;
    ++numberGoal[static_cast<std::size_t>(team)];
    ++playerScores[static_cast<std::size_t>(team)];
    // Team mates sit two seats apart and score alike: a goal for team 1 adds one to seats 1 and 3.
    ++playerScores[static_cast<std::size_t>(team + 2)];
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
    const core::Configs* tuning = context().tuning();
    const int maxGoal = tuning ? tuning->soccerMaxGoal : 3;
    if (numberGoal[static_cast<std::size_t>(team)] == maxGoal || isGoldenGoal) CheckWin();
}

// The goal is counted first, so the match may already be over when OnScored freezes the players.
// KickOff is started regardless and checks for that itself after its wait.
void SoccerController::ExcuteOnScored(engine::Transform* target) {
    CheckScore(target);
    if (currentPlayerKeepBall) currentPlayerKeepBall->SetIsKeepBall(false);
    OnScored.Raise();
    StopRoutine(kickOffCt);
    kickOffCt = StartRoutine(KickOff());
}

void SoccerController::ExcuteOnGoalieKeepBall() {
    if (!OnGoalieKeepBall.empty()) OnGoalieKeepBall.Raise();
}

void SoccerController::ExcuteOnGoalieReleaseBall() {
    if (!OnGoalieReleaseBall.empty()) OnGoalieReleaseBall.Raise();
}

void SoccerController::ChangePlayerKeepBall(SoccerPlayer* player) {
    if (currentPlayerKeepBall) {
        // This also runs when the new holder is the recorded one, so a player taking the ball must
        // set its own flag after this call, not before.
        currentPlayerKeepBall->SetIsKeepBall(false);
        currentPlayerKeepBall->playerState = PlayerState::Free;
    }
    currentPlayerKeepBall = player;
}

void SoccerController::CheckWin() {
    // The goal limit, a golden goal and the clock can each lead here; the flag keeps the match
    // from being finished twice.
    if (isEnd) return;
    isEnd = true;
    // The winner display names the team by its first seat (seat 0 for Team1, seat 1 for Team2);
    // -1 is a draw.
    const int winningTeam = numberGoal[0] > numberGoal[1] ? 0 : numberGoal[1] > numberGoal[0] ? 1 : -1;
    FinishMatch(framework::results::Team(winningTeam), winningTeam, true);
}

bool SoccerController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(soccerPlayers.size())) return false;
    soccerPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

engine::Transform* SoccerController::OwnGoal(SoccerTeam team) const {
    // Team1 attacks the right goal and so defends the left one.
    return team == SoccerTeam::Team1 ? goalLeft : goalRight;
}

const Goalie* SoccerController::KeeperBefore(const engine::Transform* goal) const {
    const glm::vec2 mouth = goal ? goal->position() : glm::vec2(0.0f);
    const Goalie* best = nullptr;
    float nearest = 1e9f;
    for (const engine::GameObject* group : GoalieGroups) {
        if (!group || !group->activeSelf()) continue;
        for (const engine::GameObject* keeper : group->children()) {
            const Goalie* goalie = keeper->GetComponent<Goalie>();
            if (!goalie || !keeper->activeSelf()) continue;
            // An active group can hold the keepers of both goals, so the one nearest to the mouth
            // is taken. With no goal given, distances are measured from the origin.
            const float distance = glm::length(keeper->transform().position() - mouth);
            if (distance < nearest) {
                nearest = distance;
                best = goalie;
            }
        }
    }
    return best;
}

void SoccerController::FixedUpdate() {
    if (isEnd) return;
    if (time >= 0.0f) {
        time -= engine::Behaviour::time().fixedDeltaTime;
        if (const auto& update = context().display.updateTime) update(time);
    } else if (numberGoal[0] == numberGoal[1] && !isGoldenGoal) {
        isGoldenGoal = true;
        // Setting the clock above zero sends the next steps back through the countdown. When it
        // runs out again, isGoldenGoal bars a second extension and CheckWin settles the match, as
        // a draw if still level.
        time = GOLDEN_GOAL_SECONDS;
        if (const auto& announce = context().display.announce) announce("GOLDEN GOAL!");
    } else {
        CheckWin();
    }
}

engine::Routine SoccerController::KickOff() {
    co_await engine::WaitForFixedSeconds(KICK_OFF_SECONDS);
    // The clock keeps running during the wait, so the match can end before the players are put
    // back.
    if (MatchWon()) co_return;
    for (SoccerPlayer* p : soccerPlayers) p->Refresh();
    if (ball) ball->Refresh();
    currentPlayerKeepBall = nullptr;
}

framework::PlayerBase* SoccerController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(soccerPlayers.size())) return nullptr;
    return soccerPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
