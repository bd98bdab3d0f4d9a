/*
 * Runs a match from the first spawn to the final ranking. OnShow seats up to four pooled players
 * and lets the chickens loose; after that, points arrive through UpdateScore, which calls
 * CheckWin. FixedUpdate also calls CheckWin when the play-off clock runs out, and both routes work
 * on the same scores and playOff. The number of chickens spawned doubles as the number of points
 * to hand out before the match can end.
 */
#include "minigames/chicken_catch/ChickenCatchController.h"

#include <algorithm>
#include <numeric>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/chicken_catch/ChickenAI.h"
#include "minigames/chicken_catch/ChickenCatchHenHouse.h"
#include "minigames/chicken_catch/ChickenCatchPlayer.h"
#include "minigames/shared/Carry.h"

namespace minigames {

namespace {
constexpr float SPAWN_RADIUS = 2.0f;
}

// At least one chicken, because CheckWin does nothing while the flock is empty and such a match
// could not end on points.
int ChickenCatchController::ChickenCount() const {
    const core::Configs* tuning = context().tuning();
    return std::max(1, tuning ? tuning->chickenCatchNumberChickenSpawn : 21);
}

void ChickenCatchController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    // With sight and walls emptied here, FixedUpdate learns both afresh, so shapes from an earlier
    // match are not kept.
    sight.Clear();
    walls.Clear();
    SpawnChickens();
    scores = {0, 0, 0, 0};
    playOff = -1.0f;
    chickenCatchPlayers.clear();
    framework::Poolers* pools = context().pools;
    const core::GameManager* profile = context().profile;
    for (int s = 0; s < 4; ++s) {
        if (!player || !pools) break;
        const auto i = static_cast<std::size_t>(s);
        auto* p = static_cast<ChickenCatchPlayer*>(pools->GetObject(*player, posSpawnPlayers[i], 0.0f));
        // Stopping rather than skipping keeps a player's index in the list equal to its seat,
        // which SeatPlayer, HandToComputer and CheckWin rely on.
        if (!p) break;
        // A pooled player keeps its last heading; every match starts facing the yard's middle.
        p->transform().SetUp(glm::vec2(-posSpawnPlayers[i]));
        p->OnShow(this, IsPerson(s), s, henHouses[i]);
        if (ChickenCatchHenHouse* house = chickenCatchHenHouses[i]; house && profile) {
            const auto& seats = profile->ListJsonPlayerData();
            if (i < seats.size())
                house->UpdateColor(core::GameHelper::GetSeatColor(profile->shopData, seats[i]));
        }
        chickenCatchPlayers.push_back(p);
    }
    SeatPlayers({chickenCatchPlayers.begin(), chickenCatchPlayers.end()});
    ShowScores();
}

void ChickenCatchController::SpawnChickens() {
    chickens.clear();
    framework::Poolers* pools = context().pools;
    if (!chicken || !pools) return;
    engine::Random& rng = random();
    const int n = ChickenCount();
    for (int k = 0; k < n; ++k) {
        const glm::vec2 at = rng.InsideUnitCircle() * SPAWN_RADIUS;
        // Each chicken starts facing its own way: all facing up, the flock would run off toward
        // one corner and favour the hen house there.
        const float heading = rng.Range(0.0f, 360.0f);
        auto* c = static_cast<ChickenAI*>(pools->GetObject(*chicken, glm::vec3(at, 0.0f), heading));
        // A pool that runs dry shortens the match: with 15 of 21 chickens placed, CheckWin waits
        // for 15 points.
        if (!c) break;
        c->controller = this;
        c->Face(heading);
        // A chicken new to the pool first looked about before it was put in its place.
        c->CheckDir();
        chickens.push_back(c);
    }
}

void ChickenCatchController::UpdateScore(int type) {
    // Chickens brought in after the result change nothing.
    if (type < 0 || type >= 4 || MatchWon()) return;
    ++scores[static_cast<std::size_t>(type)];
    ShowScores();
    CheckWin();
}

// With 21 chickens, scores of 8, 8, 3, 2 hand out 21 points but share the lead, so the play-off
// starts; one more point, making 9, 8, 3, 2, ends the match.
void ChickenCatchController::CheckWin() {
    // Every chicken of the match is worth one point handed out.
    if (chickens.empty() ||
        std::accumulate(scores.begin(), scores.end(), 0) < static_cast<int>(chickens.size()))
        return;
    if (carry::LeadIsShared(scores) && playOff < PLAY_OFF_SECONDS) {
        // A point that leaves the lead shared, such as 8, 8, 4, 2, must not turn a running clock
        // back to zero.
        if (playOff < 0.0f) playOff = 0.0f;
        return;
    }
    const carry::PointsResult result = carry::RankByPoints(scores);
    for (std::size_t s = 0; s < chickenCatchPlayers.size(); ++s)
        chickenCatchPlayers[s]->dataPlayer.score = result.scores[s];
    FinishMatch(result.scores, result.winner, false);
}

void ChickenCatchController::ShowScores() {
    const auto& update = context().display.updateScore;
    if (!update) return;
    // Kept between calls: a point scored mid-match allocates nothing.
    shown_.assign(scores.begin(), scores.end());
    update(shown_);
}

std::size_t ChickenCatchController::SightMovers(std::span<ChickenSight::Mover> out) const {
    std::size_t n = 0;
    for (const ChickenCatchPlayer* p : chickenCatchPlayers) {
        if (n >= out.size() || !p->collider) continue;
        // n moves on only when MoverOf accepts the collider, so the entries have no gaps, and an
        // entry's index need not be a seat number.
        if (ChickenSight::MoverOf(*p->collider, out[n])) ++n;
    }
    return n;
}

void ChickenCatchController::FixedUpdate() {
    if (!sight.built() || !walls.built()) {
        // Build gives up on colliders that have no bounds in the physics world yet, so this is
        // tried again on each step until both are built.
        if (const auto* world = scene().GetSystem<engine::PhysicsWorld>(); world && !sight.built())
            sight.Build(gameObject(), *world, ChickenAI::SightMask());
        if (!walls.built())
            walls.BuildFrom(gameObject(), engine::layers::Mask(framework::Layers::WALL_PLAYER));
    }
    if (playOff < 0.0f || MatchWon()) return;
    playOff += time().fixedDeltaTime;
    // With playOff at its limit, CheckWin skips the shared-lead branch and ranks the seats even if
    // they are still level.
    if (playOff >= PLAY_OFF_SECONDS) CheckWin();
}

bool ChickenCatchController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(chickenCatchPlayers.size())) return false;
    chickenCatchPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* ChickenCatchController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(chickenCatchPlayers.size())) return nullptr;
    return chickenCatchPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
