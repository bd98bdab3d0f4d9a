/*
 * Runs a Color Switch match from set-up to placing. OnShow resets the chosen floor and seats four
 * cars, then FixedUpdate counts the time down and releases items on map 0 or cannon fire on the
 * court. Tiles score in two ways: on map 0 painting earns nothing until CheckScore cashes the
 * tiles in, while on the court PaintTile gives a point at once. When time runs out,
 * ExcuteOnEndTime freezes the scores before CheckWin ranks them. tempList holds the current
 * floor's tiles, and nearly everything here reads it.
 */
#include "minigames/color_switch/ColorSwitchController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Configs.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CellGridRenderer.h"
#include "framework/MatchContext.h"
#include "framework/MatchResults.h"
#include "framework/Poolers.h"
#include "minigames/color_switch/ColorSwitchBox.h"
#include "minigames/color_switch/ColorSwitchItems.h"
#include "minigames/color_switch/ColorSwitchPlayer.h"

namespace minigames {

namespace {
// A seat whose chosen colour cannot be read still paints in a colour of its own.
constexpr std::array<engine::Color, 4> FALLBACK_COLORS{engine::Color{0.10f, 0.50f, 0.96f, 1.0f},
                                                       {1.0f, 0.55f, 0.10f, 1.0f},
                                                       {1.0f, 0.88f, 0.20f, 1.0f},
                                                       {0.90f, 0.32f, 0.62f, 1.0f}};
}  // namespace

void ColorSwitchController::OnShow(int indexMap) {
    core::GamePlay::OnShow(indexMap);
    BeginSeats();
    // Without tuning the configs keep the values they already had.
    if (const core::Configs* tuning = context().tuning()) configs = tuning->_colorSwitchConfigs;
    currentMap = std::clamp(indexMap, 0, std::max(0, static_cast<int>(maps.size()) - 1));
    tempList = currentMap == 0 ? listBox1 : listBox2;
    for (engine::GameObject* m : maps) m->SetActive(false);
    // Every tile reads the seats' colours as it comes back.
    std::array<engine::Color, 4> seatColors{};
    const core::GameManager* profile = context().profile;
    for (int s = 0; s < 4; ++s) {
        engine::Color c = FALLBACK_COLORS[static_cast<std::size_t>(s)];
        if (profile) {
            const auto& seats = profile->ListJsonPlayerData();
            if (s < static_cast<int>(seats.size())) {
                const engine::Color chosen =
                    core::GameHelper::GetSeatColor(profile->shopData, seats[static_cast<std::size_t>(s)]);
                // A fully transparent colour counts as unreadable, so the seat keeps its fallback.
                if (chosen.a > 0.0f) c = chosen;
            }
        }
        seatColors[static_cast<std::size_t>(s)] = c;
    }
    for (ColorSwitchBox* b : tempList) {
        b->colors = seatColors;
        // Also clears the owners left over from the previous match.
        b->Refresh();
    }
    if (currentMap < static_cast<int>(maps.size()))
        maps[static_cast<std::size_t>(currentMap)]->SetActive(true);

    isEnd = false;
    time = configs.timePlay;
    playerScores = {0, 0, 0, 0};
    reachedAt = {0.0f, 0.0f, 0.0f, 0.0f};
    clock = 0.0f;
    itemClock_ = canonClock_ = 0.0f;
    ScoreSpawned = GunSpawned = false;
    scoreOnField = gunOnField = nullptr;
    colorSwitchPlayers.clear();
    idxPosSpawnedPlayer.clear();

    framework::Poolers* pools = context().pools;
    engine::Random& random = context().random();
    const int tiles = static_cast<int>(tempList.size());
    // Fewer than four tiles would leave the search below without a free tile for the last seat,
    // and it would not end.
    for (int s = 0; s < 4 && colorSwitchPlayer && pools && tiles >= 4; ++s) {
        int idx = 0;
        do {
            idx = random.Range(0, tiles);
        } while (std::find(idxPosSpawnedPlayer.begin(), idxPosSpawnedPlayer.end(), idx) !=
                 idxPosSpawnedPlayer.end());
        idxPosSpawnedPlayer.push_back(idx);
        const glm::vec2 at = tempList[static_cast<std::size_t>(idx)]->transform().position();
        auto* p =
            static_cast<ColorSwitchPlayer*>(pools->GetObject(*colorSwitchPlayer, glm::vec3(at, 0.0f), 0.0f));
        // Stopping, rather than skipping a seat, keeps each car's index equal to its seat.
        // HandToComputer and SeatPlayer rely on that.
        if (!p) break;
        p->transform().SetRotation(0.0f);
        p->OnShow(this, IsPerson(s), s, currentMap);
        colorSwitchPlayers.push_back(p);
    }
    SeatPlayers({colorSwitchPlayers.begin(), colorSwitchPlayers.end()});
    if (const auto& update = context().display.updateTime) update(time);
    ShowScores();
}

void ColorSwitchController::ShowScores() const {
    if (const auto& update = context().display.updateScore)
        update({playerScores.begin(), playerScores.end()});
}

void ColorSwitchController::PaintTile(ColorSwitchBox& box, int type) {
    if (isEnd || type < 0 || type >= 4) return;
    if (currentMap != 0) {
        // Driving over one's own tile earns nothing. Taking another seat's tile adds a point here
        // but takes none from its former owner, so scores on the court can exceed the tiles held.
        if (!box.ChangeScore(type)) return;
        context().PlaySound(presentation::SoundType::ColorSwitchOverBox);
        ++playerScores[static_cast<std::size_t>(type)];
        // Remembers when the present score was reached; CheckWin hands it on with the points.
        reachedAt[static_cast<std::size_t>(type)] = clock;
        ShowScores();
    } else {
        box.UpdateColor(type);
    }
}

// Cashes in all of a seat's tiles: five owned tiles add 5 points and turn neutral, so a second
// call straight after adds nothing.
void ColorSwitchController::CheckScore(int type) {
    if (isEnd || type < 0 || type >= 4) return;
    int count = 0;
    for (ColorSwitchBox* b : tempList) count += b->CheckScore(type) ? 1 : 0;
    playerScores[static_cast<std::size_t>(type)] += count;
    if (count > 0) reachedAt[static_cast<std::size_t>(type)] = clock;
    ShowScores();
}

// Turns a world position into a tile, or null when it lies off the floor.
ColorSwitchBox* ColorSwitchController::TileAt(glm::vec2 world) const {
    if (currentMap >= static_cast<int>(floors.size())) return nullptr;
    const engine::CellGridRenderer* floor = floors[static_cast<std::size_t>(currentMap)];
    const glm::vec2 local = world - floor->transform().position();
    const glm::vec2 size = floor->cellSize;
    // Columns count from the left, rows from the top. On 16 by 9 tiles of 0.86, a point 3.0 above
    // the centre gives column 8.0 and row 4.5 - 3.49 = 1.01, so row 1.
    const float col = local.x / size.x + static_cast<float>(floor->columns()) * 0.5f;
    const float row = static_cast<float>(floor->rows()) * 0.5f - local.y / size.y;
    // Checked before the casts, which cut toward zero and would turn -0.4 into tile 0.
    if (col < 0.0f || row < 0.0f) return nullptr;
    const int c = static_cast<int>(col), r = static_cast<int>(row);
    if (c >= floor->columns() || r >= floor->rows()) return nullptr;
    const std::size_t i = static_cast<std::size_t>(r * floor->columns() + c);
    return i < tempList.size() ? tempList[i] : nullptr;
}

int ColorSwitchController::TilesOf(int seat) const {
    int n = 0;
    for (const ColorSwitchBox* b : tempList) n += b->OwnedBy(seat) ? 1 : 0;
    return n;
}

void ColorSwitchController::SpawnItems() {
    framework::Poolers* pools = context().pools;
    const int tiles = static_cast<int>(tempList.size());
    // With a single tile the search for a second, different one would not end.
    if (!pools || tiles < 2) return;
    engine::Random& random = context().random();
    const int a = random.Range(0, tiles);
    int b = a;
    while (b == a) b = random.Range(0, tiles);
    const auto at = [this](int i) {
        return glm::vec3(tempList[static_cast<std::size_t>(i)]->transform().position(), 0.0f);
    };
    if (!ScoreSpawned && scoreItem) {
        if (framework::PoolItem* item = pools->GetObject(*scoreItem, at(a), 0.0f)) {
            scoreOnField = &item->gameObject();
            // Set only when the pool gave an item, so a failed try is repeated at the next
            // interval. While the flag stands, no second item is laid out.
            ScoreSpawned = true;
        }
    }
    if (!GunSpawned && gunItem) {
        if (framework::PoolItem* item = pools->GetObject(*gunItem, at(b), 0.0f)) {
            gunOnField = &item->gameObject();
            GunSpawned = true;
        }
    }
}

void ColorSwitchController::FireCanons() {
    const int n = static_cast<int>(canons.size());
    if (n == 0) return;
    engine::Random& random = context().random();
    // Capped at the number of cannons, since each may fire once per volley and the loop needs that
    // many different ones.
    const int count = std::min(random.Range(1, 4), n);
    std::array<int, 3> fired{};  // Range(1, 4) fires one to three
    int made = 0;
    while (made < count) {
        const int k = random.Range(0, n);
        // Searches only the filled part of the array; the unused zeros would otherwise pass for
        // cannon 0.
        if (std::find(fired.begin(), fired.begin() + made, k) != fired.begin() + made) continue;
        fired[static_cast<std::size_t>(made++)] = k;
        canons[static_cast<std::size_t>(k)]->Shoot();
    }
}

void ColorSwitchController::ExcuteOnEndTime() {
    if (isEnd) return;
    // Set first, so PaintTile and CheckScore turn away late points and a second call does nothing.
    isEnd = true;
    CheckWin();
    for (ColorSwitchPlayer* p : colorSwitchPlayers) p->EndTime();
}

void ColorSwitchController::CheckWin() {
    const std::vector<int> placing =
        framework::results::PointsPlacing({playerScores.begin(), playerScores.end()},
                                          {reachedAt.begin(), reachedAt.end()}, &context().random());
    // The cars need their places before FinishMatch reports the result.
    for (std::size_t s = 0; s < colorSwitchPlayers.size() && s < placing.size(); ++s)
        colorSwitchPlayers[s]->dataPlayer.score = placing[s];
    FinishMatch(placing, framework::results::PlacingWinner(placing), false);
}

bool ColorSwitchController::HandToComputer(int seat) {
    if (seat < 0 || seat >= static_cast<int>(colorSwitchPlayers.size())) return false;
    colorSwitchPlayers[static_cast<std::size_t>(seat)]->BecomeComputer();
    return true;
}

framework::PlayerBase* ColorSwitchController::SeatPlayer(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(colorSwitchPlayers.size())) return nullptr;
    return colorSwitchPlayers[static_cast<std::size_t>(seat)];
}

void ColorSwitchController::FixedUpdate() {
    if (isEnd || MatchWon()) return;
    const float dt = engine::Behaviour::time().fixedDeltaTime;
    clock += dt;
    // Tested before the countdown, so the step that takes time below zero still shows 0 and the
    // match ends on the next one.
    if (time < 0.0f) {
        ExcuteOnEndTime();
        return;
    }
    time -= dt;
    if (const auto& update = context().display.updateTime) update(std::max(0.0f, time));
    if (currentMap == 0) {
        itemClock_ += dt;
        if (itemClock_ >= ITEM_SECONDS) {
            // Subtracting keeps the overshoot, so the intervals do not drift.
            itemClock_ -= ITEM_SECONDS;
            SpawnItems();
        }
    } else {
        canonClock_ += dt;
        if (canonClock_ >= CANON_SECONDS) {
            canonClock_ -= CANON_SECONDS;
            FireCanons();
        }
    }
}

}  // namespace minigames
