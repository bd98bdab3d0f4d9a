// partygame: the program's entry point. Parses the command line and runs the game.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/Automation.h"
#include "app/Balance.h"
#include "app/BuildInfo.h"
#include "app/ExportSounds.h"
#include "app/Gallery.h"
#include "app/Game.h"
#include "app/GameIcon.h"
#include "app/GameWindow.h"
#include "app/Simulate.h"
#include "app/WindowLoop.h"
#include "engine/core/Log.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "framework/PlayersPreview.h"
// Written by the build (cmake/BuildCommit.cmake), rewritten only when the commit changes.
#include "PartyCommit.h"

// Declares every option first, parses once, then goes down a fixed chain of modes, each of which
// returns: icon export, balance report, sound export, automation, simulation, then pictures,
// windows and finally the run without a window. When several modes are asked for, the one earliest
// in that chain wins, so the order of the tests below is part of the behaviour.
int main(int argc, char** argv) {
    CLI::App app{"A party game for one to four people around one screen"};
    bool headless = false;
    int frames = -1;
    // 0 stands for "not given". Each mode below replaces it in its own way: with 1, with a value
    // from the clock, or, for the balance report, by leaving the report's own default alone.
    uint64_t seed = 0;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window, audio or input devices");
    app.add_option("--frames", frames, "Run this many frames of 1/60 s, then exit")
        ->check(CLI::NonNegativeNumber);
    // Read as text first: CLI11 would wrap "-1" round to a huge seed and cut a 20-digit one.
    std::string seedText;
    app.add_option("--seed", seedText,
                   "Seed of the random numbers, 0 to 18446744073709551615 (0: from the clock)")
        ->check([](const std::string& v) {
            // A check answers with an empty string to accept and with a message to refuse.
            // Allowing digits only turns away signs and spaces, which strtoull itself would take.
            if (v.empty() || v.size() > 20 || v.find_first_not_of("0123456789") != std::string::npos)
                return std::string("a whole number from 0 to 18446744073709551615");
            // strtoull does not clear errno on success, so an older ERANGE would be mistaken for
            // this one. The length test alone is not enough: 99999999999999999999 has 20 digits
            // but does not fit in 64 bits.
            errno = 0;
            std::strtoull(v.c_str(), nullptr, 10);
            return errno == ERANGE ? std::string("a whole number from 0 to 18446744073709551615")
                                   : std::string();
        });
    app.add_option("--data-dir", dataDir, "Folder of the saved profile");
    std::string exportSoundsDir;
    app.add_option("--export-sounds", exportSoundsDir,
                   "Write every sound and music clip as WAV files into this folder, then exit");
    app::WindowLoopOptions window;
    bool gallery = false, windowScreenshot = false;
    app.add_flag("--gallery", gallery, "Show the widget and shape gallery");
    std::string preview;
    app.add_option("--preview", preview, "Show a look-over scene instead: players, tabs or figures")
        ->check([](const std::string& v) {
            return framework::IsPreviewName(v) ? std::string() : "players, tabs or figures";
        });
    // Further down an empty text means that the option was not given, so an empty value typed by
    // the user is refused here instead of being silently ignored.
    const auto notEmpty = [](const std::string& v) {
        return v.empty() ? std::string("must not be empty") : std::string();
    };
    app.add_option("--screenshot", window.screenshot,
                   "Render offscreen (no display needed) and write the frame as a PNG")
        ->check(notEmpty);
    app.add_flag("--window-screenshot", windowScreenshot,
                 "With --screenshot: take it from the window instead");
    app.add_option("--width", window.width, "Window or screenshot width in pixels")
        ->check(CLI::Range(64, 8192));
    app.add_option("--height", window.height, "Window or screenshot height in pixels")
        ->check(CLI::Range(64, 8192));
    app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_flag("--physics-debug", window.physicsDebug,
                 "Draw the physics bodies, contacts and joints over the scene");
    std::vector<float> insets;
    // Takes the four values in one word, as in 0,40,0,20. After a successful parse the list is
    // either empty or holds exactly four numbers.
    app.add_option("--safe-insets", insets,
                   "Pixels kept clear at the left, top, right and bottom, as on a notched screen")
        ->expected(4)
        ->delimiter(',')
        ->check(CLI::Range(0.0f, 4096.0f));
    app::GameRunOptions run;
    app.add_option("--screen", run.screen,
                   "With --screenshot: open this screen (Home, ChooseGame, NumberPlayer, ChooseMap, ...)");
    app.add_option("--popup", run.popup,
                   "With --screenshot: open this popup (Setting, QuickGameEnd, EndPopup, Medal)");
    app.add_option(
        "--mode", run.mode,
        "With --screenshot: the play mode the set-up screens show (Quickgame, Tournament, Adventure) or a "
        "tournament's kind (Random, Championship, TankBattle); with --simulate Tournament: the kind");
    app.add_option("--game", run.game,
                   "With --screenshot: the mini-game (GhostAttack, ...); alone it starts a quick match");
    // The simulation and the balance report read this same value further down.
    app.add_option("--map", run.map, "With --game: the map, from 1")->check(CLI::Range(1, 16));
    app.add_option("--after", run.after, "With --game: seconds of the match before the picture")
        ->check(CLI::Range(0.0f, 600.0f));
    app::SimulateOptions simulate;
    bool watch = false;
    // The pointer is kept so that dependent options can name it in needs(), which makes the parse
    // fail when they are given without --simulate.
    auto* simulateOption =
        app.add_option("--simulate", simulate.game,
                       "Play one match of this mini-game with computer seats "
                       "(GhostAttack, ...), or a whole Tournament or Adventure, print its result and exit")
            ->check(notEmpty);
    app.add_option("--people", simulate.people,
                   "With --simulate: people at the table, 0 (every seat the computer's) to 4")
        ->check(CLI::Range(0, 4))
        ->needs(simulateOption);
    app.add_option("--cups", simulate.cups,
                   "With --simulate Adventure: the cups that win it, 1 to 5 (default 3)")
        ->check(CLI::Range(1, 5))
        ->needs(simulateOption);
    app.add_option("--games", simulate.games,
                   "With --simulate Tournament: the series, e.g. GhostAttack,Soccer,Run,Faster,MyGold")
        ->needs(simulateOption);
    bool automation = false;
    auto* automationFlag =
        app.add_flag("--automation", automation,
                     "Play from a script: JSON commands on standard input, answers on standard output");
    // Either mode may be watched; anything else already has its window.
    app.add_flag("--window", watch, "With --simulate or --automation: watch in a window")
        ->check([simulateOption, automationFlag](const std::string&) {
            return simulateOption->count() + automationFlag->count() > 0
                       ? std::string()
                       : "--window needs --simulate or --automation";
        });
    // Installed copies: the content folder, the version, the desktop icon.
    std::string contentDir, exportIconDir;
    app.add_option("--content-dir", contentDir,
                   "Folder of the game's content (default: $PARTYGAME_CONTENT_DIR, else share/partygame "
                   "beside the program)");
    app.add_option("--export-icon", exportIconDir,
                   "Write the game's icon (PNG at every size, and SVG) into this folder, then exit");
    app.set_version_flag("--version",
                         fmt::format("partygame {} (commit {})", app::GameVersion(), PARTY_COMMIT),
                         "Print the version and the commit it was built from, then exit");
    // The balance report: seeded headless matches of computer seats, spread over the cores.
    app::BalanceOptions balance;
    std::string versusText;
    // Turns the yes or no of ComputerLevelFromName into the answer a check must give. The level it
    // finds is dropped; the name is converted again where it is stored.
    auto levelName = [](const std::string& v) {
        core::ComputerLevel l;
        return core::ComputerLevelFromName(v, l) ? std::string() : "Easy, Normal or Hard";
    };
    auto* balanceOption = app.add_option(
        "--balance", balance.game,
        "Measure the computer players of a mini-game (or all) over many matches, print a report and exit");
    // The level is stored by a callback because it arrives as a name. The check runs before the
    // callback, so the result of the conversion can be ignored there.
    app.add_option_function<std::string>(
           "--level", [&](const std::string& v) { core::ComputerLevelFromName(v, balance.level); },
           "With --balance: the level of every computer seat (Easy, Normal, Hard; default Normal)")
        ->check(levelName)
        ->needs(balanceOption);
    app.add_option("--runs", balance.runs, "With --balance: matches per map and set (default 100)")
        ->check(CLI::Range(1, 1000000))
        ->needs(balanceOption);
    app.add_option("--versus", versusText, "With --balance: two levels head to head, e.g. Hard,Normal")
        ->check([levelName](const std::string& v) {
            // Splits at the first comma and tests both halves: Hard,Normal gives Hard and Normal,
            // while a text without a comma is refused before substr is reached.
            const auto comma = v.find(',');
            return comma != std::string::npos && levelName(v.substr(0, comma)).empty() &&
                           levelName(v.substr(comma + 1)).empty()
                       ? std::string()
                       : "two levels, e.g. Hard,Normal";
        })
        ->needs(balanceOption);
    app.add_flag("--json", balance.json, "With --balance: one JSON object instead of the table")
        ->needs(balanceOption);
    app.add_option("--workers", balance.workers, "With --balance: worker processes (default one per core)")
        ->check(CLI::Range(1, 256))
        ->needs(balanceOption);
    // On a bad command line, and also for --help and --version, this macro prints its text and
    // returns from main, so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    // The check has already proved that the text is a number in range; without the option the seed
    // stays 0.
    if (!seedText.empty()) seed = std::strtoull(seedText.c_str(), nullptr, 10);
    // Done before the content folder is settled, so the icon export does not depend on finding
    // one.
    if (!exportIconDir.empty()) return app::RunExportIcon(exportIconDir);
    // Must come before the modes below, which run with the content folder settled. A status other
    // than 0 ends the program and becomes its exit code.
    if (const int status = engine::ContentFolder::Settle(contentDir); status != 0) return status;
    if (balanceOption->count() > 0) {
        // Asks whether --map was typed instead of looking at run.map, whose default cannot be told
        // from a choice. Without it the report keeps its own setting.
        if (app.count("--map") > 0) balance.map = run.map;
        if (seed != 0) balance.seed = seed;
        if (const auto comma = versusText.find(','); comma != std::string::npos) {
            // Head to head is switched on only when both names convert; the first half fills level
            // 0 and the second level 1.
            balance.versus =
                core::ComputerLevelFromName(versusText.substr(0, comma), balance.versusLevels[0]) &&
                core::ComputerLevelFromName(versusText.substr(comma + 1), balance.versusLevels[1]);
        }
        return app::RunBalanceCommand(balance);
    }
    if (insets.size() == 4) window.safeInsets = {insets[0], insets[1], insets[2], insets[3]};
    if (!exportSoundsDir.empty()) return app::RunExportSounds(exportSoundsDir);
    if (automation) {
        app::AutomationOptions ao;
        // A script without a seed gets 1, so repeated runs start from the same seed.
        ao.seed = seed != 0 ? seed : 1;
        // --data-dir, else $PARTYGAME_DATA_DIR, else the per-user preference folder.
        ao.dataFolder = engine::DataFolder::ResolveRoot(dataDir);
        ao.window = watch;
        ao.width = window.width;
        ao.height = window.height;
        return app::RunAutomationOnStdio(ao);
    }
    if (!simulate.game.empty()) {
        simulate.map = run.map;
        simulate.mode = run.mode;
        // Without a seed each run draws a new one from the clock; the remainder keeps it between 0
        // and 999999.
        simulate.seed = seed != 0
                            ? seed
                            : static_cast<uint64_t>(
                                  std::chrono::steady_clock::now().time_since_epoch().count() % 1000000);
        simulate.window = watch;
        simulate.dataDir = dataDir;
        // Copied before window.frames and window.seed are set below, so the view carries the size,
        // insets and flags but the default frame count and seed.
        simulate.view = window;
        return app::RunSimulate(simulate);
    }

    window.frames = frames;
    // Unlike the simulation, pictures and windows fall back to a fixed seed, so the same command
    // starts from the same random numbers.
    window.seed = seed != 0 ? seed : 1;
    // The game itself unless the gallery or a preview is asked for.
    if (!gallery && preview.empty()) {
        run.window = window;
        run.dataDir = dataDir;
        run.seed = window.seed;
        // An offscreen picture is taken even with --headless, since it needs no display. With
        // --headless and no such picture, neither line returns and control reaches the plain run
        // at the end.
        if (!window.screenshot.empty() && !windowScreenshot) return app::RunGameScreenshot(run);
        if (!headless) return app::RunGameWindow(run);
    }
    // A preview replaces the gallery when both are asked for. The lambda captures the name by
    // value, so the builder keeps its own copy.
    app::SceneBuilder builder = app::BuildGallery;
    if (!preview.empty())
        builder = [preview](engine::Scene& s, engine::Graphics& g) {
            framework::BuildPreview(preview, s, g);
        };
    if (!window.screenshot.empty() && !windowScreenshot) return app::RunOffscreenScreenshot(window, builder);
    if (!headless) return app::RunWindowLoop(window, builder);
    app::GameOptions options;
    // Here the whole clock value is used, so runs without --seed differ from one another.
    options.seed =
        seed != 0 ? seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // --data-dir, else $PARTYGAME_DATA_DIR, else the per-user preference folder.
    options.dataFolder = engine::DataFolder::ResolveRoot(dataDir);
    options.headless = headless;
    app::Game game(std::move(options));
    // Without --frames the run lasts 600 frames, which is 10 s at 1/60 s each; --frames 0 runs
    // none.
    const int n = frames < 0 ? 600 : frames;
    game.RunFrames(n);
    fmt::print("Ran {} frames ({:.2f} s of game time)\n", n, game.scene().time().time);
    return 0;
}
