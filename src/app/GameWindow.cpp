/*
 * Runs the game in a live window, or offscreen for a single PNG. Both paths call Start, which
 * builds the Game and connects one shared Input to the interface, the sticks and the tap buttons,
 * and both advance it with Frame. The window path gives Frame and a drawing callback to the window
 * loop. The picture path runs one frame, lets Stage open the page, popup or match the options
 * name, steps a fixed number of 1/60 s frames and then draws once. In both, the platform is
 * created before the Running state and so outlives it.
 */
#include "app/GameWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "adventure/AdventureChooseWisely.h"
#include "app/Game.h"
#include "app/MatchRunner.h"
#include "app/TournamentStage.h"
#include "app/WindowLoop.h"
#include "core/GameController.h"
#include "core/GameEnums.h"
#include "core/GamePlayController.h"
#include "engine/audio/LateAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UiSystem.h"
#include "framework/MoveController.h"
#include "framework/UIGamePlayControl.h"
#include "presentation/SoundBank.h"
#include "ui/EndPopup.h"
#include "ui/QuickGameEnd.h"
#include "ui/UI.h"
#include "ui/UIGameSelected.h"
#include "ui/UIMedal.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace app {

namespace {

// A profile folder that is removed again when the picture is taken, so pictures never touch the
// player's own profile.
class ScratchFolder {
public:
    // The random eight-digit suffix keeps runs going on at the same time out of each other's
    // folders. A folder that cannot be made throws from here, before any Game exists.
    ScratchFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / fmt::format("partygame-picture-{:08x}", rd());
        std::filesystem::create_directories(path_);
    }
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the process. The code is ignored, so a folder that cannot be
    // removed stays behind.
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What a run keeps alive between Start and the last frame. Start fills it; until then the pointers
// are null.
struct Running {
    std::unique_ptr<engine::Graphics> graphics;
    // A window's sound card, opened once the first frame is on the screen.
    std::unique_ptr<engine::LateAudioDevice> audio;
    // Declared after graphics and audio so that it is destroyed before them: the Game only holds
    // raw pointers to both, and they must outlive it.
    std::unique_ptr<Game> game;
    // Borrowed from the game's scene, so it is valid only as long as game is.
    engine::RenderWorld* world = nullptr;
    engine::Input input;
};

// Builds the Game and wires it up. The graphics and, in a window, the sound device are made first
// because GameOptions carries plain pointers to them. The input is connected last, as the
// interface, the MoveController and the tap buttons exist only once the Game is built.
void Start(Running& r, engine::Platform& platform, const GameRunOptions& o, const std::filesystem::path& data,
           bool headless) {
    r.graphics = std::make_unique<engine::Graphics>(platform.MakeGlyphRasterizer());
    GameOptions go;
    go.seed = o.seed;
    go.dataFolder = data;
    go.headless = headless;
    go.graphics = r.graphics.get();
    // Without a window audioDevice stays null, and the Game makes its own output from the headless
    // flag. With one, the device gets a factory to call later, so no sound card is opened here.
    if (!headless) {
        r.audio = std::make_unique<engine::LateAudioDevice>([] { return engine::CreateAudioDevice(false); },
                                                            engine::SdlAudioDevice::CHANNEL_COUNT);
        go.audioDevice = r.audio.get();
    }
    const engine::ScreenInfo s = platform.screen();
    // The last two components of safeArea are its width and height. The Game is given them at
    // construction because the arena scale comes from them.
    go.safeAreaSize = {s.safeArea.z, s.safeArea.w};
    r.game = std::make_unique<Game>(std::move(go));
    r.world = r.game->scene().GetSystem<engine::RenderWorld>();
    r.world->SetScreen(s);
    engine::UiSystem::Of(r.game->scene()).InstallPointerQuery(r.input);
    r.game->ui().SetInput(&r.input);
    // The seats' keys and pads steer the players in the mini-games.
    if (auto* mc = framework::MoveController::Ins) mc->SetInput(&r.input);
    // ... and press the visible tap buttons.
    r.game->gamePlayControl().SetInput(&r.input);
}

// One step of the game. The screen is refreshed first so that a resized window is known before
// pointer positions are handled, and the interface takes its input before the tick, so the tick
// already sees what a click changed.
void Frame(Running& r, engine::Platform& platform, float dt) {
    r.world->SetScreen(platform.screen());
    engine::UiSystem::Of(r.game->scene()).ProcessInput(r.game->scene(), r.input);
    r.game->Tick(dt);
}

// Opens what the options name; false (with a message) for a name that is not known.
bool Stage(Running& r, const GameRunOptions& o, int& frames) {
    // The order matters here: an open popup is closed, the tournament options get the first say,
    // then mode, game and map are set, and only then is a screen, a match or a popup opened with
    // them. A nonzero answer from StageTournament ends the staging, and a positive one means
    // success.
    ui::UI& ui = r.game->ui();
    core::GameController& gc = r.game->gameController();
    // The page asked for is shown as it looks once the launch's popup (the daily reward on a first
    // run) is dismissed.
    if (ui.popup && ui.popup->IsOpen()) ui.popup->InActiveState(true, {});
    // The tournament's pages and kinds.
    if (const int staged = StageTournament(*r.game, o, frames); staged != 0) return staged > 0;
    // Names must match exactly, capitals included. The comma expression prints the message and
    // then gives false as the result.
    if (!o.mode.empty()) {
        if (o.mode == "Quickgame") gc.playMode = core::PlayMode::Quickgame;
        else if (o.mode == "Tournament") gc.playMode = core::PlayMode::Tournament;
        else if (o.mode == "Adventure") gc.playMode = core::PlayMode::Adventure;
        else return fmt::print(stderr, "Unknown play mode {}\n", o.mode), false;
    }
    // Starts from the controller's current game, so leaving the game option empty keeps that one.
    core::GameState game = gc.currentGameState;
    if (!o.game.empty() && !core::GameStateFromName(o.game, game))
        return fmt::print(stderr, "Unknown game {}\n", o.game), false;
    gc.currentGameState = game;
    // The option counts maps from 1 and the controller from 0: map 3 becomes 2, while 0 or a
    // negative number becomes 0.
    gc.currentMap = std::max(0, o.map - 1);
    // The map is checked whenever a game is named with a map of 1 or more, which includes the
    // default. With a map of 0 or less the check still runs if a match is to be started, but not
    // if only a screen or popup is shown.
    if (!o.game.empty() && (o.map > 0 || (o.screen.empty() && o.popup.empty()))) {
        if (const std::string problem = MatchProblem(game, gc.currentMap); !problem.empty())
            return fmt::print(stderr, "{}\n", problem), false;
    }
    if (!o.screen.empty()) {
        ui::ScreenState s;
        if (!ui::ScreenStateFromName(o.screen, s))
            return fmt::print(stderr, "Unknown screen {}\n", o.screen), false;
        ui.screen->SetActiveState(s, false);
        if (auto* sel = ui.screen->Get<ui::UIGameSelected>(ui::ScreenState::GameSelected);
            sel && s == ui::ScreenState::GameSelected)
            sel->SetUp({core::GameState::GhostAttack, core::GameState::Soccer, core::GameState::ColorSwitch,
                        core::GameState::RacingBoiz, core::GameState::Warzone});
        // Brings up the mini-game behind the screen without going through PlayGame, unlike the
        // quick match further down.
        if (s == ui::ScreenState::GamePlay) r.game->gamePlayController().SetActiveState(game, gc.currentMap);
        // The board (--map picks it) as it stands --after seconds into the adventure.
        if (s == ui::ScreenState::AdventureScreen && ui.modes.showBoard) {
            gc.playMode = core::PlayMode::Adventure;
            ui.modes.showBoard(gc.currentMap);
            // Straight onto the board, past the tutorial: the chest is placed at once.
            if (ui.modes.randomChest) ui.modes.randomChest();
            // Only ever raises the count: after = 3 gives 180 frames, which replaces the usual 60,
            // while a request for 300 stays 300.
            frames = std::max(frames, static_cast<int>(o.after * 60.0f));
        }
    } else if (!o.game.empty() && o.popup.empty()) {
        // Reached when a game is named without a screen or popup: a real quick match is started
        // and left to run for the requested seconds.
        gc.playMode = core::PlayMode::Quickgame;
        gc.PlayGame(game, gc.currentMap);
        frames = std::max(frames, static_cast<int>(o.after * 60.0f));
    }
    if (!o.popup.empty()) {
        ui::PopupState p;
        if (!ui::PopupStateFromName(o.popup, p))
            return fmt::print(stderr, "Unknown popup {}\n", o.popup), false;
        // With a game named, its arena is put behind the popup, as it would be at the end of a
        // match.
        if (!o.game.empty()) {
            ui.screen->SetActiveState(ui::ScreenState::GamePlay, false);
            r.game->gamePlayController().SetActiveState(game, gc.currentMap);
        }
        // The board's popups over the board they belong to.
        if ((p == ui::PopupState::DicePopup || p == ui::PopupState::AdventureChooseWisely ||
             p == ui::PopupState::AdventureTutorial || p == ui::PopupState::AdventurePopup) &&
            ui.modes.showBoard) {
            gc.playMode = core::PlayMode::Adventure;
            ui.modes.showBoard(gc.currentMap);
            // A sample ranking for the placing popup.
            if (p == ui::PopupState::AdventurePopup) ui.popup->ExcuteOnUpdateAdventureRankData({2, 0, 1, 3});
        }
        // The popup is shown before it is filled, so the sample values below go over whatever
        // showing it has just set.
        ui.popup->OnShow(p, false);
        // Sample values so the picture shows a filled popup.
        if (auto* q = ui.popup->GetPopup<ui::QuickGameEnd>(ui::PopupState::QuickGameEnd);
            q && p == ui::PopupState::QuickGameEnd) {
            q->UpdateCoinReward(core::GameController::QUICK_GAME_MAX_COIN);
            q->UpdatePlayerWin(0, false);
            // Scores are filled in only when the first line is still empty. The sample has a tie,
            // 5 in entries 0 and 2, so the picture shows that case too.
            if (q->StandingLine(0).empty()) q->UpdateStandings({5, 2, 5, 1}, 0);
        }
        if (auto* e = ui.popup->GetPopup<ui::EndPopup>(ui::PopupState::EndPopup);
            e && p == ui::PopupState::EndPopup) {
            e->UpdateCoinReward(core::GameController::MODE_GAME_MAX_COIN);
            // The timer is started from the same 60 seconds the popup holds as its maximum. Its
            // callback is empty, so nothing is run from here when the time is up.
            e->maxTime = 60.0f;
            e->timeValid->OnShow(e->maxTime, {});
        }
        if (auto* c =
                ui.popup->GetPopup<adventure::AdventureChooseWisely>(ui::PopupState::AdventureChooseWisely);
            c && p == ui::PopupState::AdventureChooseWisely)
            c->UpdateItems(adventure::AdventureBoxType::Skullcap, 0, 7, 15);
        if (auto* m = ui.popup->GetPopup<ui::UIMedal>(ui::PopupState::Medal);
            m && p == ui::PopupState::Medal && m->CoinReward() == 0)
            m->SetCoinReward(30);
    }
    return true;
}

}  // namespace

// Gives the exit code: 1 when no window opens or the requested screenshot cannot be saved,
// otherwise 0.
int RunGameWindow(const GameRunOptions& o) {
    engine::WindowOptions wo;
    wo.width = o.window.width;
    wo.height = o.window.height;
    wo.fullscreen = o.window.fullscreen;
    wo.vsync = o.window.vsync;
    wo.safeInsets = o.window.safeInsets;
    // Resolved once and used for both the pad mappings and the profile, so the two come from the
    // same folder. It has to happen before the window is created, because the mappings path is
    // part of the window's options.
    const std::filesystem::path dataRoot = engine::DataFolder::ResolveRoot(o.dataDir);
    wo.padMappingsFile = dataRoot / "gamecontrollerdb.txt";
    auto platform = engine::CreateWindowPlatform(wo);
    if (!platform) {
        fmt::print(stderr,
                   "No window could be opened (no display?). Run under xvfb-run, or use --headless, "
                   "--screenshot FILE or --simulate GAME to play without one.\n");
        return 1;
    }
    // Declared after platform so that it is destroyed first; its Graphics uses a glyph rasterizer
    // made by the platform.
    Running r;
    Start(r, *platform, o, dataRoot, false);
    RunWindowFrames(
        *platform, r.input, o.window, [&r, &platform](float dt) { Frame(r, *platform, dt); },
        [&r, &platform] {
            // Once the card is open the test below stops at its first condition, so the background
            // rendering starts only on the frame in which Open succeeds with an audible device.
            r.world->Render(platform->device());
            // Opening the sound card is a slow part of starting: it waits for the first frame.
            // A card gets the sounds' samples made in the background, as it would at once.
            if (!r.audio->opened() && r.audio->Open() && r.audio->IsAudible())
                presentation::SoundBank::Get().StartBackgroundRender();
        });
    // Taken after the loop has ended, so it is the device's final picture that is saved.
    if (!o.window.screenshot.empty() && !SaveFrame(platform->device(), o.window.screenshot)) return 1;
    return 0;
}

// Gives 1 when the offscreen platform or the PNG cannot be made and 2 when Stage refuses the
// options.
int RunGameScreenshot(const GameRunOptions& o) {
    auto platform = engine::CreateOffscreenPlatform(o.window.width, o.window.height, o.window.safeInsets);
    if (!platform) return 1;
    // Declared before r, so the Game is destroyed before its profile folder is deleted. It stays
    // null when the options name a folder, which is then used and kept.
    std::unique_ptr<ScratchFolder> scratch;
    std::filesystem::path data = o.dataDir;
    if (data.empty()) {
        scratch = std::make_unique<ScratchFolder>();
        data = scratch->path();
    }
    Running r;
    Start(r, *platform, o, data, true);
    // One frame first so that the home screen has started.
    platform->PollEvents(r.input);
    Frame(r, *platform, 1.0f / 60.0f);
    // A negative count means none was given and becomes 60, one second; 0 is raised to 1. Stage
    // may raise it further.
    int frames = o.window.frames < 0 ? 60 : std::max(1, o.window.frames);
    if (!Stage(r, o, frames)) return 2;
    // The step is fixed rather than measured, so the game time that passes does not depend on how
    // fast the machine is.
    for (int f = 0; f < frames; ++f) {
        platform->PollEvents(r.input);
        Frame(r, *platform, 1.0f / 60.0f);
    }
    r.world->Render(platform->device());
    const engine::Bitmap picture = platform->device().ReadPixels();
    // A picture of zero width counts as a failed read and is not written.
    if (picture.width == 0 || !engine::WritePng(picture, o.window.screenshot)) return 1;
    fmt::print("Wrote {} ({} x {})\n", o.window.screenshot, picture.width, picture.height);
    return 0;
}

}  // namespace app
