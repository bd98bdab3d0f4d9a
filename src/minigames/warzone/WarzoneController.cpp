/*
 * Runs a match from seating the tanks to the last one left. OnShow resets the shared state, seats
 * the players and starts three spawner routines, which place pick-ups through PlaceItem and are
 * held back by the count of each kind. FixedUpdate drives the clock, the storm and the time limit.
 * Seats leave through CheckWin; playerTypes lists those still in, while warzonePlayers is indexed
 * by seat number.
 */
#include "minigames/warzone/WarzoneController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/warzone/WarzonePlayer.h"

namespace minigames {

namespace {
// The room a pick-up needs: nothing of any layer within this of its centre.
constexpr float ITEM_ROOM = 0.325f;
// Draws before a pick-up is given up for this round (a map full to the brim).
constexpr int MAX_DRAWS = 200;
}  // namespace

const core::Configs* WarzoneController::tuning() const { return context().tuning(); }

void WarzoneController::OnShow(int map) {
    core::GamePlay::OnShow(map);
    BeginSeats();
    if (map < 0 || map >= static_cast<int>(groupMaps.size())) {
        engine::Log::Warning("Warzone has no map {}; the first map is played", map);
        map = 0;
    }
    indexMap = map;
    // From the second show on, boxes and charges broken in an earlier match are put back; on the
    // first they still stand as they were built.
    if (firstPlayed) {
        for (WarzoneBox* b : boxes) b->OnShow();
        for (WarzoneNTN* n : nTNs) n->OnShow();
    }
    firstPlayed = true;
    solids.Clear();
    countRocket = countShield = countHealth = 0;
    playerTypes.clear();
    warzonePlayers.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    timePlayed = 0.0f;
    suddenDeath = false;
    stormRadius = STORM_FROM;
    stormTick = STORM_TICK;
    // With no maps even index 0 is out of range. Leaving here keeps warzonePlayers empty, and
    // FixedUpdate then does nothing.
    if (groupMaps.empty()) return;
    const WarzoneGroupMap& g = groupMaps[static_cast<std::size_t>(map)];
    botLeftMap = g.botLeft;
    topRightMap = g.topRight;
    framework::Poolers* pools = context().pools;
    for (int i = 0; i < 4 && player && pools; ++i) {
        auto* p = dynamic_cast<WarzonePlayer*>(
            pools->GetObject(*player, g.posSpawnPlayer[static_cast<std::size_t>(i)], 0.0f));
        // Stops instead of skipping a seat: a gap would shift later players, and their index in
        // warzonePlayers has to stay their seat number.
        if (!p) break;
        p->transform().SetRotation(0.0f);
        p->OnShow(this, IsPerson(i), static_cast<framework::PlayerType>(i));
        playerTypes.push_back(static_cast<framework::PlayerType>(i));
        warzonePlayers.push_back(p);
    }
    for (const WarzoneGroupMap& m : groupMaps)
        if (m.map) m.map->SetActive(false);
    if (g.map) g.map->SetActive(true);
    SeatPlayers({warzonePlayers.begin(), warzonePlayers.end()});
    // The spawners draw inside the rectangle and test spots against the world's colliders, so they
    // start after the corners are set and the chosen map is shown.
    ISpawnRocket();
    ISpawnShield();
    ISpawnHealth();
}

void WarzoneController::CheckWin(int playerRemoved) {
    SeatOut(playerRemoved, playerTypes, outOrder, warzonePlayers);
}

engine::Transform* WarzoneController::GetRandomPlayer() { return GetRandomPlayer(computerRandom()); }

// Nothing leaves out the seat that asks, so a computer player can draw itself.
engine::Transform* WarzoneController::GetRandomPlayer(engine::Random& rng) {
    if (playerTypes.empty()) return nullptr;
    // The draw is over the seats still in, then turned into a seat number: with seats 1 and 3
    // left, k = 1 gives seat 3.
    const int k = rng.Range(0, static_cast<int>(playerTypes.size()));
    const auto seat = static_cast<std::size_t>(playerTypes[static_cast<std::size_t>(k)]);
    return seat < warzonePlayers.size() ? &warzonePlayers[seat]->transform() : nullptr;
}

void WarzoneController::ISpawnRocket() {
    // Stopping the running loop first keeps a second start from leaving two loops that both place
    // rockets.
    StopRoutine(rocketCt);
    rocketCt = StartRoutine(CoSpawnRocket());
}

void WarzoneController::ISpawnShield() {
    StopRoutine(shieldCt);
    shieldCt = StartRoutine(CoSpawnShield());
}

void WarzoneController::ISpawnHealth() {
    StopRoutine(healthCt);
    healthCt = StartRoutine(CoSpawnHealth());
}

engine::Routine WarzoneController::CoSpawnRocket() {
    const core::Configs* c = tuning();
    const int most = c ? c->warzoneMaxNumberRocket : 5;
    // Rockets are laid out in full at the start, since a tank cannot fire without one; shields and
    // health packs wait for their first interval.
    for (int k = 0; k < most; ++k) PlaceItem(TypeWarzoneItem::Rocket);
    while (!MatchWon()) {
        const float wait = c ? c->warzoneTimeSpawnRocket : 3.0f;
        // The share is chosen when a wait begins: 3 s becomes 0.75 s in the storm, but a wait
        // already running when the storm starts keeps its full length.
        co_await engine::WaitForFixedSeconds(suddenDeath ? wait * STORM_ROCKET_SHARE : wait);
        // The match may have been won during the wait, so it is asked again before anything is
        // placed.
        if (MatchWon()) break;
        if (countRocket < most) PlaceItem(TypeWarzoneItem::Rocket);
    }
}

engine::Routine WarzoneController::CoSpawnShield() {
    const core::Configs* c = tuning();
    while (!MatchWon()) {
        co_await engine::WaitForFixedSeconds(c ? c->warzoneTimeSpawnShield : 6.0f);
        if (MatchWon()) break;
        if (countShield < (c ? c->warzoneMaxNumberShield : 2)) PlaceItem(TypeWarzoneItem::Shield);
    }
}

engine::Routine WarzoneController::CoSpawnHealth() {
    const core::Configs* c = tuning();
    while (!MatchWon()) {
        co_await engine::WaitForFixedSeconds(c ? c->warzoneTimeSpawnHealthRestore : 4.0f);
        if (MatchWon()) break;
        // The loop keeps turning in the storm without placing anything, so health packs already
        // lying there run out or are taken and are not replaced.
        if (!suddenDeath && countHealth < (c ? c->warzoneMaxNumberHealthRestore : 6))
            PlaceItem(TypeWarzoneItem::Health);
    }
}

bool WarzoneController::PlaceItem(TypeWarzoneItem type) {
    const engine::Prefab* prefab = type == TypeWarzoneItem::Rocket   ? rocket
                                   : type == TypeWarzoneItem::Shield ? shield
                                                                     : health;
    framework::Poolers* pools = context().pools;
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!prefab || !pools || !world) return false;
    engine::Random& rng = random();
    glm::vec2 at(0.0f);
    bool found = false;
    for (int k = 0; k < MAX_DRAWS && !found; ++k) {
        at = {rng.Range(botLeftMap.x, topRightMap.x), rng.Range(botLeftMap.y, topRightMap.y)};
        // In the storm only the safe ground is worth a pick-up.
        found = shape.Inside(at, ITEM_ROOM) && !InStorm(at) && !world->OverlapCircle(at, ITEM_ROOM);
    }
    if (!found) return false;
    auto* item = dynamic_cast<WarzoneItem*>(pools->GetObject(*prefab, glm::vec3(at, 0.0f), 0.0f));
    if (!item) return false;
    // A pooled pick-up comes back as the same object, so it is listed once. Hidden ones stay
    // listed, and whoever reads the list has to check that an item is active.
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    item->type = type;
    const core::Configs* c = tuning();
    const float life = type == TypeWarzoneItem::Rocket   ? (c ? c->warzoneTimeRocketActive : 10.0f)
                       : type == TypeWarzoneItem::Shield ? (c ? c->warzoneTimeShieldActive : 10.0f)
                                                         : (c ? c->warzoneTimeHealthRestoreActive : 7.0f);
    // Lie has to follow the activation, because OnEnable wipes the lifetime and the callback. The
    // callback keeps its own copy of the kind and serves expiry only; a pick-up that is taken
    // drops it.
    item->Lie(life, [this, type] { LowerCount(type); });
    switch (type) {
        case TypeWarzoneItem::Rocket: ++countRocket; break;
        case TypeWarzoneItem::Shield: ++countShield; break;
        case TypeWarzoneItem::Health: ++countHealth; break;
    }
    return true;
}

void WarzoneController::LowerCount(TypeWarzoneItem type) {
    // The floor of zero matters because a negative count would let a spawner place more than its
    // maximum.
    switch (type) {
        case TypeWarzoneItem::Rocket: countRocket = std::max(0, countRocket - 1); break;
        case TypeWarzoneItem::Shield: countShield = std::max(0, countShield - 1); break;
        case TypeWarzoneItem::Health: countHealth = std::max(0, countHealth - 1); break;
    }
}

void WarzoneController::NoteRocket(WarzoneBullet* b) {
    if (b && std::find(rockets.begin(), rockets.end(), b) == rockets.end()) rockets.push_back(b);
}

bool WarzoneController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(warzonePlayers.size())) return false;
    warzonePlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* WarzoneController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(warzonePlayers.size())) return nullptr;
    return warzonePlayers[static_cast<std::size_t>(seat)];
}

float WarzoneController::StormRadiusAt(float seconds) const {
    if (seconds <= suddenDeathSeconds) return STORM_FROM;
    // With the defaults, 47.5 s gives (47.5 - 25) / 45 = 0.5 and a radius of 4.3; from 70 s on it
    // is 0. The lower bound on stormSeconds prevents a division by zero.
    const float k = std::min(1.0f, (seconds - suddenDeathSeconds) / std::max(stormSeconds, 0.01f));
    return STORM_FROM + (STORM_TO - STORM_FROM) * k;
}

// Before the storm begins no point counts as outside, however far out it lies; a point exactly on
// the edge is still in the safe circle.
bool WarzoneController::InStorm(glm::vec2 at) const { return suddenDeath && glm::length(at) > stormRadius; }

void WarzoneController::FixedUpdate() {
    if (MatchWon() || warzonePlayers.empty()) return;
    const float dt = time().fixedDeltaTime;
    // The map's solids are in the world once it is shown; a step later at the latest.
    if (!solids.built() && static_cast<std::size_t>(indexMap) < groupMaps.size() &&
        groupMaps[static_cast<std::size_t>(indexMap)].map)
        solids.BuildFrom(*groupMaps[static_cast<std::size_t>(indexMap)].map, engine::layers::Mask(0));
    timePlayed += dt;
    if (!suddenDeath && timePlayed >= suddenDeathSeconds) {
        suddenDeath = true;
        // A full tick is set here, so players outside get about a second before the first damage.
        stormTick = STORM_TICK;
        if (context().display.announce) context().display.announce("THE STORM IS CLOSING IN!");
    }
    stormRadius = StormRadiusAt(timePlayed);
    if (suddenDeath) {
        stormTick -= dt;
        if (stormTick <= 0.0f) {
            // Adding the tick instead of setting it carries the overshoot over: -0.01 becomes
            // 0.99, and the ticks stay one second apart on average.
            stormTick += STORM_TICK;
            // The storm burns the pick-ups it reaches: new ones come on the safe ground.
            for (WarzoneItem* it : items)
                if (it->gameObject().activeInHierarchy() && InStorm(it->transform().position())) it->Expire();
            // Everyone caught outside loses health together; the order they are handled in is
            // drawn, so no seat is favoured when two go out on the same tick.
            std::array<int, 4> order{0, 1, 2, 3};
            // A Fisher-Yates shuffle; the upper bound of Range is exclusive, so i + 1 lets an
            // entry stay where it is.
            for (int i = 3; i > 0; --i)
                std::swap(order[static_cast<std::size_t>(i)],
                          order[static_cast<std::size_t>(random().Range(0, i + 1))]);
            for (int s : order) {
                // The order always holds four numbers, though fewer tanks may have been seated.
                if (s >= static_cast<int>(warzonePlayers.size())) continue;
                WarzonePlayer* p = warzonePlayers[static_cast<std::size_t>(s)];
                if (p->gameObject().activeInHierarchy() && InStorm(p->transform().position()))
                    p->TakeDamage(stormDamage);
                // A blow can decide the match. Stopping at once keeps the storm from also hitting
                // the seat that has just won.
                if (MatchWon()) return;
            }
        }
    }
    if (timePlayed >= timeLimit) EndOnTime();
}

void WarzoneController::EndOnTime() {
    // A copy is walked, because CheckWin hands playerTypes to SeatOut while the loop is still
    // running.
    std::vector<int> rest;
    for (framework::PlayerType t : playerTypes) rest.push_back(static_cast<int>(t));
    for (std::size_t i = rest.size(); i > 1; --i)
        std::swap(rest[i - 1], rest[static_cast<std::size_t>(random().Range(0, static_cast<int>(i)))]);
    // The shuffle before and the stable sort belong together: equal healths keep their drawn
    // order. With 40, 10 and 40 the second player goes out first, and the draw decides between the
    // others.
    std::stable_sort(rest.begin(), rest.end(), [this](int a, int b) {
        return warzonePlayers[static_cast<std::size_t>(a)]->data.health <
               warzonePlayers[static_cast<std::size_t>(b)]->data.health;
    });
    // The last entry, the healthiest, is never removed. Writing k + 1 < size also avoids an
    // unsigned wrap when the list is empty.
    for (std::size_t k = 0; k + 1 < rest.size(); ++k) CheckWin(rest[k]);
}

}  // namespace minigames
