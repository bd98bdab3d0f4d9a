/*
 * Checks the balance report from single matches up to the finished text: job lists go into
 * PlayBalanceMatches, its runs go into SummariseBalance, and the resulting lines go into
 * BalanceJson or BalanceTable. RunBalance does the whole chain from a set of options. Some tests
 * play real matches under a limit in seconds, while the summary test feeds in hand-made runs so
 * that each share can be worked out by hand. Jobs and runs are paired by index throughout, so the
 * order of the results matters as much as their values.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Balance.h"
#include "app/Game.h"
#include "framework/MiniGameDescriptor.h"

namespace {

using core::ComputerLevel;
using core::GameState;

// Builds a finished run by hand. Seats with the top score share first place, so {3, 0, 3, 0} is a
// win for seats 0 and 2 together.
app::BalanceRun EndedRun(std::array<int, 4> scores, float seconds) {
    app::BalanceRun r;
    r.ended = true;
    r.seconds = seconds;
    r.scores = scores;
    return r;
}

// A run that hit the limit: 300 seconds is the full length allowed, and the ended flag and the
// scores keep their defaults.
app::BalanceRun NotEnded() {
    app::BalanceRun r;
    r.seconds = 300.0f;
    return r;
}

// The last argument of PlayBalanceMatches is the number of workers. Twelve jobs from five sets are
// played with one worker and then with three, and run i must be the same both times, so no match
// may depend on what its worker played before.
TEST(BalanceTest, WorkerProcessesGiveTheSameRunsAsOneByOne) {
    std::vector<app::MatchSetup> jobs =
        app::BalanceJobs(GameState::GhostAttack, 1, 0, ComputerLevel::Normal, 4, 11);
    for (const auto& j : app::BalanceJobs(GameState::TruckPuller, 0, 1, ComputerLevel::Normal, 2, 3))
        jobs.push_back(j);
    for (const auto& j : app::BalanceJobs(GameState::Soccer, 1, 0, ComputerLevel::Normal, 2, 5))
        jobs.push_back(j);
    // Each worker plays its matches on copies of one game it built first: later matches of other
    // games, levels and seats (a scripted seat 0 too) play as on a game built for them.
    for (const auto& j : app::BalanceJobs(GameState::NinjaWarrior, 2, 1, ComputerLevel::Easy, 2, 7))
        jobs.push_back(j);
    for (const auto& j : app::BalanceSimpleJobs(GameState::Soccer, 0, 2, 9)) jobs.push_back(j);
    const auto serial = app::PlayBalanceMatches(jobs, 300.0f, 1);
    const auto forked = app::PlayBalanceMatches(jobs, 300.0f, 3);
    // Sizes are asserted, not just expected, because the loop below indexes both lists by job.
    ASSERT_EQ(serial.size(), jobs.size());
    ASSERT_EQ(forked.size(), jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        // Required of the serial run so that the comparison below is between finished matches, not
        // between two that both ran out of time.
        EXPECT_TRUE(serial[i].ended);
        EXPECT_EQ(forked[i].ended, serial[i].ended);
        // Exact float equality is intended: the same seed must give the same simulation step for
        // step, so even a tiny drift is a failure.
        EXPECT_EQ(forked[i].seconds, serial[i].seconds);
        EXPECT_EQ(forked[i].scores, serial[i].scores);
    }
    // Different seeds make different matches (the runs are not all one match).
    EXPECT_NE(serial[0].seconds, serial[1].seconds);
}

TEST(BalanceTest, MatchesThatRunPastTheLimitCountAsNotEnded) {
    // Two seconds is far too short for this match to finish, which forces the unfinished case.
    const auto runs = app::PlayBalanceMatches(
        app::BalanceJobs(GameState::Soccer, 0, 0, ComputerLevel::Normal, 1, 1), 2.0f, 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].ended);
    // An unfinished run reports the limit itself as its length; the summary's median and maximum
    // rely on that.
    EXPECT_EQ(runs[0].seconds, 2.0f);
    // Empty braces make four false values: nobody takes first place in a match without a result.
    EXPECT_EQ(runs[0].FirstPlaces(), (std::array<bool, 4>{}));
}

TEST(BalanceTest, VersusSetsAlternateTheSeatsOfTheTwoLevels) {
    const auto jobs =
        app::BalanceVersusJobs(GameState::Soccer, 1, {ComputerLevel::Hard, ComputerLevel::Normal}, 3, 9);
    ASSERT_EQ(jobs.size(), 3u);
    using L = ComputerLevel;
    // In job i, seat s plays level (i + s) % 2 of the pair, so each level holds both seats of a
    // team and the teams swap from job to job. Job 1, seat 0 gives index 1, which is Normal.
    EXPECT_EQ(jobs[0].levels, (std::array<L, 4>{L::Hard, L::Normal, L::Hard, L::Normal}));
    EXPECT_EQ(jobs[1].levels, (std::array<L, 4>{L::Normal, L::Hard, L::Normal, L::Hard}));
    EXPECT_EQ(jobs[2].levels, jobs[0].levels);
    // Seeds count up from the one given: 9 for job 0, so 10 for job 1.
    EXPECT_EQ(jobs[1].seed, 10u);
    EXPECT_EQ(jobs[1].people, 0);
    EXPECT_EQ(jobs[1].map, 1);
}

TEST(BalanceTest, SummaryCountsFirstPlacesLengthsIdleSeatAndVersus) {
    // Four team matches (seats 0+2 against 1+3) and one that ran out of time.
    const std::vector<app::BalanceRun> all = {EndedRun({3, 0, 3, 0}, 10.0f), EndedRun({0, 3, 0, 3}, 20.0f),
                                              EndedRun({3, 0, 3, 0}, 40.0f), EndedRun({3, 0, 3, 0}, 30.0f),
                                              NotEnded()};
    // Seat 0 has the top score only in the second of these four runs, which gives the idle share
    // of 1/4 checked below.
    const std::vector<app::BalanceRun> idle = {EndedRun({0, 3, 2, 1}, 5.0f), EndedRun({3, 2, 1, 0}, 5.0f),
                                               EndedRun({1, 3, 2, 0}, 5.0f), EndedRun({2, 1, 3, 0}, 5.0f)};
    const auto versusJobs =
        app::BalanceVersusJobs(GameState::Soccer, 0, {ComputerLevel::Hard, ComputerLevel::Normal}, 4, 1);
    // Seats 0 and 2 are Hard on even runs, Normal on odd runs: Hard wins runs 0, 1 and 2.
    const std::vector<app::BalanceRun> versus = {EndedRun({3, 0, 3, 0}, 9.0f), EndedRun({0, 3, 0, 3}, 9.0f),
                                                 EndedRun({3, 0, 3, 0}, 9.0f), EndedRun({3, 0, 3, 0}, 9.0f)};
    const app::BalanceLine l =
        app::SummariseBalance("Soccer", 2, ComputerLevel::Normal, all, idle, versusJobs, versus);
    EXPECT_EQ(l.runs, 5);
    EXPECT_EQ(l.ended, 4);
    // Sorted lengths are 10, 20, 30, 40 and 300, so the middle one is 30. Leaving out the
    // unfinished match would give 25 instead.
    EXPECT_FLOAT_EQ(l.medianSeconds, 30.0f);
    EXPECT_FLOAT_EQ(l.maxSeconds, 300.0f) << "a match that did not end counts at the limit";
    // Seat 0 is first in three runs out of five. The unfinished run stays in the divisor,
    // otherwise this would be 3/4.
    EXPECT_DOUBLE_EQ(l.seatWinShare[0], 0.6);
    EXPECT_DOUBLE_EQ(l.seatWinShare[1], 0.2);
    EXPECT_DOUBLE_EQ(l.seatWinShare[2], 0.6) << "both seats of the winning team take first place";
    EXPECT_DOUBLE_EQ(l.idleSeatWinShare, 0.25);
    ASSERT_TRUE(l.hasVersus);
    EXPECT_EQ(l.versus, (std::array<ComputerLevel, 2>{ComputerLevel::Hard, ComputerLevel::Normal}));
    // The share follows the level, not the seat. Hard sits at 0 and 2 in run 0 and wins, at 1 and
    // 3 in run 1 and wins, at 0 and 2 in run 2 and wins; in run 3 the winning seats 0 and 2 are
    // Normal. That makes 3/4 for Hard.
    EXPECT_DOUBLE_EQ(l.versusWinShare[0], 0.75);
    EXPECT_DOUBLE_EQ(l.versusWinShare[1], 0.25);

    const auto j = nlohmann::json::parse(app::BalanceJson({l}));
    const auto& r = j.at("results").at(0);
    EXPECT_EQ(r.at("game"), "Soccer");
    EXPECT_EQ(r.at("map"), 2);
    EXPECT_EQ(r.at("level"), "Normal");
    EXPECT_EQ(r.at("runs"), 5);
    EXPECT_EQ(r.at("ended"), 4);
    EXPECT_DOUBLE_EQ(r.at("medianSeconds").get<double>(), 30.0);
    EXPECT_EQ(r.at("seatWinShare").size(), 4u);
    EXPECT_DOUBLE_EQ(r.at("idleSeatWinShare").get<double>(), 0.25);
    // Two plain strings in braces become a JSON array, in the same order as the shares in
    // versusWinShare.
    EXPECT_EQ(r.at("versus"), nlohmann::json({"Hard", "Normal"}));
    EXPECT_DOUBLE_EQ(r.at("versusWinShare").at(0).get<double>(), 0.75);
    EXPECT_FALSE(r.contains("simpleWinShare")) << "no simple set, no simple share";
    // Only the flag changes; the copy still holds the levels and shares, so the flag alone must
    // decide whether the key is written.
    app::BalanceLine plain = l;
    plain.hasVersus = false;
    EXPECT_FALSE(nlohmann::json::parse(app::BalanceJson({plain})).at("results").at(0).contains("versus"));

    // The simple set: seat 0 first in two of three (a shared first place counts).
    const std::vector<app::BalanceRun> simple = {EndedRun({3, 2, 1, 0}, 5.0f), EndedRun({0, 3, 2, 1}, 5.0f),
                                                 EndedRun({3, 3, 1, 0}, 5.0f)};
    // The versus jobs and runs are left empty here, and the simple runs come last.
    const app::BalanceLine withSimple =
        app::SummariseBalance("Soccer", 2, ComputerLevel::Normal, all, idle, {}, {}, simple);
    ASSERT_TRUE(withSimple.hasSimple);
    EXPECT_DOUBLE_EQ(withSimple.simpleWinShare, 2.0 / 3.0);
    // The JSON carries the share rounded to four decimals: 2/3 becomes 0.6667. The tight tolerance
    // would reject the unrounded value, which is about 0.00003 away.
    EXPECT_NEAR(nlohmann::json::parse(app::BalanceJson({withSimple}))
                    .at("results")
                    .at(0)
                    .at("simpleWinShare")
                    .get<double>(),
                0.6667, 1e-9);
}

TEST(BalanceTest, SimpleSetPlaysTheScriptAtSeatZeroAgainstEasy) {
    const auto jobs = app::BalanceSimpleJobs(GameState::TruckPuller, 0, 3, 21);
    ASSERT_EQ(jobs.size(), 3u);
    for (const app::MatchSetup& j : jobs) {
        EXPECT_TRUE(j.simpleSeat0);
        EXPECT_EQ(j.people, 0);
        // Starts at seat 1, since seat 0 is played by the script and its level is of no interest.
        for (int s = 1; s < 4; ++s) EXPECT_EQ(j.levels[static_cast<std::size_t>(s)], ComputerLevel::Easy);
    }
    // The steady tapper pulls its truck home; the same seat left idle never does.
    const auto scripted = app::PlayBalanceMatches(jobs, 300.0f, 1);
    // Same game, map, level, number of runs and first seed as the scripted set, so run i of one
    // can be held against run i of the other. The third argument, 1, leaves seat 0 to a person,
    // and nobody plays it.
    const auto idle = app::PlayBalanceMatches(
        app::BalanceJobs(GameState::TruckPuller, 0, 1, ComputerLevel::Easy, 3, 21), 300.0f, 1);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(scripted[i].ended);
        EXPECT_GT(scripted[i].scores[0], idle[i].scores[0]);
    }
    // A game without a simple player cannot play the set: its runs do not end.
    std::vector<app::MatchSetup> none =
        app::BalanceJobs(GameState::GhostAttack, 1, 0, ComputerLevel::Easy, 1, 1);
    // The flag is set by hand on an ordinary job so that the loop can point that job at a game
    // with no script for seat 0.
    none[0].simpleSeat0 = true;
    // Looks for the first installed game without a simple player and tries only that one. Find
    // gives null for a game that is not installed, hence the test of d before its field.
    for (int g = 0; g < core::GAME_COUNT; ++g)
        if (const auto* d = framework::MiniGames::Find(static_cast<GameState>(g)); d && !d->simplePlayer) {
            none[0].game = static_cast<GameState>(g);
            EXPECT_FALSE(app::PlayBalanceMatches(none, 300.0f, 1)[0].ended) << d->name;
            break;
        }
}

TEST(BalanceTest, ReportCoversEveryMapAndRefusesWhatItCannotPlay) {
    // The map is left at its default, which asks for every map of the game.
    app::BalanceOptions o;
    o.game = "GhostAttack";
    o.runs = 2;
    o.workers = 2;
    std::vector<app::BalanceLine> lines;
    std::string error;
    ASSERT_TRUE(app::RunBalance(o, lines, error)) << error;
    ASSERT_EQ(lines.size(), 3u) << "one line per map";
    // GhostAttack's maps are numbered from 1 in the report, so the third line is map 3.
    EXPECT_EQ(lines[2].map, 3);
    EXPECT_EQ(lines[0].ended, 2);
    EXPECT_NE(app::BalanceTable(lines).find("GhostAttack"), std::string::npos);

    struct Case {
        std::string game;
        int map;
    };
    // An unknown name, a map past GhostAttack's three, and a map number that TruckPuller does not
    // have.
    std::vector<Case> cases = {{"NoSuchGame", 0}, {"GhostAttack", 4}, {"TruckPuller", 2}};
    // A mini-game this build does not have yet, while there is one.
    for (int g = core::GAME_COUNT - 1; g >= 0; --g)
        if (!framework::MiniGames::Find(static_cast<GameState>(g))) {
            cases.push_back({core::GameStateName(static_cast<GameState>(g)), 0});
            break;
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        o.game = c.game;
        o.map = c.map;
        EXPECT_FALSE(app::RunBalance(o, lines, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

// Every game that offers a simple player must finish within 300 seconds on its first and last
// playable map. A new game with a script is picked up here without touching the test.
TEST(BalanceTest, EveryGamesSimplePlayerTakesSeatZeroAndItsMatchesEnd) {
    // Fills the list that All() walks; no Game has been built in this test to do it.
    framework::MiniGames::Install(app::Game::BuiltMiniGames());
    for (const framework::MiniGameDescriptor* d : framework::MiniGames::All()) {
        if (!d->simplePlayer) continue;
        SCOPED_TRACE(std::string(d->name));
        // Maps are counted from 0 here. A game with one playable map gives 0, so that map is
        // played twice, with seeds 7 and 8.
        const int last = d->playableMaps() - 1;
        std::vector<app::MatchSetup> jobs = app::BalanceSimpleJobs(d->state, 0, 1, 7);
        for (const auto& j : app::BalanceSimpleJobs(d->state, last, 1, 8)) jobs.push_back(j);
        for (const app::BalanceRun& r : app::PlayBalanceMatches(jobs, 300.0f, 2)) EXPECT_TRUE(r.ended);
    }
}
