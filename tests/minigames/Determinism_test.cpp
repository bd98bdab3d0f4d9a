// Every built mini-game replays the same match from the same seed, whatever the seats wear and
// however fast the screen refreshes: looks draw from their own random stream, and rules and
// computer players act on the fixed step.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "framework/MiniGameDescriptor.h"
#include "support/TempDir.h"

namespace {

struct Result {
    std::vector<int> scores;
    int64_t fixedSteps = 0;
    bool operator==(const Result&) const = default;
};

void PrintTo(const Result& r, std::ostream* os) {
    *os << ::testing::PrintToString(r.scores) << " at step " << r.fixedSteps;
}

class Determinism : public ::testing::Test {
protected:
    // An all-computer match of `game` on `map`, every seat wearing trail `effect`, shown at
    // `framesPerSecond`, until its result (or five minutes of game time).
    Result Play(const framework::MiniGameDescriptor& game, int map, uint64_t seed, int effect,
                float framesPerSecond, glm::vec2 screen = {1920.0f, 1080.0f}) {
        testing_support::TempDir dir;
        app::GameOptions options;
        options.safeAreaSize = screen;
        options.seed = seed;
        options.dataFolder = dir.path();
        options.clock = &clock_;
        app::MatchRunner runner(std::move(options));
        std::vector<core::JsonPlayerData> looks = runner.profile().ListJsonPlayerData();
        for (core::JsonPlayerData& seat : looks) seat.effectIndex = effect;
        runner.profile().SetListJsonPlayerData(looks);
        app::MatchSetup setup;
        setup.game = game.state;
        setup.people = 0;
        setup.map = map;
        setup.seed = seed;
        EXPECT_TRUE(runner.Start(setup));
        // The step the result came in (a frame may run more steps after it).
        int64_t resultStep = -1;
        auto& pay = runner.game().links().quickGameEndCoinReward;
        pay = [&runner, &resultStep, pass = pay](int coins) {
            resultStep = runner.game().scene().time().fixedStepCount;
            pass(coins);
        };
        const float dt = 1.0f / framesPerSecond;
        while (!runner.won() && runner.simulatedSeconds() < 300.0f) runner.Tick(dt);
        EXPECT_TRUE(runner.won()) << game.name << " did not end";
        return {runner.scoreList(), resultStep};
    }

    engine::FakeClock clock_;
};

TEST_F(Determinism, LooksNeverChangeAMatch) {
    for (const framework::MiniGameDescriptor* game : app::Game::BuiltMiniGames())
        for (int map = 0; map < game->playableMaps(); ++map) {
            SCOPED_TRACE(::testing::Message() << game->name << " map " << map + 1);
            const Result plain = Play(*game, map, 11, 0, 60.0f);
            for (int effect : {1, 7})
                EXPECT_EQ(Play(*game, map, 11, effect, 60.0f), plain) << "trail " << effect;
        }
}

TEST_F(Determinism, TheFrameRateNeverChangesAMatch) {
    for (const framework::MiniGameDescriptor* game : app::Game::BuiltMiniGames()) {
        SCOPED_TRACE(game->name);
        const Result at60 = Play(*game, 0, 5, 0, 60.0f);
        for (float fps : {30.0f, 144.0f})
            EXPECT_EQ(Play(*game, 0, 5, 0, fps), at60) << fps << " frames a second";
    }
}

// Only the camera follows the screen's shape: the arena and its physics stay the same, so a tall
// narrow window neither breaks a collider nor changes a match.
TEST_F(Determinism, TheScreenShapeNeverChangesAMatch) {
    for (const framework::MiniGameDescriptor* game : app::Game::BuiltMiniGames()) {
        SCOPED_TRACE(game->name);
        const Result wide = Play(*game, 0, 9, 0, 60.0f);
        engine::LogCapture log;
        EXPECT_EQ(Play(*game, 0, 9, 0, 60.0f, {64.0f, 4000.0f}), wide);
        EXPECT_FALSE(log.Contains("no shape"));
        EXPECT_EQ(Play(*game, 0, 9, 0, 60.0f, {2560.0f, 1080.0f}), wide);
    }
}

}  // namespace
