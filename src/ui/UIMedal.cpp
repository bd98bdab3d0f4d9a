/*
 * Runs the level-up popup that pays out waiting coins. OnShow copies the waiting amount into
 * coinReward and resets the two guards; both buttons and Escape end in ClaimReward, the video
 * button only after a rewarded video. The guard claimed_ lets one payment through per showing,
 * whichever route arrives first.
 */
#include "ui/UIMedal.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

void UIMedal::Build(UiKit& kit) {
    engine::Image& dialog = kit.Dialog(gameObject(), {900, 760});
    engine::GameObject& d = dialog.gameObject();
    kit.Label(d, "Title", "LEVEL UP!", {0.5f, 1}, {0, -30}, {800, 110}, 90, palette::GOLD);
    medal = &kit.f.CreateImage(d, "medal", "ui/medal", {0.5f, 0.5f}, {-180, 60}, {200, 240});
    medal->raycastTarget = false;
    levelTxt = &kit.Plain(d, "levelTxt", "LEVEL 1", {0.5f, 0.5f}, {120, 110}, {420, 90}, 64, true);
    engine::Image& coinRow = kit.f.CreatePanel(d, "Reward", {0.5f, 0.5f}, {120, -10}, {400, 120},
                                               {0.95f, 0.95f, 0.98f, 1}, "ui/bar");
    coinRow.raycastTarget = false;
    kit.f.CreateImage(coinRow.gameObject(), "CoinIcon", "icon_coin", {0, 0.5f}, {16, 0}, {90, 90})
        .raycastTarget = false;
    numberCoin =
        &kit.Plain(coinRow.gameObject(), "numberCoin", "0", {0, 0.5f}, {120, 0}, {260, 100}, 70, true);
    numberCoin->align = engine::TextAlign::Left;
    claimBtn = &kit.Button(
        d, "claimBtn", "CLAIM", {0.5f, 0}, {-200, 50}, {340, 150}, palette::BLUE, [this] { ClaimReward(1); },
        "icon_check");
    claimXBtn = &kit.Button(
        d, "claimXBtn", "x2", {0.5f, 0}, {200, 50}, {340, 150}, palette::GREEN, [this] { ClaimX(); },
        "ui/video");
}

// The same popup object serves every level-up, so both guards are cleared here; a claimed_ left
// over from the last showing would make the buttons do nothing. Without a GameManager it shows
// level 1 and no coins.
void UIMedal::OnShow() {
    IPopup::OnShow();
    claimed_ = false;
    videoPending_ = false;
    const core::GameManager* gm = core::GameManager::Ins;
    levelTxt->SetText(fmt::format("LEVEL {}", gm ? gm->Level() : 1));
    SetCoinReward(gm ? gm->CoinWait() : 0);
}

// Sets the amount to pay and the text together, so the player is paid on the number shown.
void UIMedal::SetCoinReward(int value) {
    coinReward = value;
    numberCoin->SetText(fmt::format("{}", value));
}

void UIMedal::ClaimReward(int multiValue) {
    // The popup closes with an animation: a second tap meanwhile must not pay again.
    if (claimed_) return;
    claimed_ = true;
    // The coins and the cleared waiting coins are saved in one write, so a crash in between can
    // never offer the medal again.
    if (core::GameManager* gm = core::GameManager::Ins) {
        // The amount shown can differ from the profile's if SetCoinReward was given another value.
        // The shown amount then counts: 50 shown with 100 waiting pays 100 at x2, and the waiting
        // coins are cleared.
        if (gm->CoinWait() == coinReward) gm->ClaimCoinWait(multiValue);
        else {
            gm->UpdateCoin(multiValue * coinReward);
            gm->SetCoinWait(0);
        }
    }
    UI::Ins->popup->InActiveState(false, {});
}

void UIMedal::ClaimX() {
    if (claimed_ || videoPending_) return;
    // Set before the request, so that a callback arriving at once is not overwritten and the
    // button left blocked. The callback clears it on either outcome, which lets a player retry
    // after a video without a reward. CLAIM stays usable meanwhile; if it is used, claimed_ makes
    // the later x2 payment do nothing.
    videoPending_ = true;
    UI::Ins->ads.ShowRewardedVideo([this](bool rewarded) {
        videoPending_ = false;
        if (rewarded) ClaimReward(2);
    });
}

}  // namespace ui
