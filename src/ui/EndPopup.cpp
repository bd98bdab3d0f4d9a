/*
 * Runs the reward popup from its countdown to the payout. The caller sets the coins and ranking,
 * OnShow starts TimeValid, and either its callback or a completed rewarded video leads to Close,
 * which pays, hides the popup and picks the next step. The closed_ flag keeps those two routes
 * from paying twice, and the timer's paused flag holds the countdown during a video.
 */
#include "ui/EndPopup.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

void TimeValid::Awake() {
    if (!time && !gameObject().children().empty())
        time = gameObject().children().front()->GetComponent<engine::Image>();
}

void TimeValid::Update() {
    if (isEnd || paused) return;
    if (currentTime > 0.0f) {
        // Qualified because the Image member named time hides the inherited time() function.
        currentTime -= engine::Behaviour::time().deltaTime;
        // The last step can go below zero, hence the clamp. The division is sound because
        // currentTime starts at maxTime, so it is positive only if maxTime is.
        if (time) time->fillAmount = std::max(0.0f, currentTime) / maxTime;
        return;
    }
    // Reached on the update after the one that used up the time. Raising the flag before the
    // callback makes later updates return early until OnShow lowers it.
    isEnd = true;
    if (callback) callback();
}

void TimeValid::OnShow(float seconds, std::function<void()> cb) {
    callback = std::move(cb);
    isEnd = false;
    paused = false;
    currentTime = maxTime = seconds;
    if (time) time->fillAmount = 1.0f;
}

void EndPopup::Build(UiKit& kit) {
    engine::Image& dialog = kit.Dialog(gameObject(), {900, 560});
    engine::GameObject& d = dialog.gameObject();
    kit.Label(d, "Title", "WELL PLAYED!", {0.5f, 1}, {0, -40}, {800, 110}, 84, palette::GOLD);
    engine::Image& coinRow =
        kit.f.CreatePanel(d, "Reward", {0.5f, 0.5f}, {0, 70}, {440, 130}, {0.95f, 0.95f, 0.98f, 1}, "ui/bar");
    coinRow.raycastTarget = false;
    kit.f.CreateImage(coinRow.gameObject(), "CoinIcon", "icon_coin", {0, 0.5f}, {20, 0}, {100, 100})
        .raycastTarget = false;
    rewardCoin =
        &kit.Plain(coinRow.gameObject(), "rewardCoin", "+0", {0, 0.5f}, {140, 0}, {280, 110}, 76, true);
    rewardCoin->align = engine::TextAlign::Left;

    engine::Image& back = kit.f.CreatePanel(d, "timeValid", {0.5f, 0.5f}, {0, -50}, {640, 48},
                                            {0.86f, 0.87f, 0.92f, 1}, "ui/bar");
    back.raycastTarget = false;
    engine::Image& bar = kit.f.CreateImage(back.gameObject(), "timeBar", "ui/bar", {0.5f, 0.5f}, {0, 0},
                                           {0, 0}, palette::ORANGE);
    // Stretching replaces the zero size given above, so the bar fills its track with a margin of 5
    // units on each side.
    bar.gameObject().GetComponent<engine::RectTransform>()->Stretch(5, 5, 5, 5);
    bar.type = engine::Image::Type::Filled;
    bar.raycastTarget = false;
    timeValid = &back.gameObject().AddComponent<TimeValid>();
    timeValid->time = &bar;

    claimX = &kit.Button(
        d, "claimX", "x5", {0.5f, 0}, {0, 40}, {360, 140}, palette::GREEN, [this] { ClaimX(); }, "ui/video");
}

void EndPopup::OnShow() {
    IPopup::OnShow();
    // Clears what the last showing left behind. The coins and ranking are not reset, as callers
    // may set them before the popup is shown.
    multiValue = 1;
    closed_ = false;
    timeValid->OnShow(maxTime, [this] { Close(); });
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::EndMinigame);
}

void EndPopup::SetCoinReward(int value) {
    coinReward = value;
    rewardCoin->SetText(fmt::format("+{}", value));
}

void EndPopup::ClaimX() {
    // A second press during a video is ignored, because paused is still set.
    if (closed_ || timeValid->paused) return;
    // The countdown waits while the video plays, so the reward cannot arrive after it paid once.
    timeValid->paused = true;
    UI::Ins->ads.ShowRewardedVideo([this](bool rewarded) {
        timeValid->paused = false;
        // An unfinished video leaves the popup open, and the countdown resumes from the time that
        // was left.
        if (!rewarded || closed_) return;
        // Must be set before Close, which multiplies by it: a reward of 10 then pays 50.
        multiValue = CLAIM_MULTIPLIER;
        Close();
    });
}

void EndPopup::Close() {
    // The countdown and a video reward can both end here; the popup pays and moves on once.
    if (closed_) return;
    closed_ = true;
    if (auto* gm = core::GameManager::Ins) gm->UpdateCoin(multiValue * coinReward);
    UI::Ins->popup->InActiveState(true, {});
    const core::GameController* gc = core::GameController::Ins;
    if (gc && gc->playMode == core::PlayMode::Tournament) {
        if (UI::Ins->modes.nextGame) UI::Ins->modes.nextGame();
    } else {
        ReShowAdventure();
    }
}

// Hands the ranking to the popup layer and the optional showAgain hook before the board opens, so
// both have it by then.
void EndPopup::ReShowAdventure() {
    UI* ui = UI::Ins;
    ui->popup->ExcuteOnUpdateAdventureRankData(listSorted);
    if (core::GameController* gc = core::GameController::Ins; gc && gc->gamePlayController)
        gc->gamePlayController->InActiveState();
    if (ui->modes.showAgain) ui->modes.showAgain(listSorted);
    ui->popup->OnShow(PopupState::AdventurePopup, false);
}

}  // namespace ui
