#pragma once
#include <cstdint>
#include <string>

#include "app/WindowLoop.h"

namespace app {

// What to run the game with in a window or for an offscreen picture.
struct GameRunOptions {
    WindowLoopOptions window;
    std::string dataDir;  // empty: $PARTYGAME_DATA_DIR, else the per-user folder (pictures: a temporary one)
    uint64_t seed = 1;
    // For pictures: the screen or popup to open ("Home", "Setting", ...), the play mode the
    // set-up screens are shown for, and a quick match to start (game, 1-based map, seconds).
    std::string screen;
    std::string popup;
    std::string mode;
    std::string game;
    int map = 1;
    float after = 3.0f;
};

// The game in a window on the Home screen: mouse, touch, keyboard (arrows, Enter, Escape).
int RunGameWindow(const GameRunOptions& options);
// The game rendered offscreen (no display needed) after opening what the options name; writes
// options.window.screenshot. Gives the exit code (2 for a name that is not known).
int RunGameScreenshot(const GameRunOptions& options);

}  // namespace app
