/*
 * Runs a My Gold match from seating to ranking. OnShow puts the gold back, resets clock and
 * points, and takes the players from the pool. FixedUpdate then counts the time down and, after it
 * runs out, lets overtime pass while the lead is shared. At the end ExcuteOnEndTime sets isEnd,
 * which stops the clock and the handing out of gold, and CheckWin passes the ranking to
 * FinishMatch. A seat number indexes the players, goals, boxes and points alike.
 */
#include "minigames/my_gold/MyGoldController.h"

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
#include "minigames/my_gold/Gold.h"
#include "minigames/my_gold/MyGoldPlayer.h"
#include "minigames/shared/Carry.h"

namespace minigames {

void MyGoldController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    for (Gold* g : golds) g->ResetPos();
    isEnd = false;
    const core::Configs* tuning = context().tuning();
    time = tuning ? tuning->myGoldTimePlay : 60.0f;
    overtime = 0.0f;
    playerScores = {0, 0, 0, 0};
    myGoldPlayers.clear();
    framework::Poolers* pools = context().pools;
    const core::GameManager* profile = context().profile;
    for (int s = 0; s < 4; ++s) {
        if (!player || !pools) break;
        const auto i = static_cast<std::size_t>(s);
        auto* p = static_cast<MyGoldPlayer*>(pools->GetObject(*player, posSpawnPlayer[i], 0.0f));
        // Stops instead of skipping the seat, because a gap would shift later players and break
        // the rule that the index in myGoldPlayers is the seat.
        if (!p) break;
        // A pooled player keeps its last heading; every match starts facing the arena's middle.
        p->transform().SetUp(glm::vec2(-posSpawnPlayer[i]));
        p->OnShow(this, IsPerson(s), s, goalBoxes[i]);
        if (goals[i] && profile) {
            const auto& seats = profile->ListJsonPlayerData();
            if (i < seats.size()) {
                const engine::Color c = core::GameHelper::GetSeatColor(profile->shopData, seats[i]);
                // A fully transparent seat colour would hide the pad, so white is used, which
                // leaves the picture untinted.
                goals[i]->color = c.a > 0.0f ? c : engine::colors::White;
            }
        }
        myGoldPlayers.push_back(p);
    }
    SeatPlayers({myGoldPlayers.begin(), myGoldPlayers.end()});
    if (const auto& update = context().display.updateTime) update(time);
    ShowScores();
}

Gold* MyGoldController::GetRandomGold(int type) {
    if (isEnd) return nullptr;
    // Uniform among the pieces the seat may take, as drawing until one passes would be, but
    // with an end when there is none.
    int n = 0;
    for (const Gold* g : golds)
        if (g->CheckOwner(type)) ++n;
    if (n == 0) return nullptr;
    int k = context().random(engine::RandomStream::Computer).Range(0, n);
    // k counts down only on pieces that pass CheckOwner, since && stops before it otherwise. With
    // k = 1 the first eligible piece is passed over and the second returned.
    for (Gold* g : golds)
        if (g->CheckOwner(type) && k-- == 0) return g;
    return nullptr;
}

void MyGoldController::ShowScores() const {
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
}

void MyGoldController::InsScore(int type) {
    if (type < 0 || type >= 4) return;
    ++playerScores[static_cast<std::size_t>(type)];
    ShowScores();
}

void MyGoldController::DesScore(int type) {
    if (type < 0 || type >= 4) return;
    --playerScores[static_cast<std::size_t>(type)];
    ShowScores();
}

void MyGoldController::CheckWin() {
    const carry::PointsResult result = carry::RankByPoints(playerScores);
    for (std::size_t s = 0; s < myGoldPlayers.size(); ++s)
        myGoldPlayers[s]->dataPlayer.score = result.scores[s];
    FinishMatch(result.scores, result.winner, false);
}

void MyGoldController::ExcuteOnEndTime() {
    // Set before ranking so that the next fixed step returns early and the match is finished only
    // once.
    isEnd = true;
    CheckWin();
}

bool MyGoldController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(myGoldPlayers.size())) return false;
    myGoldPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

void MyGoldController::FixedUpdate() {
    if (isEnd) return;
    // The step that crosses zero still belongs to the clock: 0.01 left and a step of 0.02 shows
    // -0.01, and only the next step chooses between overtime and the end.
    if (time >= 0.0f) {
        time -= engine::Behaviour::time().fixedDeltaTime;
        if (const auto& update = context().display.updateTime) update(time);
    } else if (LeadIsShared() && overtime < OVERTIME_SECONDS) {
        overtime += engine::Behaviour::time().fixedDeltaTime;
    } else {
        ExcuteOnEndTime();
    }
}

bool MyGoldController::LeadIsShared() const { return carry::LeadIsShared(playerScores); }

framework::PlayerBase* MyGoldController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(myGoldPlayers.size())) return nullptr;
    return myGoldPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
