// partygame: the program's entry point. Parses the command line and runs the game.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>

#include "app/ExportSounds.h"
#include "app/Game.h"
#include "app/Gallery.h"
#include "app/WindowLoop.h"
#include "engine/core/Log.h"
#include "framework/PlayersPreview.h"
#include "engine/storage/DataFolder.h"

int main(int argc, char** argv) {
    CLI::App app{"A party game for one to four people around one screen"};
    bool headless = false;
    int frames = -1;
    uint64_t seed = 0;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window, audio or input devices");
    app.add_option("--frames", frames, "Run this many frames of 1/60 s, then exit")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the random numbers (0: from the clock)");
    app.add_option("--data-dir", dataDir, "Folder of the saved profile");
    std::string exportSoundsDir;
    app.add_option("--export-sounds", exportSoundsDir, "Write every sound and music clip as WAV files into this folder, then exit");
    app::WindowLoopOptions window;
    bool gallery = false, windowScreenshot = false;
    app.add_flag("--gallery", gallery, "Show the widget and shape gallery");
    std::string preview;
    app.add_option("--preview", preview, "Show a look-over scene instead: players, tabs or figures")
        ->check([](const std::string& v) { return framework::IsPreviewName(v) ? std::string() : "players, tabs or figures"; });
    app.add_option("--screenshot", window.screenshot, "Render offscreen (no display needed) and write the frame as a PNG");
    app.add_flag("--window-screenshot", windowScreenshot, "With --screenshot: take it from the window instead");
    app.add_option("--width", window.width, "Window or screenshot width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", window.height, "Window or screenshot height in pixels")->check(CLI::Range(64, 8192));
    app.add_flag("--fullscreen", window.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_flag("--physics-debug", window.physicsDebug, "Draw the physics bodies, contacts and joints over the scene");
    CLI11_PARSE(app, argc, argv);
    if (!exportSoundsDir.empty()) return app::RunExportSounds(exportSoundsDir);

    // Until the game's screens exist the window and the screenshots show the gallery.
    (void)gallery;
    window.frames = frames;
    window.seed = seed != 0 ? seed : 1;
    app::SceneBuilder builder = app::BuildGallery;
    if (!preview.empty())
        builder = [preview](engine::Scene& s, engine::Graphics& g) { framework::BuildPreview(preview, s, g); };
    if (!window.screenshot.empty() && !windowScreenshot) return app::RunOffscreenScreenshot(window, builder);
    if (!headless) return app::RunWindowLoop(window, builder);
    app::GameOptions options;
    options.seed = seed != 0 ? seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // --data-dir, else $PARTYGAME_DATA_DIR, else the per-user preference folder.
    options.dataFolder = engine::DataFolder::ResolveRoot(dataDir);
    options.headless = headless;
    app::Game game(std::move(options));
    const int n = frames < 0 ? 600 : frames;
    game.RunFrames(n);
    fmt::print("Ran {} frames ({:.2f} s of game time)\n", n, game.scene().time().time);
    return 0;
}
