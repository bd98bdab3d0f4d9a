/*
 * Creates a joystick and a tab button for each of four seats, then shows one of the two groups to
 * suit the match. Build makes all the controls once and leaves both groups hidden. SetUpControl
 * gathers the kind of game, the highest person seat and each seat's head and colour, and hands
 * them to ApplyLayout, which does the switching. Update passes seat input on to the visible tabs.
 * MoveController::Ins, when it exists, holds pointers to the same four sticks.
 */
#include "framework/UIGamePlayControl.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameEnums.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "framework/FigureArt.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/Tab.h"

namespace framework {

namespace {

// Seat 0 bottom left, 1 top left, 2 top right, 3 bottom right.
constexpr std::array<glm::vec2, 4> CORNERS = {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1),
                                              glm::vec2(1, 0)};

// Pins a control's middle at an inset from its seat's corner and turns it for the far edge.
void PlaceAtCorner(engine::RectTransform& rect, int seat) {
    // The seat must be 0 to 3 here, as the index is not wrapped the way Corner wraps it.
    const glm::vec2 c = CORNERS[static_cast<std::size_t>(seat)];
    rect.anchorMin = rect.anchorMax = c;
    rect.pivot = {0.5f, 0.5f};
    // Each sign points from the corner toward the middle of the canvas: seat 2 at (1, 1) gives
    // (-1, -1), so its control sits at (-230, -230) from that corner.
    const glm::vec2 inward(c.x < 0.5f ? 1.0f : -1.0f, c.y < 0.5f ? 1.0f : -1.0f);
    rect.SetAnchoredPosition(inward * UIGamePlayControl::CORNER_INSET);
    rect.transform().SetLocalRotation(UIGamePlayControl::IsFarSeat(seat) ? 180.0f : 0.0f);
}

}  // namespace

// Keeping the low two bits wraps any seat into the table: 4 gives seat 0 and -1 gives seat 3.
glm::vec2 UIGamePlayControl::Corner(int seat) { return CORNERS[static_cast<std::size_t>(seat & 3)]; }

// The adventure board is ruled out before the lookup, and a state without a descriptor counts as a
// joystick game.
bool UIGamePlayControl::UsesTab(core::GameState state, bool isAdventure) {
    if (isAdventure) return false;
    const MiniGameDescriptor* game = MiniGames::Find(state);
    return game && game->usesTab();
}

UIGamePlayControl& UIGamePlayControl::Build(engine::UiFactory& ui, engine::GameObject& parent) {
    engine::GameObject& layer = ui.Group(parent, "GamePlayControl");
    auto& control = layer.AddComponent<UIGamePlayControl>();
    engine::GameObject& sticks = ui.Group(layer, "Joysticks");
    engine::GameObject& tabGroup = ui.Group(layer, "Tabs");
    control.ObjControlHolder = {&sticks, &tabGroup};
    for (int s = 0; s < 4; ++s) {
        engine::Joystick& j =
            ui.CreateJoystick(sticks, fmt::format("Joystick{}", s + 1), {0, 0}, {0, 0}, JOYSTICK_SIZE);
        // The zero anchor and position passed at creation are placeholders; this call sets the
        // real ones.
        PlaceAtCorner(*j.gameObject().GetComponent<engine::RectTransform>(), s);
        control.joysticks[static_cast<std::size_t>(s)] = &j;

        engine::Image& base = ui.CreateImage(tabGroup, fmt::format("Tab{}", s + 1), "tab_base", {0, 0},
                                             {0, 0}, {TAB_SIZE, TAB_SIZE});
        PlaceAtCorner(*base.gameObject().GetComponent<engine::RectTransform>(), s);
        engine::Image& head =
            ui.CreateImage(base.gameObject(), fmt::format("TabHead{}", s + 1), "fig_back_head", {0.5f, 0.5f},
                           {0, 8}, {TAB_SIZE * 0.62f, TAB_SIZE * 0.62f});
        // The head and the ring lie over the base image, which carries the Tab, so they must not
        // take the pointer themselves.
        head.raycastTarget = false;
        engine::Image& ring = ui.CreateImage(base.gameObject(), fmt::format("TabRing{}", s + 1), "tab_ring",
                                             {0.5f, 0.5f}, {0, 0}, {TAB_SIZE, TAB_SIZE});
        ring.raycastTarget = false;
        auto& tab = base.gameObject().AddComponent<Tab>();
        tab.index = s;
        tab.tabImage = &head;
        tab.ring = &ring;
        tab.animation = &base.gameObject().AddComponent<TabAnimation>();
        tab.animation->target = &base;
        control.tabs[static_cast<std::size_t>(s)] = &tab;
    }
    // Neither group shows until ApplyLayout picks one.
    sticks.SetActive(false);
    tabGroup.SetActive(false);
    if (MoveController::Ins)
        MoveController::Ins->joysticks.assign(control.joysticks.begin(), control.joysticks.end());
    return control;
}

void UIGamePlayControl::SetUpControl(bool isAdventure) {
    const core::GameController* gc = core::GameController::Ins;
    const core::GameManager* gm = core::GameManager::Ins;
    // Without a GameController the layout falls back to a single joystick for seat 0.
    const int n = gc ? gc->HighestPersonSeat() : 0;
    const bool useTab = gc && UsesTab(gc->currentGameState, isAdventure);
    std::array<SeatLook, 4> looks{};
    if (gm) {
        const auto& seats = gm->ListJsonPlayerData();
        // Seats past the end of the player list keep the default look: no head sprite and white.
        for (std::size_t s = 0; s < 4 && s < seats.size(); ++s) {
            const HatLook h = ShopLooks::adventureBackHeadDatas(scene(), gm->shopData, seats[s].colorIndex);
            looks[s] = {h.sprite, h.color};
        }
    }
    ApplyLayout(useTab, n, looks);
}

void UIGamePlayControl::ApplyLayout(bool useTab, int n, const std::array<SeatLook, 4>& looks) {
    for (engine::GameObject* g : ObjControlHolder)
        if (g) g->SetActive(false);
    // The router may have been made after this layer: it reads these same four sticks.
    if (MoveController::Ins) {
        MoveController::Ins->joysticks.assign(joysticks.begin(), joysticks.end());
        // Cleared on every layout, so a joystick match after a tab match does not keep the tab
        // mode.
        MoveController::Ins->isUseTab = false;
    }
    if (useTab) {
        if (MoveController::Ins) MoveController::Ins->isUseTab = true;
        if (ObjControlHolder[1]) ObjControlHolder[1]->SetActive(true);
        for (std::size_t s = 0; s < 4; ++s) {
            Tab* t = tabs[s];
            if (!t) continue;
            // n is the highest seat and is included: 1 shows seats 0 and 1, and a negative n shows
            // none. Seats below n get a control even if no person sits there.
            t->gameObject().SetActive(static_cast<int>(s) <= n);
            if (t->tabImage) {
                t->tabImage->sprite = looks[s].head;
                t->tabImage->color = looks[s].color;
            }
            if (t->ring) t->ring->color = looks[s].color;
        }
        return;
    }
    if (ObjControlHolder[0]) ObjControlHolder[0]->SetActive(true);
    for (std::size_t s = 0; s < 4; ++s) {
        engine::Joystick* j = joysticks[s];
        if (!j) continue;
        j->gameObject().SetActive(static_cast<int>(s) <= n);
        j->SetHandleSprite(looks[s].head);
        if (j->handleImage) j->handleImage->color = looks[s].color;
    }
}

void UIGamePlayControl::Update() {
    // While the joysticks are showing, the tab group is inactive and seat input is not forwarded.
    if (!input_ || !ObjControlHolder[1] || !ObjControlHolder[1]->activeInHierarchy()) return;
    for (std::size_t s = 0; s < 4; ++s) {
        Tab* t = tabs[s];
        if (!t || !t->gameObject().activeInHierarchy()) continue;
        const engine::SeatInput& in = input_->Seat(static_cast<int>(s));
        // Press comes before Release, so a tap that starts and ends within one frame still reaches
        // the tab in the right order.
        if (in.tabPressed) t->Press();
        if (in.tabReleased) t->Release();
    }
}

}  // namespace framework
