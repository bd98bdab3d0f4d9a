/*
 * Shows the points table of a tournament: a row for each seat around a strip of the series' stops.
 * It has two faces, chosen by offer_: the standings between games, which bring up the end popup
 * after a wait, and the offer of a saved tournament, which waits for the players. Row totals are
 * kept in the rows themselves, added to by UpdateRank or set by Restore, while titles and strip
 * are read afresh from the tournament in Refresh. Build has to run before rows or strip are
 * touched, since it stores the pointers they are reached by.
 */
#include "tournament/TournamentPopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "presentation/AudioManager.h"
#include "tournament/SeatFigure.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentArt.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace tournament {

namespace palette = ui::palette;

namespace {

// Build makes this many tiles once; SetStrip hides the spare ones and shows no more than the first
// five stops of a longer series.
constexpr int STRIP_TILES = 5;
constexpr glm::vec2 ROW_SIZE{900, 230};

const char* ModeTitle(TournamentMode m) {
    switch (m) {
        case TournamentMode::Random: return "RANDOM";
        case TournamentMode::Championship: return "CHAMPIONSHIP";
        case TournamentMode::TankBattle: return "TANK BATTLE";
    }
    return "RANDOM";
}

}  // namespace

// ---- One row -------------------------------------------------------------------------------

void TournamentRank::UpdateHeadAndScore(int s) {
    seat = s;
    if (head) head->Apply(s);
    // The row's running total starts again here, so a Restore has to come after this call, not
    // before it.
    _score = 0;
    scoreTxt->SetText("0");
    crown->gameObject().SetActive(false);
    rankTxt->gameObject().SetActive(false);
    textEffectTxt->gameObject().SetActive(false);
    nameTxt->SetText(fmt::format("PLAYER {}", s + 1));
    nameTxt->color = ui::SeatColorOrDefault(s);
    const core::GameController* gc = core::GameController::Ins;
    // The enum value is one less than the number of people, so with two people (value 1) seats 2
    // and 3 get the CPU mark. Without a controller no seat is marked.
    cpu->SetActive(gc && s > static_cast<int>(gc->typeNumberPlayer));
}

void TournamentRank::Label(int scoreIns) {
    static constexpr const char* LABELS[3] = {"4TH", "3RD", "2ND"};
    // A game's points double as its place: 3 gives the crown, 2 "2ND", 1 "3RD" and 0 "4TH". Any
    // other value leaves crown and place text as they were.
    if (scoreIns == 3) {
        rankTxt->gameObject().SetActive(false);
        crown->gameObject().SetActive(true);
    } else if (scoreIns >= 0 && scoreIns < 3) {
        rankTxt->SetText(LABELS[scoreIns]);
        rankTxt->gameObject().SetActive(true);
        crown->gameObject().SetActive(false);
    }
}

void TournamentRank::OnShow(int scoreIns) {
    // Adds to the row's own total, so it must run once per finished game: a row at 4 that gains 3
    // shows 7, "+3" and the crown, and a repeated call would count the 3 again.
    _score += scoreIns;
    scoreTxt->SetText(fmt::format("{}", _score));
    textEffectTxt->SetText(fmt::format("+{}", scoreIns));
    textEffectTxt->gameObject().SetActive(true);
    Label(scoreIns);
    // The gain pops so each seat sees what it just earned.
    if (auto* tweens = scene().GetSystem<engine::TweenManager>()) {
        engine::Transform& t = textEffectTxt->gameObject().transform();
        // Shrunk at once, so the text already waits at 0.3 during the tween's 0.25 s delay and
        // does not flash at full size first.
        t.SetLocalScale({0.3f, 0.3f});
        tweens->Scale(t, 1.0f, 0.45f).SetEase(engine::Ease::OutBack).SetDelay(0.25f).SetUpdate(true);
    }
}

void TournamentRank::Restore(int total, std::optional<int> last) {
    // Sets the total rather than adding to it, so repeating the call changes nothing. No gain is
    // shown, and without a last score the place stays hidden too.
    _score = total;
    scoreTxt->SetText(fmt::format("{}", total));
    textEffectTxt->gameObject().SetActive(false);
    crown->gameObject().SetActive(false);
    rankTxt->gameObject().SetActive(false);
    if (last) Label(*last);
}

// ---- The popup -----------------------------------------------------------------------------

void TournamentPopup::Build(ui::UiKit& kit) {
    EnsureTournamentArt(kit.graphics());
    engine::GameObject& page = gameObject();
    // The table sits over a running arena: a darker backdrop keeps the rows and the series clear.
    engine::Image& backdrop =
        kit.f.CreateImage(page, "Backdrop", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.06f, 0.05f, 0.12f, 0.80f});
    backdrop.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    for (int s = 0; s < core::SEAT_COUNT; ++s) {
        // Seats go round the table: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
        const bool right = s >= 2, top = s == 1 || s == 2;
        const glm::vec2 corner{right ? 1.0f : 0.0f, top ? 1.0f : 0.0f};
        engine::Image& row = kit.f.CreatePanel(page, fmt::format("TournamentRank:{}", s), corner, {0, 0},
                                               ROW_SIZE, {0.16f, 0.15f, 0.24f, 0.96f}, "panel_dark");
        row.raycastTarget = false;
        auto* rt = row.gameObject().GetComponent<engine::RectTransform>();
        // Centred so a turned row stays in place, and so the offsets below measure to its middle:
        // 490 from the side leaves 40 beside the 900-wide row, and 140 leaves 25 above or below
        // its height of 230.
        rt->pivot = {0.5f, 0.5f};
        rt->SetAnchoredPosition({right ? -490.0f : 490.0f, top ? -140.0f : 140.0f});
        // A far seat's line faces its edge of the table.
        engine::UiFactory::FaceSeat(row.gameObject(), s);
        engine::GameObject& r = row.gameObject();
        auto& rank = r.AddComponent<TournamentRank>();
        rank.seat = s;
        const std::string k = std::to_string(s);
        engine::Image& band =
            kit.f.CreatePanel(r, "band:" + k, {0, 0.5f}, {14, 0}, {206, 206}, palette::CREAM, "ui/bar");
        band.raycastTarget = false;
        rank.head = &SeatFigure::Build(kit, band.gameObject(), "head:" + k, 190.0f, false);
        rank.crown = &kit.f.CreateImage(r, "crown:" + k, "tournament/crown", {0, 1}, {52, 62}, {150, 117});
        rank.crown->raycastTarget = false;
        engine::Image& box =
            kit.f.CreatePanel(r, "scoreBox:" + k, {1, 0.5f}, {-16, 0}, {220, 198}, palette::WHITE);
        box.raycastTarget = false;
        rank.scoreTxt =
            &kit.Plain(box.gameObject(), "scoreTxt:" + k, "0", {0.5f, 0.5f}, {0, -14}, {200, 130}, 112, true);
        kit.Plain(box.gameObject(), "pointsCaption:" + k, "POINTS", {0.5f, 1}, {0, -8}, {200, 44}, 30, true)
            .color = {0.42f, 0.42f, 0.52f, 1};
        rank.rankTxt =
            &kit.Label(r, "rankTxt:" + k, "2ND", {0, 0}, {242, 20}, {220, 100}, 78, palette::WHITE);
        rank.rankTxt->align = engine::TextAlign::Left;
        rank.nameTxt = &kit.Label(r, "nameTxt:" + k, "PLAYER 1", {0, 1}, {242, -22}, {340, 76}, 54);
        rank.nameTxt->align = engine::TextAlign::Left;
        engine::Text& cpu =
            kit.Label(r, "cpu:" + k, "CPU", {0, 1}, {560, -34}, {100, 56}, 34, {0.75f, 0.78f, 0.88f, 1});
        cpu.align = engine::TextAlign::Left;
        rank.cpu = &cpu.gameObject();
        rank.textEffectTxt =
            &kit.Label(r, "textEffectTxt:" + k, "+3", {1, 0.5f}, {-250, -30}, {180, 120}, 92, palette::GOLD);
        rank.textEffectTxt->align = engine::TextAlign::Right;
        // The index is the seat, which lets score lists in seat order be matched to rows by
        // position.
        tournamentRanks[static_cast<std::size_t>(s)] = &rank;
    }

    // The middle: the series, with its heading for each edge of the table.
    centre_ = &kit.f.Group(page, "Centre");
    for (int e = 0; e < 2; ++e) {
        const bool far = e == 1;
        // Title at 160 and caption at 232 from the middle lie towards the reader's edge, and the
        // far pair is turned by 180 degrees, so from either side the caption reads below the
        // title.
        const float sign = far ? 1.0f : -1.0f;
        engine::Text& title = kit.Label(*centre_, far ? "TitleFar" : "Title", "STANDINGS", {0.5f, 0.5f},
                                        {0, sign * 160.0f}, {1300, 100}, 80, palette::GOLD);
        engine::Text& caption = kit.Label(*centre_, far ? "CaptionFar" : "Caption", "", {0.5f, 0.5f},
                                          {0, sign * 232.0f}, {1300, 56}, 42, palette::WHITE);
        if (far) {
            title.gameObject().transform().SetLocalRotation(180.0f);
            caption.gameObject().transform().SetLocalRotation(180.0f);
        }
        titles_[static_cast<std::size_t>(e)] = &title;
        captions_[static_cast<std::size_t>(e)] = &caption;
    }
    stripGroup_ = &kit.f.Group(*centre_, "Series", {0.5f, 0.5f}, {0, 0}, {1000, 180});
    for (int i = 0; i < STRIP_TILES; ++i) {
        const std::string k = std::to_string(i + 1);
        StripTile t;
        engine::Image& tile = kit.f.CreatePanel(*stripGroup_, "SeriesTile:" + k, {0.5f, 0.5f}, {0, 0},
                                                {170, 170}, palette::WHITE, "ui/tile");
        tile.raycastTarget = false;
        engine::CentrePivot(tile.gameObject());
        t.tile = &tile.gameObject();
        t.icon =
            &kit.f.CreateImage(tile.gameObject(), "SeriesIcon:" + k, "", {0.5f, 0.5f}, {0, 0}, {140, 140});
        t.icon->raycastTarget = false;
        t.icon->preserveAspect = true;
        engine::CentrePivot(t.icon->gameObject());
        t.frame = &kit.f.CreatePanel(tile.gameObject(), "SeriesNext:" + k, {0.5f, 0.5f}, {0, 0}, {200, 200},
                                     palette::GOLD, "ui/focus");
        t.frame->raycastTarget = false;
        engine::CentrePivot(t.frame->gameObject());
        t.check = &kit.f.CreateImage(tile.gameObject(), "SeriesDone:" + k, "circle", {1, 0}, {-18, 18},
                                     {64, 64}, palette::GREEN);
        t.check->raycastTarget = false;
        engine::CentrePivot(t.check->gameObject());
        kit.f
            .CreateImage(t.check->gameObject(), "SeriesCheck:" + k, "icon_check", {0.5f, 0.5f}, {0, 0},
                         {50, 50})
            .raycastTarget = false;
        t.order = &kit.Label(tile.gameObject(), "SeriesOrder:" + k, k, {0, 1}, {-6, 6}, {60, 60}, 44,
                             palette::GOLD);
        engine::CentrePivot(t.order->gameObject());
        strip_.push_back(t);
    }

    // The offer's buttons, either side of the series.
    offerButtons_ = &kit.f.Group(*centre_, "Offer");
    // Kept in a member because FirstFocus gives the focus to it; the other two buttons are needed
    // only here.
    resume_ = &kit.Button(
        *offerButtons_, "resumeTournament", "RESUME", {0.5f, 0.5f}, {0, 0}, {330, 150}, palette::GREEN,
        [this] { ResumeClicked(); }, "icon_play");
    resume_->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({720, -20});
    engine::Button& abandon = kit.Button(
        *offerButtons_, "abandonTournament", "NEW", {0.5f, 0.5f}, {0, 0}, {330, 150}, palette::ORANGE,
        [this] { AbandonClicked(); }, "icon_back");
    abandon.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-720, -20});
    for (engine::Button* b : {resume_, &abandon}) ui::UiKit::LabelSize(*b, 50);
    engine::Button& later = kit.Button(
        *offerButtons_, "closeOffer", "", {0.5f, 0.5f}, {0, 0}, {110, 110}, palette::RED, [this] { Later(); },
        "ui/close");
    later.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({720, 150});
}

void TournamentPopup::UpdateHeadAndScore() {
    for (int s = 0; s < core::SEAT_COUNT; ++s)
        tournamentRanks[static_cast<std::size_t>(s)]->UpdateHeadAndScore(s);
}

void TournamentPopup::UpdateRank(const std::vector<int>& scores) {
    for (std::size_t i = 0; i < tournamentRanks.size() && i < scores.size(); ++i)
        tournamentRanks[i]->OnShow(scores[i]);
    // Refreshes only a table on screen: a hidden one is refreshed by OnShow, and an offer shows
    // the saved tournament, not the running one.
    if (gameObject().activeInHierarchy() && !offer_) Refresh();
}

void TournamentPopup::Restore() {
    if (!tournament_) return;
    const auto& totals = tournament_->PlayerScores();
    const auto& last = tournament_->LastScores();
    // Before the first game the last list is empty, so its size differs from that of the totals
    // and the rows get a total without a place.
    for (std::size_t i = 0; i < tournamentRanks.size(); ++i)
        tournamentRanks[i]->Restore(
            totals[i], last.size() == totals.size() ? std::optional<int>(last[i]) : std::nullopt);
}

void TournamentPopup::ShowOffer() {
    if (!tournament_ || !ui::UI::Ins) return;
    // Set before the popup is shown, because OnShow reads it to pick the content and to decide
    // whether the timed wait starts.
    offer_ = true;
    ui::UI::Ins->popup->OnShow(ui::PopupState::TournamentPopup, false);
}

void TournamentPopup::OnShow() {
    IPopup::OnShow();
    // Lets the buttons work again: leaving_ stays set after a click so that a second one during
    // the closing does nothing.
    leaving_ = false;
    Refresh();
    // Only the standings move on by themselves; an offer stays until a button or back is pressed.
    if (!offer_) StartRoutine(ShowEndPop());
}

void TournamentPopup::OnHide() {
    IPopup::OnHide();
    // The next showing is the standings unless ShowOffer asks for an offer again.
    offer_ = false;
}

void TournamentPopup::OnBack() {
    // Back counts as "later" on an offer and does nothing on the standings, where the timed
    // routine carries on.
    if (offer_) Later();
}

engine::GameObject* TournamentPopup::FirstFocus() const {
    return offer_ && resume_ ? &resume_->gameObject() : nullptr;
}

void TournamentPopup::SetStrip(const std::vector<TournamentStop>& series, bool tank, int played, int next) {
    const int n = std::min<int>(STRIP_TILES, static_cast<int>(series.size()));
    const core::GameManager* gm = core::GameManager::Ins;
    engine::Graphics* g = ui::UI::Ins ? ui::UI::Ins->graphics : nullptr;
    for (int i = 0; i < STRIP_TILES; ++i) {
        StripTile& t = strip_[static_cast<std::size_t>(i)];
        t.tile->SetActive(i < n);
        if (i >= n) continue;
        // Centres n tiles 196 apart: three stand at -196, 0 and 196, two at -98 and 98.
        t.tile->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 196.0f, 0});
        const TournamentStop& stop = series[static_cast<std::size_t>(i)];
        std::string sprite;
        if (tank) sprite = TankArenaSprite(stop.map);
        else if (const core::GameDataItem* d = gm ? gm->gameData.GetDataItem(stop.game) : nullptr)
            sprite = d->icon;
        // An unknown game leaves the name empty, and then, as without graphics, the icon gets no
        // sprite.
        t.icon->sprite = g && !sprite.empty() ? ui::EnsureSprite(*g, sprite) : nullptr;
        const bool done = i < played;
        t.icon->color = done ? engine::Color{1, 1, 1, 0.55f} : palette::WHITE;
        t.check->gameObject().SetActive(done);
        // A next of -1 matches no tile, so a finished series has no gold frame.
        t.frame->gameObject().SetActive(i == next);
    }
}

void TournamentPopup::Refresh() {
    if (!tournament_) return;
    offerButtons_->SetActive(offer_);
    if (offer_) {
        const std::optional<SavedTournament> s = tournament_->Saved();
        if (!s) return;
        const int left = static_cast<int>(s->series.size()) - s->played;
        for (std::size_t e = 0; e < 2; ++e) {
            titles_[e]->SetText("TOURNAMENT UNDER WAY");
            captions_[e]->SetText(fmt::format(
                "{}  -  {} PLAYER{}  -  {} GAME{} LEFT", ModeTitle(s->mode), static_cast<int>(s->people) + 1,
                s->people == core::TypeNumberPlayer::One ? "" : "S", left, left == 1 ? "" : "S"));
        }
        for (int i = 0; i < core::SEAT_COUNT; ++i) {
            TournamentRank* r = tournamentRanks[static_cast<std::size_t>(i)];
            // Order matters: this clears the row and marks CPU seats from the controller, then the
            // next lines put the saved people and totals over that.
            r->UpdateHeadAndScore(i);
            r->cpu->SetActive(i > static_cast<int>(s->people));
            r->Restore(s->playerScores[static_cast<std::size_t>(i)],
                       s->lastScores.size() == core::SEAT_COUNT
                           ? std::optional<int>(s->lastScores[static_cast<std::size_t>(i)])
                           : std::nullopt);
        }
        // The played count serves twice: stops below it get the check, and the stop at that index
        // is the next one.
        SetStrip(s->series, s->mode == TournamentMode::TankBattle, s->played, s->played);
        return;
    }
    // With 2 of 3 played, tiles 0 and 1 are ticked and tile 2 is framed; at 3 of 3 the title turns
    // final and next becomes -1.
    const int played = tournament_->Played(), total = static_cast<int>(tournament_->Series().size());
    for (std::size_t e = 0; e < 2; ++e) {
        titles_[e]->SetText(played >= total ? "FINAL STANDINGS" : "STANDINGS");
        captions_[e]->SetText(fmt::format("{}  -  GAME {} OF {} PLAYED",
                                          ModeTitle(tournament_->GetTournamentMode()), played, total));
    }
    SetStrip(tournament_->Series(), tournament_->GetTournamentMode() == TournamentMode::TankBattle, played,
             played < total ? played : -1);
}

engine::Routine TournamentPopup::ShowEndPop() {
    co_await engine::WaitForSeconds(timeWaitShowEnd);
    // Looked up after the wait, as the UI may be gone by then.
    if (ui::UI::Ins) ui::UI::Ins->popup->OverrideShow(ui::PopupState::EndPopup);
}

void TournamentPopup::ResumeClicked() {
    if (leaving_ || !tournament_) return;
    leaving_ = true;
    ui::UI::Ins->popup->InActiveState(true, {});
    // False means there was nothing saved to play on from, so the buttons are released.
    if (!tournament_->Resume()) leaving_ = false;
}

void TournamentPopup::AbandonClicked() {
    if (leaving_ || !tournament_) return;
    leaving_ = true;
    // The save is dropped before the popup closes, so nothing is left to offer again.
    tournament_->Abandon();
    ui::UI::Ins->popup->In_InActiveState();
}

void TournamentPopup::Later() {
    if (leaving_) return;
    // Unlike the other two buttons this leaves the save untouched, so it can be offered another
    // time.
    leaving_ = true;
    ui::UI::Ins->popup->In_InActiveState();
}

}  // namespace tournament
