#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "app/Simulate.h"
#include "core/GameEnums.h"
#include "engine/render/Graphics.h"
#include "support/TempDir.h"
#include "ui/UI.h"

namespace {

TEST(SimulateTest, ResultLineNamesGameMapSeedScoresRankingAndSeconds) {
    EXPECT_EQ(app::SimulateResultLine("GhostAttack", 3, 7, {2, 0, 3, 1}, {2, 0, 3, 1}, 7.954f),
              "GhostAttack map=3 seed=7 scores=[2,0,3,1] ranking=[2,0,3,1] seconds=7.95");
}

TEST(SimulateTest, SpectatorRunEndsWithAResultAndUnknownGamesAreRefused) {
    testing_support::TempDir dir;
    app::SimulateOptions o;
    o.game = "GhostAttack";
    o.map = 3;
    o.seed = 7;
    o.dataDir = dir.str();
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::RunSimulate(o), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("GhostAttack map=3 seed=7 scores=[", 0), 0u) << out;
    o.game = "NoSuchGame";
    EXPECT_EQ(app::RunSimulate(o), 2);
}

// Without a data folder the throw-away profile stays in memory, and the match plays the same.
TEST(SimulateTest, ProfileInMemoryPlaysAsOnDisk) {
    testing_support::TempDir dir;
    app::SimulateOptions o;
    o.game = "GhostAttack";
    o.seed = 11;
    o.dataDir = dir.str();
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunSimulate(o), 0);
    const std::string onDisk = testing::internal::GetCapturedStdout();
    o.dataDir.clear();
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunSimulate(o), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), onDisk);
}

// A whole adventure of computer seats on either board: a line per mini-game with its placing's
// pay, then the winner, who holds the cups asked for.
TEST(SimulateTest, SpectatorAdventureEndsWithAWinnerOnEitherBoard) {
    for (int board : {1, 2}) {
        SCOPED_TRACE(board);
        app::SimulateOptions o;
        o.game = "Adventure";
        o.map = board;
        o.cups = 1;
        o.seed = 5;
        testing::internal::CaptureStdout();
        EXPECT_EQ(app::RunSimulate(o), 0);
        std::istringstream out(testing::internal::GetCapturedStdout());
        std::string line, last;
        int stops = 0;
        const std::regex stop(
            R"(^Adventure round=\d+ game=\w+ ranking=\[\d,\d,\d,\d\] keys=\[(\d+),(\d+),(\d+),(\d+)\] .*)");
        while (std::getline(out, line)) {
            std::smatch m;
            if (std::regex_match(line, m, stop)) {
                ++stops;
                int sum = 0;
                for (int k = 1; k <= 4; ++k) sum += std::stoi(m[k]);
                EXPECT_EQ(sum, 5 + 10 + 15 + 20) << line;
            }
            last = line;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(
            last, m, std::regex(R"(winner=Player(\d) cupsHeld=\[(\d),(\d),(\d),(\d)\] .* games=(\d+))")))
            << last;
        const int winner = std::stoi(m[1]);
        ASSERT_GE(winner, 1);
        ASSERT_LE(winner, 4);
        EXPECT_EQ(std::stoi(m[1 + winner]), 1) << "the winner holds the cup";
        EXPECT_EQ(std::stoi(m[6]), stops) << "one line per mini-game";
    }
}

TEST(SimulateTest, SpectatorAdventureRefusesWhatItCannotPlay) {
    struct Case {
        int map, cups, people;
    };
    // No such board, no such cup count, people without a window to play in.
    for (const Case& c : {Case{3, 1, 0}, Case{1, 0, 0}, Case{1, 6, 0}, Case{1, 1, 2}}) {
        app::SimulateOptions o;
        o.game = "Adventure";
        o.map = c.map;
        o.cups = c.cups;
        o.people = c.people;
        EXPECT_EQ(app::RunSimulate(o), 2) << c.map << " " << c.cups << " " << c.people;
    }
}

// A run that shows nothing registers its pictures but draws none and allocates no atlas page.
TEST(SimulateTest, HeadlessMatchDrawsNoArt) {
    // Its own headless pictures: the ones a process's Games share may hold what other tests drew.
    engine::Graphics graphics(nullptr);
    app::GameOptions options;
    options.profileInMemory = true;
    options.graphics = &graphics;
    app::MatchRunner runner(std::move(options));
    app::MatchSetup setup;
    setup.game = core::GameState::Soccer;
    setup.people = 0;
    ASSERT_TRUE(runner.Start(setup));
    runner.RunSeconds(3.0f);
    EXPECT_TRUE(runner.game().dataFolder().inMemory());
    const engine::SpriteAtlas& atlas = runner.game().graphics().atlas();
    EXPECT_GT(atlas.pendingCount(), 0);
    EXPECT_EQ(atlas.allocatedPageCount(), 0);
}

// A run of one match leaves out the modes' pages, and its matches play exactly as in the whole
// game (a table of games whose physics would notice any change in what is built before them).
TEST(SimulateTest, OneMatchRunPlaysAsTheWholeGame) {
    struct Case {
        core::GameState game;
        int map;
        uint64_t seed;
    };
    const Case cases[] = {{core::GameState::Soccer, 0, 1},
                          {core::GameState::NinjaWarrior, 1, 2},
                          {core::GameState::SlamDunk, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(core::GameStateName(c.game));
        std::vector<int> scores[2];
        float seconds[2] = {};
        for (bool oneMatch : {false, true}) {
            app::GameOptions options;
            options.profileInMemory = true;
            options.oneMatch = oneMatch;
            app::MatchRunner runner(std::move(options));
            EXPECT_EQ(static_cast<bool>(runner.game().ui().modes.showBoard), !oneMatch);
            app::MatchSetup setup;
            setup.game = c.game;
            setup.map = c.map;
            setup.seed = c.seed;
            setup.people = 0;
            ASSERT_TRUE(runner.Start(setup));
            ASSERT_TRUE(runner.RunUntilWin(200.0f));
            scores[oneMatch] = runner.scoreList();
            seconds[oneMatch] = runner.simulatedSeconds();
        }
        EXPECT_EQ(scores[1], scores[0]);
        EXPECT_EQ(seconds[1], seconds[0]);
    }
}

}  // namespace
