/*
 * Runs a Capture Flag match from the showing of an arena to its result. OnShow picks the arena's
 * flags, bases, hazards and boxes out of the per-arena lists, then takes four tanks from the pool
 * and seats them. During play, tanks and hazards call back in to drop flags, revive tanks, ask
 * about enemies and report a capture. A match ends through CheckWin or the time limit in
 * FixedUpdate, and isEnd lets just the first of them finish it.
 */
#include "minigames/capture_flag/CaptureFlagController.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/capture_flag/CaptureFlagHazards.h"
#include "minigames/capture_flag/CaptureFlagPlayer.h"

namespace minigames {

void CaptureFlagController::OnShow(int map) {
    core::GamePlay::OnShow(map);
    BeginSeats();
    if (map < 0 || map >= static_cast<int>(maps.size())) {
        engine::Log::Warning("Capture Flag has no arena {}; the first arena is played", map);
        map = 0;
    }
    indexMap = map;
    const auto m = static_cast<std::size_t>(map);
    for (engine::GameObject* o : maps)
        if (o) o->SetActive(false);
    // An arena without an entry gets empty flags and hazards, so those of the arena shown before
    // are not kept.
    flags = m < mapFlags.size() ? mapFlags[m] : std::array<Flag*, 2>{};
    for (Flag* f : flags)
        if (f) f->ResetPos();
    if (m < mapBases.size()) bases = mapBases[m];
    lasers = m < mapLasers.size() ? mapLasers[m] : std::vector<CaptureFlagLaser*>{};
    cannons = m < mapCannons.size() ? mapCannons[m] : std::vector<CaptureFlagCanon*>{};
    // Boxes are made whole again each time their arena is shown.
    if (m < boxes.size())
        for (CaptureFlagBox* b : boxes[m]) {
            b->gameObject().SetActive(false);
            b->gameObject().SetActive(true);
        }
    // Switched on after its flags and boxes are reset, so the arena appears in its starting state.
    if (maps[m]) maps[m]->SetActive(true);
    isEnd = false;
    timePlayed = 0.0f;
    // Emptied here because the grid still describes the last arena; FixedUpdate builds it again
    // from the new one.
    solids.Clear();
    captureFlagPlayers.clear();
    playerTypes.clear();
    teamBlues.clear();
    teamReds.clear();
    framework::Poolers* pools = context().pools;
    for (int i = 0; i < 4 && player && pools && m < Pos.size(); ++i) {
        const glm::vec2 at = Pos[m][static_cast<std::size_t>(i)];
        // Facing the middle; seats 2 and 3 start their spin the other way round, so that both
        // teams and both seats of a team start alike (the arenas are symmetric by a half turn).
        const float facing = glm::degrees(std::atan2(-at.y, -at.x));
        auto* p = dynamic_cast<CaptureFlagPlayer*>(pools->GetObject(*player, glm::vec3(at, 0.0f), facing));
        // Stopping here leaves fewer than four tanks, which is why the seat lookups below check
        // against the list's size and not against 4.
        if (!p) break;
        if (!p->spinSet) {
            p->speedRotate = (i >= 2 ? -1.0f : 1.0f) * std::fabs(p->speedRotate);
            p->spinSet = true;
        }
        const framework::PlayerTeam team =
            i % 2 == 1 ? framework::PlayerTeam::TeamRed : framework::PlayerTeam::TeamBlue;
        // The team list must hold the tank before hazards run, because InTeam is how a cannon
        // tells friend from enemy.
        TeamList(team).push_back(&p->transform());
        p->OnShow(this, IsPerson(i), static_cast<framework::PlayerType>(i), team);
        captureFlagPlayers.push_back(p);
        playerTypes.push_back(static_cast<framework::PlayerType>(i));
    }
    SeatPlayers({captureFlagPlayers.begin(), captureFlagPlayers.end()});
}

// The index is the capturing team, so a carrier's own team is passed here and not the side the
// flag belongs to.
void CaptureFlagController::CheckFlag(glm::vec2 pos, framework::PlayerTeam team) {
    if (Flag* f = flags[static_cast<std::size_t>(team)]) f->ActiveAtPos(pos);
}

// The wait runs on the controller, since the tank itself is inactive meanwhile.
void CaptureFlagController::RevivePlayer(CaptureFlagPlayer* p) {
    if (!p) return;
    p->gameObject().SetActive(false);
    StartRoutine(IRevive(p));
}

engine::Routine CaptureFlagController::IRevive(CaptureFlagPlayer* p) {
    co_await engine::WaitForFixedSeconds(timeRevivePlayer);
    // A new match may have taken the tank back in the meantime: it stays as that match left it.
    if (std::find(captureFlagPlayers.begin(), captureFlagPlayers.end(), p) == captureFlagPlayers.end())
        co_return;
    p->transform().SetPosition(p->startPos);
    p->gameObject().SetActive(true);
}

void CaptureFlagController::CheckWin(framework::PlayerTeam team) {
    if (isEnd) return;
    // Set before FinishMatch, so a second capture or the time limit cannot finish the match again.
    isEnd = true;
    FinishMatch(framework::results::Team(static_cast<int>(team)), 0, true);
}

void CaptureFlagController::FixedUpdate() {
    if (isEnd || captureFlagPlayers.empty()) return;
    // The arena's walls are in the world once it is shown; a step later at the latest.
    if (!solids.built() && static_cast<std::size_t>(indexMap) < maps.size() &&
        maps[static_cast<std::size_t>(indexMap)])
        solids.BuildFrom(*maps[static_cast<std::size_t>(indexMap)], engine::layers::ALL);
    // Counted in fixed steps, so the limit follows simulated time and not the frame rate.
    timePlayed += time().fixedDeltaTime;
    if (timePlayed < timeLimit) return;
    isEnd = true;
    // Team -1 stands for no winner: the match ends level.
    FinishMatch(framework::results::Team(-1), 0, true);
}

// A cheap test that lets hazards skip their physics queries. Passing the same point twice makes it
// a plain circle test, as the cannons do. Tanks waiting to be revived are inactive and do not
// count.
bool CaptureFlagController::EnemyNear(framework::PlayerTeam team, glm::vec2 a, glm::vec2 b,
                                      float room) const {
    for (const CaptureFlagPlayer* p : captureFlagPlayers)
        if (p->team != team && p->gameObject().activeInHierarchy() &&
            SegmentDistance(p->transform().position(), a, b) < room)
            return true;
    return false;
}

bool CaptureFlagController::InTeam(framework::PlayerTeam team, const engine::Transform* t) const {
    const auto& list = TeamList(team);
    return std::find(list.begin(), list.end(), t) != list.end();
}

// False tells the caller that no tank sits in that seat.
bool CaptureFlagController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(captureFlagPlayers.size())) return false;
    captureFlagPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* CaptureFlagController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(captureFlagPlayers.size())) return nullptr;
    return captureFlagPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
