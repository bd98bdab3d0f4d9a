#pragma once
#include <string>
#include <vector>

namespace app {

struct SimulateOptions;

// One mini-game of a spectator adventure as its line reports it: the game, its ranking (seats
// best first) and what the placing paid each seat (keys, and the item's name or "-").
struct AdventureStopLine {
    int round = 0;
    std::string game;
    std::vector<int> ranking;
    std::vector<int> keys;
    std::vector<std::string> items;
    float seconds = 0.0f;
};
std::string AdventureStopText(const AdventureStopLine& line);

// The spectator adventure: `--simulate Adventure --map 1|2 --cups N [--people 0]`. Starts the
// board as the map screen does (tutorial closed at once), lets the computer play every seat on
// the board and in every mini-game between the rounds, and prints one line per mini-game and a
// last line with the winner, each seat's cups and keys, the rounds and mini-games played and the
// coins paid. People (`--people 1-4`) only with `--window`: they play with their keys and pads.
// Exit code 0 with a winner, 1 when none was found in the time limit, 2 for options that name no
// adventure.
int RunSimulateAdventure(const SimulateOptions& options);

}  // namespace app
