#pragma once
// The mini-game test kit: a headless game on a temporary profile with a fake clock, a match
// runner over it, and checks every mini-game's result must pass. A test starts a match with
// Start({game, people, map, seed}), drives the people's seats through runner() (SetStick,
// SetStickScript, Tap, SetAutopilot), runs it (RunUntilWin) and reads the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameStates.h"
#include "engine/core/Clock.h"
#include "support/TempDir.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"

namespace minigame_kit {

class MiniGameKit : public ::testing::Test {
protected:
    // A fresh game per match: nothing carries over from an earlier one.
    app::MatchRunner& Start(const app::MatchSetup& setup) {
        runner_.reset();
        app::GameOptions options;
        options.seed = setup.seed;
        options.dataFolder = dir_.path();
        options.clock = &clock_;
        options.headless = true;
        runner_ = std::make_unique<app::MatchRunner>(std::move(options));
        started_ = runner_->Start(setup);
        // A first run greets the player with the daily reward; a person closes it before playing.
        if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->InActiveState(true, {});
        EXPECT_TRUE(started_) << "the mini-game did not start";
        return *runner_;
    }

    app::MatchRunner& runner() { return *runner_; }
    app::Game& game() { return runner_->game(); }
    bool started() const { return started_; }

    // Four values, 0, 1, 2 and 3 in some order.
    static bool IsPlacingPermutation(std::vector<int> list) {
        std::sort(list.begin(), list.end());
        return list == std::vector<int>{0, 1, 2, 3};
    }

    // What every finished match must show: a result within the limit, a placing permutation,
    // the ranking that follows it, a reward for the result popup and one experience point.
    void ExpectFinishedMatch(float maxSeconds) {
        const int expBefore = runner_->profile().Exp();
        const int levelBefore = runner_->profile().Level();
        ASSERT_TRUE(runner_->RunUntilWin(maxSeconds)) << "no result within " << maxSeconds << " s";
        const std::vector<int> scores = runner_->scoreList();
        EXPECT_TRUE(IsPlacingPermutation(scores)) << ::testing::PrintToString(scores);
        EXPECT_EQ(runner_->ranking(), core::GameController::Rank(scores));
        EXPECT_GE(runner_->coins(), 0);
        // One point, or a level up that starts the next level's bar at 0.
        const bool levelled = runner_->profile().Level() == levelBefore + 1 && runner_->profile().Exp() == 0;
        EXPECT_TRUE(runner_->profile().Exp() == expBefore + 1 || levelled);
        EXPECT_EQ(game().gameStates().playState, core::PlayState::Win);
    }

private:
    testing_support::TempDir dir_;
    engine::FakeClock clock_;
    std::unique_ptr<app::MatchRunner> runner_;
    bool started_ = false;
};

}  // namespace minigame_kit
