/*
 * Builds the home screen and keeps its profile values and reminder badges current. Build creates
 * the widgets and subscribes to GameManager's events; Start fits the background and fills in the
 * values, which OnShow reads again each time the screen appears. The play buttons record the
 * chosen mode in GameController before switching screens, because the screens that follow read it
 * from there. Popups, screens and ads are reached through UI::Ins when a button is tapped.
 */
#include "ui/UIHome.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

using glm::vec2;

namespace {
// Puts a marker on the button's top right corner. It takes no raycasts, so a tap on it still
// reaches the button beneath, and its pivot is moved to the middle so that the marker is centred
// near the corner instead of hanging from one of its own edges.
engine::GameObject& Badge(UiKit& kit, engine::Button& b, const char* name) {
    engine::Image& img =
        kit.f.CreateImage(b.gameObject(), name, "ui/badge", {1.0f, 1.0f}, {-6, -6}, {64, 64});
    img.raycastTarget = false;
    img.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    return img.gameObject();
}
}  // namespace

void UIHome::Build(UiKit& kit) {
    engine::GameObject& page = gameObject();
    bg = &kit.Background(page, palette::SKY_TOP, palette::SKY_BOTTOM);

    // Profile strip at the top.
    engine::Image& levelPanel =
        kit.f.CreatePanel(page, "LevelPanel", {0, 1}, {30, -30}, {560, 130}, {1, 1, 1, 1});
    engine::Image& star =
        kit.f.CreateImage(levelPanel.gameObject(), "LevelStar", "icon_star", {0, 0.5f}, {10, 4}, {130, 130});
    star.raycastTarget = false;
    levelTxt = &kit.Label(star.gameObject(), "levelTxt", "1", {0.5f, 0.5f}, {0, -2}, {110, 80}, 50);
    kit.Plain(levelPanel.gameObject(), "LevelCaption", "LEVEL", {0, 1}, {160, -14}, {200, 40}, 30, true)
        .align = engine::TextAlign::Left;
    engine::Image& expBack = kit.f.CreatePanel(levelPanel.gameObject(), "ExpBar", {0, 0}, {160, 22},
                                               {370, 50}, {0.86f, 0.87f, 0.92f, 1}, "ui/bar");
    expFill = &kit.f.CreateImage(expBack.gameObject(), "expFill", "ui/bar", {0.5f, 0.5f}, {0, 0}, {0, 0},
                                 palette::GREEN);
    // The zero size given at creation is replaced here: the fill covers the bar with a margin of 4
    // on each side. Being of the Filled type, it shows progress through fillAmount, so its
    // rectangle never has to be resized.
    expFill->gameObject().GetComponent<engine::RectTransform>()->Stretch(4, 4, 4, 4);
    expFill->type = engine::Image::Type::Filled;
    expFill->raycastTarget = false;
    expTxt = &kit.Label(expBack.gameObject(), "expTxt", "0/1", {0.5f, 0.5f}, {0, 0}, {360, 46}, 32);

    engine::Image& coinPanel =
        kit.f.CreatePanel(page, "CoinPanel", {1, 1}, {-190, -30}, {400, 130}, {1, 1, 1, 1});
    kit.f.CreateImage(coinPanel.gameObject(), "CoinIcon", "icon_coin", {0, 0.5f}, {14, 4}, {100, 100})
        .raycastTarget = false;
    coinsTxt = &kit.Plain(coinPanel.gameObject(), "coinsTxt", "0", {0, 0.5f}, {124, 4}, {260, 90}, 58, true);
    coinsTxt->align = engine::TextAlign::Left;
    // The handler looks up UI::Ins at the tap, not while building, so the popup layer need not be
    // ready when this screen is built.
    settingBtn = &kit.Button(
        page, "settingBtn", "", {1, 1}, {-30, -30}, {136, 136}, palette::PURPLE,
        [] { UI::Ins->popup->OnShow(PopupState::Setting, false); }, "icon_gear");

    // The title and the three ways to play.
    kit.Label(page, "GameTitle", "PARTY TABLE", {0.5f, 0.5f}, {0, 320}, {1400, 180}, 140, palette::GOLD);
    kit.Label(page, "Tagline", "1 to 4 players around one screen", {0.5f, 0.5f}, {0, 210}, {1200, 70}, 42);
    quickmatchBtn = &kit.TileButton(page, "quickmatchBtn", "QUICK MATCH", {0.5f, 0.5f}, {0, -90}, {520, 330},
                                    palette::GREEN, "icon_play", 64,
                                    [this] { ChangePlayMode(core::PlayMode::Quickgame); });
    tournamentBtn = &kit.TileButton(page, "tournamentBtn", "TOURNAMENT", {0.5f, 0.5f}, {-580, -90},
                                    {500, 300}, palette::BLUE, "icon_cup", 58,
                                    [this] { ChangePlayMode(core::PlayMode::Tournament); });
    adventureBtn = &kit.TileButton(page, "adventureBtn", "ADVENTURE", {0.5f, 0.5f}, {580, -90}, {500, 300},
                                   palette::ORANGE, "icon_key", 58,
                                   [this] { ChangePlayMode(core::PlayMode::Adventure); });

    // Extras along the bottom.
    const vec2 small{320, 140};
    storeBtn = &kit.Button(
        page, "storeBtn", "STORE", {0.5f, 0}, {-540, 50}, small, palette::PINK,
        [] { UI::Ins->screen->SetActiveState(ScreenState::Store, false); }, "head");
    spinBtn = &kit.Button(
        page, "spinBtn", "SPIN", {0.5f, 0}, {-180, 50}, small, palette::TEAL,
        [] { UI::Ins->screen->SetActiveState(ScreenState::Spin, false); }, "icon_star");
    dailyBtn = &kit.Button(
        page, "dailyBtn", "DAILY", {0.5f, 0}, {180, 50}, small, palette::RED,
        [] { UI::Ins->popup->OnShow(PopupState::DailyReward, false); }, "icon_check");
    claimBtn = &kit.Button(
        page, "claimBtn", "+200", {0.5f, 0}, {540, 50}, small, palette::GOLD, [this] { GetFreeCoin(); },
        "ui/video");
    for (engine::Button* b : {storeBtn, spinBtn, dailyBtn, claimBtn}) UiKit::LabelSize(*b, 46);
    spinNotifi = &Badge(kit, *spinBtn, "spinNotifi");
    dailyNotifi = &Badge(kit, *dailyBtn, "dailyNotifi");
    // Both badges are hidden before the Is7Day check below, which may turn the daily one on again;
    // in the other order this would hide a reminder that is due.
    spinNotifi->SetActive(false);
    dailyNotifi->SetActive(false);

    // The handlers capture this, so their connections are kept in links_, which drops them when
    // the screen is destroyed. Without a GameManager at this point nothing is subscribed, and the
    // coin text then changes only through direct calls such as the one in OnShow.
    if (auto* gm = core::GameManager::Ins) {
        links_.emplace_back(gm->OnUpdateCoinValue.Subscribe([this](int) { UpdateCoinValue(); }));
        links_.emplace_back(gm->OnShowDaily.Subscribe([this] { SetIsShowDaily(true); }));
        links_.emplace_back(gm->OnShowSpin.Subscribe([this] { SetIsShowSpin(true); }));
        // Asks for the current state as well, because an event raised before the subscription
        // would not have reached this screen.
        if (gm->Is7Day()) SetIsShowDaily(true);
    }
}

void UIHome::Start() {
    SetUpBG();
    OnShow();
    if (auto* gm = core::GameManager::Ins)
        claimBtn->gameObject().SetActive(gm->NumberFreeCoin() < core::GameManager::FREE_COIN_PER_DAY);
}

void UIHome::SetUpBG() {
    const core::GameController* gc = core::GameController::Ins;
    if (!gc || !bg) return;
    // The background is stretched over the page; a screen wider than 16:9 scales it up, about its
    // middle, so its soft shapes keep their place. A narrower one (a 4:3 tablet, a portrait window)
    // never shrinks it, and a pivot below the middle never lifts it: either left a band of dark.
    const float k = std::max(1.0f, gc->SCALE_SIZE_SCREEN.x);
    // With a horizontal scale of 1.25 the background grows to 1.25 on both axes; with 0.8 it stays
    // at 1.
    bg->transform().SetLocalScale({k, k});
    if (auto* rt = bg->GetComponent<engine::RectTransform>()) rt->pivot = {0.5f, 0.5f};
}

void UIHome::OnShow() {
    IScreen::OnShow();
    core::GameManager* gm = core::GameManager::Ins;
    if (!gm) return;
    // Kept at 1 or more, because it is the divisor of the bar's fill below.
    const int need = std::max(1, gm->CurrentLevelData().exp);
    levelTxt->SetText(fmt::format("{}", gm->Level()));
    expTxt->SetText(fmt::format("{}/{}", gm->Exp(), need));
    // Experience 30 of 120 fills a quarter of the bar. The clamp holds the bar at full when
    // experience exceeds the need, while the text still shows the real numbers, such as 150/120.
    expFill->fillAmount = std::clamp(static_cast<float>(gm->Exp()) / static_cast<float>(need), 0.0f, 1.0f);
    UpdateCoinValue();
    if (auto* audio = presentation::AudioManager::Ins) audio->PlayMusic(presentation::MusicType::BGHome);
    // Tested on every show, so coins left waiting bring the medal popup back the next time the
    // home screen appears.
    if (gm->CoinWait() > 0 && UI::Ins && UI::Ins->popup) UI::Ins->popup->OnShow(PopupState::Medal, false);
}

void UIHome::UpdateCoinValue() {
    if (auto* gm = core::GameManager::Ins) coinsTxt->SetText(fmt::format("{}", gm->Coin()));
}

// The mode is stored before the screen changes, since the player-count screen reads it in its own
// OnShow to decide whether to offer the cup selector. A quick game goes straight to choosing a
// game; the other modes ask for the number of players first.
void UIHome::ChangePlayMode(core::PlayMode mode) {
    if (auto* gc = core::GameController::Ins) gc->playMode = mode;
    UI::Ins->screen->SetActiveState(
        mode == core::PlayMode::Quickgame ? ScreenState::ChooseGame : ScreenState::NumberPlayer, false);
}

// Gives null until Build has created the button.
engine::GameObject* UIHome::FirstFocus() const {
    return quickmatchBtn ? &quickmatchBtn->gameObject() : nullptr;
}

// The reward is paid in the callback, which may come well after the tap, so GameManager is looked
// up again there. A video that ends without a reward changes nothing. The callback captures this,
// so the screen must still exist when it runs.
void UIHome::GetFreeCoin() {
    UI::Ins->ads.ShowRewardedVideo([this](bool rewarded) {
        core::GameManager* gm = core::GameManager::Ins;
        if (!rewarded || !gm) return;
        gm->ClaimFreeCoin();
        if (gm->NumberFreeCoin() > 9) claimBtn->gameObject().SetActive(false);
    });
}

// The flag is stored even when the badge has not been built, so IsShowDaily answers without
// depending on the widget.
void UIHome::SetIsShowDaily(bool on) {
    isShowDaily = on;
    if (dailyNotifi) dailyNotifi->SetActive(on);
}

void UIHome::SetIsShowSpin(bool on) {
    isShowSpin = on;
    if (spinNotifi) spinNotifi->SetActive(on);
}

}  // namespace ui
