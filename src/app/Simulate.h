#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowLoop.h"

namespace engine {
class Graphics;
class Input;
class Platform;
}  // namespace engine

namespace app {

class Game;
struct GameOptions;

// One spectator match: every seat the computer's unless `people` says otherwise.
struct SimulateOptions {
    std::string game;  // the mini-game's name ("GhostAttack")
    int map = 1;       // from 1, as on the command line
    uint64_t seed = 1;
    int people = 0;       // 0-4
    bool window = false;  // watch it in a window (people, if any, play with their keys)
    std::string dataDir;  // empty: a scratch folder, so a spectator run never touches a profile
    float maxSeconds = 600.0f;
    WindowLoopOptions view;  // window size; screenshot: a picture of the last frame
    // A tournament (game "Tournament"): its kind and, optionally, its games ("A,B,C,D,E").
    std::string mode;
    std::string games;
    // An adventure (game "Adventure"): the cups that win it, 1-5.
    int cups = 3;
};

// What a spectator run draws with: a window, an offscreen picture for a screenshot at the end, or
// nothing at all (the usual headless run).
struct SpectatorView {
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Graphics> graphics;
    SpectatorView();
    ~SpectatorView();
    // Opens what `window` and `view` ask for and points the game's options at its pictures and
    // screen; false when the window or the offscreen picture cannot be made.
    bool Open(bool window, const WindowLoopOptions& view, GameOptions& go);
};

// Hands a spectator game its input (the interface, the sticks and the match controls) and its
// screen, runs its first frame and closes the popup that frame opened on the home screen.
void StartSpectatorGame(Game& game, engine::Input& input, engine::Platform* platform);

// The one line a spectator run prints: game, map, seed, score list, ranking, simulated seconds.
std::string SimulateResultLine(const std::string& game, int map, uint64_t seed,
                               const std::vector<int>& scores, const std::vector<int>& ranking,
                               float seconds);

// Plays the match (headless unless `window`) and prints its result line. Exit code 0 with a
// result, 1 without one in the time limit, 2 for a game that is not known or not built.
int RunSimulate(const SimulateOptions& options);

}  // namespace app
