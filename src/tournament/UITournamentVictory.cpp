/*
 * Builds the closing page of a tournament once and refills it at each showing. Build lays out the
 * widgets with placeholder texts and keeps pointers to those that change; OnShow writes the
 * tournament's bonus, ranking and totals into them, so Build has to run first. The podium arrays
 * are indexed by finishing place, while names, colours and scores belong to seats, and the ranking
 * translates from one to the other. The home button and Escape both leave through GoHome.
 */
#include "tournament/UITournamentVictory.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "tournament/SeatFigure.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentArt.h"
#include "ui/UI.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace tournament {

namespace palette = ui::palette;

void UITournamentVictory::Build(ui::UiKit& kit) {
    // Comes before the widgets, since the crown below is asked for by its tournament picture name.
    EnsureTournamentArt(kit.graphics());
    engine::GameObject& page = gameObject();
    kit.Background(page, {1.0f, 0.78f, 0.30f, 1}, {0.94f, 0.40f, 0.36f, 1});
    static constexpr engine::Color CONFETTI[4] = {palette::BLUE, palette::PINK, palette::GREEN,
                                                  palette::PURPLE};
    // The pieces step 245 units from x = -860 to 855, alternate between y = 230 and 60, and turn
    // 37 degrees more each time, so the last stands at 259. The four colours repeat after the
    // fourth piece.
    for (int i = 0; i < 8; ++i) {
        engine::Image& c =
            kit.f.CreateImage(page, fmt::format("Confetti:{}", i + 1), "ui/confetti", {0.5f, 0.5f},
                              {-860.0f + 245.0f * static_cast<float>(i), (i % 2) ? 60.0f : 230.0f},
                              {120, 120}, CONFETTI[i % 4]);
        c.raycastTarget = false;
        engine::CentrePivot(c.gameObject());
        c.gameObject().transform().SetLocalRotation(static_cast<float>(i) * 37.0f);
    }
    // The news for each edge of the table: the near one below the podium, the far one above it.
    for (int e = 0; e < 2; ++e) {
        engine::Text& t =
            kit.Label(page, e ? "HeadlineFar" : "Headline", "PLAYER 1 WINS THE TOURNAMENT!",
                      {0.5f, e ? 1.0f : 0.0f}, {0, e ? -62.0f : 62.0f}, {1040, 96}, 68, palette::WHITE);
        // The pivot is centred before the half turn below, so the far headline flips in place,
        // upright for readers at the far edge, instead of swinging away from its spot.
        engine::CentrePivot(t.gameObject());
        t.bestFit = true;
        t.minFontSize = 36.0f;
        if (e) t.gameObject().transform().SetLocalRotation(180.0f);
        headline_[static_cast<std::size_t>(e)] = &t;
    }
    playerWin = &kit.f.CreateImage(page, "playerWin", "ui/ribbon", {0.5f, 1}, {0, -192}, {540, 162});
    playerWin->raycastTarget = false;
    engine::CentrePivot(playerWin->gameObject());
    winnerName_ =
        &kit.Label(playerWin->gameObject(), "WinnerName", "PLAYER 1", {0.5f, 0.5f}, {44, -4}, {350, 96}, 62);
    winnerName_->bestFit = true;

    // The podium: second, first, third, fourth from the left.
    static constexpr float X[4] = {-240, -700, 220, 680};
    // Indexed by finishing place, like X and PLACE, so the first entry of each belongs to the
    // winner although that block stands second from the left.
    static constexpr float H[4] = {300, 255, 215, 180};
    static constexpr float FLOOR = -335.0f;
    static constexpr const char* PLACE[4] = {"1ST", "2ND", "3RD", "4TH"};
    for (int p = 0; p < core::SEAT_COUNT; ++p) {
        const std::string k = std::to_string(p + 1);
        const float x = X[p];
        // Centring each block half its height above FLOOR puts all the bottoms on one line. The
        // winner's block is centred at -335 + 150 = -185 and reaches up to -35; the fourth's is
        // centred at -245 and ends at -155.
        engine::Image& block = kit.f.CreatePanel(page, "Podium:" + k, {0.5f, 0.5f}, {x, FLOOR + H[p] * 0.5f},
                                                 {380, H[p]}, p == 0 ? palette::GOLD : palette::WHITE);
        engine::CentrePivot(block.gameObject());
        block.raycastTarget = false;
        kit.Plain(block.gameObject(), "Place:" + k, PLACE[p], {0.5f, 1}, {0, -8}, {340, 64}, 56, true);
        names_[static_cast<std::size_t>(p)] =
            &kit.Label(block.gameObject(), "Name:" + k, "PLAYER 1", {0.5f, 0}, {0, 54}, {350, 56}, 42);
        names_[static_cast<std::size_t>(p)]->bestFit = true;
        points_[static_cast<std::size_t>(p)] =
            &kit.Plain(block.gameObject(), "Points:" + k, "0 PTS", {0.5f, 0}, {0, 8}, {340, 46}, 36, true);
        const float size = p == 0 ? 300.0f : 230.0f;
        SeatFigure& fig = SeatFigure::Build(kit, page, "Figure:" + k, size);
        // The figure is placed 0.42 of its size above the top of its block, so it follows any
        // change to H: y = -35 + 126 = 91 for the winner, and -80 + 96.6 = 16.6 for second place.
        fig.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {x, FLOOR + H[p] + size * 0.42f});
        players[static_cast<std::size_t>(p)] = &fig;
    }
    // Repeats the winner's figure size (300) and the 0.42 factor, then adds 150, giving y = 241.
    // Changing either value for the figure means changing it here too, or the crown no longer sits
    // over the winner.
    engine::Image& crown = kit.f.CreateImage(page, "Crown", "tournament/crown", {0.5f, 0.5f},
                                             {X[0], FLOOR + H[0] + 300.0f * 0.42f + 150.0f}, {150, 117});
    engine::CentrePivot(crown.gameObject());
    crown.raycastTarget = false;

    engine::Image& coins = kit.f.CreatePanel(page, "Bonus", {0, 0}, {40, 28}, {360, 120}, palette::WHITE);
    coins.raycastTarget = false;
    kit.f.CreateImage(coins.gameObject(), "BonusIcon", "icon_coin", {0, 0.5f}, {14, 0}, {92, 92})
        .raycastTarget = false;
    bonus_ = &kit.Plain(coins.gameObject(), "bonus", "+30", {0, 0.5f}, {120, 0}, {220, 96}, 66, true);
    bonus_->align = engine::TextAlign::Left;

    button = &kit.Button(
        page, "home", "HOME", {1, 0}, {-40, 28}, {320, 130}, palette::ORANGE, [this] { GoHome(); },
        "icon_home");
    ui::UiKit::LabelSize(*button, 48);
}

void UITournamentVictory::OnShow() {
    IScreen::OnShow();
    core::GameController* gc = core::GameController::Ins;
    // This call and the audio come before the tournament lookup, so they happen even when there is
    // no tournament to report.
    if (gc && gc->gamePlayController) gc->gamePlayController->InActiveState();
    if (auto* audio = presentation::AudioManager::Ins) {
        audio->PlayMusic(presentation::MusicType::BGHome);
        audio->PlaySound(presentation::SoundType::WinTournament);
    }
    Tournament* t = gc ? gc->tournament : nullptr;
    // Without a tournament the page keeps the texts it already has: Build's placeholders or the
    // previous results.
    if (!t) return;
    // Paid once per finished tournament, however often the page is shown.
    const int paid = t->TakeBonus();
    if (paid > 0)
        if (auto* gm = core::GameManager::Ins) gm->UpdateCoin(paid);
    // The label takes its amount from the mode and not from paid, so showing the page again still
    // displays the bonus although nothing more is paid.
    bonusShown = Tournament::Bonus(t->GetTournamentMode());
    bonus_->SetText(fmt::format("+{}", bonusShown));
    // The loop reads one seat for each podium place without a bounds check, so the ranking must
    // hold at least SEAT_COUNT seats. If it starts with seat 2, place 0 gets that seat's figure
    // and colour, the name PLAYER 3 and PlayerScores()[2].
    const std::vector<int> ranking = t->Ranking();
    for (std::size_t p = 0; p < players.size(); ++p) {
        const int seat = ranking[p];
        order[p] = seat;
        players[p]->Apply(seat);
        names_[p]->SetText(fmt::format("PLAYER {}", seat + 1));
        names_[p]->color = ui::SeatColorOrDefault(seat);
        points_[p]->SetText(fmt::format("{} PTS", t->PlayerScores()[static_cast<std::size_t>(seat)]));
    }
    const int winner = ranking[0];
    // The ribbon changes its picture only when the interface has one for this seat; otherwise it
    // keeps the current sprite, and just the tint and the name show the winner.
    if (ui::UI::Ins && ui::UI::Ins->namePlayerData[static_cast<std::size_t>(winner)])
        playerWin->sprite = ui::UI::Ins->namePlayerData[static_cast<std::size_t>(winner)];
    playerWin->color = ui::SeatColorOrDefault(winner);
    winnerName_->SetText(fmt::format("PLAYER {}", winner + 1));
    for (engine::Text* h : headline_) h->SetText(fmt::format("PLAYER {} WINS THE TOURNAMENT!", winner + 1));
    // The winner's figure pops from 0.6 to full size, overshooting slightly with OutBack, on
    // unscaled time so that a stopped game clock cannot freeze it. The scale is reduced only when
    // a tween system exists, since otherwise nothing would bring it back to 1.
    if (auto* tweens = scene().GetSystem<engine::TweenManager>()) {
        engine::Transform& w = players[0]->gameObject().transform();
        w.SetLocalScale({0.6f, 0.6f});
        tweens->Scale(w, 1.0f, 0.6f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// Null until Build has made the button.
engine::GameObject* UITournamentVictory::FirstFocus() const {
    return button ? &button->gameObject() : nullptr;
}

void UITournamentVictory::GoHome() { ui::UI::Ins->screen->SetActiveState(ui::ScreenState::Home, false); }

}  // namespace tournament
