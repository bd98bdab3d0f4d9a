/*
 * Brings the game into a chosen tournament state so that a picture can be taken of it.
 * StageTournament works out which page or kind the options name, sets the play mode and kind, then
 * opens the page. For the victory, the table and the offer it first has PlaySample run two games
 * through the tournament's own calls, with SampleGames supplying the series for the kinds that
 * play registered games.
 */
#include "app/TournamentStage.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/Game.h"
#include "app/GameWindow.h"
#include "core/GameController.h"
#include "core/GamePlayController.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentPopup.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace app {

namespace {

// Three (or five) registered games, spread over the list, for a sample series.
std::vector<core::GameState> SampleGames(int n) {
    const std::vector<core::GameState> all = tournament::Tournament::RegisteredGames();
    std::vector<core::GameState> out;
    // The index starts at 2, steps by 5 and wraps at the end of the list: with 12 games and n = 3
    // it gives 2, 7 and 0. The test for an empty list also keeps the remainder from dividing by
    // zero.
    for (int i = 0; i < n && !all.empty(); ++i)
        out.push_back(all[static_cast<std::size_t>((i * 5 + 2) % static_cast<int>(all.size()))]);
    return out;
}

// A series with `games` finished, played through the real flow (the last game's arena is left up).
void PlaySample(tournament::Tournament& t, int games) {
    static const std::vector<int> RESULTS[3] = {{3, 1, 2, 0}, {1, 0, 3, 2}, {2, 3, 1, 0}};
    if (t.GetTournamentMode() == tournament::TournamentMode::TankBattle) t.UpdateTankStack({4, 1, 5});
    else
        t.UpdateStack(SampleGames(t.GetTournamentMode() == tournament::TournamentMode::Championship ? 5 : 3));
    for (int g = 0; g < games; ++g) {
        t.NextGame();
        t.UpdateScore(RESULTS[g % 3]);
    }
}

}  // namespace

int StageTournament(Game& game, const GameRunOptions& o, int& frames) {
    core::GameController& gc = game.gameController();
    tournament::Tournament* t = gc.tournament;
    tournament::TournamentMode mode = tournament::TournamentMode::Random;
    const bool modeNamed = tournament::TournamentModeFromName(o.mode, mode);
    const bool page = o.screen == "TournamentMode" || o.screen == "TournamentRandomMode" ||
                      o.screen == "TournamentVictory" || o.popup == "TournamentPopup" ||
                      o.popup == "TournamentOffer";
    // Leaves before anything is changed, so after a 0 the caller can carry on with its other
    // options.
    if (!page && !modeNamed) return 0;
    if (!t) return fmt::print(stderr, "This build has no tournament\n"), -1;
    // The plain word Tournament passes because --mode also names play modes; with it the kind
    // stays at the starting value.
    if (!o.mode.empty() && !modeNamed && o.mode != "Tournament")
        return fmt::print(stderr, "Unknown tournament kind {} (Random, Championship, TankBattle)\n", o.mode),
               -1;
    gc.playMode = core::PlayMode::Tournament;
    gc.typeNumberPlayer = core::TypeNumberPlayer::Two;
    t->SetTournamentMode(mode);
    ui::UI& ui = game.ui();
    if (!page) {
        // Only the kind: the set-up screen asked for shows it (the championship's picker).
        if (!o.screen.empty()) {
            ui::ScreenState s;
            if (!ui::ScreenStateFromName(o.screen, s))
                return fmt::print(stderr, "Unknown screen {}\n", o.screen), -1;
            ui.screen->SetActiveState(s, false);
        }
        return 1;
    }
    if (o.screen == "TournamentMode") {
        ui.screen->SetActiveState(ui::ScreenState::TournamentMode, false);
    } else if (o.screen == "TournamentRandomMode") {
        if (mode == tournament::TournamentMode::Championship)
            t->SetTournamentMode(tournament::TournamentMode::Random);
        ui.screen->SetActiveState(ui::ScreenState::TournamentRandomMode, false);
        // The lever pulled; the picture is taken while the columns turn.
        game.RunFrames(1);
        ui.Press("lever");
        // At 60 frames a second, 0.5 s gives 30 frames; 0 s still gives one.
        frames = std::max(1, static_cast<int>(o.after * 60.0f));
    } else if (o.screen == "TournamentVictory") {
        PlaySample(*t, 2);
        // Scores a third result, then empties both lists so that NextGame finds nothing left to
        // open, whichever kind is played.
        t->UpdateScore({0, 2, 3, 1});
        t->games.clear();
        t->tankId.clear();
        t->NextGame();
    } else if (o.popup == "TournamentPopup") {
        PlaySample(*t, 2);
        ui.popup->OnShow(ui::PopupState::TournamentPopup, false);
    } else {
        PlaySample(*t, 2);
        ui.screen->SetActiveState(ui::ScreenState::Home, false);
        // PlaySample leaves its last arena up, so it is put away behind the home screen.
        if (gc.gamePlayController) gc.gamePlayController->InActiveState();
        game.RunFrames(1);
        // The frame just run may already have turned the table into the offer; it is asked for
        // only when it has not.
        if (auto* table = ui.popup->GetPopup<tournament::TournamentPopup>(ui::PopupState::TournamentPopup);
            table && !table->IsOffer())
            table->ShowOffer();
    }
    return 1;
}

}  // namespace app
