#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "app/Simulate.h"
#include "core/GameEnums.h"
#include "engine/render/Graphics.h"
#include "support/TempDir.h"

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

// A run that shows nothing registers its pictures but draws none and allocates no atlas page.
TEST(SimulateTest, HeadlessMatchDrawsNoArt) {
    app::GameOptions options;
    options.profileInMemory = true;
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

}  // namespace
