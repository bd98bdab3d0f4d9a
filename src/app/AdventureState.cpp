/*
 * Builds one JSON snapshot of the board in play by asking the board, its camera, its item system
 * and each player for their present values. A value that has no meaning at the moment, such as the
 * steps left before the die is rolled, is written as null under its usual key. The "camera" entry
 * is the exception: it is left out when there is no camera to ask.
 */
#include "app/AdventureState.h"

#include <cmath>
#include <string>

#include "adventure/Adventure.h"
#include "adventure/AdventureBox.h"
#include "adventure/AdventureCamera.h"
#include "adventure/AdventureItems.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/UIAdventure.h"
#include "core/GameController.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace app {

namespace {
// Indexed by the numeric value of an item's type, so the order must follow that enum. If the count
// grows without a name added here, the code still compiles and the new entry is a null pointer.
const char* const ITEM_NAMES[framework::ADVENTURE_ITEM_COUNT] = {
    "Bomb", "HealthRestore", "ShortGun", "Magnet", "SwapPortal", "Shield", "ToxicSmoke", "Rocket"};
// Indexed by the numeric value of a player's State(), in enum order; a fourth state needs a name
// here, or the lookup reads past the end.
const char* const STATE_NAMES[3] = {"Idle", "Normal", "UsingItem"};
}  // namespace

nlohmann::json AdventureState(const core::GameController& gc) {
    using nlohmann::json;
    const adventure::Adventure* a = gc.adventure;
    // The board object may exist while another mode is played or before its players are filled in,
    // so all three are tested before a seat is used as an index.
    if (!a || gc.playMode != core::PlayMode::Adventure || a->players.empty()) return nullptr;
    json s;
    s["board"] = a->MapIndex();
    s["cycle"] = a->Phase();
    s["numberCup"] = a->numberCup;
    const int seat = a->CurrentSeat();
    // A negative seat means nobody's turn. Both sides are wrapped in json because the two branches
    // of ?: need a common type.
    s["turn"] = seat >= 0 ? json(seat) : json(nullptr);
    // Steps only once the step die has given them this turn.
    const bool rolled = seat >= 0 && a->isAllowViewMap;
    s["stepsLeft"] =
        rolled ? json(std::max(0, a->players[static_cast<std::size_t>(seat)]->StepsLeft())) : json(nullptr);
    s["order"] = a->listSorted;
    s["miniGame"] = a->ListGameStates().empty() ? json(nullptr) : json(core::GameStateName(a->CurrentGame()));
    // indexCup is checked at both ends before it is used. What is reported is the box's own index,
    // not its position in the cups list.
    const bool chest = a->indexCup >= 0 && a->indexCup < static_cast<int>(a->cups.size()) &&
                       a->cups[static_cast<std::size_t>(a->indexCup)]->isBoxChest;
    s["chestBox"] = chest ? json(a->cups[static_cast<std::size_t>(a->indexCup)]->index) : json(nullptr);
    s["winner"] = a->Winner() >= 0 ? json(a->Winner()) : json(nullptr);
    // What the board's camera shows: locked on its target or free, where, and how much of the
    // board (half the view's height in world units), and whether the map view is on.
    if (const adventure::AdventureCamera* cam = a->adventureCamera; cam && cam->camera) {
        const glm::vec2 at = cam->transform().position();
        // Two decimals are enough for a reader: 3.14159 becomes 314.159, rounds to 314 and comes
        // out as 3.14.
        auto round2 = [](float v) { return std::round(v * 100.0f) / 100.0f; };
        s["camera"] = {{"locked", cam->IsLocked()},
                       {"viewMap", a->uIAdventure && a->uIAdventure->IsViewMap()},
                       {"position", {round2(at.x), round2(at.y)}},
                       {"size", round2(cam->camera->orthographicSize)}};
    }
    // The items at work: the placing marker's place, a bomber plane on its way (the warning).
    const bool marker = a->items && a->items->TargetShown();
    const glm::vec2 t = marker ? a->items->TargetPosition() : glm::vec2(0.0f);
    s["target"] =
        marker ? json({std::round(t.x * 100.0f) / 100.0f, std::round(t.y * 100.0f) / 100.0f}) : json(nullptr);
    s["danger"] = a->uIAdventure && a->uIAdventure->IsShowDangerText();
    s["itemsFlying"] = a->items && a->items->Busy();
    json seats = json::array();
    // Players are written in list order, which is also how a seat indexes the list above, so the
    // position in "seats" is the seat number.
    for (const adventure::AdventurePlayer* p : a->players) {
        json items = json::object();
        for (const framework::AdventureDataItem& it : p->dataPlayer.items)
            items[ITEM_NAMES[static_cast<int>(it.type)]] = it.numberItem;
        const glm::vec2 at = p->transform().position();
        seats.push_back(
            {{"box", p->standingOn ? json(p->standingOn->index) : json(nullptr)},
             {"position", {std::round(at.x * 100.0f) / 100.0f, std::round(at.y * 100.0f) / 100.0f}},
             {"health", p->dataPlayer.health},
             {"keys", p->dataPlayer.numberKey},
             {"cups", p->dataPlayer.numberCup},
             {"shield", p->IsShield()},
             {"poisoned", p->IsToxicSmoke()},
             {"state", STATE_NAMES[static_cast<int>(p->State())]},
             {"items", items}});
    }
    s["seats"] = seats;
    return s;
}

}  // namespace app
