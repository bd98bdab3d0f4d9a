/*
 * Checks how the on-screen controls are laid out per seat and how their input reaches the players.
 * Each test sets the number of people and the current game, lets the control choose between
 * joysticks and tabs from the installed descriptors, then binds four recording players to the
 * router. Joystick directions arrive on physics steps, while tab presses and releases call the
 * bound player of their seat. Binding has to come before input is fed, because the router delivers
 * to whichever players it was last given.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "core/GameEnums.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFactory.h"
#include "framework/FrameworkSetup.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/Tab.h"
#include "framework/UIGamePlayControl.h"

namespace framework_tests {
namespace {

using core::GameState;
using framework::UIGamePlayControl;

// The control kind comes from each game's descriptor: these stand in for the games of a build.
framework::MiniGameDescriptor Described(GameState state, framework::ControlKind control) {
    // Just the state and the control kind are set, so a test here must not depend on other
    // descriptor fields.
    framework::MiniGameDescriptor d;
    d.state = state;
    d.control = control;
    return d;
}
const framework::MiniGameDescriptor GAMES[] = {
    Described(GameState::GhostAttack, framework::ControlKind::Stick),
    Described(GameState::Soccer, framework::ControlKind::Stick),
    Described(GameState::CaptureFlag, framework::ControlKind::Tap),
    Described(GameState::TruckPuller, framework::ControlKind::Tap),
    Described(GameState::Faster, framework::ControlKind::Tap),
    Described(GameState::PaintBall, framework::ControlKind::Tap),
};
// Install takes pointers to descriptors, so both arrays have static storage and stay valid for as
// long as the list is installed.
const framework::MiniGameDescriptor* const GAME_LIST[] = {&GAMES[0], &GAMES[1], &GAMES[2],
                                                          &GAMES[3], &GAMES[4], &GAMES[5]};

// Adds a control canvas and a test-owned input to the base fixture, and swaps the process-wide
// game list for GAME_LIST during each test.
class ControlsTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // The current list is copied out before Install replaces it; TearDown needs these pointers
        // to put the earlier games back for tests that run later in the same process.
        before_.assign(framework::MiniGames::All().begin(), framework::MiniGames::All().end());
        framework::MiniGames::Install(GAME_LIST);
        engine::UiFactory ui(graphics);
        engine::Canvas& canvas = ui.CreateCanvas(scene(), "Control Canvas");
        control = &UIGamePlayControl::Build(ui, canvas.gameObject());
        control->SetInput(&input);
        // The control and the router must share one input: the control reads seat keys from it for
        // the tabs, the router reads stick directions.
        router->SetInput(&input);
    }
    void TearDown() override {
        framework::MiniGames::Install(before_);
        FrameworkFixture::TearDown();
    }
    void Layout(int people, GameState state, bool adventure = false) {
        // The enum counts from zero, so the number of people is shifted by one: 2 people gives
        // value 1, and TakePlayers then marks seats 0 and 1 (s <= 1) as played by people and seats
        // 2 and 3 as computer seats.
        gc().typeNumberPlayer = core::TypeNumberPlayer(people - 1);
        gc().currentGameState = state;
        control->SetUpControl(adventure);
    }
    // Advances to just after the next physics step.
    void Step() {
        // A rendered frame need not contain a physics step, so frames run one at a time until the
        // step counter moves. Running a fixed number of frames could deliver nothing, or more than
        // once.
        const int64_t steps = scene().time().fixedStepCount;
        while (scene().time().fixedStepCount == steps) RunFrames(1);
    }

    // Outlives the control and router that point to it: the scene is destroyed in TearDown, before
    // the fixture's members.
    engine::Input input;
    // Owned by the scene, so it is valid from the end of SetUp until the base TearDown.
    UIGamePlayControl* control = nullptr;

private:
    std::vector<const framework::MiniGameDescriptor*> before_;
};

TEST_F(ControlsTest, OneControlPerPersonAndTheRightKindPerGame) {
    struct Case {
        GameState state;
        bool adventure;
        bool tabs;
    };
    // CaptureFlag is a Tap game in GAMES, yet its row expects no tabs because the adventure flag
    // is set: that flag overrides the descriptor.
    const Case cases[] = {{GameState::GhostAttack, false, false}, {GameState::Faster, false, true},
                          {GameState::TruckPuller, false, true},  {GameState::PaintBall, false, true},
                          {GameState::CaptureFlag, true, false},  {GameState::Soccer, false, false},
                          {GameState::Warzone, false, false}};  // a game the build lacks: sticks
    for (const Case& c : cases)
        for (int people = 1; people <= 4; ++people) {
            SCOPED_TRACE(testing::Message() << "game " << int(c.state) << " people " << people);
            Layout(people, c.state, c.adventure);
            EXPECT_EQ(router->isUseTab, c.tabs);
            // Holder 0 carries the joysticks and holder 1 the tabs; exactly one of them is active
            // after a layout.
            EXPECT_EQ(control->ObjControlHolder[0]->activeSelf(), !c.tabs);
            EXPECT_EQ(control->ObjControlHolder[1]->activeSelf(), c.tabs);
            for (int s = 0; s < 4; ++s) {
                engine::GameObject& shown =
                    c.tabs ? control->tabs[s]->gameObject() : control->joysticks[s]->gameObject();
                // Checked in the hierarchy, since a seat's control is visible only if its holder
                // is active too. With 2 people, seats 0 and 1 are shown and seats 2 and 3 hidden.
                EXPECT_EQ(shown.activeInHierarchy(), s < people) << "seat " << s;
            }
        }
}

TEST_F(ControlsTest, ControlsShowTheSeatsHeadAndFarSeatsFaceTheFarEdge) {
    Layout(2, GameState::GhostAttack);
    for (int s = 0; s < 2; ++s) {
        const engine::Image* handle = control->joysticks[s]->handleImage;
        EXPECT_EQ(handle->sprite, graphics.atlas().Find("fig_back_head"));
        EXPECT_EQ(handle->color, gm().GetColorPlayer(s));
    }
    // All four seats are checked although two people play: the rotation belongs to the seat and
    // holds for hidden controls as well.
    for (int s = 0; s < 4; ++s) {
        const float turn = UIGamePlayControl::IsFarSeat(s) ? 180.0f : 0.0f;
        EXPECT_EQ(control->joysticks[s]->transform().localRotation(), turn);
        EXPECT_EQ(control->tabs[s]->transform().localRotation(), turn);
    }
    EXPECT_EQ(UIGamePlayControl::Corner(0), glm::vec2(0, 0));
    EXPECT_EQ(UIGamePlayControl::Corner(2), glm::vec2(1, 1));
}

TEST_F(ControlsTest, JoysticksReachEverySeatAndComputerSeatsReadZero) {
    // Layout goes before TakePlayers, which reads the number of people to decide which seats the
    // computer plays.
    Layout(2, GameState::GhostAttack);
    std::vector<TestPlayer*> players = TakePlayers();
    router->UpdateDiction(AsBase(players));
    // The match state starts with joysticks locked, so without this no direction would be
    // delivered.
    gc().isPlayLocked = false;
    input.SetSeatOverride(0, {0.3f, 0.0f}, false);
    input.SetSeatOverride(1, {0.0f, -1.0f}, false);
    input.SetSeatOverride(2, {1.0f, 0.0f}, false);  // keys of a computer seat do nothing
    Step();
    // One physics step gives one delivery. The ASSERT also protects the back() call below from an
    // empty list.
    ASSERT_EQ(players[0]->dirs.size(), 1u);
    // The stick value arrives unscaled: a push of 0.3 stays 0.3 and is not stretched to full
    // length.
    EXPECT_EQ(players[0]->dirs.back(), glm::vec3(0.3f, 0.0f, 0.0f));
    EXPECT_EQ(players[1]->dirs.back(), glm::vec3(0.0f, -1.0f, 0.0f));
    for (int s = 2; s < 4; ++s) {
        ASSERT_EQ(players[s]->dirs.size(), 1u);
        // A computer seat still gets its call, with a zero direction, even though seat 2 has an
        // override of (1, 0).
        EXPECT_EQ(players[s]->dirs.back(), glm::vec3(0.0f));
    }
}

TEST_F(ControlsTest, NothingIsDeliveredWhileLockedOrInATabGame) {
    std::vector<TestPlayer*> players = TakePlayers();
    Layout(4, GameState::GhostAttack);
    router->UpdateDiction(AsBase(players));
    gc().isPlayLocked = true;
    Step();
    EXPECT_TRUE(players[0]->dirs.empty());
    // Unlocked before the switch to Faster, so that the tab mode alone has to hold the delivery
    // back in the second half.
    gc().isPlayLocked = false;
    Layout(4, GameState::Faster);
    Step();
    EXPECT_TRUE(players[0]->dirs.empty()) << "Faster uses tabs: no joystick delivery";
}

TEST_F(ControlsTest, TabsCallTheirSeatAndIgnoreTheStartFreeze) {
    Layout(4, GameState::Faster);
    std::vector<TestPlayer*> players = TakePlayers();
    router->UpdateTab(AsBase(players));
    framework::Tab& tab = *control->tabs[2];
    // A zero time scale stands for the freeze at the start of a match. Both the press and the
    // release must be dropped, and the tab's animation must not start.
    scene().time().timeScale = 0.0f;
    tab.OnPointerDown({});
    tab.OnPointerUp({}, true);
    EXPECT_EQ(players[2]->tabs, 0);
    EXPECT_EQ(players[2]->untabs, 0);
    EXPECT_TRUE(tab.animation->clip().empty());

    scene().time().timeScale = 1.0f;
    tab.OnPointerDown({});
    EXPECT_EQ(players[2]->tabs, 1);
    // TestPlayer::Tab passes on to PlayerBase::Tab, which calls Shoot, so one press counts in both
    // places.
    EXPECT_EQ(players[2]->shoots, 1);
    EXPECT_EQ(tab.animation->clip(), framework::Tab::PRE_ANIM_TAB);
    tab.OnPointerUp({}, true);
    EXPECT_EQ(players[2]->untabs, 1);
    EXPECT_EQ(tab.animation->clip(), framework::Tab::PRE_ANIM_UNTAB);
    EXPECT_EQ(players[0]->tabs + players[1]->tabs + players[3]->tabs, 0);
}

TEST_F(ControlsTest, SeatKeysPressTheVisibleTabs) {
    Layout(2, GameState::Faster);
    std::vector<TestPlayer*> players = TakePlayers();
    router->UpdateTab(AsBase(players));
    input.SetSeatOverride(1, {0, 0}, true);
    input.SetSeatOverride(3, {0, 0}, true);  // seat 3 is the computer's: no tab shown
    RunFrames(1);
    // RunFrames steps the scene, not this input, so the input's frame is turned over by hand. The
    // key stays held through the second scene frame, and seat 1 must still count a single press.
    input.BeginFrame();
    input.EndFeed();
    RunFrames(1);
    EXPECT_EQ(players[1]->tabs, 1);
    EXPECT_EQ(players[3]->tabs, 0);
    // Dropping the override lets go of the held key, which the next frame reports as a release.
    input.ClearSeatOverride(1);
    RunFrames(1);
    EXPECT_EQ(players[1]->untabs, 1);
}

TEST_F(ControlsTest, UnTabOnlyRebindsReleases) {
    std::vector<TestPlayer*> first = TakePlayers();
    router->UpdateTab(AsBase(first));
    std::vector<TestPlayer*> second;  // the first four are still in play: four new ones
    for (int s = 0; s < 4; ++s)
        second.push_back(static_cast<TestPlayer*>(pool->GetObject(TestPlayerTemplate())));
    // Presses and releases have separate bindings: after this call a press still goes to the first
    // four and its release to the second four.
    router->UpdateUnTab(AsBase(second));
    router->PressTab(0);
    router->ReleaseTab(0);
    EXPECT_EQ(first[0]->tabs, 1);
    EXPECT_EQ(first[0]->untabs, 0);
    EXPECT_EQ(second[0]->untabs, 1);
}

TEST_F(ControlsTest, TheFlowLaysTheControlsOutThroughItsSlot) {
    // Hooks the control to the setUpControl slot, so the layout below is reached through the flow
    // link and not by calling SetUpControl directly.
    framework::ConnectControls(*control, links, &input);
    gc().typeNumberPlayer = core::TypeNumberPlayer::Three;
    gc().currentGameState = GameState::Faster;
    links.setUpControl(false);
    EXPECT_TRUE(control->ObjControlHolder[1]->activeSelf());
    // Three people take seats 0 to 2, so tab 2 is the last one shown and tab 3 is the first one
    // hidden.
    EXPECT_TRUE(control->tabs[2]->gameObject().activeSelf());
    EXPECT_FALSE(control->tabs[3]->gameObject().activeSelf());
    EXPECT_EQ(control->tabs[2]->ring->color, gm().GetColorPlayer(2));
    links.setUpControl(true);  // the adventure board always steers with joysticks
    EXPECT_TRUE(control->ObjControlHolder[0]->activeSelf());
    EXPECT_FALSE(router->isUseTab);
}

}  // namespace
}  // namespace framework_tests
