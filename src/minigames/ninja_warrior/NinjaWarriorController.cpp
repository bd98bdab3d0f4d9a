#include "minigames/ninja_warrior/NinjaWarriorController.h"

#include <algorithm>
#include <array>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/ninja_warrior/DartItem.h"
#include "minigames/ninja_warrior/NinjaWarriorPlayer.h"

namespace minigames {

const core::NinjaWarriorConfigs& NinjaWarriorController::Tuning() const {
    static const core::NinjaWarriorConfigs defaults;
    const core::Configs* c = context().tuning();
    return c ? c->_ninjaWarriorConfigs : defaults;
}

void NinjaWarriorController::OnShow(int map) {
    core::GamePlay::OnShow(map);
    BeginSeats();
    if (map < 0 || map >= static_cast<int>(maps.size())) {
        engine::Log::Warning("Ninja Warrior has no arena {}; the first arena is played", map);
        map = 0;
    }
    indexMap = map;
    isExistingItem = false;
    currentItem = nullptr;
    time = Tuning().timeSpawnItem;
    playTime = 0.0f;
    isSuddenDeath = false;
    suddenDeathTime_ = 0.0f;
    // The pool hides every dart; they are listed again as they fly.
    darts.clear();
    darts.reserve(2 * DARTS_READY);
    playerTypes.clear();
    ninjaWarriorPlayers.clear();
    outOrder.clear();
    outOrder.reserve(core::SEAT_COUNT);  // a seat going out allocates nothing
    framework::Poolers* pools = context().pools;
    for (int s = 0; s < 4 && player && pools && map < static_cast<int>(posSpawnPlayers.size()); ++s) {
        const glm::vec3 at = posSpawnPlayers[static_cast<std::size_t>(map)][static_cast<std::size_t>(s)];
        // Each ninja stands upright as seen from its own edge of the table, so the far seats' are
        // turned over. The arena is then the same from every seat: every ninja has its head toward
        // the middle, and no corner meets its first opponent feet first while another goes head first.
        const float facing = at.y > 0.0f ? 180.0f : 0.0f;
        auto* p = static_cast<NinjaWarriorPlayer*>(pools->GetObject(*player, at, facing));
        if (!p) break;
        p->OnShow(this, IsPerson(s), static_cast<framework::PlayerType>(s));
        playerTypes.push_back(static_cast<framework::PlayerType>(s));
        ninjaWarriorPlayers.push_back(p);
    }
    ReadyPool();
    for (engine::GameObject* m : maps)
        if (m) m->SetActive(false);
    if (!maps.empty() && maps[static_cast<std::size_t>(map)])
        maps[static_cast<std::size_t>(map)]->SetActive(true);
    // Dresses each seat (which puts every figure in its rest pose) and hands out the sticks.
    SeatPlayers({ninjaWarriorPlayers.begin(), ninjaWarriorPlayers.end()});
    if (context().display.updateHealth)
        for (int s = 0; s < 4; ++s) context().display.updateHealth(s, 1.0f);
}

void NinjaWarriorController::FixedUpdate() {
    // On the fixed step, so the frame rate never moves an item or a burst.
    const float dt = engine::Behaviour::time().fixedDeltaTime;
    if (!context().Won()) {
        playTime += dt;
        if (!isSuddenDeath && playTime >= SUDDEN_DEATH_SECONDS) {
            isSuddenDeath = true;
            suddenDeathTime_ = 0.0f;
            if (const auto& announce = context().display.announce) announce("SUDDEN DEATH!");
        }
        if (isSuddenDeath) {
            suddenDeathTime_ -= dt;
            if (suddenDeathTime_ <= 0.0f) {
                suddenDeathTime_ = SUDDEN_DEATH_GAP;
                Burst();
            }
        }
    }
    if (isExistingItem) return;
    if (time > 0.0f) {
        time -= dt;
        return;
    }
    time = Tuning().timeSpawnItem;
    SpawnItem();
}

void NinjaWarriorController::ReadyPool() {
    framework::Poolers* pools = context().pools;
    if (!pools) return;
    const auto ready = [pools](const engine::Prefab* prefab, int count) {
        if (!prefab) return;
        // Taken all at once (a free one is handed out again only once it is hidden), then hidden.
        std::array<framework::PoolItem*, DARTS_READY> taken{};
        const int n = std::min(count, DARTS_READY);
        for (int i = 0; i < n; ++i) taken[static_cast<std::size_t>(i)] = pools->GetObject(*prefab);
        for (framework::PoolItem* item : taken)
            if (item) item->gameObject().SetActive(false);
    };
    ready(dartItem, ITEMS_READY);
    ready(dart, DARTS_READY);
    ready(spark, SPARKS_READY);
}

void NinjaWarriorController::SpawnItem() {
    framework::Poolers* pools = context().pools;
    if (!dartItem || !pools) return;
    isExistingItem = true;
    engine::Random& rng = random();
    const float x = rng.Range(-2.5f, 2.5f);
    const float y = rng.Range(-2.5f, 2.5f);
    auto* item = static_cast<DartItem*>(pools->GetObject(*dartItem, glm::vec3(x, y, 0.0f), 0.0f));
    if (!item) {
        isExistingItem = false;
        return;
    }
    item->controller = this;
    currentItem = item;
    item->Show(Tuning().timeSpawnItem);
}

void NinjaWarriorController::Burst() {
    framework::Poolers* pools = context().pools;
    if (!dartItem || !pools) return;
    engine::Random& rng = random();
    const float x = rng.Range(-2.5f, 2.5f);
    const float y = rng.Range(-2.5f, 2.5f);
    const float turn = rng.Range(0.0f, 45.0f);
    auto* burst = static_cast<DartItem*>(pools->GetObject(*dartItem, glm::vec3(x, y, 0.0f), turn));
    if (!burst) return;
    // Not an item anyone can pick up: it fires at once and goes back to the pool.
    burst->controller = this;
    burst->Show(0.0f);
    burst->playerList.clear();
    burst->Shoot();
    burst->gameObject().SetActive(false);
}

void NinjaWarriorController::ChangeExistingItem() {
    isExistingItem = false;
    currentItem = nullptr;
}

void NinjaWarriorController::CheckWin(int playerRemoved) {
    SeatOut(playerRemoved, playerTypes, outOrder, ninjaWarriorPlayers);
}

bool NinjaWarriorController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(ninjaWarriorPlayers.size())) return false;
    ninjaWarriorPlayers[static_cast<std::size_t>(seat)]->HandToComputer();
    return true;
}

framework::PlayerBase* NinjaWarriorController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(ninjaWarriorPlayers.size())) return nullptr;
    return ninjaWarriorPlayers[static_cast<std::size_t>(seat)];
}

}  // namespace minigames
