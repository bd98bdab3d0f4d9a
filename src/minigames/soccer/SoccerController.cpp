#include "minigames/soccer/SoccerController.h"

#include "core/Configs.h"
#include "core/GameController.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MoveController.h"
#include "framework/Poolers.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/SoccerPlayer.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace minigames {

namespace {
bool MatchWon() { return core::GameStates::Ins && core::GameStates::Ins->playState == core::PlayState::Win; }
const core::Configs* Tuning() { return core::Configs::Ins(); }
}  // namespace

void SoccerController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    if (framework::Poolers::Ins) framework::Poolers::Ins->ClearAll();
    StopRoutine(kickOffCt);
    soccerPlayers.clear();
    time = Tuning() ? Tuning()->soccerTimePlay : 90.0f;
    numberGoal = {0, 0};
    playerScores = {0, 0, 0, 0};
    if (!spriteDatas.empty())
        currentData = spriteDatas[static_cast<std::size_t>(indexMap) % spriteDatas.size()];
    isEnd = false;
    currentPlayerKeepBall = nullptr;
    for (engine::GameObject* m : maps)
        if (m) m->SetActive(false);
    for (engine::GameObject* g : GoalieGroups)
        if (g) g->SetActive(false);
    if (!GoalieGroups.empty() && GoalieGroups[static_cast<std::size_t>(indexMap) % 2 % GoalieGroups.size()])
        GoalieGroups[static_cast<std::size_t>(indexMap) % 2 % GoalieGroups.size()]->SetActive(true);
    if (ball) {
        ball->UpdateSprite(currentData.ball);
        ball->Refresh();
    }
    _currentMap = indexMap;
    if (indexMap >= 0 && indexMap < static_cast<int>(maps.size()) && maps[static_cast<std::size_t>(indexMap)])
        maps[static_cast<std::size_t>(indexMap)]->SetActive(true);

    core::GameController* gc = core::GameController::Ins;
    const int people = gc ? static_cast<int>(gc->typeNumberPlayer) : 0;
    // The arena's kick-off spots are the shared spawn positions of this match.
    if (gc) gc->Pos = Pos;
    for (int s = 0; s < 4; ++s) {
        if (!soccerPlayer || !framework::Poolers::Ins) break;
        const glm::vec3 at = gc ? gc->Pos[static_cast<std::size_t>(s)] : Pos[static_cast<std::size_t>(s)];
        auto* p = static_cast<SoccerPlayer*>(framework::Poolers::Ins->GetObject(*soccerPlayer, at, 0.0f));
        if (!p) break;
        // A pooled player keeps its last heading; every kick-off faces the same way.
        p->transform().SetRotation(0.0f);
        p->seat = s;
        p->OnShow(this, s <= people);
        p->UpdatePlayer(s);
        if (p->teamSr) p->teamSr->sprite = currentData.teams[s % 2];
        p->competitorGoal = s % 2 == 0 ? goalRight : goalLeft;
        p->Team = static_cast<SoccerTeam>(s % 2);
        soccerPlayers.push_back(p);
    }
    if (framework::MoveController::Ins)
        framework::MoveController::Ins->UpdateDiction({soccerPlayers.begin(), soccerPlayers.end()});
    if (ui::UI::Ins && ui::UI::Ins->screen) {
        ui::UI::Ins->screen->ExcuteOnUpdateTime(time);
        ui::UI::Ins->screen->ExcuteOnUpdateScore({playerScores.begin(), playerScores.end()});
    }
}

void SoccerController::OnHide() {
    core::GamePlay::OnHide();
    if (ball) ball->gameObject().SetActive(false);
}

void SoccerController::CheckScore(engine::Transform* target) {
    const int team = target == goalRight ? 0 : 1;
    ++numberGoal[static_cast<std::size_t>(team)];
    ++playerScores[static_cast<std::size_t>(team)];
    ++playerScores[static_cast<std::size_t>(team + 2)];
    if (ui::UI::Ins && ui::UI::Ins->screen)
        ui::UI::Ins->screen->ExcuteOnUpdateScore({playerScores.begin(), playerScores.end()});
    const int maxGoal = Tuning() ? Tuning()->soccerMaxGoal : 3;
    if (numberGoal[static_cast<std::size_t>(team)] == maxGoal) CheckWin();
}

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
        currentPlayerKeepBall->SetIsKeepBall(false);
        currentPlayerKeepBall->playerState = PlayerState::Free;
    }
    currentPlayerKeepBall = player;
}

void SoccerController::CheckWin() {
    if (isEnd) return;
    isEnd = true;
    const bool team1Won = numberGoal[0] >= numberGoal[1];
    if (core::GameStates::Ins) core::GameStates::Ins->SetPlayState(core::PlayState::Win);
    if (ui::UI::Ins && ui::UI::Ins->popup)
        ui::UI::Ins->popup->ExcuteOnUpdatePlayerWin(static_cast<int>(framework::PlayerType::Player1), true);
    core::GamePlay::CheckScore(team1Won ? std::vector<int>{3, 0, 3, 0} : std::vector<int>{0, 3, 0, 3});
}

void SoccerController::ExcuteOnEndTime() {
    isEnd = true;
    CheckWin();
}

bool SoccerController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(soccerPlayers.size())) return false;
    SoccerPlayer* p = soccerPlayers[static_cast<std::size_t>(seat)];
    p->typeControl = framework::TypeControl::AIControl;
    return true;
}

bool SoccerAutopilot(core::GamePlay& game, int seat) {
    auto* soccer = dynamic_cast<SoccerController*>(&game);
    return soccer && soccer->HandToComputer(seat);
}

void SoccerController::Update() {
    if (isEnd) return;
    if (time >= 0.0f) {
        time -= engine::Behaviour::time().deltaTime;
        if (ui::UI::Ins && ui::UI::Ins->screen) ui::UI::Ins->screen->ExcuteOnUpdateTime(time);
    } else {
        CheckWin();
    }
}

engine::Routine SoccerController::KickOff() {
    co_await engine::WaitForSeconds(KICK_OFF_SECONDS);
    if (MatchWon()) co_return;
    for (SoccerPlayer* p : soccerPlayers) p->Refresh();
    if (ball) ball->Refresh();
    currentPlayerKeepBall = nullptr;
}

}  // namespace minigames
