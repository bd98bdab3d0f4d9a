#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/MatchRunner.h"
#include "core/GameEnums.h"

namespace app {

// What `partygame --balance` measures: for each mini-game and map, seeded headless matches with
// every seat the computer's at one level, a second set with an idle person at seat 0 (a seat
// nobody touches), for a game with a simple scripted player a set of it at seat 0 against three
// Easy seats, and, when asked, head-to-head matches of two levels.
struct BalanceOptions {
    std::string game = "all";  // a mini-game's name, or "all": every mini-game of this build
    int map = 0;               // from 1; 0: every map of the game
    core::ComputerLevel level = core::ComputerLevel::Normal;
    int runs = 100;  // matches per set; run i plays seed + i
    uint64_t seed = 1;
    bool versus = false;  // also the head-to-head set of versusLevels
    std::array<core::ComputerLevel, 2> versusLevels{core::ComputerLevel::Hard, core::ComputerLevel::Normal};
    bool json = false;
    int workers = 0;            // processes; 0: one per core
    float maxSeconds = 300.0f;  // a match still running after this much game time has not ended
};

// One match as the report counts it.
struct BalanceRun {
    bool ended = false;
    float seconds = 0.0f;  // game seconds until the result (maxSeconds when it did not end)
    std::array<int, core::SEAT_COUNT> scores{};  // the score list; all 0 when it did not end
    // The seats that took first place: the best score (in team games both seats of the winning
    // team carry it). None when the match did not end.
    std::array<bool, core::SEAT_COUNT> FirstPlaces() const;
};

// One line of the report: one game, map and level.
struct BalanceLine {
    std::string game;
    int map = 1;  // from 1
    core::ComputerLevel level = core::ComputerLevel::Normal;
    int runs = 0;
    int ended = 0;
    // Over every run of the all-computer set, a match that did not end counted at the limit.
    float medianSeconds = 0.0f;
    float maxSeconds = 0.0f;
    // Per seat: the share of the all-computer matches in which it took first place.
    std::array<double, core::SEAT_COUNT> seatWinShare{};
    // The share of the idle-seat matches in which seat 0 (the idle person) took first place.
    double idleSeatWinShare = 0.0;
    // The share of matches in which the game's simple scripted player at seat 0 took first place
    // against three Easy seats (games that have one).
    bool hasSimple = false;
    double simpleWinShare = 0.0;
    bool hasVersus = false;
    std::array<core::ComputerLevel, 2> versus{};
    // Per level of `versus`: the share of head-to-head matches in which one of its seats took
    // first place (both, for a match whose first place is shared across the levels).
    std::array<double, 2> versusWinShare{};
};

// Plays one match headless on a fresh Game with a scratch profile in profileDir (emptied first),
// so its result depends on the setup alone. Seat 0 of a setup with people = 1 is never touched;
// with simpleSeat0 it is the game's simple scripted player (not ended when the game has none).
BalanceRun PlayBalanceMatch(const MatchSetup& setup, float maxSeconds, const std::string& profileDir);

// Plays the matches on `workers` separate processes (the game keeps static single instances, so
// it cannot share a process between threads; each builds the game once and plays every match on
// a forked copy of it) and returns the runs in the order of `jobs`: the same runs as playing them
// one by one. workers <= 1 plays them in this process.
std::vector<BalanceRun> PlayBalanceMatches(const std::vector<MatchSetup>& jobs, float maxSeconds,
                                           int workers);

// The setups of one set: runs seeds from `seed`. people 0 or 1 (idle seat 0); every computer seat
// at `level`, or, for a head-to-head set, levels a,b,a,b on even runs and b,a,b,a on odd runs so
// that no seat position favours a level.
std::vector<MatchSetup> BalanceJobs(core::GameState game, int map, int people, core::ComputerLevel level,
                                    int runs, uint64_t seed);
std::vector<MatchSetup> BalanceVersusJobs(core::GameState game, int map,
                                          std::array<core::ComputerLevel, 2> levels, int runs, uint64_t seed);

// The simple scripted player's set: seat 0 scripted, seats 1-3 at Easy.
std::vector<MatchSetup> BalanceSimpleJobs(core::GameState game, int map, int runs, uint64_t seed);

// Folds the sets of one game and map into its report line (versus and simple may be empty).
BalanceLine SummariseBalance(const std::string& game, int map, core::ComputerLevel level,
                             const std::vector<BalanceRun>& allComputer,
                             const std::vector<BalanceRun>& idleSeat,
                             const std::vector<MatchSetup>& versusJobs, const std::vector<BalanceRun>& versus,
                             const std::vector<BalanceRun>& simple = {});

// Every line the options ask for; false (with a message in error) for an unknown game, a game
// not in this build or a map it does not have.
bool RunBalance(const BalanceOptions& options, std::vector<BalanceLine>& lines, std::string& error);

std::string BalanceTable(const std::vector<BalanceLine>& lines);
// {"results": [{"game": ..., "map": 1, "level": "Normal", "runs": ..., "ended": ...,
// "medianSeconds": ..., "maxSeconds": ..., "seatWinShare": [...], "idleSeatWinShare": ...,
// "simpleWinShare": ..., "versus": ["Hard", "Normal"], "versusWinShare": [...]}, ...]};
// simpleWinShare only for a game with a simple player, versus only for head-to-head.
std::string BalanceJson(const std::vector<BalanceLine>& lines);

// The command: prints the table (or the JSON object) on standard output. Exit code 0, or 2 for
// options RunBalance refuses.
int RunBalanceCommand(const BalanceOptions& options);

}  // namespace app
