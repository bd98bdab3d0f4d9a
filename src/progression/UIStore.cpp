/*
 * Builds the store page once and then repaints it from the profile held by GameManager. Build
 * creates the widgets with placeholder texts and pictures; OnShow and each handled tap go through
 * LoadData, which refreshes the coin count, the seat buttons, the tiles on every tab and the
 * preview. Taps arrive at ClickItem, which buys or wears through GameManager and hands
 * video-priced items to WatchForItem. The edited seat, currentPlayerIndex, decides what counts as
 * worn and what the preview shows. Build must run before anything else, because the other methods
 * use its widget pointers unchecked.
 */
#include "progression/UIStore.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/FigureArt.h"
#include "framework/TileArt.h"

namespace progression {

namespace palette = framework::palette;
using core::ShopKind;

namespace {
// These three tables, COLUMNS and TILE are indexed by tab, and Build casts the same index to
// ShopKind. Their order therefore has to match both the enum's values and the page order.
constexpr const char* ITEM_PREFIX[UIStore::TAB_COUNT] = {"ColorItem:", "HatItem:", "EffectItem:"};
constexpr const char* TAB_NAMES[UIStore::TAB_COUNT] = {"ColorTab", "HatTab", "EffectTab"};
constexpr const char* TAB_LABELS[UIStore::TAB_COUNT] = {"COLOURS", "HATS", "EFFECTS"};
// Tiles per row on each tab, and their size.
constexpr int COLUMNS[UIStore::TAB_COUNT] = {8, 7, 5};
// Width and height of a tile in canvas units. Build spreads the spare width of the 1180-wide grid
// between columns: seven hats of 166 take 1162, so the six gaps get 3 each.
constexpr glm::vec2 TILE[UIStore::TAB_COUNT] = {{150, 190}, {166, 156}, {236, 190}};

}  // namespace

// Creates every widget but reads only the item counts and effect names from GameManager. Prices,
// ownership and looks stay empty until LoadData runs from OnShow, so the page is ready to use only
// after that call.
void UIStore::Build(engine::UiFactory& f, PageHooks hooks) {
    hooks_ = std::move(hooks);
    engine::GameObject& page = gameObject();
    MakeBackground(f, page, {0.98f, 0.52f, 0.72f, 1}, {0.49f, 0.36f, 0.96f, 1});
    MakeButton(
        f, page, "back", "", {0, 1}, {40, -40}, {130, 130}, palette::ORANGE, [this] { Back(); }, "icon_back");
    MakeLabel(f, page, "Title", "STORE", {0.5f, 1}, {0, -40}, {900, 120}, 84);
    engine::Image& coinPanel =
        f.CreatePanel(page, "CoinPanel", {1, 1}, {-40, -40}, {360, 120}, palette::WHITE);
    coinPanel.raycastTarget = false;
    f.CreateImage(coinPanel.gameObject(), "CoinIcon", "icon_coin", {0, 0.5f}, {14, 0}, {90, 90})
        .raycastTarget = false;
    coinTxt = &f.CreateText(coinPanel.gameObject(), "coinTxt", "0", {0, 0.5f}, {116, 0}, {230, 90}, 56,
                            palette::INK, true);
    coinTxt->align = engine::TextAlign::Left;

    // The edited seat: its four buttons and its character.
    engine::Image& left = f.CreatePanel(page, "PreviewPanel", {0, 0}, {40, 40}, {560, 860}, {1, 1, 1, 0.92f});
    engine::GameObject& l = left.gameObject();
    // Buttons are 118 wide at a step of 132, so they start at 22, 154, 286 and 418 and the last
    // ends at 536 inside the 560-wide panel. The seat number is captured by value, as the loop
    // variable is gone when a tap arrives.
    for (int s = 0; s < 4; ++s) {
        engine::Button& b = MakeButton(f, l, fmt::format("PlayerSelected:{}", s), fmt::format("P{}", s + 1),
                                       {0, 1}, {22 + 132 * s, -22}, {118, 118}, palette::WHITE,
                                       [this, s] { ChangeCurrentPlayerSelected(s); });
        // The far edge's seats read their own label.
        if (engine::GameObject* lab = b.gameObject().FindChild("Label")) engine::UiFactory::FaceSeat(*lab, s);
        playerSelecteds[static_cast<std::size_t>(s)] = &b;
    }
    preview = &f.Group(l, "Preview", {0.5f, 0.5f}, {0, -10}, {420, 420});
    f.CreateImage(*preview, "Shadow", "circle", {0.5f, 0.5f}, {0, -150}, {300, 80}, {0, 0, 0, 0.18f})
        .raycastTarget = false;
    // Head, hands and hat start without a picture; LoadPreview supplies sprite and colour for the
    // seat being edited.
    previewHandL = &f.CreateImage(*preview, "HandL", "", {0.5f, 0.5f}, {-150, -40}, {110, 110});
    previewHandR = &f.CreateImage(*preview, "HandR", "", {0.5f, 0.5f}, {150, -40}, {110, 110});
    previewHead = &f.CreateImage(*preview, "Head", "", {0.5f, 0.5f}, {0, 0}, {300, 300});
    previewHat = &f.CreateImage(*preview, "Hat", "", {0.5f, 0.5f}, {0, 110}, {220, 220});
    // The parts are only for show, so they leave taps alone, and they keep their pictures'
    // proportions inside square boxes.
    for (engine::Image* i : {previewHandL, previewHandR, previewHead, previewHat}) {
        i->raycastTarget = false;
        i->preserveAspect = true;
        engine::CentrePivot(i->gameObject());
    }
    previewName = &MakeLabel(f, l, "previewName", "PLAYER 1", {0.5f, 0}, {0, 150}, {520, 80}, 58);
    previewEffect =
        &f.CreateText(l, "previewEffect", "", {0.5f, 0}, {0, 80}, {520, 60}, 38, palette::INK, true);
    previewEffect->raycastTarget = false;

    // The catalogues, one tab each.
    engine::Image& right =
        f.CreatePanel(page, "ItemsPanel", {1, 0}, {-40, 40}, {1240, 860}, {1, 1, 1, 0.92f});
    engine::GameObject& r = right.gameObject();
    core::GameManager* gm = core::GameManager::Ins;
    for (int t = 0; t < TAB_COUNT; ++t) {
        tabs[static_cast<std::size_t>(t)] =
            &MakeButton(f, r, TAB_NAMES[t], TAB_LABELS[t], {0, 1}, {30 + 400 * t, -24}, {380, 100},
                        palette::BLUE, [this, t] { SelectTab(t); });
        engine::GameObject& grid = f.Group(r, fmt::format("Page{}", t), {0, 1}, {30, -150}, {1180, 690});
        pages[static_cast<std::size_t>(t)] = &grid;
        const auto kind = static_cast<ShopKind>(t);
        // Without a GameManager the count is 0, so the tab's page stays empty and the gm-> call in
        // the loop below is never reached.
        const int n = gm ? gm->ItemCount(kind) : 0;
        auto& list = items[static_cast<std::size_t>(t)];
        // One entry per item, at the item's own index. LoadData later loops over this size, so
        // items added to the catalogue after Build would get no tile.
        list.resize(static_cast<std::size_t>(n));
        const glm::vec2 size = TILE[t];
        const float gapX =
            (1180.0f - size.x * static_cast<float>(COLUMNS[t])) / static_cast<float>(COLUMNS[t] - 1);
        for (int i = 0; i < n; ++i) {
            // Row-major placement: hat 9 with seven columns lands in column 2, row 1, at x = 2 *
            // (166 + 3) = 338 and y = -(156 + 12) = -168.
            const int col = i % COLUMNS[t], row = i / COLUMNS[t];
            Entry& e = list[static_cast<std::size_t>(i)];
            e.button = &MakeButton(
                f, grid, ITEM_PREFIX[t] + std::to_string(i), "", {0, 1},
                {static_cast<float>(col) * (size.x + gapX), -static_cast<float>(row) * (size.y + 12)}, size,
                palette::CREAM, [this, kind, i] { ClickItem(kind, i); });
            engine::GameObject& b = e.button->gameObject();
            // Widget names are unique on a page.
            auto child = [t, i](const char* n) { return fmt::format("{}:{}:{}", n, t, i); };
            // The frame is 14 larger than the tile, so 7 units show past each edge. LoadEntry
            // switches it on only for the item the edited seat wears.
            e.selected = &f.CreatePanel(b, child("selected"), {0.5f, 0.5f}, {0, 0}, size + glm::vec2(14, 14),
                                        palette::GOLD, "ui/focus");
            engine::CentrePivot(e.selected->gameObject());
            e.selected->raycastTarget = false;
            // Effects are shown by name and the other kinds by picture, so one of the two pointers
            // stays null in each entry. LoadEntry touches picture only for colours and hats and
            // must keep to that.
            if (kind == ShopKind::Effect) {
                e.name = &f.CreateText(b, child("name"), gm->ItemName(kind, i), {0.5f, 1}, {0, -20},
                                       {size.x - 16, 90}, 34, palette::INK, true);
                e.name->raycastTarget = false;
            } else {
                // The picture leaves 64 units of height for the price or status line, up to a
                // limit of 104: a 190-high colour tile gets 104, a 156-high hat tile gets 92.
                // Colours tint a plain circle; a hat's sprite is set in LoadEntry.
                e.picture = &f.CreateImage(b, child("picture"), kind == ShopKind::Color ? "circle" : "",
                                           {0.5f, 1}, {0, -12}, glm::vec2(std::min(104.0f, size.y - 64.0f)));
                e.picture->raycastTarget = false;
                e.picture->preserveAspect = true;
                if (auto* rt = e.picture->gameObject().GetComponent<engine::RectTransform>())
                    rt->pivot = {0.5f, 1};
            }
            // The coin and video icons share one corner. LoadEntry hides both and then shows at
            // most one.
            e.costIcon = &f.CreateImage(b, child("costIcon"), "icon_coin", {0, 0}, {10, 12}, {46, 46});
            e.costIcon->raycastTarget = false;
            e.videoIcon = &f.CreateImage(b, child("videoIcon"), "ui/video", {0, 0}, {10, 12}, {46, 46});
            e.videoIcon->raycastTarget = false;
            e.cost = &f.CreateText(b, child("costText"), "", {0, 0}, {58, 10}, {size.x - 66, 50}, 34,
                                   palette::INK, true);
            e.cost->raycastTarget = false;
            e.cost->align = engine::TextAlign::Left;
            // Takes the place of the price once the item is owned; LoadEntry never shows both.
            e.status = &f.CreateText(b, child("status"), "", {0.5f, 0}, {0, 10}, {size.x - 12, 50}, 34,
                                     palette::INK, true);
            e.status->raycastTarget = false;
            // Only colour tiles have this label, because LoadEntry names another wearer for
            // colours alone.
            if (kind == ShopKind::Color) {
                e.wornBy = &MakeLabel(f, b, child("wornBy"), "", {0.5f, 1}, {0, -46}, {100, 50}, 36);
            }
        }
    }
    // On a dark strip so it reads over the tiles.
    engine::Image& strip =
        f.CreatePanel(page, "messageStrip", {0.5f, 0}, {300, 70}, {1180, 110}, {0.11f, 0.10f, 0.17f, 0.92f});
    // The strip lies over the items panel, so it must not catch taps meant for the tiles beneath.
    strip.raycastTarget = false;
    if (auto* rt = strip.gameObject().GetComponent<engine::RectTransform>()) rt->pivot = {0.5f, 0};
    messageStrip_ = &strip.gameObject();
    messageTxt = &MakeLabel(f, strip.gameObject(), "messageTxt", "", {0.5f, 0.5f}, {0, 0}, {1140, 100}, 50,
                            palette::GOLD);
    messageStrip_->SetActive(false);
    // Needs all pages and tab buttons to exist, since it walks over every one of them to leave a
    // single page active.
    SelectTab(0);
}

// Clears a message left from the last visit and stops its timer, then reloads, since coins and the
// watched-video count may have changed while the page was hidden.
void UIStore::OnShow() {
    gameObject().SetActive(true);
    messageStrip_->SetActive(false);
    messageLeft_ = 0.0f;
    LoadData();
}

// Runs the message timer in unscaled time. At zero or below it returns at once, so the strip is
// hidden once per message and an idle page does no work.
void UIStore::Update() {
    if (messageLeft_ <= 0.0f) return;
    messageLeft_ -= time().unscaledDeltaTime;
    if (messageLeft_ <= 0.0f) messageStrip_->SetActive(false);
}

void UIStore::Back() {
    if (hooks_.back) hooks_.back();
}

// A new message replaces the one on show and restarts the full 2.5 seconds. message_ keeps the
// text after the strip is hidden.
void UIStore::ShowMessage(const std::string& text) {
    message_ = text;
    messageTxt->SetText(text);
    messageStrip_->SetActive(true);
    messageLeft_ = MESSAGE_SECONDS;
}

// An out-of-range seat is ignored, because the index is used unchecked for the seat buttons and
// the profile's player list. The full reload is needed as worn marks, hat pictures and preview all
// depend on the seat.
void UIStore::ChangeCurrentPlayerSelected(int seat) {
    if (seat < 0 || seat > 3) return;
    currentPlayerIndex = seat;
    LoadData();
}

// Only switches visibility and button colours. No reload is needed, because LoadData also
// refreshes the tiles of hidden tabs.
void UIStore::SelectTab(int tab) {
    if (tab < 0 || tab >= TAB_COUNT) return;
    currentTab = tab;
    for (int t = 0; t < TAB_COUNT; ++t) {
        pages[static_cast<std::size_t>(t)]->SetActive(t == tab);
        engine::ImageOf(*tabs[static_cast<std::size_t>(t)]).color =
            t == tab ? palette::PURPLE : palette::BLUE;
    }
}

// Decides by ownership: a Normal item goes to purchase, anything else is worn by the edited seat.
// Buying does not dress the seat, so wearing a new item takes a second tap. The index is checked
// first because it is used directly on the ownership list.
void UIStore::ClickItem(ShopKind kind, int index) {
    core::GameManager* gm = core::GameManager::Ins;
    if (!gm || index < 0 || index >= gm->ItemCount(kind)) return;
    if (gm->OwnedStates(kind)[static_cast<std::size_t>(index)] == core::ItemState::Normal) {
        switch (gm->BuyItem(kind, index)) {
            case core::BuyResult::Bought: ShowMessage("BOUGHT! TAP AGAIN TO WEAR IT"); break;
            // Names the shortfall: a price of 500 with 320 coins reads "180 MORE NEEDED".
            case core::BuyResult::NotEnoughCoins:
                ShowMessage(
                    fmt::format("NOT ENOUGH COINS: {} MORE NEEDED", gm->ItemCost(kind, index) - gm->Coin()));
                break;
            // An item that coins cannot buy starts a video only if its price is counted in videos;
            // for other price types the tap has no effect here.
            case core::BuyResult::NotForCoins:
                if (gm->ItemCostType(kind, index) == core::CostType::Video) WatchForItem(kind, index);
                break;
            default: break;
        }
    } else {
        gm->ChooseItem(currentPlayerIndex, kind, index);
    }
    // Everything is repainted, not just the tapped tile: a purchase changes which other prices are
    // affordable, and a colour choice can change another seat's button and tile.
    LoadData();
}

// Expects a valid index and an existing GameManager, both checked by ClickItem. With a video
// already pending, or no video hook, it only states the price, so two requests never overlap.
void UIStore::WatchForItem(ShopKind kind, int index) {
    core::GameManager* gm = core::GameManager::Ins;
    if (videoPending_ || !hooks_.rewardedVideo) {
        ShowMessage(fmt::format("UNLOCKS AFTER {} VIDEOS", gm->ItemCost(kind, index)));
        return;
    }
    // Every watched video counts toward every video-priced item (the profile's one count).
    videoPending_ = true;
    // The flag is set before this call, because the hook may answer at once; setting it afterwards
    // would leave it stuck on true. The callback clears it whatever the outcome, so an unwatched
    // video can be tried again.
    hooks_.rewardedVideo([this, kind, index](bool watched) {
        videoPending_ = false;
        // Fetched again instead of captured, as the answer can come much later than the tap.
        core::GameManager* m = core::GameManager::Ins;
        if (!watched || !m) return;
        // Counted before the page is checked, so a watched video is credited even if the player
        // has left the store. Only the message and reload are skipped then, and OnShow catches up.
        m->SetVideoCount(m->VideoCount() + 1);
        if (!gameObject().activeInHierarchy()) return;
        // With a price of 3 and the count just raised to 2, one is left and the text drops the
        // plural S. At zero or below it announces the unlock.
        const int left = m->ItemCost(kind, index) - m->VideoCount();
        ShowMessage(left > 0 ? fmt::format("{} MORE VIDEO{} TO UNLOCK", left, left == 1 ? "" : "S")
                             : std::string("UNLOCKED! TAP AGAIN TO WEAR IT"));
        LoadData();
    });
}

// The GameManager check here also covers LoadEntry and LoadPreview, which use the instance
// unchecked and should be reached only through this method.
void UIStore::LoadData() {
    core::GameManager* gm = core::GameManager::Ins;
    if (!gm) return;
    coinTxt->SetText(fmt::format("{}", gm->Coin()));
    for (int s = 0; s < 4; ++s) {
        engine::Button& b = *playerSelecteds[static_cast<std::size_t>(s)];
        // The dimming below maps a channel of 0 to 0.2 and of 1 to 0.75, so even black and white
        // seats look muted yet stay distinguishable.
        engine::Color c = gm->GetColorPlayer(s);
        // Not edited: dimmed, the edited one full and larger.
        if (s != currentPlayerIndex) c = {c.r * 0.55f + 0.2f, c.g * 0.55f + 0.2f, c.b * 0.55f + 0.2f, 1};
        engine::ImageOf(b).color = c;
        b.gameObject().transform().SetLocalScale(s == currentPlayerIndex ? glm::vec2(1.08f)
                                                                         : glm::vec2(0.92f));
    }
    for (int t = 0; t < TAB_COUNT; ++t)
        for (int i = 0; i < static_cast<int>(items[static_cast<std::size_t>(t)].size()); ++i)
            LoadEntry(static_cast<ShopKind>(t), i);
    LoadPreview();
}

// Repaints one tile. Tiles are reused for every seat and state, so each icon and text is switched
// explicitly both ways; otherwise the previous state would show through.
void UIStore::LoadEntry(ShopKind kind, int index) {
    core::GameManager* gm = core::GameManager::Ins;
    Entry& e = items[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
    const core::JsonPlayerData& seat = gm->ListJsonPlayerData()[static_cast<std::size_t>(currentPlayerIndex)];
    const core::ItemState owned = gm->OwnedStates(kind)[static_cast<std::size_t>(index)];
    const int worn = kind == ShopKind::Color ? seat.colorIndex
                     : kind == ShopKind::Hat ? seat.hatIndex
                                             : seat.effectIndex;
    const bool wearing = worn == index;
    e.selected->gameObject().SetActive(wearing);
    e.costIcon->gameObject().SetActive(false);
    e.videoIcon->gameObject().SetActive(false);
    e.cost->gameObject().SetActive(owned == core::ItemState::Normal);
    e.status->gameObject().SetActive(owned != core::ItemState::Normal);
    if (owned == core::ItemState::Normal) {
        const core::CostType type = gm->ItemCostType(kind, index);
        const int cost = gm->ItemCost(kind, index);
        if (type == core::CostType::Video) {
            e.videoIcon->gameObject().SetActive(true);
            // The watched count is shared by all video-priced items, so one video moves this
            // figure on each of them.
            e.cost->SetText(fmt::format("{}/{}", gm->VideoCount(), cost));
        } else if (type == core::CostType::Coin) {
            e.cost->SetText(fmt::format("{}", cost));
            e.costIcon->gameObject().SetActive(true);
        } else {
            e.cost->SetText("FREE");
        }
        // Red marks only a coin price above the balance; video and free items stay in ink whatever
        // the balance is.
        e.cost->color = gm->Coin() >= cost || type != core::CostType::Coin ? palette::INK : palette::RED;
        engine::ImageOf(*e.button).color = palette::CREAM;
    } else {
        e.status->SetText(wearing ? "WORN" : "WEAR");
        e.status->color = wearing ? palette::INK : engine::Color{0.10f, 0.45f, 0.20f, 1};
        engine::ImageOf(*e.button).color = wearing ? engine::Color{1.0f, 0.93f, 0.62f, 1} : palette::WHITE;
    }
    if (kind == ShopKind::Color) {
        e.picture->color = framework::ShopLooks::ColorOf(gm->shopData, index);
        // The edited seat is left out because the frame already marks its choice. Seat index 2
        // gives "P3", and a colour nobody else wears gives an empty label, which also clears an
        // old one.
        std::string who;
        for (int s = 0; s < 4; ++s)
            if (s != currentPlayerIndex &&
                gm->ListJsonPlayerData()[static_cast<std::size_t>(s)].colorIndex == index)
                who = fmt::format("P{}", s + 1);
        e.wornBy->SetText(who);
    } else if (kind == ShopKind::Hat) {
        // The look depends on the seat's colour as well as the hat, so hat tiles change when
        // another seat is edited. The plain index asks for the shop picture; LoadPreview adds
        // HAT_COUNT for the worn one.
        const framework::HatLook look =
            framework::ShopLooks::spriteHats(scene(), gm->shopData, seat.colorIndex, index);
        e.picture->sprite = look.sprite;
        e.picture->color = look.color;
    }
}

// Dresses the large figure from the seat's saved choices, so it follows a purchase only once the
// item is worn.
void UIStore::LoadPreview() {
    core::GameManager* gm = core::GameManager::Ins;
    const core::JsonPlayerData& seat = gm->ListJsonPlayerData()[static_cast<std::size_t>(currentPlayerIndex)];
    const framework::BodyData body = framework::ShopLooks::bodyDatas(scene(), gm->shopData, seat.colorIndex);
    previewHead->sprite = body.head;
    previewHead->color = body.color;
    previewHandL->sprite = body.hand_L;
    previewHandR->sprite = body.hand_R;
    previewHandL->color = previewHandR->color = body.color;
    // A negative index means no hat. Otherwise hat 2 is looked up as HAT_COUNT + 2, and the image
    // is hidden if that look has no sprite, so no empty box is drawn.
    if (seat.hatIndex >= 0) {
        // The hat as it is worn in a match.
        const framework::HatLook look = framework::ShopLooks::spriteHats(
            scene(), gm->shopData, seat.colorIndex, seat.hatIndex + core::ShopData::HAT_COUNT);
        previewHat->sprite = look.sprite;
        previewHat->color = look.color;
        previewHat->gameObject().SetActive(look.sprite != nullptr);
    } else {
        previewHat->gameObject().SetActive(false);
    }
    previewName->SetText(fmt::format("PLAYER {}", currentPlayerIndex + 1));
    previewName->color = gm->GetColorPlayer(currentPlayerIndex);
    const std::string effect = gm->ItemName(ShopKind::Effect, seat.effectIndex);
    // An unnamed effect and the one called "None" both read as no effect.
    previewEffect->SetText(effect.empty() || effect == "None" ? "NO EFFECT" : "EFFECT: " + effect);
    // A far-edge seat's character and name face that edge.
    engine::UiFactory::FaceSeat(*preview, currentPlayerIndex);
    engine::UiFactory::FaceSeat(previewName->gameObject(), currentPlayerIndex);
    engine::UiFactory::FaceSeat(previewEffect->gameObject(), currentPlayerIndex);
}

}  // namespace progression
