/*
 * Turns one click into a tournament's mode and its next screen. Build makes the three tiles and
 * keeps pointers to their buttons and notes; it must run before OnShow, which uses those pointers
 * without a null check. OnShow asks Tournament again on each visit what can be played and locks or
 * unlocks the tiles to match. FirstFocus reads that state, so its answer depends on OnShow having
 * run.
 */
#include "tournament/UITournamentMode.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentArt.h"
#include "ui/UI.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace tournament {

namespace palette = ui::palette;

void UITournamentMode::Build(ui::UiKit& kit) {
    EnsureTournamentArt(kit.graphics());
    engine::GameObject& page = gameObject();
    kit.Background(page, {0.40f, 0.62f, 1.0f, 1}, {0.62f, 0.34f, 0.92f, 1});
    kit.Title(page, "CHOOSE A TOURNAMENT");
    kit.BackButton(page, [] { ui::UI::Ins->screen->JumpBack(); });
    struct Tile {
        const char* name;
        const char* label;
        const char* icon;
        const char* line;
        engine::Color color;
        TournamentMode mode;
        float x;
    };
    // The x values are 600 apart and the tiles 540 wide, which leaves 60 between neighbours. The
    // name also prefixes the tile's icon, label, line and note objects, so distinct names keep
    // those apart.
    const Tile tiles[3] = {
        {"random", "RANDOM", "tournament/slot", "Pull the lever: the roulette picks 3 games", palette::PINK,
         TournamentMode::Random, -600},
        {"champion", "CHAMPIONSHIP", "icon_cup", "Pick 5 different games yourselves", palette::GOLD,
         TournamentMode::Championship, 0},
        {"tankBattle", "TANK BATTLE", "tournament/tank", "3 tank battles on arenas the roulette picks",
         palette::TEAL, TournamentMode::TankBattle, 600},
    };
    for (const Tile& t : tiles) {
        // A copy for the click handler: the tile table is local to Build and gone by the time a
        // click arrives, so a captured t would dangle.
        const TournamentMode mode = t.mode;
        engine::Button& b = kit.Button(page, t.name, "", {0.5f, 0.5f}, {t.x, 40}, {540, 580}, t.color,
                                       [this, mode] { OnClick(mode); });
        kit.f
            .CreateImage(b.gameObject(), std::string(t.name) + "Icon", t.icon, {0.5f, 1}, {0, -34},
                         {290, 290})
            .raycastTarget = false;
        engine::Text& label = kit.Label(b.gameObject(), std::string(t.name) + "Label", t.label, {0.5f, 0},
                                        {0, 150}, {500, 90}, 62);
        label.bestFit = true;
        label.minFontSize = 40.0f;
        engine::Text& line = kit.Label(b.gameObject(), std::string(t.name) + "Line", t.line, {0.5f, 0},
                                       {0, 30}, {480, 110}, 36);
        line.wrap = true;
        line.bestFit = true;
        line.minFontSize = 26.0f;
        engine::Text& note = kit.Label(page, std::string(t.name) + "Note", "", {0.5f, 0.5f}, {t.x, -310},
                                       {540, 70}, 34, {1.0f, 0.92f, 0.80f, 1});
        note.wrap = true;
        // The comma puts both assignments under the one condition, so a button and its note are
        // set together.
        if (mode == TournamentMode::Random) random = &b, randomNote_ = &note;
        if (mode == TournamentMode::Championship) champion = &b, championNote_ = &note;
        if (mode == TournamentMode::TankBattle) tankBattle = &b, tankNote_ = &note;
    }
    kit.Label(page, "Points", "Every game pays 3, 2, 1 and 0 points. Most points wins the bonus!", {0.5f, 0},
              {0, 70}, {1600, 70}, 42);
}

void UITournamentMode::OnShow() {
    IScreen::OnShow();
    const int games = static_cast<int>(Tournament::RegisteredGames().size());
    // One game is enough here, since the roulette's columns draw independently and may stop on the
    // same game.
    random->SetInteractable(games > 0);
    randomNote_->SetText(games > 0 ? "" : "No mini-game in this build");
    champion->SetInteractable(games >= Tournament::CHAMPIONSHIP_GAMES);
    championNote_->SetText(
        games >= Tournament::CHAMPIONSHIP_GAMES
            ? ""
            : fmt::format("Needs {} mini-games; this build has {}", Tournament::CHAMPIONSHIP_GAMES, games));
    tankBattle->SetInteractable(Tournament::HasTankBattle());
    tankNote_->SetText(Tournament::HasTankBattle() ? "" : "Needs Alive, not in this build");
}

engine::GameObject* UITournamentMode::FirstFocus() const {
    // Tried from left to right. The null check covers a call before Build has set the buttons.
    for (engine::Button* b : {random, champion, tankBattle})
        if (b && b->interactable()) return &b->gameObject();
    return nullptr;
}

void UITournamentMode::OnClick(TournamentMode mode) {
    core::GameController* gc = core::GameController::Ins;
    if (!gc || !gc->tournament) return;
    // The mode is set before the screen changes: RouletteColumn::OnEnable reads it to choose
    // between games and arenas.
    gc->tournament->SetTournamentMode(mode);
    ui::UI::Ins->screen->SetActiveState(mode == TournamentMode::Championship
                                            ? ui::ScreenState::ChooseGame
                                            : ui::ScreenState::TournamentRandomMode,
                                        false);
}

}  // namespace tournament
