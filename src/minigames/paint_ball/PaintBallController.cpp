#include "minigames/paint_ball/PaintBallController.h"

#include <algorithm>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/paint_ball/PaintPlayer.h"
#include "minigames/paint_ball/PaintTarget.h"

namespace minigames {

void PaintBallController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    scores = {0, 0, 0, 0};
    reachedAt = {0.0f, 0.0f, 0.0f, 0.0f};
    paintPlayers.clear();
    isEnd = false;
    clock = 0.0f;
    const core::Configs* tuning = context().tuning();
    timePlay = tuning ? tuning->paintTimePlay : 60.0f;
    // Each target starts its cycle at a drawn point: the guns swing on a two-second beat, and a
    // target moving in step with it would favour one gun for the whole match.
    for (PaintTarget* t : targets) t->Restart(context().random().Range(0.0f, 1.0f));
    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4 && player && pools; ++s) {
        // Even seats on the left facing right, odd seats on the right facing left.
        const float facing = s % 2 == 0 ? -90.0f : 90.0f;
        auto* p = static_cast<PaintPlayer*>(
            pools->GetObject(*player, glm::vec3(posSpawnPlayers[static_cast<std::size_t>(s)], 0.0f), facing));
        if (!p) break;
        p->transform().SetRotation(facing);
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s));
        paintPlayers.push_back(p);
    }
    SeatPlayers({paintPlayers.begin(), paintPlayers.end()});
    const framework::MatchDisplay& display = context().display;
    if (display.updateTime) display.updateTime(timePlay);
    if (display.updateScore) display.updateScore({scores.begin(), scores.end()});
}

void PaintBallController::CheckScore(int type, int score) {
    if (isEnd || type < 0 || type >= 4) return;
    scores[static_cast<std::size_t>(type)] += score;
    reachedAt[static_cast<std::size_t>(type)] = clock;
    if (const auto& update = context().display.updateScore) update({scores.begin(), scores.end()});
}

void PaintBallController::CheckWin() {
    isEnd = true;
    // Equal points go to whoever had them first, then to a drawn lot: never to a seat number.
    const std::vector<int> placing = framework::results::PointsPlacing(
        {scores.begin(), scores.end()}, {reachedAt.begin(), reachedAt.end()}, &context().random());
    for (std::size_t s = 0; s < paintPlayers.size() && s < placing.size(); ++s)
        paintPlayers[s]->dataPlayer.score = placing[s];
    FinishMatch(placing, framework::results::PlacingWinner(placing), false);
}

bool PaintBallController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(paintPlayers.size())) return false;
    paintPlayers[static_cast<std::size_t>(seat)]->BecomeComputer();
    return true;
}

void PaintBallController::FixedUpdate() {
    if (isEnd || MatchWon()) return;
    const float dt = time().fixedDeltaTime;
    clock += dt;
    if (timePlay <= 0.0f) {
        CheckWin();
        return;
    }
    timePlay -= dt;
    if (const auto& update = context().display.updateTime) update(std::max(0.0f, timePlay));
}

framework::PlayerBase* PaintBallController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(paintPlayers.size())) return nullptr;
    return paintPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
