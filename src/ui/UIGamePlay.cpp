/*
 * Draws what the players see over a running match: scores, clocks, laps, ammunition, health, the
 * pause button and short announcements. Build creates every widget once, and OnShow hides them and
 * then turns on the set that suits the current game. The Update calls only write new values into
 * widgets and don't change which ones are visible. Players sit at two opposite edges of the
 * screen, so anything for the far edge is turned by 180 degrees. Build has to come first, because
 * the other methods use its widgets mostly without null checks.
 */
#include "ui/UIGamePlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/StartCue.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

using glm::vec2;

void UIBullet::UpdateUIBullet(int number) {
    // Spent bullets turn transparent instead of being removed, so the others keep their places.
    // With number = 3 icons 0 to 2 show and the rest vanish; zero or less hides the whole row.
    for (std::size_t i = 0; i < bulletcanvas.size(); ++i)
        if (bulletcanvas[i]) bulletcanvas[i]->color.a = static_cast<int>(i) < number ? 1.0f : 0.0f;
}

void UIBulletGroup::UpdateUIBullet(int indexBullet, int number) {
    // A seat outside the array, or one without a row, is ignored.
    if (indexBullet < 0 || indexBullet >= static_cast<int>(bullets.size())) return;
    if (UIBullet* b = bullets[static_cast<std::size_t>(indexBullet)]) b->UpdateUIBullet(number);
}

void HealthInfo::OnShow() {
    gameObject().SetActive(true);
    // Bars are refilled on each show, so a new match doesn't begin with the health left from the
    // last one.
    for (engine::Image* bar : healthBars)
        if (bar) bar->fillAmount = 1.0f;
}

void HealthInfo::UpdateInfo(int index, float restHealth) {
    if (index < 0 || index >= static_cast<int>(healthBars.size()) ||
        !healthBars[static_cast<std::size_t>(index)])
        return;
    // restHealth is a fraction of full health, not points: 0.25 fills a quarter of the bar, and
    // values outside 0 to 1 are held at the ends.
    healthBars[static_cast<std::size_t>(index)]->fillAmount = std::clamp(restHealth, 0.0f, 1.0f);
}

namespace {

// Where a seat's corner is: seats 0 and 3 at the near edge, 1 and 2 at the far edge (turned).
struct SeatCorner {
    vec2 anchor;
    bool far;
};
// Indexed by seat without a range check, so Place must be given 0 to 3.
constexpr SeatCorner CORNERS[4] = {{{0, 0}, false}, {{0, 1}, true}, {{1, 1}, true}, {{1, 0}, false}};

// A rect centred `inset` (x, y) in from the seat's corner, turned for the far edge.
engine::RectTransform& Place(engine::GameObject& o, int seat, vec2 inset, vec2 size) {
    auto* rt = o.GetComponent<engine::RectTransform>();
    const SeatCorner& c = CORNERS[seat];
    rt->anchorMin = rt->anchorMax = c.anchor;
    // With the pivot in the centre, the position below is that of the middle and the half turn
    // leaves the rect where it is.
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    // The inset always points into the page, so its sign flips at the right and far edges. For
    // inset (530, 80), seat 0 gets (530, 80), seat 2 gets (-530, -80) and is turned, and seat 3
    // gets (-530, 80).
    rt->SetAnchoredPosition({c.anchor.x > 0.5f ? -inset.x : inset.x, c.anchor.y > 0.5f ? -inset.y : inset.y});
    if (c.far) o.transform().SetLocalRotation(180.0f);
    return *rt;
}

engine::Color SeatColor(int seat) {
    const core::GameManager* gm = core::GameManager::Ins;
    const engine::Color c = gm ? gm->GetColorPlayer(seat) : engine::Color{0, 0, 0, 0};
    // An alpha of zero counts as no colour set, which also covers the case without a GameManager.
    return c.a > 0.0f ? c : DefaultSeatColor(seat);
}

}  // namespace

void UIGamePlay::Build(UiKit& kit) {
    engine::GameObject& page = gameObject();
    // The games that show no clock, score or lap counter. OnShow stops early for them, so a game
    // added here loses those widgets.
    listShowHome = {core::GameState::GhostAttack,  core::GameState::TruckPuller, core::GameState::Shockwave,
                    core::GameState::NinjaWarrior, core::GameState::Alive,       core::GameState::Run,
                    core::GameState::CaptureFlag,  core::GameState::SnowBall,    core::GameState::Warzone};

    // The four panels share one parent so that OnShow can switch them with a single call.
    engine::GameObject& scores = kit.f.Group(page, "playScores");
    playScores = &scores;
    for (int s = 0; s < 4; ++s) {
        engine::Image& panel = kit.f.CreatePanel(scores, fmt::format("Score:{}", s + 1), {0, 0}, {0, 0},
                                                 {250, 120}, {0.16f, 0.15f, 0.24f, 0.92f}, "panel_dark");
        panel.raycastTarget = false;
        // Along the seat's edge, just clear of the seat's stick or tap button in the corner.
        Place(panel.gameObject(), s, {530, 80}, {250, 120});
        colorPlayers[static_cast<std::size_t>(s)] = &kit.f.CreateImage(
            panel.gameObject(), fmt::format("colorPlayer:{}", s + 1), "head", {0, 0.5f}, {16, 2}, {84, 84});
        colorPlayers[static_cast<std::size_t>(s)]->raycastTarget = false;
        scoreTxts[static_cast<std::size_t>(s)] = &kit.Label(
            panel.gameObject(), fmt::format("scoreTxt:{}", s + 1), "0", {1, 0.5f}, {-20, 2}, {130, 100}, 70);
        // Three figures (a painting game's tile points) shrink to stay clear of the seat's face.
        scoreTxts[static_cast<std::size_t>(s)]->bestFit = true;
        scoreTxts[static_cast<std::size_t>(s)]->minFontSize = 40.0f;
    }

    // Makes one clock and returns its text, storing the pill's object in clockTop_ or clockBot_ on
    // the way. Capturing by reference is fine because it is only called inside Build.
    auto clock = [&](const char* name, const char* textName, bool top) -> engine::Text& {
        engine::Image& pill =
            kit.f.CreatePanel(page, name, {0.5f, top ? 1.0f : 0.0f}, {0, top ? -20.0f : 20.0f}, {260, 96},
                              {0.16f, 0.15f, 0.24f, 0.92f}, "panel_dark");
        pill.raycastTarget = false;
        auto* rt = pill.gameObject().GetComponent<engine::RectTransform>();
        rt->pivot = {0.5f, 0.5f};
        // The pivot is now the centre, so the offset is the margin of 20 plus half the height of
        // 96, which gives 68.
        rt->SetAnchoredPosition({0, top ? -68.0f : 68.0f});
        if (top) pill.gameObject().transform().SetLocalRotation(180.0f);
        (top ? clockTop_ : clockBot_) = &pill.gameObject();
        return kit.Label(pill.gameObject(), textName, "00:00", {0.5f, 0.5f}, {0, 2}, {240, 90}, 60,
                         palette::WHITE);
    };
    timeTxtBot = &clock("clockBot", "timeTxtBot", false);
    timeTxtTop = &clock("clockTop", "timeTxtTop", true);

    // The lap counter at the near edge and, turned round, at the far one.
    auto lapCounter = [&](const char* name, const char* textName, bool top) -> engine::Text& {
        engine::Image& panel =
            kit.f.CreatePanel(page, name, {0.5f, top ? 1.0f : 0.0f}, {0, top ? -20.0f : 20.0f}, {300, 110},
                              {0.16f, 0.15f, 0.24f, 0.92f}, "panel_dark");
        panel.raycastTarget = false;
        if (top) {
            auto* rt = panel.gameObject().GetComponent<engine::RectTransform>();
            rt->pivot = {0.5f, 0.5f};
            // Same reckoning as for the clock: a margin of 20 plus half of 110 is 75. Only the far
            // panel needs it, as only that one is turned.
            rt->SetAnchoredPosition({0, -75.0f});
            panel.gameObject().transform().SetLocalRotation(180.0f);
        }
        (top ? raceTop_ : race) = &panel.gameObject();
        kit.f
            .CreateImage(panel.gameObject(), top ? "FlagTop" : "Flag", "ui/flag", {0, 0.5f}, {16, 2},
                         {80, 80})
            .raycastTarget = false;
        return kit.Label(panel.gameObject(), textName, "0/3", {1, 0.5f}, {-20, 2}, {180, 96}, 64);
    };
    raceTxt = &lapCounter("race", "raceTxt", false);
    raceTxtTop_ = &lapCounter("raceTop", "raceTxtTop", true);

    // The pause button at the left edge's middle, between the seats' corners; leaving the match
    // goes through the pause overlay's confirmation, so a stray tap costs nothing.
    engine::Button& homeBtn = kit.Button(page, "pause", "II", {0, 0.5f}, {20, 0}, {120, 120}, palette::ORANGE,
                                         [this] { In_Pause(); });
    UiKit::LabelSize(homeBtn, 56);
    home = &homeBtn.gameObject();

    // Each seat's marker during the start freeze, over the scores and under the announcement.
    engine::GameObject& cue = kit.f.Group(page, "startCue");
    // The cue places markers for all four seats, so its group has to cover the whole page.
    cue.GetComponent<engine::RectTransform>()->Stretch();
    startCue = &cue.AddComponent<StartCue>();
    startCue->Build(kit);

    // A short announcement across the middle, once for each table edge.
    announcement_ = &kit.f.Group(page, "announcement", {0.5f, 0.5f}, {0, 0}, {1100, 300});
    // Both lines carry the same text, 80 units either side of the middle, and the second is turned
    // to face the far edge.
    for (int edge = 0; edge < 2; ++edge) {
        engine::Text& line =
            kit.Label(*announcement_, edge == 0 ? "announceNear" : "announceFar", "", {0.5f, 0.5f},
                      {0, edge == 0 ? -80.0f : 80.0f}, {1100, 130}, 96, palette::GOLD);
        if (edge == 1) line.gameObject().transform().SetLocalRotation(180.0f);
        // Room set aside once, so that Announce can assign text of up to this length without
        // allocating.
        line.text.reserve(ANNOUNCE_ROOM);
        announceTxts_[static_cast<std::size_t>(edge)] = &line;
    }
    announcement_->SetActive(false);

    engine::GameObject& bulletsGroup = kit.f.Group(page, "bulletGroup");
    bulletGroup = &bulletsGroup.AddComponent<UIBulletGroup>();
    engine::GameObject& healthGroup = kit.f.Group(page, "healthInfo");
    healthInfo = &healthGroup.AddComponent<HealthInfo>();
    for (int s = 0; s < 4; ++s) {
        engine::GameObject& row =
            kit.f.Group(bulletsGroup, fmt::format("Bullets:{}", s + 1), {0, 0}, {0, 0}, {250, 60});
        // Placed further in from the edge than the health bar, 190 against 40, so a game could
        // show both without overlap.
        Place(row, s, {160, 190}, {250, 60});
        auto& bullet = row.AddComponent<UIBullet>();
        // Five icons at a pitch of 48, at x = 8, 56, 104, 152 and 200 in a row 250 wide. A count
        // above five looks the same as five.
        for (int i = 0; i < 5; ++i) {
            engine::Image& icon = kit.f.CreateImage(row, fmt::format("bullet:{}:{}", s + 1, i + 1),
                                                    "ui/bullet", {0, 0.5f}, {8.0f + i * 48.0f, 0}, {34, 58});
            icon.raycastTarget = false;
            bullet.bulletcanvas.push_back(&icon);
        }
        bulletGroup->bullets[static_cast<std::size_t>(s)] = &bullet;

        engine::Image& back = kit.f.CreatePanel(healthGroup, fmt::format("Health:{}", s + 1), {0, 0}, {0, 0},
                                                {300, 44}, {0.16f, 0.15f, 0.24f, 0.92f}, "ui/bar");
        back.raycastTarget = false;
        Place(back.gameObject(), s, {190, 40}, {300, 44});
        engine::Image& bar = kit.f.CreateImage(back.gameObject(), fmt::format("healthBar:{}", s + 1),
                                               "ui/bar", {0.5f, 0.5f}, {0, 0}, {0, 0}, SeatColor(s));
        // Stretched to the back panel with 5 units left free on every side, so the dark panel
        // shows as a frame; this replaces the zero size given above.
        bar.gameObject().GetComponent<engine::RectTransform>()->Stretch(5, 5, 5, 5);
        // fillAmount, which HealthInfo writes, is meant for the Filled type, so the bar depends on
        // this setting.
        bar.type = engine::Image::Type::Filled;
        bar.raycastTarget = false;
        healthInfo->healthBars[static_cast<std::size_t>(s)] = &bar;
        engine::Image& heart = kit.f.CreateImage(back.gameObject(), fmt::format("heart:{}", s + 1),
                                                 "icon_heart", {0, 0.5f}, {-30, 0}, {64, 64});
        heart.raycastTarget = false;
    }
}

void UIGamePlay::Announce(std::string_view text) {
    // Into the lines' own storage (reserved when built): an announcement allocates nothing.
    for (engine::Text* t : announceTxts_) t->text.assign(text);
    announcement_->SetActive(true);
    // The earlier timer must be stopped before a new one starts. Otherwise an announcement made
    // while another is showing would be hidden when the first one's time ran out.
    StopRoutine(announceCt_);
    announceCt_ = StartRoutine(HideAnnouncement());
}

engine::Routine UIGamePlay::HideAnnouncement() {
    co_await engine::WaitForSeconds(ANNOUNCE_SECONDS);
    announcement_->SetActive(false);
}

// Hides everything that depends on the game, then shows what the current game needs. The early
// returns below rely on that, as each branch only turns things on.
void UIGamePlay::OnShow() {
    IScreen::OnShow();
    announcement_->SetActive(false);
    startCue->Hide();
    home->SetActive(false);
    playScores->SetActive(false);
    race->SetActive(false);
    raceTop_->SetActive(false);
    healthInfo->gameObject().SetActive(false);
    clockBot_->SetActive(false);
    clockTop_->SetActive(false);
    // UpdateTime never works out a negative number of seconds, so -1 matches nothing and its first
    // call in the new match rewrites both clocks.
    shownSeconds_ = -1;
    // The seat colours are read again on each show, so a change made since Build reaches the faces
    // and the health bars.
    for (int s = 0; s < 4; ++s) {
        const engine::Color c = SeatColor(s);
        colorPlayers[static_cast<std::size_t>(s)]->color = c;
        healthInfo->healthBars[static_cast<std::size_t>(s)]->color = c;
    }
    const core::GameController* gc = core::GameController::Ins;
    // Without a controller this falls back to a game from listShowHome, which leaves just the
    // pause button.
    const core::GameState g = gc ? gc->currentGameState : core::GameState::GhostAttack;
    using core::GameState;
    // Set before the early returns, because Alive and CaptureFlag are in listShowHome too and
    // would never get this far down otherwise.
    bulletGroup->gameObject().SetActive(g == GameState::Alive || g == GameState::CaptureFlag ||
                                        g == GameState::PaintBall);
    if (std::find(listShowHome.begin(), listShowHome.end(), g) != listShowHome.end()) {
        home->SetActive(true);
        // Goes through HealthInfo::OnShow rather than SetActive alone, so the bars are also
        // refilled.
        if (g == GameState::Warzone || g == GameState::NinjaWarrior) healthInfo->OnShow();
        return;
    }
    if (g == GameState::RacingBoiz) {
        home->SetActive(true);
        race->SetActive(true);
        raceTop_->SetActive(true);
        raceTxt->SetText("0/3");
        raceTxtTop_->SetText("0/3");
        return;
    }
    // Every match has a way home on a touch screen, not only those that show nothing else.
    home->SetActive(true);
    clockBot_->SetActive(true);
    clockTop_->SetActive(true);
    playScores->SetActive(true);
    for (engine::Text* t : scoreTxts) t->SetText("0");
    // These three keep their scores but have the clocks turned off again.
    if (g == GameState::StickBall || g == GameState::ChickenCatch || g == GameState::Dynamite) {
        clockBot_->SetActive(false);
        clockTop_->SetActive(false);
    }
}

// Minutes aren't wrapped into hours: 75 gives 01:15 and 3600 gives 60:00. UpdateTime passes it no
// negative value.
std::string UIGamePlay::ConvertIntToTime(int t) { return fmt::format("{:02d}:{:02d}", t / 60, t % 60); }

void UIGamePlay::UpdateTime(float time) {
    // A countdown that overshoots below zero still reads 00:00.
    const int seconds = std::max(0, static_cast<int>(std::ceil(time)));
    // Calls that fall within the same second stop here, so the text is formatted and set only when
    // the reading changes.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    const std::string text = ConvertIntToTime(seconds);
    timeTxtBot->SetText(text);
    timeTxtTop->SetText(text);
}

void UIGamePlay::UpdateScore(std::span<const int> scores) {
    // Works with any number of scores: extra ones are dropped, and with fewer the remaining seats
    // keep the text they had.
    const std::size_t n = std::min(scores.size(), scoreTxts.size());
    for (std::size_t i = 0; i < n; ++i) scoreTxts[i]->SetText(fmt::format("{}", scores[i]));
}

void UIGamePlay::UpdateRace(int currentRace) {
    // The total of 3 is fixed here and in the "0/3" texts of Build and OnShow, so they have to
    // change together.
    raceTxt->SetText(fmt::format("{}/3", currentRace));
    // Copies the near counter's text, so it must come after the line above.
    raceTxtTop_->SetText(raceTxt->text);
}

void UIGamePlay::UpdateUIBullet(int seat, int number) { bulletGroup->UpdateUIBullet(seat, number); }

void UIGamePlay::In_Pause() {
    const core::GameStates* states = core::GameStates::Ins;
    // Once the match is won the pause button does nothing. If there is no GameStates at all, the
    // popup still opens.
    if (states && states->GetPlayState() == core::PlayState::Win) return;
    UI::Ins->popup->OnShow(PopupState::Pause, false);
}

void UIGamePlay::In_GoHome() {
    // The home screen is requested first, then the running mini-game is switched off, and last the
    // adventure's boards are hidden when that mode is on and its hook is set.
    UI::Ins->screen->SetActiveState(ScreenState::Home, false);
    if (core::GameController* gc = core::GameController::Ins; gc && gc->gamePlayController)
        gc->gamePlayController->InActiveState();
    // Leaving an adventure's mini-game leaves the adventure too.
    if (const core::GameController* gc = core::GameController::Ins;
        gc && gc->playMode == core::PlayMode::Adventure && UI::Ins->modes.hideAllMap)
        UI::Ins->modes.hideAllMap();
}

}  // namespace ui
