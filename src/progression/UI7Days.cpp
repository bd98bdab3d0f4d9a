/*
 * Builds the daily reward popup and pays its entries through a second panel. GameManager holds the
 * progress: ShowInfo copies its states onto the entries, and both claim steps check them again. A
 * press goes through UI7Days::ClaimReward to UI7DaysReward::OnShow, and the claim made there pays,
 * refreshes the entries and closes the popup. The panel reaches the hooks through the popup that
 * built it, so Build must run before anything is shown. A doubled claim takes the same path, only
 * later, when the video has been watched.
 */
#include "progression/UI7Days.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/TileArt.h"

namespace progression {

namespace palette = framework::palette;

// At most one marker shows: the frame for Completed, the tick for Claimed, and neither for another
// state, which also falls back to cream. Needs the widget pointers that UI7Days::Build fills in.
void UI7DaysItem::SetState(core::RewardState s) {
    state = s;
    active->gameObject().SetActive(s == core::RewardState::Completed);
    tick->gameObject().SetActive(s == core::RewardState::Claimed);
    engine::ImageOf(*button).color = s == core::RewardState::Completed ? engine::Color{1.0f, 0.93f, 0.62f, 1}
                                     : s == core::RewardState::Claimed ? engine::Color{0.80f, 0.93f, 0.80f, 1}
                                                                       : palette::CREAM;
}

void UI7Days::Build(engine::UiFactory& f, PageHooks hooks) {
    hooks_ = std::move(hooks);
    engine::Image& dialog =
        f.CreatePanel(gameObject(), "Dialog", {0.5f, 0.5f}, {0, 0}, {1560, 760}, palette::WHITE);
    engine::CentrePivot(dialog.gameObject());
    engine::GameObject& d = dialog.gameObject();
    MakeLabel(f, d, "Title", "DAILY REWARD", {0.5f, 1}, {0, -30}, {1200, 110}, 84, palette::GOLD);
    f.CreateText(d, "Hint", "A NEW REWARD EVERY DAY", {0.5f, 1}, {0, -140}, {1200, 60}, 36, palette::INK,
                 true)
        .raycastTarget = false;
    MakeButton(
        f, d, "closeBtn", "", {1, 1}, {-24, -24}, {110, 110}, palette::RED, [this] { Close(); }, "ui/close");
    core::GameManager* gm = core::GameManager::Ins;
    for (int i = 0; i < ENTRY_COUNT; ++i) {
        UI7DaysItem& it = items[static_cast<std::size_t>(i)];
        // Entries are 256 wide and step by 296, which leaves gaps of 40. The index is captured by
        // value, so each button keeps its own.
        it.button = &MakeButton(f, d, fmt::format("DayItem:{}", i), "", {0, 0.5f}, {60 + 296 * i, -40},
                                {256, 360}, palette::CREAM, [this, i] { ClaimReward(i); });
        engine::GameObject& b = it.button->gameObject();
        // The frame is 24 larger than the button in both directions, so it stands out by 12 on
        // every side and still fits into the gap of 40.
        it.active = &f.CreatePanel(b, fmt::format("active{}", i), {0.5f, 0.5f}, {0, 0}, {280, 384},
                                   palette::GOLD, "ui/focus");
        engine::CentrePivot(it.active->gameObject());
        it.active->raycastTarget = false;
        MakeLabel(f, b, fmt::format("day{}", i), fmt::format("DAY {}", i + 1), {0.5f, 1}, {0, -20}, {240, 70},
                  52);
        f.CreateImage(b, fmt::format("coin{}", i), "icon_coin", {0.5f, 0.5f}, {0, 10}, {130, 130})
            .raycastTarget = false;
        // Filled in once here; ShowInfo does not touch the amounts. Without a GameManager they
        // read 0.
        it.value =
            &f.CreateText(b, fmt::format("value{}", i), fmt::format("{}", gm ? gm->data7Days.CoinsOf(i) : 0),
                          {0.5f, 0}, {0, 30}, {240, 70}, 56, palette::INK, true);
        it.value->raycastTarget = false;
        it.tick = &f.CreateImage(b, fmt::format("tick{}", i), "icon_check", {0.5f, 0.5f}, {60, 60},
                                 {120, 120}, palette::GREEN);
        it.tick->raycastTarget = false;
    }
    promptTxt = &MakeLabel(f, d, "promptTxt", "", {0.5f, 0}, {0, 40}, {1400, 80}, 52);
    engine::GameObject& panel = f.Group(gameObject(), "UI7DaysReward");
    rewards = &panel.AddComponent<UI7DaysReward>();
    rewards->Build(f, *this);
}

void UI7Days::OnShow() {
    // A claim closes the popup but leaves the panel active, so it has to be hidden before the next
    // showing.
    rewards->gameObject().SetActive(false);
    ShowInfo();
}

void UI7Days::ShowInfo() {
    const core::GameManager* gm = core::GameManager::Ins;
    if (!gm) return;
    const auto& states = gm->RewardState7Days();
    // Entries beyond the reported states count as Unfinish, so a short list is never read past its
    // end.
    for (int i = 0; i < ENTRY_COUNT; ++i)
        items[static_cast<std::size_t>(i)].SetState(i < static_cast<int>(states.size())
                                                        ? states[static_cast<std::size_t>(i)]
                                                        : core::RewardState::Unfinish);
    const int current = gm->CurrentCount7Days();
    // The bounds check has to come first: a count of 5 with five states would index past the end.
    // With a count of 2 and that entry Completed, the prompt names day 3.
    const bool ready = current < static_cast<int>(states.size()) &&
                       states[static_cast<std::size_t>(current)] == core::RewardState::Completed;
    promptTxt->SetText(ready ? fmt::format("TAP DAY {} TO CLAIM", current + 1) : "NEXT REWARD TOMORROW");
    promptTxt->color = ready ? palette::GOLD : palette::WHITE;
}

void UI7Days::ClaimReward(int index) {
    const core::GameManager* gm = core::GameManager::Ins;
    // A press on another entry, or while a reward is open, is ignored: with a count of 2 only the
    // button of day 3 passes.
    if (!gm || rewards->Open() || index != gm->CurrentCount7Days()) return;
    if (gm->RewardState7Days()[static_cast<std::size_t>(index)] != core::RewardState::Completed) return;
    rewards->OnShow(index);
}

void UI7Days::Back() {
    // The claim closes the popup itself, so Close is needed only in the other branch.
    if (rewards->Open()) rewards->ClaimReward(1);
    else Close();
}

void UI7Days::Close() {
    // Nothing has to follow the closing animation, hence the empty callback.
    if (hooks_.closePopup) hooks_.closePopup({});
}

void UI7DaysReward::Build(engine::UiFactory& f, UI7Days& days) {
    uI7Days = &days;
    engine::GameObject& root = gameObject();
    engine::Image& dim =
        f.CreateImage(root, "RewardDim", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.05f, 0.04f, 0.10f, 0.5f});
    dim.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::Image& panel =
        f.CreatePanel(root, "RewardPanel", {0.5f, 0.5f}, {0, 0}, {860, 620}, palette::WHITE);
    engine::CentrePivot(panel.gameObject());
    engine::GameObject& p = panel.gameObject();
    dayTxt = &MakeLabel(f, p, "dayTxt", "DAY 1", {0.5f, 1}, {0, -30}, {800, 110}, 84, palette::GOLD);
    f.CreateImage(p, "RewardCoin", "icon_coin", {0.5f, 0.5f}, {-150, 40}, {160, 160}).raycastTarget = false;
    valueTxt = &f.CreateText(p, "valueTxt", "0", {0.5f, 0.5f}, {90, 40}, {320, 140}, 110, palette::INK, true);
    valueTxt->align = engine::TextAlign::Left;
    valueTxt->raycastTarget = false;
    claim = &MakeButton(
        f, p, "claimBtn", "CLAIM", {0.5f, 0}, {-210, 50}, {360, 150}, palette::BLUE,
        [this] { ClaimReward(1); }, "icon_check");
    claimX2 = &MakeButton(
        f, p, "claimX2Btn", "x2", {0.5f, 0}, {210, 50}, {360, 150}, palette::GREEN, [this] { ClaimX2(); },
        "ui/video");
    root.SetActive(false);
}

// Both parts are needed: a claimed panel stays active until the next UI7Days::OnShow, and hiding
// an unclaimed one leaves claimed_ false.
bool UI7DaysReward::Open() const { return gameObject().activeSelf() && !claimed_; }

void UI7DaysReward::OnShow(int index) {
    const core::GameManager* gm = core::GameManager::Ins;
    currentIndex = index;
    // The amount is fixed when the panel opens; ClaimReward multiplies this stored value, so x2 on
    // 100 would pay 200.
    currentValue = gm ? gm->data7Days.CoinsOf(index) : 0;
    claimed_ = false;
    ++showId_;
    dayTxt->SetText(fmt::format("DAY {}", index + 1));
    valueTxt->SetText(fmt::format("{}", currentValue));
    gameObject().SetActive(true);
}

void UI7DaysReward::ClaimReward(int multiple) {
    if (claimed_) return;
    // Set first, so that a second press or a late video answer returns at the check above.
    claimed_ = true;
    core::GameManager* gm = core::GameManager::Ins;
    // Still the current, claimable entry (a restart or a second popup may have claimed it).
    if (gm && gm->CurrentCount7Days() == currentIndex &&
        gm->RewardState7Days()[static_cast<std::size_t>(currentIndex)] == core::RewardState::Completed) {
        gm->ClaimDaily(multiple * currentValue);
        if (uI7Days->hooks().dailyBadge) uI7Days->hooks().dailyBadge(false);
    }
    // Runs even when nothing was paid, so an outdated panel still ends with the real states shown
    // and the popup closed.
    uI7Days->ShowInfo();
    uI7Days->Close();
}

void UI7DaysReward::ClaimX2() {
    if (claimed_ || videoPending_ || !uI7Days->hooks().rewardedVideo) return;
    videoPending_ = true;
    const int id = showId_;
    // The answer may come after the panel was claimed or shown again. A changed id drops it, and
    // with the same id ClaimReward still checks claimed_ and the entry's state before paying.
    uI7Days->hooks().rewardedVideo([this, id](bool watched) {
        // Cleared on refusal too, so that the video can be tried again.
        videoPending_ = false;
        if (watched && id == showId_) ClaimReward(2);
    });
}

}  // namespace progression
