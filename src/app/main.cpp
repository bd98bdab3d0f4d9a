// partygame: the program's entry point. Parses the command line and runs the game.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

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
    CLI11_PARSE(app, argc, argv);

    if (!headless) engine::Log::Info("No window backend is built yet; running headless");
    engine::Scene scene(seed);
    const int n = frames < 0 ? 600 : frames;
    scene.RunFrames(n);
    fmt::print("Ran {} frames ({:.2f} s of game time)\n", n, scene.time().time);
    return 0;
}
