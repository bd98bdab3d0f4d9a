#include <gtest/gtest.h>

#include "app/Simulate.h"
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

}  // namespace
