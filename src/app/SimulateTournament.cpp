/*
 * Plays a whole tournament from its set-up to the victory screen, printing a line for each
 * mini-game that reports a result and a summary at the end. RunSimulateTournament checks the
 * options, builds the Game and fills the series from the given names, from a championship's own
 * draw or by pulling the random screen's lever. From then on the loop starts no game itself: it
 * advances frames and watches the active controller and screen to notice a game beginning, a
 * result or the victory. Time limits and printed seconds are counted in frames, 60 to the second.
 */
#include "app/SimulateTournament.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>

#include "app/Game.h"
#include "app/Simulate.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "core/GameStates.h"
#include "engine/backend/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"
#include "framework/MiniGameController.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/UIGamePlayControl.h"
#include "tournament/Tournament.h"
#include "ui/UI.h"
#include "ui/UIGameSelected.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace app {

namespace {

// Parses "A,B,C" into games; a message for the first name that is not a built game.
std::string ParseGames(const std::string& text, std::vector<core::GameState>& out) {
    // An empty return means success. Names are taken exactly as written, so a space after a comma
    // becomes part of the next name. Repeats are kept, and after a failure `out` still holds the
    // names before the bad one.
    std::stringstream in(text);
    std::string name;
    const std::vector<core::GameState> built = tournament::Tournament::RegisteredGames();
    while (std::getline(in, name, ',')) {
        core::GameState g;
        if (!core::GameStateFromName(name, g)) return fmt::format("Unknown game {}", name);
        if (std::find(built.begin(), built.end(), g) == built.end())
            return fmt::format("{} is not part of this build yet", name);
        out.push_back(g);
    }
    return out.empty() ? std::string("--games names no game") : std::string();
}

}  // namespace

int RunSimulateTournament(const SimulateOptions& o) {
    tournament::TournamentMode mode;
    if (!tournament::TournamentModeFromName(o.mode, mode)) {
        fmt::print(stderr, "--simulate Tournament needs --mode Random, Championship or TankBattle\n");
        return 2;
    }
    framework::MiniGames::Install(Game::BuiltMiniGames());
    // A clock that stands still: no interstitial gate ever opens in a spectator run.
    engine::FakeClock clock(engine::SystemClock().Now());
    GameOptions go;
    go.seed = o.seed;
    go.profileInMemory = o.dataDir.empty();
    go.dataFolder = o.dataDir;
    go.clock = &clock;
    // A window to watch, or a picture of the victory at the end drawn offscreen.
    SpectatorView spectatorView;
    if (!spectatorView.Open(o.window, o.view, go)) return 1;
    engine::Platform* platform = spectatorView.platform.get();
    go.headless = !o.window;
    Game game(std::move(go));
    engine::Input input;
    StartSpectatorGame(game, input, platform);
    engine::RenderWorld* world = game.scene().GetSystem<engine::RenderWorld>();

    core::GameController& gc = game.gameController();
    tournament::Tournament& t = *gc.tournament;
    std::vector<core::GameState> games;
    if (!o.games.empty()) {
        if (mode == tournament::TournamentMode::TankBattle) {
            fmt::print(stderr, "A tank battle draws its arenas: --games is for Random and Championship\n");
            return 2;
        }
        if (const std::string problem = ParseGames(o.games, games); !problem.empty()) {
            fmt::print(stderr, "{}\n", problem);
            return 2;
        }
        // Five names with one repeated, such as A,B,C,D,A, pass the size test but make a set of
        // four and are refused.
        if (mode == tournament::TournamentMode::Championship &&
            (games.size() != tournament::Tournament::CHAMPIONSHIP_GAMES ||
             std::set<core::GameState>(games.begin(), games.end()).size() != games.size())) {
            fmt::print(stderr, "A championship is five different games\n");
            return 2;
        }
    }
    if (mode == tournament::TournamentMode::TankBattle && !tournament::Tournament::HasTankBattle()) {
        fmt::print(stderr, "Alive is not part of this build yet\n");
        return 2;
    }
    gc.playMode = core::PlayMode::Tournament;
    // Counted from 0: one person gives 0 and four give 3. No people also gives 0, so the game
    // still sees a person at seat 0 and the loop below has to play that seat.
    gc.typeNumberPlayer = static_cast<core::TypeNumberPlayer>(std::max(0, o.people - 1));
    t.SetTournamentMode(mode);
    ui::UI& ui = game.ui();
    // The set-up as the screens do it: the championship's picks, or the roulette's pull.
    if (mode == tournament::TournamentMode::Championship) {
        if (games.empty()) {
            // Without picks, Play draws the series; its games are copied out so that both ways go
            // on through the same UpdateStack and selection screen.
            t.Play();
            for (const tournament::TournamentStop& s : t.Series()) games.push_back(s.game);
        }
        if (static_cast<int>(games.size()) < tournament::Tournament::CHAMPIONSHIP_GAMES) {
            fmt::print(stderr, "A championship needs five different games; this build has {}\n",
                       games.size());
            return 2;
        }
        t.UpdateStack(games);
        if (auto* sel = ui.screen->Get<ui::UIGameSelected>(ui::ScreenState::GameSelected)) sel->SetUp(games);
        ui.screen->SetActiveState(ui::ScreenState::GameSelected, false);
    } else if (!games.empty()) {
        t.UpdateStack(games);
        t.NextGame();
    } else {
        ui.screen->SetActiveState(ui::ScreenState::TournamentRandomMode, false);
        game.RunFrames(1);
        ui.Press("lever");
    }

    const int coinsBefore = game.gameManager().Coin();
    // A random stream of its own, derived from the seed (1 gives 7936), so the same seed draws the
    // same directions.
    engine::Random wander(o.seed * 7919u + 17u);
    glm::vec2 stick{0.0f};
    const core::GamePlay* current = nullptr;
    bool reported = false;
    bool seatZeroHanded = false;
    int64_t frames = 0, startFrame = 0;
    const int stops = std::max<int>(1, static_cast<int>(t.Series().size()));
    // A ceiling for the whole run in frames: with 600 seconds a game and five stops, (600 * 5 +
    // 60) * 60 = 183600. The added minute leaves room for the screens between games.
    const int64_t limit = static_cast<int64_t>((o.maxSeconds * static_cast<float>(stops) + 60.0f) * 60.0f);
    double last = platform ? platform->Now() : 0.0;
    while (frames < limit && ui.screen->ActiveState() != ui::ScreenState::TournamentVictory) {
        core::GamePlay* g = game.gamePlayController().activeState;
        const bool playing =
            g && g->gameObject().activeSelf() && ui.screen->ActiveState() == ui::ScreenState::GamePlay;
        // A new game: another controller, or the same one shown again (its result cleared).
        if (playing && (g != current || (reported && !g->isChecked))) {
            current = g;
            reported = false;
            startFrame = frames;
            // Nobody at the table: the computer takes seat 0 too.
            if (o.people == 0) {
                auto* mg = dynamic_cast<framework::MiniGameController*>(g);
                // A controller that is not a MiniGameController, or that declines the hand-over,
                // leaves the seat to feedSeatZero. The first direction is drawn here because a
                // game can begin on a frame that is not a multiple of 30.
                seatZeroHanded = mg && mg->HandToComputer(0);
                if (!seatZeroHanded) stick = wander.OnUnitCircle();
                game.gamePlayControl().ApplyLayout(false, -1, {});
            }
        }
        // The result counts once isChecked is set and the score list is filled; `reported` then
        // keeps the line from being printed again on later frames.
        if (playing && !reported && g->isChecked && !g->lastScoreList.empty()) {
            reported = true;
            const int map = gc.currentMap + 1;
            // A game begun at frame 600 and reported at frame 2400 lasted 1800 / 60 = 30.00
            // seconds.
            fmt::print("{}\n",
                       SimulateResultLine(core::GameStateName(gc.currentGameState), map, o.seed,
                                          g->lastScoreList, core::GameController::Rank(g->lastScoreList),
                                          static_cast<float>(frames - startFrame) / 60.0f));
        }
        // Seat 0 is a person's in the game: with nobody at the table it wanders, pushing its stick
        // a new way twice a second and tapping now and then (fed after the frame's input is reset,
        // so the taps are seen).
        auto feedSeatZero = [&] {
            if (o.people != 0 || !playing || reported || seatZeroHanded) return;
            if (frames % 30 == 0) stick = wander.OnUnitCircle();
            // The tap is down for 3 frames in every 45: frames 0 to 2, 45 to 47 and so on, while
            // the stick turns at 0, 30 and 60.
            input.SetSeatOverride(0, stick, frames % 45 < 3);
        };
        if (platform && o.window) {
            if (!platform->PollEvents(input)) break;
            feedSeatZero();
            world->SetScreen(platform->screen());
            engine::UiSystem::Of(game.scene()).ProcessInput(game.scene(), input);
            const double now = platform->Now();
            game.Tick(static_cast<float>(std::clamp(now - last, 0.0, 0.25)));
            last = now;
            world->Render(platform->device());
        } else {
            input.BeginFrame();
            feedSeatZero();
            input.EndFeed();
            game.RunFrames(1);
        }
        ++frames;
        // One game that does not end stops the run: at 600 seconds that is after 36000 frames.
        // Until the first game shows, only the overall limit applies.
        if (current && !reported && frames - startFrame > static_cast<int64_t>(o.maxSeconds * 60.0f)) break;
    }
    // The loop also ends on a limit or a closed window, so the screen decides whether the
    // tournament was won.
    const bool won = ui.screen->ActiveState() == ui::ScreenState::TournamentVictory;
    if (platform && !o.window) {
        game.RunSeconds(1.0f);
        world->Render(platform->device());
        const engine::Bitmap picture = platform->device().ReadPixels();
        if (picture.width == 0 || !engine::WritePng(picture, o.view.screenshot)) return 1;
    }
    const auto& points = t.PlayerScores();
    // The ranking has a leader even in an unfinished run, but it is printed only after a win,
    // counted from 1.
    const int winner = t.Ranking().front();
    fmt::print(
        "Tournament mode={} seed={} games={} points=[{}] winner={} bonus={} coins={} seconds={:.2f}{}\n",
        tournament::TournamentModeName(mode), o.seed, t.Played(), fmt::join(points, ","),
        won ? fmt::format("Player{}", winner + 1) : std::string("none"),
        won ? tournament::Tournament::Bonus(mode) : 0, game.gameManager().Coin() - coinsBefore,
        static_cast<float>(frames) / 60.0f, won ? "" : " unfinished");
    // MoveController is reached through a static pointer, so it must let go of this function's
    // local input; another input set meanwhile is left alone.
    if (auto* mc = framework::MoveController::Ins; mc && mc->input() == &input) mc->SetInput(nullptr);
    return won ? 0 : 1;
}

}  // namespace app
