/*
 * Shows the result of a finished game and pays its coins once. Build makes the widgets,
 * UpdatePlayerWin and UpdateCoinReward fill them in, and OnShow resets the flags for a new
 * showing. The three ways out (GoHome, PlayAgain, ClaimX) share isChecked: the first to set it
 * settles the reward, and the others then do nothing. The change of screen runs in the callback
 * given to the popup's closing call. The spectator flag must be set before OnShow, which hides the
 * reward and the claim button by it.
 */
#include "ui/QuickGameEnd.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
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
    // The middle pivot makes the half turn happen in place, so the line stays centred 52 below the
    // top edge.
    auto* farRect = farWinner_->gameObject().GetComponent<engine::RectTransform>();
    farRect->pivot = {0.5f, 0.5f};
    farRect->SetAnchoredPosition({0, -52});
    farWinner_->gameObject().transform().SetLocalRotation(180.0f);
    kit.f.CreateImage(d, "Medal", "ui/medal", {0.5f, 1}, {0, 110}, {170, 204}).raycastTarget = false;
    title_ = &kit.Label(d, "Title", "WINNER!", {0.5f, 1}, {0, -110}, {900, 120}, 96, palette::GOLD);
    namePlayerWin = &kit.f.CreateImage(d, "namePlayerWin", "ui/ribbon", {0.5f, 1}, {0, -230}, {640, 192});
    namePlayerWin->raycastTarget = false;
    winnerName_ = &kit.Label(namePlayerWin->gameObject(), "WinnerName", "PLAYER 1", {0.5f, 0.5f}, {0, 0},
                             {400, 110}, 70);
    // A team's "PLAYERS 1 & 3" is longer than "PLAYER 1", so the size may shrink from 70, but not
    // below 40.
    winnerName_->bestFit = true;
    winnerName_->minFontSize = 40.0f;

    engine::Image& coinRow = kit.f.CreatePanel(d, "Reward", {0.5f, 0.5f}, {0, -110}, {460, 130},
                                               {0.95f, 0.95f, 0.98f, 1}, "ui/bar");
    coinRow.raycastTarget = false;
    kit.f.CreateImage(coinRow.gameObject(), "CoinIcon", "icon_coin", {0, 0.5f}, {20, 0}, {100, 100})
        .raycastTarget = false;
    rewardCoin =
        &kit.Plain(coinRow.gameObject(), "rewardCoin", "+0", {0, 0.5f}, {140, 0}, {300, 110}, 76, true);
    rewardCoin->align = engine::TextAlign::Left;
    rewardRow_ = &coinRow.gameObject();

    // Three buttons 320 wide and 370 apart leave gaps of 50 and take up 1060 of the dialog's 1100.
    home = &kit.Button(
        d, "home", "HOME", {0.5f, 0}, {-370, 50}, {320, 150}, palette::ORANGE, [this] { GoHome(); },
        "icon_home");
    playAgain = &kit.Button(
        d, "playAgain", "AGAIN", {0.5f, 0}, {0, 50}, {320, 150}, palette::BLUE, [this] { PlayAgain(); },
        "icon_play");
    claimX = &kit.Button(
        d, "claimX", "x5", {0.5f, 0}, {370, 50}, {320, 150}, palette::GREEN, [this] { ClaimX(); },
        "ui/video");
    // Runs after all three buttons exist, as it dereferences the stored pointers.
    for (engine::Button* b : {home, playAgain, claimX}) UiKit::LabelSize(*b, 48);

    // The standings beside the dialog, one line per seat, best first.
    standings_ = &kit.f.Group(gameObject(), "Standings", {1, 0.5f}, {0, 0}, {400, 480});
    // Centred 215 in from the right edge and 400 wide, the group ends 15 short of that edge.
    auto* standingsRect = standings_->GetComponent<engine::RectTransform>();
    standingsRect->pivot = {0.5f, 0.5f};
    standingsRect->SetAnchoredPosition({-215, -50});
    for (int k = 0; k < 4; ++k) {
        // Row centres lie at -60, -180, -300 and -420. With a height of 108 that leaves 12 between
        // rows, and the four steps of 120 fill the group's 480.
        engine::Image& row = kit.f.CreatePanel(*standings_, fmt::format("Standing:{}", k + 1), {0.5f, 1},
                                               {0, -60.0f - k * 120.0f}, {390, 108},
                                               {0.16f, 0.15f, 0.24f, 0.94f}, "panel_dark");
        row.raycastTarget = false;
        // UpdateStandings turns the rows of the far seats by half a turn. Around a middle pivot
        // the row keeps its place in the list.
        row.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        StandingRowWidgets& w = rows_[static_cast<std::size_t>(k)];
        w.row = &row.gameObject();
        w.place = &kit.Label(row.gameObject(), fmt::format("standingPlace:{}", k + 1), "", {0, 0.5f}, {12, 0},
                             {90, 80}, 40, palette::GOLD);
        w.place->align = engine::TextAlign::Left;
        w.emblem = &kit.f.CreateImage(row.gameObject(), fmt::format("standingEmblem:{}", k + 1), "head",
                                      {0, 0.5f}, {104, 0}, {64, 64});
        w.emblem->raycastTarget = false;
        w.name = &kit.Label(row.gameObject(), fmt::format("standingName:{}", k + 1), "", {0, 0.5f}, {176, 14},
                            {90, 60}, 40);
        w.name->align = engine::TextAlign::Left;
        w.cpu = &kit.Label(row.gameObject(), fmt::format("standingCpu:{}", k + 1), "CPU", {0, 0.5f},
                           {176, -30}, {90, 36}, 26, {0.75f, 0.78f, 0.88f, 1});
        w.cpu->align = engine::TextAlign::Left;
        w.score = &kit.Label(row.gameObject(), fmt::format("standingScore:{}", k + 1), "", {1, 0.5f},
                             {-16, 0}, {120, 80}, 44);
        w.score->align = engine::TextAlign::Right;
    }
    // Stays hidden until UpdateStandings gets a full list of scores.
    standings_->SetActive(false);
}

void QuickGameEnd::UpdateCoinReward(int coin) {
    SetCoinReward(coin);
    const core::GameController* gc = core::GameController::Ins;
    // The scores come from the active game, so call this before that game is put away. With none
    // active the list is empty and the standings are hidden.
    const core::GamePlay* g = gc && gc->gamePlayController ? gc->gamePlayController->activeState : nullptr;
    UpdateStandings(g ? g->lastScoreList : std::vector<int>{},
                    gc ? static_cast<int>(gc->typeNumberPlayer) : 0);
}

void QuickGameEnd::UpdateStandings(const std::vector<int>& scores, int highestPerson) {
    // Cleared before the size check, so StandingSeat gives -1 and not a seat of an earlier game
    // when the standings are hidden.
    standingSeat_ = {-1, -1, -1, -1};
    // Any count other than four scores hides the whole list, which also keeps the seat lookups
    // below in range.
    if (scores.size() != rows_.size()) {
        standings_->SetActive(false);
        return;
    }
    standings_->SetActive(true);
    const std::vector<int> ranking = core::GameController::Rank(scores);
    static constexpr const char* PLACES[4] = {"1st", "2nd", "3rd", "4th"};
    // Index into PLACES. It moves on to k only when the score differs from the row above, so ties
    // skip the placings they use up: scores 5, 5, 3, 1 give 1st, 1st, 3rd, 4th.
    int place = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const int seat = ranking[k];
        // Equal scores share the better placing.
        if (k > 0 &&
            scores[static_cast<std::size_t>(seat)] != scores[static_cast<std::size_t>(ranking[k - 1])])
            place = static_cast<int>(k);
        standingSeat_[k] = seat;
        StandingRowWidgets& w = rows_[k];
        w.place->SetText(PLACES[place]);
        w.name->SetText(fmt::format("P{}", seat + 1));
        const core::GameManager* gm = core::GameManager::Ins;
        const engine::Color c = gm ? gm->GetColorPlayer(seat) : engine::Color{0, 0, 0, 0};
        // An alpha of 0 stands for no colour set, or no manager, and falls back to the seat's
        // default.
        w.emblem->color = c.a > 0.0f ? c : DefaultSeatColor(seat);
        // With highestPerson 1, seats 0 and 1 are people's and seats 2 and 3 show the mark. It is
        // set both ways because a row can hold another seat next time.
        w.cpu->gameObject().SetActive(seat > highestPerson);
        w.score->SetText(fmt::format("{}", scores[static_cast<std::size_t>(seat)]));
        // Seats 1 and 2 sit at the far edge: their lines face them.
        w.row->transform().SetLocalRotation(seat == 1 || seat == 2 ? 180.0f : 0.0f);
    }
}

// Read back from the widgets, so it gives what the row says, and an empty string while the
// standings are hidden. k must be 0 to 3.
std::string QuickGameEnd::StandingLine(int k) const {
    const StandingRowWidgets& w = rows_[static_cast<std::size_t>(k)];
    if (!standings_->activeSelf()) return "";
    return fmt::format("{}  {}{}  {}", w.place->text, w.name->text,
                       w.cpu->gameObject().activeSelf() ? "  CPU" : "", w.score->text);
}

void QuickGameEnd::OnShow() {
    IPopup::OnShow();
    // The popup is reused, and a flag left from the last showing would block the buttons:
    // isChecked all three ways out, claimPending_ the claim.
    isChecked = false;
    claimPending_ = false;
    // Nobody at the table plays a spectator run: there is nothing to earn.
    rewardRow_->SetActive(!spectator);
    claimX->gameObject().SetActive(!spectator);
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::EndMinigame);
}

void QuickGameEnd::SetCoinReward(int value) {
    // This number is what gets paid later; the text just shows it, so change both through here.
    coinReward = value;
    rewardCoin->SetText(fmt::format("+{}", value));
}

void QuickGameEnd::UpdatePlayerWin(int seat, bool isTeam) {
    const bool noWinner = seat < 0 || seat > 3;
    // A seat outside 0 to 3 is a draw even when isTeam is set. Otherwise either member's seat
    // names the whole team: seats 1 and 3 both give "PLAYERS 2 & 4", as 3 % 2 + 1 = 2 and 3 % 2 +
    // 3 = 4.
    if (isTeam || noWinner) {
        // A team is named by its seats (seat s plays with seat s + 2); no seat means a draw.
        const std::string team =
            noWinner ? std::string("NO WINNER") : fmt::format("PLAYERS {} & {}", seat % 2 + 1, seat % 2 + 3);
        title_->SetText(noWinner ? "DRAW!" : "TEAM VICTORY!");
        farWinner_->SetText(noWinner ? std::string("DRAW!") : team + " WIN!");
        // The plain ribbon (no seat's emblem) carries the team's name.
        namePlayerWin->gameObject().SetActive(true);
        // An earlier single winner may have left a seat's picture on the ribbon, so the plain one
        // is put back.
        if (UI::Ins && UI::Ins->graphics) namePlayerWin->sprite = UI::Ins->graphics->GetSprite("ui/ribbon");
        namePlayerWin->color = palette::GOLD;
        winnerName_->SetText(team);
        PlaceWinnerName(false);
        return;
    }
    title_->SetText("WINNER!");
    farWinner_->SetText(fmt::format("PLAYER {} WINS!", seat + 1));
    namePlayerWin->gameObject().SetActive(true);
    // Without a picture for this seat the ribbon keeps the one it has, and the colour and name
    // below still tell who won.
    if (UI::Ins && UI::Ins->namePlayerData[static_cast<std::size_t>(seat)])
        namePlayerWin->sprite = UI::Ins->namePlayerData[static_cast<std::size_t>(seat)];
    const core::GameManager* gm = core::GameManager::Ins;
    const engine::Color c = gm ? gm->GetColorPlayer(seat) : engine::Color{0, 0, 0, 0};
    // The same alpha rule as in UpdateStandings, so ribbon and standings show a seat in the same
    // colour.
    namePlayerWin->color = c.a > 0.0f ? c : DefaultSeatColor(seat);
    winnerName_->SetText(fmt::format("PLAYER {}", seat + 1));
    PlaceWinnerName(true);
}

void QuickGameEnd::PlaceWinnerName(bool besideEmblem) {
    // Centred on the ribbon's white band (a little below the picture's middle), or on the part of
    // it right of a seat's emblem.
    auto* rt = winnerName_->gameObject().GetComponent<engine::RectTransform>();
    // Both boxes end 250 right of the ribbon's middle (50 + 200 and 0 + 250). Beside an emblem the
    // left end moves from -250 to -150 to make room.
    rt->sizeDelta = {besideEmblem ? 400.0f : 500.0f, 110.0f};
    rt->SetAnchoredPosition({besideEmblem ? 50.0f : 0.0f, -4.0f});
}

void QuickGameEnd::LeaveToHome() {
    // The callback captures nothing and looks up the singletons when it runs. Home is brought up
    // first, then the game is put away, and in an adventure the map is hidden too if that hook is
    // set.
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
    // Set before paying and closing, so a second press while the popup closes cannot pay again.
    isChecked = true;
    // With 120 coins and a reward of 30 the balance becomes 150. A spectator run skips the payment
    // but still goes home.
    if (auto* gm = core::GameManager::Ins; gm && !spectator) gm->SetCoin(gm->Coin() + coinReward);
    LeaveToHome();
}

void QuickGameEnd::PlayAgain() {
    if (isChecked) return;
    isChecked = true;
    // The popup shows the coins as earned, so playing on pays them just as going home does.
    if (auto* gm = core::GameManager::Ins; gm && !spectator) gm->SetCoin(gm->Coin() + coinReward);
    UI::Ins->popup->InActiveState(false, [] {
        UI* ui = UI::Ins;
        core::GameController* gc = core::GameController::Ins;
        // An adventure does not replay the game: it updates the ranking, then runs the chest and
        // board hooks if they are set, and returns before the replay below.
        if (gc && gc->playMode == core::PlayMode::Adventure) {
            ui->popup->ExcuteOnUpdateAdventureRankDefault();
            if (ui->modes.randomChest) ui->modes.randomChest();
            if (ui->modes.showBoard) ui->modes.showBoard(-1);
            return;
        }
        // The match screen is made active before the game restarts on it.
        ui->screen->SetActiveState(ScreenState::GamePlay, false);
        if (gc && gc->gamePlayController) gc->gamePlayController->RePlay();
    });
}

void QuickGameEnd::ClaimX() {
    // Once the popup is on its way out (home, play again or a claim), the reward is settled: a
    // claim then would pay a second time.
    if (isChecked || claimPending_) return;
    // Set before the video is asked for: if the answer came during the call, setting it afterwards
    // would leave the claim blocked.
    claimPending_ = true;
    // The callback uses this, so the popup must live until the video reports back.
    UI::Ins->ads.ShowRewardedVideo([this](bool rewarded) {
        // Cleared whatever the outcome, so a video that earned nothing can be tried again.
        claimPending_ = false;
        // Home and play again stay usable while the video is pending. If one of them has settled
        // the reward by now, the claim pays nothing.
        if (!rewarded || isChecked) return;
        isChecked = true;
        // Paid in place of the plain reward, not on top of it: a reward of 30 adds 5 * 30 = 150.
        if (auto* gm = core::GameManager::Ins) gm->SetCoin(gm->Coin() + CLAIM_MULTIPLIER * coinReward);
        LeaveToHome();
    });
}

}  // namespace ui
