/*
 * Shows the reward page with one card per seat and pays the rewards out. Build creates the cards,
 * and has to run before the rest because the other methods use its widgets unchecked. The popup
 * layer's events then fill the cards through SetUpDefault and SetUpData, which also stores the
 * bonuses. OnShow places the cards and starts IDeliver, which waits, closes the page, passes the
 * turn on and hands the stored bonuses to the board.
 */
#include "adventure/AdventurePopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "adventure/BoardLinks.h"
#include "adventure/ItemArt.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/FigureArt.h"
#include "presentation/AudioManager.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace adventure {

namespace {
constexpr glm::vec2 CARD{530, 250};

// True only when each of the four seats appears exactly once: {2,0,3,1} passes, {0,0,1,2} and a
// shorter list do not. SetUpData relies on this to use the entries as card indices. It sorts a
// copy, so the order itself survives.
bool IsTurnOrder(const std::vector<int>& list) {
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    return sorted == std::vector<int>{0, 1, 2, 3};
}

const engine::Color MEDAL_COLORS[4] = {
    ui::palette::GOLD, {0.80f, 0.84f, 0.90f, 1}, {0.86f, 0.56f, 0.30f, 1}, {0.62f, 0.62f, 0.70f, 1}};
}  // namespace

const char* AdventurePopup::ItemName(int itemType) {
    // Looked up by the item type's number, so these names must stay in the order of the item
    // types.
    static const char* const NAMES[framework::ADVENTURE_ITEM_COUNT] = {
        "BOMBER", "HEALTH", "SHOTGUN", "MAGNET", "SWAP", "SHIELD", "SMOKE", "ROCKET"};
    return itemType >= 0 && itemType < framework::ADVENTURE_ITEM_COUNT ? NAMES[itemType] : "";
}

void AdventureRank::UpdateDefaultData(int seat) {
    const core::GameManager* gm = core::GameManager::Ins;
    if (!gm || !root) return;
    const auto& seats = gm->ListJsonPlayerData();
    const engine::Color c = gm->GetColorPlayer(seat);
    // A colour with zero alpha stands for no colour chosen, and the seat's default is used.
    bgHead->color = c.a > 0.0f ? c : ui::DefaultSeatColor(seat);
    if (seat >= 0 && seat < static_cast<int>(seats.size())) {
        const framework::HatLook h = framework::ShopLooks::adventureBackHeadDatas(
            root->scene(), gm->shopData, seats[static_cast<std::size_t>(seat)].colorIndex);
        head->sprite = h.sprite;
        head->color = h.color;
    }
}

void AdventureRank::UpdateData(int placing, const AdventureBonusData& bonus) {
    bonusData = bonus;
    numberKeyTxt->SetText(fmt::format("x {}", bonus.numberKey));
    // Only the medal lookup uses the limited value; the item test below goes by the placing as
    // given.
    const int p = std::clamp(placing, 0, 3);
    medalTxt->SetText(AdventurePopup::MEDALS[p]);
    medalTxt->color = MEDAL_COLORS[p];
    // Items are shown for the first two placings only, counted from 0, and a negative itemId means
    // there is none.
    const bool hasItem = placing <= 1 && bonus.itemId >= 0;
    item->gameObject().SetActive(hasItem);
    if (hasItem) {
        itemTxt->SetText(AdventurePopup::ItemName(bonus.itemId));
        // If no picture is found, the icon keeps the sprite it had.
        if (engine::Graphics* g = engine::Graphics::Of(root->scene()))
            if (const engine::Sprite* picture = g->GetSprite(ItemPictureName(bonus.itemId)))
                itemIcon->sprite = picture;
    }
}

void AdventurePopup::Build(ui::UiKit& kit) {
    engine::GameObject& page = gameObject();
    // Far larger than the cards need, and the one panel here that is set to take touches, so
    // presses do not reach what lies beneath the page.
    kit.f.CreatePanel(page, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0.05f, 0.04f, 0.10f, 0.45f})
        .raycastTarget = true;
    // The title reads from both edges of the table.
    engine::GameObject& title = kit.f.Group(page, "RewardTitle", {0.5f, 0.5f}, {0, 0}, {900, 200});
    kit.Label(title, "RewardTitleNear", "REWARDS", {0.5f, 0.5f}, {0, -50}, {900, 90}, 64, ui::palette::GOLD);
    kit.Label(title, "RewardTitleFar", "REWARDS", {0.5f, 0.5f}, {0, 50}, {900, 90}, 64, ui::palette::GOLD)
        .transform()
        .SetLocalRotation(180.0f);
    for (int s = 0; s < 4; ++s) {
        AdventureRank& r = adventureRanks[static_cast<std::size_t>(s)];
        engine::GameObject& root = kit.f.Group(page, fmt::format("Rank:{}", s), {0.5f, 0.5f}, {0, 0}, CARD);
        // With the pivot in the middle, the card turns about its centre and the positions from
        // LayOut are those of its centre.
        root.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        r.root = &root;
        kit.f
            .CreatePanel(root, fmt::format("RankBack:{}", s), {0.5f, 0.5f}, {0, 0}, CARD,
                         {0.23f, 0.20f, 0.30f, 0.95f}, "ui/bar")
            .raycastTarget = false;
        r.bgHead = &kit.f.CreatePanel(root, fmt::format("bgHead:{}", s), {0, 0.5f}, {20, 0}, {150, 150},
                                      engine::colors::White, "ui/bar");
        r.bgHead->raycastTarget = false;
        r.head = &kit.f.CreateImage(r.bgHead->gameObject(), fmt::format("head:{}", s), "fig_back_head",
                                    {0.5f, 0.5f}, {0, 0}, {120, 120});
        r.head->raycastTarget = false;
        r.medalTxt =
            &kit.Label(root, fmt::format("medalTxt:{}", s), "1ST", {0, 1}, {190, -18}, {130, 80}, 58);
        r.medalTxt->align = engine::TextAlign::Left;
        kit.f.CreateImage(root, fmt::format("RankKeyIcon:{}", s), "icon_key", {0, 0}, {190, 24}, {64, 64})
            .raycastTarget = false;
        r.numberKeyTxt =
            &kit.Label(root, fmt::format("numberKeyTxt:{}", s), "x 0", {0, 0}, {262, 24}, {110, 64}, 44);
        r.numberKeyTxt->align = engine::TextAlign::Left;
        // The item a winner gets: its star and name.
        r.item = &kit.f.CreatePanel(root, fmt::format("item:{}", s), {1, 0.5f}, {-16, 0}, {110, 190},
                                    ui::palette::PURPLE, "ui/bar");
        r.item->raycastTarget = false;
        r.itemIcon = &kit.f.CreateImage(r.item->gameObject(), fmt::format("ItemIcon:{}", s), "icon_star",
                                        {0.5f, 1}, {0, -14}, {92, 92});
        r.itemIcon->raycastTarget = false;
        r.itemTxt = &kit.Label(r.item->gameObject(), fmt::format("itemTxt:{}", s), "", {0.5f, 0}, {0, 18},
                               {104, 50}, 26);
        // Lets a longer item name shrink to fit the narrow label.
        r.itemTxt->bestFit = true;
        engine::UiFactory::FaceSeat(root, s);
    }
}

void AdventurePopup::Listen(ui::UIPopup& layer) {
    // The handlers capture this page, so the connections are kept as members, which lets them be
    // tied to its lifetime.
    onDefault_ = layer.OnUpdateAdventureRankDefault.Subscribe([this] { SetUpDefault(); });
    onData_ = layer.OnUpdateAdventureRankData.Subscribe([this](const std::vector<int>& l) { SetUpData(l); });
}

void AdventurePopup::SetUpDefault() {
    for (int s = 0; s < 4; ++s) adventureRanks[static_cast<std::size_t>(s)].UpdateDefaultData(s);
}

void AdventurePopup::SetUpData(const std::vector<int>& list) {
    Adventure* a = CurrentBoard();
    if (!a) return;
    SetUpDefault();
    // A list that is not a full order of the seats is replaced by the board's own sorted one.
    const std::vector<int> order = IsTurnOrder(list) ? list : a->listSorted;
    adventureBonusDatas = a->PlacingBonus(order);
    // The index k is the placing and order[k] the seat: with {2,0,3,1}, seat 2 gets the first
    // bonus and seat 0 the second.
    for (std::size_t k = 0; k < order.size() && k < adventureBonusDatas.size(); ++k)
        adventureRanks[static_cast<std::size_t>(order[k])].UpdateData(static_cast<int>(k),
                                                                      adventureBonusDatas[k]);
}

void AdventurePopup::LayOut() {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    // Each card by its seat's corner, clear of the title in the middle.
    const glm::vec2 size = canvas->size();
    // On a canvas 1920 wide the cards sit 520 from the middle. At 1000 the edge allows only 215,
    // but the lower limit of 275 wins, which keeps the left and right cards 20 apart at the price
    // of reaching nearer the edge.
    const float x = std::max(CARD.x * 0.5f + 10.0f, std::min(520.0f, size.x * 0.5f - CARD.x * 0.5f - 20.0f));
    // An upright canvas spreads the cards by its height, 422 for 1920; a wide one uses a fixed
    // 240.
    const float y = size.y > size.x ? size.y * 0.22f : 240.0f;
    // By seat: lower left, upper left, upper right, lower right.
    static const glm::vec2 SIDE[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int s = 0; s < 4; ++s)
        if (auto* rt =
                adventureRanks[static_cast<std::size_t>(s)].root->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition(SIDE[s] * glm::vec2(x, y));
}

void AdventurePopup::OnShow() {
    IPopup::OnShow();
    // Done at every showing, as the canvas may have changed its size since the last one.
    LayOut();
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::InsCoin);
    // A delivery still waiting from an earlier showing is stopped, or the bonuses would be paid
    // twice.
    StopRoutine(deliver_);
    deliver_ = StartRoutine(IDeliver());
}

engine::Routine AdventurePopup::IDeliver() {
    co_await engine::WaitForSeconds(SHOW_TIME);
    // Looked up only after the wait, because the board may have changed or gone in the meantime.
    Adventure* a = CurrentBoard();
    // Left for home meanwhile: nothing to pay.
    if (!gameObject().activeInHierarchy() || !a || !a->IsShown()) co_return;
    if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->InActiveState(true, {});
    a->ActiveNextPlayer();
    a->UpdatePlayerDatas(adventureBonusDatas);
}

}  // namespace adventure
