#include "app/SimulateAdventure.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

#include "adventure/Adventure.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/AdventurePopup.h"
#include "app/Game.h"
#include "app/Simulate.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "engine/backend/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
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
#include "ui/UIScreen.h"

namespace app {

std::string AdventureStopText(const AdventureStopLine& l) {
    return fmt::format("Adventure round={} game={} ranking=[{}] keys=[{}] items=[{}] seconds={:.2f}", l.round,
                       l.game, fmt::join(l.ranking, ","), fmt::join(l.keys, ","), fmt::join(l.items, ","),
                       l.seconds);
}

namespace {
// A whole adventure is long: a few hours of game time at most before it counts as unfinished.
constexpr float ADVENTURE_LIMIT_SECONDS = 4.0f * 3600.0f;
}  // namespace

int RunSimulateAdventure(const SimulateOptions& o) {
    if (o.map < 1 || o.cups < 1 || o.cups > 5) {
        fmt::print(stderr, "--simulate Adventure needs --map 1 or 2 and --cups 1 to 5\n");
        return 2;
    }
    if (o.people > 0 && !o.window) {
        fmt::print(stderr, "People play a spectator adventure in a window: add --window, or --people 0\n");
        return 2;
    }
    framework::MiniGames::Install(Game::BuiltMiniGames());
    // A clock that stands still: no interstitial gate ever opens in a spectator run.
    engine::FakeClock clock(engine::SystemClock().Now());
    GameOptions go;
    go.seed = o.seed;
    // A throw-away profile, kept in memory: nothing written, nothing synced.
    go.profileInMemory = o.dataDir.empty();
    go.dataFolder = o.dataDir;
    go.clock = &clock;
    // A window to watch, or a picture of the winner's popup at the end drawn offscreen.
    SpectatorView spectatorView;
    if (!spectatorView.Open(o.window, o.view, go)) return 1;
    engine::Platform* platform = spectatorView.platform.get();
    go.headless = !o.window;
    Game game(std::move(go));
    engine::Input input;
    StartSpectatorGame(game, input, platform);
    engine::RenderWorld* world = game.scene().GetSystem<engine::RenderWorld>();
    ui::UI& ui = game.ui();

    core::GameController& gc = game.gameController();
    adventure::Adventure* adv = gc.adventure;
    if (!adv || adv->MapCount() == 0) {
        fmt::print(stderr, "The adventure's boards are missing from the content\n");
        return 2;
    }
    if (o.map > adv->MapCount()) {
        fmt::print(stderr, "The adventure has boards 1 to {}\n", adv->MapCount());
        return 2;
    }
    const bool nobody = o.people == 0;
    gc.playMode = core::PlayMode::Adventure;
    gc.typeNumberPlayer = static_cast<core::TypeNumberPlayer>(std::max(0, o.people - 1));
    adv->numberCup = o.cups;
    // Nobody at the table: the computer plays seat 0 on the board and in every mini-game, and
    // the winner's popup shows no reward to claim.
    gc.noPeople = nobody;
    // A spectator run keeps no adventure to resume, and never touches one kept in the profile.
    adv->SetStorage(nullptr);
    if (auto* end = ui.popup->GetPopup<ui::QuickGameEnd>(ui::PopupState::QuickGameEnd))
        end->spectator = nobody;

    // The start as a board's button on the map screen makes it (the screen itself is not shown:
    // it would draw every board's picture): the tutorial over the board, then its GO!.
    ui.screen->InActiveState();
    ui.popup->OnShow(ui::PopupState::AdventureTutorial, false);
    ui.popup->ExcuteOnUpdateAdventureRankDefault();
    if (!ui.modes.showBoard) {
        fmt::print(stderr, "The adventure's boards are missing from the content\n");
        return 2;
    }
    ui.modes.showBoard(o.map - 1);
    game.RunFrames(1);
    if (nobody && !ui.Press("button")) {
        fmt::print(stderr, "The adventure's tutorial did not open\n");
        return 2;
    }

    const int coinsBefore = game.gameManager().Coin();
    const core::GamePlay* current = nullptr;
    bool reported = false;
    // Game time (a window's frames last as long as they take; headless ones 1/60 s each).
    const engine::Time& clockOfGame = game.scene().time();
    const double startedAt = clockOfGame.unscaledTime;
    double gameStartedAt = startedAt;
    auto played = [&] { return static_cast<float>(clockOfGame.unscaledTime - startedAt); };
    int games = 0;
    float gameSeconds = 0.0f;
    bool placingSeen = false;
    double last = platform ? platform->Now() : 0.0;
    auto won = [&] {
        const ui::IPopup* top = ui.popup->TopPopup();
        return adv->Winner() >= 0 && top && top->state == ui::PopupState::QuickGameEnd;
    };
    float wonAt = -1.0f;
    bool stuck = false;
    while (played() < ADVENTURE_LIMIT_SECONDS) {
        if (won() && wonAt < 0.0f) {
            wonAt = played();
            // Headless, the run ends at the winner's popup; a window keeps it on show.
            if (!o.window) break;
        }
        core::GamePlay* g = game.gamePlayController().activeState;
        const bool playing =
            g && g->gameObject().activeSelf() && ui.screen->ActiveState() == ui::ScreenState::GamePlay;
        // A new mini-game: another controller, or the same one shown again (its result cleared).
        if (playing && (g != current || (reported && !g->isChecked))) {
            current = g;
            reported = false;
            gameStartedAt = clockOfGame.unscaledTime;
        }
        if (playing && !reported && g->isChecked && !g->lastScoreList.empty()) {
            reported = true;
            ++games;
            gameSeconds = static_cast<float>(clockOfGame.unscaledTime - gameStartedAt);
        }
        // The placing popup shows what the mini-game pays each seat, as it pays it.
        const ui::IPopup* top = ui.popup->TopPopup();
        const bool placing = top && top->state == ui::PopupState::AdventurePopup;
        if (placing && !placingSeen) {
            const auto* p = static_cast<const adventure::AdventurePopup*>(top);
            AdventureStopLine line;
            line.round = games;
            line.game = core::GameStateName(gc.currentGameState);
            line.ranking = adv->listSorted;
            for (const adventure::AdventureRank& r : p->adventureRanks) {
                line.keys.push_back(r.bonusData.numberKey);
                line.items.push_back(r.bonusData.itemId >= 0
                                         ? adventure::AdventurePopup::ItemName(r.bonusData.itemId)
                                         : std::string("-"));
            }
            line.seconds = gameSeconds;
            fmt::print("{}\n", AdventureStopText(line));
            std::fflush(stdout);
        }
        placingSeen = placing;
        if (platform && o.window) {
            if (!platform->PollEvents(input)) break;
            world->SetScreen(platform->screen());
            engine::UiSystem::Of(game.scene()).ProcessInput(game.scene(), input);
            const double now = platform->Now();
            game.Tick(static_cast<float>(std::clamp(now - last, 0.0, 0.25)));
            last = now;
            world->Render(platform->device());
        } else {
            input.BeginFrame();
            input.EndFeed();
            game.RunFrames(1);
        }
        // A mini-game that never ends stops the run: it is reported as unfinished.
        if (playing && !reported && clockOfGame.unscaledTime - gameStartedAt > o.maxSeconds) {
            stuck = true;
            break;
        }
    }
    const bool finished = wonAt >= 0.0f;
    if (platform && !o.window) {
        game.RunSeconds(1.0f);
        world->Render(platform->device());
        const engine::Bitmap picture = platform->device().ReadPixels();
        if (picture.width == 0 || !engine::WritePng(picture, o.view.screenshot)) return 1;
    }
    std::vector<int> cups, keys;
    for (const adventure::AdventurePlayer* p : adv->players) {
        cups.push_back(p->dataPlayer.numberCup);
        keys.push_back(p->dataPlayer.numberKey);
    }
    // Rounds begun: every mini-game closes one, and the last one is still in play.
    const int rounds = games + 1;
    fmt::print(
        "Adventure board={} cups={} seed={} winner={} cupsHeld=[{}] keys=[{}] rounds={} games={} coins={} "
        "seconds={:.2f}{}\n",
        o.map, o.cups, o.seed, finished ? fmt::format("Player{}", adv->Winner() + 1) : std::string("none"),
        fmt::join(cups, ","), fmt::join(keys, ","), rounds, games, game.gameManager().Coin() - coinsBefore,
        finished ? wonAt : played(),
        finished ? "" : (stuck ? " unfinished (a mini-game did not end)" : " unfinished"));
    if (auto* mc = framework::MoveController::Ins; mc && mc->input() == &input) mc->SetInput(nullptr);
    return finished ? 0 : 1;
}

}  // namespace app
