// The people's on-screen controls in the whole game: a match lays out one stick (or one tap
// button) per person, and a match with nobody at the table (a spectator run) shows none.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Joystick.h"
#include "framework/UIGamePlayControl.h"
#include "support/TempDir.h"

namespace {

struct Case {
    int people;
    int sticksShown;
};

class GameControls : public ::testing::TestWithParam<Case> {};

TEST_P(GameControls, AMatchShowsOneStickPerPerson) {
    testing_support::TempDir dir;
    engine::FakeClock clock;
    app::GameOptions options;
    options.dataFolder = dir.path();
    options.clock = &clock;
    app::MatchRunner runner(std::move(options));
    app::MatchSetup setup;
    setup.people = GetParam().people;
    ASSERT_TRUE(runner.Start(setup));
    runner.game().RunFrames(2);

    const framework::UIGamePlayControl& control = runner.game().gamePlayControl();
    ASSERT_NE(control.ObjControlHolder[0], nullptr);
    if (GetParam().people > 0) {
        EXPECT_TRUE(control.ObjControlHolder[0]->activeInHierarchy())
            << "the sticks are not on the match screen";
    }
    int shown = 0;
    for (engine::Joystick* stick : control.joysticks) {
        ASSERT_NE(stick, nullptr);
        if (stick->gameObject().activeInHierarchy()) ++shown;
    }
    EXPECT_EQ(shown, GetParam().sticksShown);
}

INSTANTIATE_TEST_SUITE_P(People, GameControls,
                         ::testing::Values(Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}));

}  // namespace
