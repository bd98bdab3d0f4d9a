#include "ui/QuickGameEnd.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

void QuickGameEnd::Build(UiKit& kit) {
    engine::Image& dialog = kit.Dialog(gameObject(), {1100, 760});
    dialog.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -50});
    engine::GameObject& d = dialog.gameObject();
    // The same news for the far edge of the table, turned to face it.
    farWinner_ = &kit.Label(gameObject(), "FarWinner", "PLAYER 1 WINS!", {0.5f, 1.0f}, {0, 0}, {1400, 90}, 66,
                            palette::GOLD);
    auto* farRect = farWinner_->gameObject().GetComponent<engine::RectTransform>();
    farRect->pivot = {0.5f, 0.5f};
    farRect->SetAnchoredPosition({0, -52});
    farWinner_->gameObject().transform().SetLocalRotation(180.0f);
    kit.f.CreateImage(d, "Medal", "ui/medal", {0.5f, 1}, {0, 110}, {170, 204}).raycastTarget = false;
    title_ = &kit.Label(d, "Title", "WINNER!", {0.5f, 1}, {0, -110}, {900, 120}, 96, palette::GOLD);
    namePlayerWin = &kit.f.CreateImage(d, "namePlayerWin", "ui/ribbon", {0.5f, 1}, {0, -230}, {640, 192});
    namePlayerWin->raycastTarget = false;
    winnerName_ = &kit.Label(namePlayerWin->gameObject(), "WinnerName", "PLAYER 1", {0.5f, 0.5f}, {40, 18},
                             {460, 110}, 70);

    engine::Image& coinRow = kit.f.CreatePanel(d, "Reward", {0.5f, 0.5f}, {0, -110}, {460, 130},
                                               {0.95f, 0.95f, 0.98f, 1}, "ui/bar");
    coinRow.raycastTarget = false;
    kit.f.CreateImage(coinRow.gameObject(), "CoinIcon", "icon_coin", {0, 0.5f}, {20, 0}, {100, 100})
        .raycastTarget = false;
    rewardCoin =
        &kit.Plain(coinRow.gameObject(), "rewardCoin", "+0", {0, 0.5f}, {140, 0}, {300, 110}, 76, true);
    rewardCoin->align = engine::TextAlign::Left;

    home = &kit.Button(
        d, "home", "HOME", {0.5f, 0}, {-370, 50}, {320, 150}, palette::ORANGE, [this] { GoHome(); },
        "icon_home");
    playAgain = &kit.Button(
        d, "playAgain", "AGAIN", {0.5f, 0}, {0, 50}, {320, 150}, palette::BLUE, [this] { PlayAgain(); },
        "icon_play");
    claimX = &kit.Button(
        d, "claimX", "x5", {0.5f, 0}, {370, 50}, {320, 150}, palette::GREEN, [this] { ClaimX(); },
        "ui/video");
    for (engine::Button* b : {home, playAgain, claimX}) UiKit::LabelSize(*b, 48);
}

void QuickGameEnd::OnShow() {
    IPopup::OnShow();
    isChecked = false;
    claimPending_ = false;
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::EndMinigame);
}

void QuickGameEnd::SetCoinReward(int value) {
    coinReward = value;
    rewardCoin->SetText(fmt::format("+{}", value));
}

void QuickGameEnd::UpdatePlayerWin(int seat, bool isTeam) {
    const bool noWinner = seat < 0 || seat > 3;
    if (isTeam || noWinner) {
        // A team is named by its seats (seat s plays with seat s + 2); no seat means a draw.
        const std::string team = noWinner ? std::string("NO WINNER")
                                          : fmt::format("PLAYERS {} & {}", seat % 2 + 1, seat % 2 + 3);
        title_->SetText(noWinner ? "DRAW!" : "TEAM VICTORY!");
        farWinner_->SetText(noWinner ? std::string("DRAW!") : team + " WIN!");
        // The plain ribbon (no seat's emblem) carries the team's name.
        namePlayerWin->gameObject().SetActive(true);
        if (UI::Ins && UI::Ins->graphics) namePlayerWin->sprite = UI::Ins->graphics->GetSprite("ui/ribbon");
        namePlayerWin->color = palette::GOLD;
        winnerName_->SetText(team);
        return;
    }
    title_->SetText("WINNER!");
    farWinner_->SetText(fmt::format("PLAYER {} WINS!", seat + 1));
    namePlayerWin->gameObject().SetActive(true);
    if (UI::Ins && UI::Ins->namePlayerData[static_cast<std::size_t>(seat)])
        namePlayerWin->sprite = UI::Ins->namePlayerData[static_cast<std::size_t>(seat)];
    const core::GameManager* gm = core::GameManager::Ins;
    const engine::Color c = gm ? gm->GetColorPlayer(seat) : engine::Color{0, 0, 0, 0};
    namePlayerWin->color = c.a > 0.0f ? c : DefaultSeatColor(seat);
    winnerName_->SetText(fmt::format("PLAYER {}", seat + 1));
}

void QuickGameEnd::LeaveToHome() {
    UI::Ins->popup->InActiveState(false, [] {
        UI::Ins->screen->SetActiveState(ScreenState::Home, false);
        core::GameController* gc = core::GameController::Ins;
        if (gc && gc->gamePlayController) gc->gamePlayController->InActiveState();
        if (gc && gc->playMode == core::PlayMode::Adventure && UI::Ins->modes.hideAllMap)
            UI::Ins->modes.hideAllMap();
    });
}

void QuickGameEnd::GoHome() {
    if (isChecked) return;
    isChecked = true;
    if (auto* gm = core::GameManager::Ins) gm->SetCoin(gm->Coin() + coinReward);
    LeaveToHome();
}

void QuickGameEnd::PlayAgain() {
    if (isChecked) return;
    isChecked = true;
    // The popup shows the coins as earned, so playing on pays them just as going home does.
    if (auto* gm = core::GameManager::Ins) gm->SetCoin(gm->Coin() + coinReward);
    UI::Ins->popup->InActiveState(false, [] {
        UI* ui = UI::Ins;
        core::GameController* gc = core::GameController::Ins;
        if (gc && gc->playMode == core::PlayMode::Adventure) {
            ui->popup->ExcuteOnUpdateAdventureRankDefault();
            if (ui->modes.randomChest) ui->modes.randomChest();
            if (ui->modes.showBoard) ui->modes.showBoard(-1);
            return;
        }
        ui->screen->SetActiveState(ScreenState::GamePlay, false);
        if (gc && gc->gamePlayController) gc->gamePlayController->RePlay();
    });
}

void QuickGameEnd::ClaimX() {
    // Once the popup is on its way out (home, play again or a claim), the reward is settled: a
    // claim then would pay a second time.
    if (isChecked || claimPending_) return;
    claimPending_ = true;
    UI::Ins->ads.ShowRewardedVideo([this](bool rewarded) {
        claimPending_ = false;
        if (!rewarded || isChecked) return;
        isChecked = true;
        if (auto* gm = core::GameManager::Ins) gm->SetCoin(gm->Coin() + CLAIM_MULTIPLIER * coinReward);
        LeaveToHome();
    });
}

}  // namespace ui
