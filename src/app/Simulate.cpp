/*
 * Plays a single match from command-line options and turns it into one printed line and an exit
 * code. RunSimulate passes Tournament and Adventure on to their own runners, checks the game and
 * map, opens what the run draws with, builds the Game and lets a MatchRunner play it. The drawing
 * side has to be opened before the Game exists, because it fills in the options the Game is built
 * from. Results go to stdout and problems to stderr, so a script can read the line alone.
 */
#include "app/Simulate.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "app/SimulateAdventure.h"
#include "app/SimulateTournament.h"
#include "core/GameEnums.h"
#include "engine/backend/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/UIGamePlayControl.h"
#include "ui/QuickGameEnd.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"

namespace app {

// Seconds get two decimals and the lists are joined by commas, as in "GhostAttack map=1 seed=7
// scores=[3,1,0,2] ranking=[0,3,1,2] seconds=42.50"; a match without a result shows empty
// brackets.
std::string SimulateResultLine(const std::string& game, int map, uint64_t seed,
                               const std::vector<int>& scores, const std::vector<int>& ranking,
                               float seconds) {
    return fmt::format("{} map={} seed={} scores=[{}] ranking=[{}] seconds={:.2f}", game, map, seed,
                       fmt::join(scores, ","), fmt::join(ranking, ","), seconds);
}

// Defined here because the header only forward-declares Platform and Graphics, and unique_ptr
// needs the full types to destroy them.
SpectatorView::SpectatorView() = default;
SpectatorView::~SpectatorView() = default;

// A window wins over a screenshot path. With neither asked for, this still succeeds and leaves
// platform and graphics null, so callers test platform before they draw.
bool SpectatorView::Open(bool window, const WindowLoopOptions& view, GameOptions& go) {
    if (window) {
        engine::WindowOptions wo;
        wo.width = view.width;
        wo.height = view.height;
        wo.fullscreen = view.fullscreen;
        platform = engine::CreateWindowPlatform(wo);
        if (!platform) return false;
    } else if (!view.screenshot.empty()) {
        platform = engine::CreateOffscreenPlatform(view.width, view.height);
        if (!platform) return false;
    }
    if (platform) {
        // The options take a plain pointer while this view keeps ownership, so the view must
        // outlive the Game: callers declare it first.
        graphics = std::make_unique<engine::Graphics>(platform->MakeGlyphRasterizer());
        go.graphics = graphics.get();
        const engine::ScreenInfo s = platform->screen();
        go.safeAreaSize = {s.safeArea.z, s.safeArea.w};
    }
    return true;
}

void StartSpectatorGame(Game& game, engine::Input& input, engine::Platform* platform) {
    engine::RenderWorld* world = game.scene().GetSystem<engine::RenderWorld>();
    if (platform && world) world->SetScreen(platform->screen());
    engine::UiSystem::Of(game.scene()).InstallPointerQuery(input);
    game.ui().SetInput(&input);
    if (auto* mc = framework::MoveController::Ins) mc->SetInput(&input);
    game.gamePlayControl().SetInput(&input);
    // The popup can only be closed once this frame has opened it, and the input is attached
    // before, so the frame already runs with it.
    game.RunFrames(1);
    if (game.ui().popup->IsOpen()) game.ui().popup->InActiveState(true, {});
}

int RunSimulate(const SimulateOptions& o) {
    if (o.game == "Tournament") return RunSimulateTournament(o);
    if (o.game == "Adventure") return RunSimulateAdventure(o);
    core::GameState state;
    if (!core::GameStateFromName(o.game, state)) {
        fmt::print(stderr, "Unknown game {}\n", o.game);
        return 2;
    }
    framework::MiniGames::Install(Game::BuiltMiniGames());
    // Maps count from 1 on the command line and from 0 inside: 3 becomes 2, and 0 or less falls
    // back to 0.
    if (const std::string problem = MatchProblem(state, std::max(0, o.map - 1)); !problem.empty()) {
        fmt::print(stderr, "{}\n", problem);
        return 2;
    }
    GameOptions go;
    go.seed = o.seed;
    // A throw-away profile, kept in memory: nothing written, nothing synced.
    go.profileInMemory = o.dataDir.empty();
    go.dataFolder = o.dataDir;

    // Drawing only when someone looks: a window, or a picture at the end.
    SpectatorView spectatorView;
    if (!spectatorView.Open(o.window, o.view, go)) return 1;
    engine::Platform* platform = spectatorView.platform.get();
    engine::Input windowInput;
    go.headless = !o.window;
    // A run without a window plays this one match and ends: the modes' pages are not built.
    // (A watched one stays open on the result, where the interface may be used.)
    go.oneMatch = !o.window;
    Game game(std::move(go));
    engine::RenderWorld* world = game.scene().GetSystem<engine::RenderWorld>();
    if (platform && world) world->SetScreen(platform->screen());
    if (o.window) {
        // People at the window play with their keys and pads.
        engine::UiSystem::Of(game.scene()).InstallPointerQuery(windowInput);
        game.ui().SetInput(&windowInput);
        if (auto* mc = framework::MoveController::Ins) mc->SetInput(&windowInput);
    }
    MatchRunner runner(game);
    MatchSetup setup;
    setup.game = state;
    setup.map = std::max(0, o.map - 1);
    setup.seed = o.seed;
    setup.people = o.people;
    if (!runner.Start(setup)) return 2;
    if (setup.people == 0)
        if (auto* end = game.ui().popup->GetPopup<ui::QuickGameEnd>(ui::PopupState::QuickGameEnd))
            end->spectator = true;

    float resultAt = -1.0f;
    if (o.window) {
        double last = platform->Now();
        float& afterWin = resultAt;
        while (platform->PollEvents(windowInput)) {
            world->SetScreen(platform->screen());
            engine::UiSystem::Of(game.scene()).ProcessInput(game.scene(), windowInput);
            const double now = platform->Now();
            // A stall counts for a quarter of a second at most: a 2 s pause moves the match on by
            // 0.25 s.
            runner.Tick(static_cast<float>(std::clamp(now - last, 0.0, 0.25)));
            last = now;
            world->Render(platform->device());
            // The result stays on show until the window is closed.
            if (runner.won() && afterWin < 0.0f) afterWin = runner.simulatedSeconds();
            // The time limit no longer applies once there is a result.
            if (afterWin < 0.0f && runner.simulatedSeconds() > o.maxSeconds) break;
        }
    } else {
        runner.RunUntilWin(o.maxSeconds);
    }
    // The moment of the result (a window keeps showing the popup a little longer).
    const float seconds = resultAt >= 0.0f ? resultAt : runner.simulatedSeconds();
    // The picture a moment after the result, with the popup up.
    if (!o.window && platform) {
        // The printed seconds were read above, so this extra second does not show in them.
        runner.RunSeconds(1.0f);
        world->Render(platform->device());
        const engine::Bitmap picture = platform->device().ReadPixels();
        if (picture.width == 0 || !engine::WritePng(picture, o.view.screenshot)) return 1;
    }
    fmt::print("{}\n",
               SimulateResultLine(o.game, o.map, o.seed, runner.scoreList(), runner.ranking(), seconds));
    // An empty score list means no result: the limit ran out or the window was closed early.
    return runner.scoreList().empty() ? 1 : 0;
}

}  // namespace app
