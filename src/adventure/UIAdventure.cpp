/*
 * Builds and drives the board screen's overlay: a panel per seat, chips for the held items, labels
 * that float over the pawns, the warning, the help line, the map toggle and the winner's chest.
 * Build makes the widgets once, and the other methods only change them. Item counts come in
 * through UpdateInfoPlayer, UpdateItemButtons combines them with what the board allows, and a
 * tapped chip goes back to the board. The Show methods only start a label or line; Update then
 * moves, scales and ends it each frame. A second, smaller screen announces the next mini-game and
 * starts it after a delay.
 */
#include "adventure/UIAdventure.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>

#include "adventure/Adventure.h"
#include "adventure/AdventureItems.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/AdventurePopup.h"
#include "adventure/AdventureWinChest.h"
#include "adventure/ItemArt.h"
#include "core/Configs.h"
#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/FigureArt.h"
#include "ui/ButtonCallBack.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace adventure {

namespace {
constexpr glm::vec2 PANEL{520, 124};
// Each panel sits along its seat's edge, beside the seat's stick in the corner.
constexpr glm::vec2 PANEL_ANCHOR[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// Offsets from the matching anchor to the panel's middle, with signs that point inward. For seat 0
// the panel spans 400 to 920 units from the side and 14 to 138 from the near edge, which leaves
// the corner free.
constexpr glm::vec2 PANEL_POS[4] = {{660, 76}, {660, -76}, {-660, -76}, {-660, 76}};

// Three chips with the 4 unit gaps used in UpdateInfoPlayer take 3 * 164 + 2 * 4 = 500 units, so a
// row fits the panel's 520. A wider chip would need fewer per row.
constexpr glm::vec2 ITEM_CHIP{164, 56};
const engine::Color CHIP{0.13f, 0.10f, 0.18f, 0.88f};
const engine::Color CHIP_USABLE{0.55f, 0.30f, 0.85f, 1.0f};
const engine::Color CHIP_CANCEL{0.80f, 0.22f, 0.22f, 1.0f};
// Indexed by item type and used here only to name the chip objects. Keep one entry per type in the
// order of the type values: a missing one would leave a null pointer for the formatter.
const char* const ITEM_KEYS[framework::ADVENTURE_ITEM_COUNT] = {
    "Bomb", "HealthRestore", "ShortGun", "Magnet", "SwapPortal", "Shield", "ToxicSmoke", "Rocket"};
constexpr glm::vec2 NOTIFI{210, 62};
// Canvas units between a pawn and its label.
constexpr float NOTIFI_LIFT = 70.0f;

// Eases out: fast at first, then settling. Half the time already gives 1 - 0.5^4 = 0.9375. Input
// outside 0 to 1 is clamped, so a late frame can't overshoot.
float QuartOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u * u;
}

// The health that counts as a full bar. The built-in defaults stand in while no Configs instance
// exists.
int StartHealth() {
    const core::Configs* c = core::Configs::Ins();
    return c ? c->adventureStartHealth : core::Configs::Defaults().adventureStartHealth;
}
}  // namespace

// Must run before the seat methods are used: UpdateInfoPlayer, UpdateInfoStep and the label
// methods follow the pointers stored here without checking them. Whatever appears only at certain
// moments is created inactive and switched on later.
void UIAdventure::Build(ui::UiKit& kit) {
    keyIcon_ = kit.Sprite("icon_key");
    mapIcon_ = kit.Sprite("icon_map");
    followIcon_ = kit.Sprite("icon_follow");
    healthIcon_ = kit.Sprite("icon_heart");
    itemIcon_ = kit.Sprite("icon_star");
    engine::GameObject& page = gameObject();
    for (int s = 0; s < 4; ++s) {
        AdventureInfoPlayer& info = infoPlayers[static_cast<std::size_t>(s)];
        engine::GameObject& root =
            kit.f.Group(page, fmt::format("InfoPlayer:{}", s + 1), PANEL_ANCHOR[s], PANEL_POS[s], PANEL);
        // Turned about its middle, so a far seat's panel stays where it is, upside down.
        root.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        engine::UiFactory::FaceSeat(root, s);
        info.root = &root;
        // The mark is 11 units larger than the panel on every side, so it reads as a gold frame
        // around it. UpdateSeatLooks later gives it the seat's own color.
        info.turnMark = &kit.f.CreatePanel(root, fmt::format("TurnMark:{}", s + 1), {0.5f, 0.5f}, {0, 0},
                                           PANEL + glm::vec2(22, 22), ui::palette::GOLD);
        info.turnMark->raycastTarget = false;
        info.turnMark->gameObject().SetActive(false);
        info.back = &kit.f.CreatePanel(root, fmt::format("Panel:{}", s + 1), {0.5f, 0.5f}, {0, 0}, PANEL,
                                       engine::colors::White);
        info.back->raycastTarget = false;
        engine::GameObject& b = info.back->gameObject();
        info.head = &kit.f.CreateImage(b, fmt::format("Head:{}", s + 1), "fig_back_head", {0, 0.5f}, {12, 0},
                                       {100, 100});
        info.head->raycastTarget = false;
        // Health: a bar with its number.
        engine::Image& bar = kit.f.CreatePanel(b, fmt::format("HealthBar:{}", s + 1), {0, 1}, {124, -14},
                                               {250, 40}, {0.86f, 0.87f, 0.92f, 1}, "ui/bar");
        bar.raycastTarget = false;
        info.health = &kit.f.CreateImage(bar.gameObject(), fmt::format("health:{}", s + 1), "ui/bar",
                                         {0.5f, 0.5f}, {0, 0}, {0, 0}, ui::palette::RED);
        // The zero size passed above is replaced here: the fill stretches over the bar with a 4
        // unit rim. Being of type Filled, it is then shortened through fillAmount alone, without
        // resizing.
        info.health->gameObject().GetComponent<engine::RectTransform>()->Stretch(4, 4, 4, 4);
        info.health->type = engine::Image::Type::Filled;
        info.health->raycastTarget = false;
        info.healthTxt = &kit.Label(bar.gameObject(), fmt::format("healthTxt:{}", s + 1), "50", {0.5f, 0.5f},
                                    {0, 0}, {240, 40}, 28);
        // Keys and cups under it, steps on the right.
        kit.f.CreateImage(b, fmt::format("KeyIcon:{}", s + 1), "icon_key", {0, 0}, {124, 10}, {54, 54})
            .raycastTarget = false;
        info.keyTxt =
            &kit.Plain(b, fmt::format("keyTxt:{}", s + 1), "30", {0, 0}, {180, 10}, {90, 54}, 38, true);
        info.keyTxt->align = engine::TextAlign::Left;
        kit.f.CreateImage(b, fmt::format("CupIcon:{}", s + 1), "icon_cup", {0, 0}, {272, 10}, {54, 54})
            .raycastTarget = false;
        info.cupTxt =
            &kit.Plain(b, fmt::format("cupTxt:{}", s + 1), "x0", {0, 0}, {328, 10}, {70, 54}, 38, true);
        info.cupTxt->align = engine::TextAlign::Left;
        engine::Image& steps = kit.f.CreatePanel(b, fmt::format("Steps:{}", s + 1), {1, 0.5f}, {-12, 0},
                                                 {110, 100}, ui::palette::BLUE, "ui/bar");
        steps.raycastTarget = false;
        info.stepTxt = &kit.Label(steps.gameObject(), fmt::format("stepTxt:{}", s + 1), "0", {0.5f, 0.5f},
                                  {0, 10}, {100, 70}, 56);
        kit.Label(steps.gameObject(), fmt::format("StepCaption:{}", s + 1), "STEPS", {0.5f, 0}, {0, 10},
                  {100, 30}, 22);
        // The items held: one chip per type the seat has, side by side above the panel.
        info.listItems =
            &kit.f.Group(root, fmt::format("ListItems:{}", s + 1), {0, 1}, {0, 8}, {PANEL.x, ITEM_CHIP.y});
        // With the pivot at its lower left corner, the group starts 8 units above the panel's top
        // edge. Rows added at larger y therefore move away from the table's edge, also for the far
        // seats, whose whole root is turned.
        info.listItems->GetComponent<engine::RectTransform>()->pivot = {0, 0};
        for (int t = 0; t < framework::ADVENTURE_ITEM_COUNT; ++t) {
            AdventureItemSelect& sel = info.adventureItemSelects[static_cast<std::size_t>(t)];
            // The seat in this object's name counts from 0, while the neighbouring names count
            // from 1. Code that looks chips up by name has to allow for that.
            engine::Image& chip =
                kit.f.CreatePanel(*info.listItems, fmt::format("ItemSelect:{}:{}", s, ITEM_KEYS[t]),
                                  {0, 0.5f}, {0, 0}, ITEM_CHIP, CHIP, "ui/bar");
            chip.gameObject().GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
            sel.back = &chip;
            sel.button = &chip.gameObject().AddComponent<engine::Button>();
            sel.button->targetGraphic = &chip;
            // Not usable is the chip's plain look, not a greyed one: it still tells the count.
            sel.button->disabledTint = engine::colors::White;
            sel.button->SetInteractable(false);
            // One chip serves two purposes. If the seat may use an item, the tap asks for this
            // type; otherwise, if an item is in hand and it is this type, the tap puts it away.
            // The controller and board are looked up at the moment of the tap, so nothing is held
            // from build time, and a tap without a board does nothing.
            ui::ButtonCallBack::AddListener(*sel.button, [s, t] {
                core::GameController* gc = core::GameController::Ins;
                Adventure* a = gc ? gc->adventure : nullptr;
                if (a && a->CanUseItem(s)) a->RequireItem(framework::AdventureItemType(t));
                else if (a && a->CanCancelItem(s) && static_cast<int>(a->type) == t) a->CancelItem();
            });
            // Shared by all seats: each seat's pass stores the same lookup again. ShowItem reads
            // this array for the floating label, so the label and the chip show the same picture.
            itemPictures_[static_cast<std::size_t>(t)] = kit.Sprite(ItemPictureName(t));
            sel.icon = &kit.f.CreateImage(chip.gameObject(), fmt::format("ItemIcon:{}:{}", s + 1, t), "",
                                          {0, 0.5f}, {4, 0}, {50, 50});
            sel.icon->sprite = itemPictures_[static_cast<std::size_t>(t)];
            sel.icon->raycastTarget = false;
            sel.numberItemTxt = &kit.Label(chip.gameObject(), fmt::format("numberItemTxt:{}:{}", s + 1, t),
                                           "", {0, 0.5f}, {56, 0}, {ITEM_CHIP.x - 60, 44}, 26);
            sel.numberItemTxt->align = engine::TextAlign::Left;
            sel.numberItemTxt->bestFit = true;
            sel.numberItemTxt->raycastTarget = false;
            sel.root = &chip.gameObject();
            // Chips stay hidden until UpdateInfoPlayer finds a count above zero for their type.
            sel.root->SetActive(false);
        }
    }
    for (int s = 0; s < 4; ++s) {
        AdventureItemNotifi& n = notifis[static_cast<std::size_t>(s)];
        // Anchored to the canvas corner at {0, 0}, so that Update can use a point from
        // ScreenToCanvas directly as the anchored position. Another anchor would shift every
        // label. The centred pivot set next lets the label grow and turn about that point.
        engine::GameObject& root = kit.f.Group(page, fmt::format("Notifi:{}", s + 1), {0, 0}, {0, 0}, NOTIFI);
        root.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        engine::UiFactory::FaceSeat(root, s);
        engine::Image& back = kit.f.CreatePanel(root, fmt::format("NotifiBack:{}", s + 1), {0.5f, 0.5f},
                                                {0, 0}, NOTIFI, {0.13f, 0.10f, 0.18f, 0.82f}, "ui/bar");
        back.raycastTarget = false;
        n.icon = &kit.f.CreateImage(root, fmt::format("NotifiIcon:{}", s + 1), "icon_key", {0, 0.5f}, {10, 0},
                                    {46, 46});
        n.icon->raycastTarget = false;
        n.numberTxt = &kit.Label(root, fmt::format("NotifiTxt:{}", s + 1), "", {0, 0.5f}, {62, 0},
                                 {NOTIFI.x - 68, 56}, 34);
        n.numberTxt->align = engine::TextAlign::Left;
        n.numberTxt->raycastTarget = false;
        n.root = &root;
        root.SetActive(false);
    }
    // The danger warning reads from both edges of the table.
    dangerTxt = &kit.f.Group(page, "dangerTxt", {0.5f, 0.5f}, {0, 0}, {1000, 220});
    // The two bands sit 56 units either side of the middle. At 84 high that leaves a gap of 28
    // between them, and the far one is turned to face the opposite edge.
    for (int side = 0; side < 2; ++side) {
        engine::Image& band =
            kit.f.CreatePanel(*dangerTxt, side ? "DangerFar" : "DangerNear", {0.5f, 0.5f},
                              {0, side ? 56.0f : -56.0f}, {640, 84}, {0.80f, 0.12f, 0.10f, 0.85f}, "ui/bar");
        band.raycastTarget = false;
        engine::Text& t =
            kit.Label(band.gameObject(), side ? "DangerFarTxt" : "DangerNearTxt", "DANGER! BOMBER PLANE!",
                      {0.5f, 0.5f}, {0, 0}, {610, 76}, 46, ui::palette::GOLD);
        t.raycastTarget = false;
        if (side) band.transform().SetLocalRotation(180.0f);
    }
    dangerTxt->SetActive(false);
    // Anchored at the canvas corner like the floating labels, because Update places it by canvas
    // coordinates too.
    itemHelpTxt = &kit.Label(page, "itemHelpTxt", "", {0, 0}, {0, 0}, {620, 56}, 34, engine::colors::White);
    itemHelpTxt->raycastTarget = false;
    itemHelpTxt->gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    itemHelpTxt->gameObject().SetActive(false);
    turnTxt = &kit.Label(page, "turnTxt", "", {0.5f, 0.5f}, {0, 0}, {1000, 90}, 64, ui::palette::GOLD);
    turnTxt->raycastTarget = false;
    homeBtn = &kit.Button(
        page, "home", "", {0.5f, 1.0f}, {0, -20}, {110, 110}, ui::palette::PURPLE, [this] { In_GoHome(); },
        "icon_home");
    // The view-map toggle sits on the side of the board between the two edges, so both halves of
    // the table reach it; its pictures read the same either way up.
    viewMap = &kit.Button(
        page, "viewMap", "", {0.0f, 0.5f}, {90, 0}, {130, 130}, ui::palette::BLUE,
        [this] { SetIsViewMap(!isViewMap); }, "icon_map");
    // The button's picture is found by its child's name. Without such a child viewMapIcon is not
    // set here, and RefreshViewMap checks the pointer before swapping pictures.
    if (engine::GameObject* icon = viewMap->gameObject().FindChild("Icon"))
        viewMapIcon = icon->GetComponent<engine::Image>();
    viewMapTxt = &kit.f.Group(page, "viewMapTxt", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    viewMapTxt->GetComponent<engine::RectTransform>()->Stretch(0, 0, 0, 0);
    engine::Text& nearTxt = kit.Label(*viewMapTxt, "ViewMapNear", "VIEWING THE MAP - DRAG TO LOOK AROUND",
                                      {0.5f, 0.0f}, {0, 185}, {1000, 60}, 40);
    engine::Text& farTxt = kit.Label(*viewMapTxt, "ViewMapFar", "VIEWING THE MAP - DRAG TO LOOK AROUND",
                                     {0.5f, 1.0f}, {0, -185}, {1000, 60}, 40);
    // This rotation is also how Update tells the far line from the near one when the layout
    // changes. Any direct child added to viewMapTxt is moved by the same test.
    farTxt.transform().SetLocalRotation(180.0f);
    for (engine::Text* t : {&nearTxt, &farTxt}) {
        t->raycastTarget = false;
        t->bestFit = true;
    }
    viewMapTxt->SetActive(false);
    engine::Image& chest =
        kit.f.CreateImage(page, "WinChest", "", {0, 0}, {0, 0}, glm::vec2(AdventureWinChest::SIZE));
    chest.raycastTarget = false;
    // Placed (and turned for a far seat) about its middle.
    chest.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    winChest = &chest.gameObject().AddComponent<AdventureWinChest>();
    winChest->image = &chest;
    chest.gameObject().SetActive(false);
}

// The picture shows what a tap will do next, not the present state: the follow icon while the map
// is viewed, the map icon otherwise.
void UIAdventure::RefreshViewMap() {
    if (viewMapTxt) viewMapTxt->SetActive(isViewMap);
    if (viewMapIcon) viewMapIcon->sprite = isViewMap ? followIcon_ : mapIcon_;
}

// Needs a board that allows it and a current player who is not using an item. Update greys the
// toggle by the same test, and SetIsViewMap repeats it for other callers.
bool UIAdventure::CanViewMap() const {
    const core::GameController* gc = core::GameController::Ins;
    const Adventure* board = gc ? gc->adventure : nullptr;
    const AdventurePlayer* p = board ? board->currentAdventurePlayer : nullptr;
    return board && board->isAllowViewMap && p && p->State() != AdventurePlayerState::UsingItem;
}

void UIAdventure::SetIsViewMap(bool b) {
    core::GameController* gc = core::GameController::Ins;
    Adventure* board = gc ? gc->adventure : nullptr;
    // Off always goes back to the close view (even when the map view was not on: the camera may
    // have been freed for placing an item); on is refused when it would do nothing.
    if (b && (isViewMap || !CanViewMap())) return;
    // Turning on gets here only with a board, since CanViewMap fails without one. Turning off gets
    // here in any case, so the flag, the note and the icon are reset even when no board exists.
    isViewMap = b;
    if (board) {
        if (b) board->ViewMap();
        else board->ExitViewMap();
    }
    RefreshViewMap();
}

// A seat outside 0 to 3, such as -1, stands for the panel whose turn it is. If there is none, the
// result is the canvas origin, so callers can't tell that case from a real position there.
glm::vec2 UIAdventure::GetPositionCurrentInfoPlayer(int seat) const {
    const AdventureInfoPlayer* info =
        seat >= 0 && seat < 4 ? &infoPlayers[static_cast<std::size_t>(seat)] : currentInfoPlayer;
    if (!info || !info->root) return {0.0f, 0.0f};
    const auto* rect = info->root->GetComponent<engine::RectTransform>();
    return rect ? rect->canvasCenter() : glm::vec2(0.0f);
}

void UIAdventure::ShowWinChest(int seat, const engine::Transform& pawn) {
    if (!winChest) return;
    const core::GameController* gc = core::GameController::Ins;
    const engine::Camera* camera = gc && gc->adventure ? gc->adventure->camera : nullptr;
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!camera || !canvas) return;
    if (winChest->image && ui::UI::Ins && ui::UI::Ins->graphics)
        winChest->image->sprite = ui::UI::Ins->graphics->GetSprite("adv/chest_closed");
    // The chest reads upright from the winner's own edge.
    engine::UiFactory::FaceSeat(winChest->gameObject(), seat);
    // The start point is worked out once, from world through screen to canvas space, with the
    // camera as it stands now. Later moves of the pawn or camera don't change this value.
    const glm::vec2 from = canvas->ScreenToCanvas(camera->WorldToScreenPoint(pawn.position()));
    // The chest gets the pawn's canvas point and the middle of the seat's panel as its two ends.
    // An invalid seat would give the panel of the current turn.
    winChest->OnShow(from, GetPositionCurrentInfoPlayer(seat));
}

void UIAdventure::UpdateSeatLooks() {
    const core::GameManager* gm = core::GameManager::Ins;
    if (!gm) return;
    const auto& seats = gm->ListJsonPlayerData();
    for (std::size_t s = 0; s < 4; ++s) {
        const engine::Color c = gm->GetColorPlayer(static_cast<int>(s));
        // A fully transparent color counts as not chosen, and the seat's default color takes its
        // place.
        const engine::Color seat = c.a > 0.0f ? c : ui::DefaultSeatColor(static_cast<int>(s));
        // Fewer than four players may be listed. Seats past the end keep the head they had, while
        // the turn mark below is colored for all four.
        if (s < seats.size()) {
            const framework::HatLook h =
                framework::ShopLooks::adventureBackHeadDatas(scene(), gm->shopData, seats[s].colorIndex);
            infoPlayers[s].head->sprite = h.sprite;
            infoPlayers[s].head->color = h.color;
        }
        infoPlayers[s].turnMark->color = seat;
    }
}

void UIAdventure::OnShow() {
    IScreen::OnShow();
    HideNotifis();
    // Every time the board screen comes back it follows the board.
    SetIsViewMap(false);
    RefreshViewMap();
    if (winChest) winChest->Hide();
    HideItemHelp();
    SetIsShowDangerText(false);
    // The seats' sticks come onto the board screen while it shows.
    if (controls && controls->parent() != &gameObject()) {
        // The old parent is remembered only when the sticks are not here yet. Without that test a
        // second OnShow would record this page as their home, and OnHide could no longer give them
        // back.
        controlsHome_ = controls->parent();
        controls->SetParent(&gameObject(), false);
    }
}

// The sticks go back only if they are still on this page, so a parent given to them elsewhere in
// the meantime is left alone.
void UIAdventure::OnHide() {
    if (controls && controlsHome_ && controls->parent() == &gameObject())
        controls->SetParent(controlsHome_, false);
    IScreen::OnHide();
}

// Writes a seat's whole panel except the steps, which come through UpdateInfoStep. It has to be
// called after each change of the data, because Update doesn't read keys, cups, health or item
// counts by itself.
void UIAdventure::UpdateInfoPlayer(int seat, const framework::DataPlayer& data) {
    if (seat < 0 || seat > 3) return;
    AdventureInfoPlayer& info = infoPlayers[static_cast<std::size_t>(seat)];
    info.keyTxt->SetText(fmt::format("{}", data.numberKey));
    info.cupTxt->SetText(fmt::format("x{}", data.numberCup));
    // With a start health of 50, a health of 20 fills 0.4 of the bar. A health of 65 is clamped to
    // a full bar while the number still says 65. The lower limit of 1 on the divisor prevents a
    // division by zero.
    info.health->fillAmount = std::clamp(
        static_cast<float>(data.health) / static_cast<float>(std::max(1, StartHealth())), 0.0f, 1.0f);
    info.healthTxt->SetText(fmt::format("{}", data.health));
    // The held items side by side in type order, three to a row, further rows toward the board.
    int shown = 0;
    for (int t = 0; t < framework::ADVENTURE_ITEM_COUNT; ++t) {
        AdventureItemSelect& sel = info.adventureItemSelects[static_cast<std::size_t>(t)];
        // Counted afresh on every call, and entries of the same type are added up: one entry with
        // 1 and another with 2 give x3.
        sel.numberItem = 0;
        for (const framework::AdventureDataItem& it : data.items)
            if (static_cast<int>(it.type) == t) sel.numberItem += it.numberItem;
        sel.root->SetActive(sel.numberItem > 0);
        // A hidden chip doesn't advance the slot counter, so the visible ones close up without
        // gaps.
        if (sel.numberItem <= 0) continue;
        // The text must be written here because UpdateItemButtons skips chips whose flags haven't
        // changed, even if the count has. The cancel flag from its last run keeps CANCEL on the
        // chip of the item in hand.
        sel.numberItemTxt->SetText(sel.cancel
                                       ? std::string("CANCEL")
                                       : fmt::format("{} x{}", AdventurePopup::ItemName(t), sel.numberItem));
        // The fifth visible chip has shown = 4, so it goes to column 1 of row 1, at x = 168 and y
        // = 62.
        const glm::vec2 at{static_cast<float>(shown % 3) * (ITEM_CHIP.x + 4.0f),
                           static_cast<float>(shown / 3) * (ITEM_CHIP.y + 6.0f)};
        sel.root->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
        ++shown;
    }
    // A count that has just reached zero, or risen from it, changes what may be tapped, so the
    // chips are brought up to date at once.
    UpdateItemButtons();
}

// Called with isFirst when a seat's turn begins, which moves the turn mark to it. Other calls only
// change the number, and a negative step count shows as 0.
void UIAdventure::UpdateInfoStep(int seat, int step, bool isFirst) {
    if (seat < 0 || seat > 3) return;
    AdventureInfoPlayer& info = infoPlayers[static_cast<std::size_t>(seat)];
    info.stepTxt->SetText(fmt::format("{}", std::max(0, step)));
    if (!isFirst) return;
    // The old mark goes off before the new one comes on. In the opposite order, a seat that has
    // two turns in a row would end up unmarked.
    if (currentInfoPlayer) currentInfoPlayer->turnMark->gameObject().SetActive(false);
    currentInfoPlayer = &info;
    info.turnMark->gameObject().SetActive(true);
}

namespace {
// Starts or restarts a seat's label; a second call replaces the one still showing. The pawn is
// kept by pointer and read in each Update, so it must stay alive until the label ends or
// HideNotifis drops it. The zero scale keeps the label from showing at its last size before Update
// first sizes it.
void Pop(AdventureItemNotifi& n, const engine::Transform& pawn, const engine::Sprite* icon,
         const std::string& text) {
    n.follow = &pawn;
    n.age = 0.0f;
    n.icon->sprite = icon;
    n.numberTxt->SetText(text);
    n.root->transform().SetLocalScale(glm::vec2(0.0f));
    n.root->SetActive(true);
}
// Gives "+3" for 3, "-2" for -2 and a plain "0" for zero.
std::string Signed(int number) { return number > 0 ? fmt::format("+{}", number) : fmt::format("{}", number); }
}  // namespace

void UIAdventure::ShowKey(int seat, const engine::Transform& pawn, int number) {
    if (seat < 0 || seat > 3) return;
    Pop(notifis[static_cast<std::size_t>(seat)], pawn, keyIcon_, Signed(number));
}

void UIAdventure::ShowHealth(int seat, const engine::Transform& pawn, int number) {
    if (seat < 0 || seat > 3) return;
    Pop(notifis[static_cast<std::size_t>(seat)], pawn, healthIcon_, Signed(number));
}

// Both numbers are used as array indexes, so a bad seat or type is ignored. If the type's picture
// is missing, the star icon is shown instead.
void UIAdventure::ShowItem(int seat, const engine::Transform& pawn, int itemType) {
    if (seat < 0 || seat > 3 || itemType < 0 || itemType >= framework::ADVENTURE_ITEM_COUNT) return;
    const engine::Sprite* picture = itemPictures_[static_cast<std::size_t>(itemType)];
    Pop(notifis[static_cast<std::size_t>(seat)], pawn, picture ? picture : itemIcon_,
        fmt::format("+{}", AdventurePopup::ItemName(itemType)));
}

void UIAdventure::SetIsShowDangerText(bool on) {
    if (!dangerTxt) return;
    dangerTxt->SetActive(on);
    // Starting from age 0 makes the throb begin at normal size, since sin(0) is 0.
    dangerAge_ = 0.0f;
}

bool UIAdventure::IsShowDangerText() const { return dangerTxt && dangerTxt->activeSelf(); }

void UIAdventure::ShowItemHelp(int seat, bool placing) {
    const core::GameController* gc = core::GameController::Ins;
    // Seats are numbered with the people first: if typeNumberPlayer converts to 1, seats 0 and 1
    // are people. Higher seats get no help line, and the call leaves whatever is showing as it
    // was.
    const bool person = gc && seat >= 0 && seat <= static_cast<int>(gc->typeNumberPlayer);
    if (!itemHelpTxt || !person) return;
    // Storing the seat hands the line over to Update, which places it. Update hides it again if
    // that seat isn't the current player in the UsingItem state, so the state has to be set before
    // the next Update.
    helpSeat_ = seat;
    helpPlacing_ = placing;
    itemHelpTxt->SetText(placing ? "DRAG THE TARGET - TAP TO DROP" : "TURN TO AIM - TAP TO FIRE");
    engine::UiFactory::FaceSeat(itemHelpTxt->gameObject(), seat);
    itemHelpTxt->gameObject().SetActive(true);
}

void UIAdventure::HideItemHelp() {
    // A seat of -1 stops Update from handling the line at all.
    helpSeat_ = -1;
    if (itemHelpTxt) itemHelpTxt->gameObject().SetActive(false);
}

// Runs every frame as well as after new data. It compares the wanted state of each chip with the
// stored flags and touches only the widgets that differ.
void UIAdventure::UpdateItemButtons() {
    const core::GameController* gc = core::GameController::Ins;
    const Adventure* a = gc ? gc->adventure : nullptr;
    for (int s = 0; s < 4; ++s) {
        const bool turn = a && a->CanUseItem(s);
        // The type in hand if this seat may put it away, otherwise -1, which matches no chip.
        const int aimed = a && a->CanCancelItem(s) ? static_cast<int>(a->type) : -1;
        for (int t = 0; t < framework::ADVENTURE_ITEM_COUNT; ++t) {
            AdventureItemSelect& sel = infoPlayers[static_cast<std::size_t>(s)].adventureItemSelects[t];
            const bool usable = turn && sel.numberItem > 0;
            // The item in hand: its chip puts it away again.
            const bool cancel = t == aimed && sel.numberItem > 0;
            if (usable == sel.usable && cancel == sel.cancel) continue;
            sel.usable = usable;
            sel.cancel = cancel;
            sel.button->SetInteractable(usable || cancel);
            sel.back->color = cancel ? CHIP_CANCEL : usable ? CHIP_USABLE : CHIP;
            // When the cancel state ends, this brings the name and count back in place of CANCEL.
            sel.numberItemTxt->SetText(
                cancel ? std::string("CANCEL")
                       : fmt::format("{} x{}", AdventurePopup::ItemName(t), sel.numberItem));
        }
    }
}

// An age below zero marks a label as idle, and Update passes over it. Clearing the pawn pointers
// too means none is left pointing at a pawn that may be removed.
void UIAdventure::HideNotifis() {
    for (AdventureItemNotifi& n : notifis) {
        n.age = -1.0f;
        n.follow = nullptr;
        if (n.root) n.root->SetActive(false);
    }
}

void UIAdventure::Update() {
    // The toggle shows greyed out while it would do nothing (between turns, while aiming).
    if (viewMap) viewMap->SetInteractable(isViewMap || CanViewMap());
    // The dice bring their own home button (the keyboard's focus stays inside a popup): the board's
    // steps aside meanwhile, where on a tall screen it showed as a second one.
    if (homeBtn) {
        const ui::UI* u = ui::UI::Ins;
        const ui::IPopup* top = u && u->popup ? u->popup->TopPopup() : nullptr;
        const bool dice = top && top->state == ui::PopupState::DicePopup;
        // The button should be active exactly when the dice are not shown. If the two values are
        // equal, the button is in the wrong state and is flipped; otherwise it is left alone.
        if (homeBtn->gameObject().activeSelf() == dice) homeBtn->gameObject().SetActive(!dice);
    }
    // Looked up anew each frame, and either may be missing. The toggle and chips work without a
    // camera, the help line waits until there is one, and a floating label ends at once.
    const core::GameController* gc = core::GameController::Ins;
    const engine::Camera* camera = gc && gc->adventure ? gc->adventure->camera : nullptr;
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // On a portrait screen the canvas is scaled to the narrow side: the toggle and its note grow
    // so a finger still finds them.
    if (const bool tall = canvas && canvas->size().y > canvas->size().x;
        canvas && viewMap && viewMapTxt && tall != tallLayout_) {
        // The sizes are set only when the orientation changes, so turning the screen back restores
        // scale 1 and the 185 unit offset.
        tallLayout_ = tall;
        viewMap->transform().SetLocalScale(glm::vec2(tall ? 1.6f : 1.0f));
        // Clear of the seats' sticks in the corners.
        for (engine::GameObject* t : viewMapTxt->children()) {
            t->transform().SetLocalScale(glm::vec2(tall ? 1.3f : 1.0f));
            const bool far = t->transform().localRotation() != 0.0f;
            const float lift = tall ? 400.0f : 185.0f;
            // The near line is anchored to the bottom edge and the far one to the top, so the same
            // lift has opposite signs and moves both toward the middle.
            t->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, far ? -lift : lift});
        }
    }
    UpdateItemButtons();
    if (IsShowDangerText()) {
        // The warning throbs while the plane is on its way.
        dangerAge_ += time().deltaTime;
        // The scale swings between 0.94 and 1.06, about once every 0.7 seconds.
        dangerTxt->transform().SetLocalScale(glm::vec2(1.0f + 0.06f * std::sin(dangerAge_ * 9.0f)));
    }
    // A camera is found only through an existing controller, so testing it first makes it valid to
    // use gc here.
    if (helpSeat_ >= 0 && camera && canvas && gc->adventure) {
        const Adventure& a = *gc->adventure;
        const AdventurePlayer* user = a.currentAdventurePlayer;
        // The line ends by itself once the turn passes on or the player stops using the item, even
        // if nobody calls HideItemHelp.
        if (!user || user->seat() != helpSeat_ || user->State() != AdventurePlayerState::UsingItem) {
            HideItemHelp();
        } else {
            // While placing, the line stays with the marker on the board; while aiming, it stays
            // with the player's own pawn.
            const glm::vec2 world =
                helpPlacing_ && a.items ? a.items->TargetPosition() : user->transform().position();
            const glm::vec2 at = canvas->ScreenToCanvas(camera->WorldToScreenPoint(world));
            const bool far = helpSeat_ == 1 || helpSeat_ == 2;
            // Beyond the marker or pawn as its seat looks, kept whole on the screen and clear of the
            // panels and sticks along the edges.
            engine::RectTransform* rt = itemHelpTxt->gameObject().GetComponent<engine::RectTransform>();
            const glm::vec2 size = canvas->size();
            // The limits apply to the text's middle. On a 1920 x 1080 canvas, with the width of
            // 620 from Build, it stays within x 320 to 1600 and y 380 to 700. On a canvas less
            // than 760 high the lower limit drops to half the height.
            const glm::vec2 lo(rt->sizeDelta.x * 0.5f + 10.0f, std::min(380.0f, size.y * 0.5f));
            // Keeps the upper limit from falling below the lower one, which a clamp needs. On a
            // canvas 600 wide, 600 - 320 = 280 is raised to 320.
            const glm::vec2 hi = glm::max(size - lo, lo);
            rt->SetAnchoredPosition(glm::clamp(at + glm::vec2(0.0f, far ? -80.0f : 80.0f), lo, hi));
        }
    }
    for (int s = 0; s < 4; ++s) {
        AdventureItemNotifi& n = notifis[static_cast<std::size_t>(s)];
        if (n.age < 0.0f) continue;
        n.age += time().deltaTime;
        // A label ends when its time is up, but also when the pawn, camera or canvas is missing,
        // because it then has no place to be shown.
        if (n.age >= NOTIFI_TIME || !n.follow || !camera || !canvas) {
            n.age = -1.0f;
            n.root->SetActive(false);
            continue;
        }
        // Pops up, swells a little while it is read, then shrinks away.
        const float t = n.age;
        // The three pieces meet without a jump: 0 to 1 in the first half second, 1 to 1.2 over the
        // next second, then back to 0 at 2 seconds. The last part drops quickly: at 1.75 seconds
        // the scale is 1.2 * (1 - 0.9375) = 0.075.
        const float scale = t < 0.5f   ? QuartOut(t / 0.5f)
                            : t < 1.5f ? 1.0f + 0.2f * (t - 0.5f)
                                       : 1.2f * (1.0f - QuartOut((t - 1.5f) / 0.5f));
        n.root->transform().SetLocalScale(glm::vec2(scale));
        // Above the pawn as its seat looks at it.
        const glm::vec2 at = canvas->ScreenToCanvas(camera->WorldToScreenPoint(n.follow->position()));
        const bool far = s == 1 || s == 2;
        n.root->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            at + glm::vec2(0.0f, far ? -NOTIFI_LIFT : NOTIFI_LIFT));
    }
}

// Leaves no seat marked. Until the next UpdateInfoStep with isFirst, GetPositionCurrentInfoPlayer
// has no current panel to fall back on and returns the origin.
void UIAdventure::InActiveInfoPlayer() {
    if (currentInfoPlayer) currentInfoPlayer->turnMark->gameObject().SetActive(false);
    currentInfoPlayer = nullptr;
}

// Changes the screen first, then stops the game, hides the board's maps and puts the popups away.
// Without a UI nothing happens at all, while a missing game controller or board only skips its own
// step.
void UIAdventure::In_GoHome() {
    ui::UI* u = ui::UI::Ins;
    if (!u) return;
    u->screen->SetActiveState(ui::ScreenState::Home, false);
    core::GameController* gc = core::GameController::Ins;
    if (gc && gc->gamePlayController) gc->gamePlayController->InActiveState();
    if (gc && gc->adventure) gc->adventure->HideAllMap();
    u->popup->InActiveState(true, {});
}

// The card's picture and name stay empty here, because the game is known only when OnShow asks the
// board for it.
void UIAdventureMiniGameNotification::Build(ui::UiKit& kit) {
    engine::GameObject& page = gameObject();
    kit.Background(page, {0.98f, 0.70f, 0.30f, 1}, {0.90f, 0.36f, 0.42f, 1});
    // Readable from both edges: the far half of the table gets its own upside-down line.
    engine::Text& far = kit.Label(page, "NextFar", "NEXT MINI-GAME", {0.5f, 0.5f}, {0, 330}, {1200, 100}, 72);
    far.transform().SetLocalRotation(180.0f);
    kit.Label(page, "Next", "NEXT MINI-GAME", {0.5f, 0.5f}, {0, -330}, {1200, 100}, 72);
    engine::Image& card =
        kit.f.CreatePanel(page, "Card", {0.5f, 0.5f}, {0, 0}, {900, 420}, engine::colors::White);
    iconGame = &kit.f.CreateImage(card.gameObject(), "iconGame", "", {0.5f, 0.5f}, {0, 50}, {240, 240});
    iconGame->raycastTarget = false;
    nameGameTxt = &kit.Plain(card.gameObject(), "nameGameTxt", "", {0.5f, 0}, {0, 34}, {860, 90}, 64, true);
    roundTxt = &far;
}

// The controller and currentGame are both read after the wait, so the game that starts is the one
// stored at that moment. If the controller has gone by then, nothing starts.
engine::Routine UIAdventureMiniGameNotification::IShowGame() {
    co_await engine::WaitForSeconds(timeDelayShowGame);
    if (core::GameController* gc = core::GameController::Ins) gc->PlayGame(currentGame, 0);
}

void UIAdventureMiniGameNotification::OnShow() {
    IScreen::OnShow();
    const core::GameController* gc = core::GameController::Ins;
    if (!gc || !gc->adventure) return;
    // Must be set before the routine starts, since IShowGame takes the game from this field.
    // Without a board OnShow has already returned, and no game is started.
    currentGame = gc->adventure->CurrentGame();
    const core::GameManager* gm = core::GameManager::Ins;
    const core::GameDataItem* item = gm ? gm->gameData.GetDataItem(currentGame) : nullptr;
    // A game with no data entry, or with an empty name in it, is shown under the name of its state
    // instead.
    nameGameTxt->SetText(item && !item->strName.empty() ? item->strName : core::GameStateName(currentGame));
    const ui::UI* u = ui::UI::Ins;
    // The icon needs the data entry and the UI's graphics. If either is missing the sprite is
    // cleared, so the picture of the previous game doesn't stay on the card.
    iconGame->sprite = item && u && u->graphics ? ui::EnsureSprite(*u->graphics, item->icon) : nullptr;
    StartRoutine(IShowGame());
}

}  // namespace adventure
