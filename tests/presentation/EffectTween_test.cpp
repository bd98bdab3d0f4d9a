/*
 * Runs EffectTween's popup close, single wait and rotation on a scene that is stepped by hand, and
 * checks scale, rotation and callbacks at chosen moments. CloseButton waits out its delay, grows
 * the popup by a fifth in 0.2 s, shrinks it to nothing in 0.3 s, resets its scale to 1 and then
 * calls the method. WaitTime holds one pending callback at a time. All three follow the scene's
 * time scale. Tolerances are needed because time moves in frames, so a step can end slightly late.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "presentation/EffectTween.h"

namespace {
using engine::GameObject;
using engine::Scene;
using presentation::EffectTween;

class EffectTweenTest : public ::testing::Test {
protected:
    EffectTweenTest() {
        // Added before the component so that EffectTween finds a manager already there; the last
        // test covers a scene without one.
        scene.AddSystem<engine::TweenManager>(scene);
        effects = &scene.CreateObject("EffectTween").AddComponent<EffectTween>();
        popup = &scene.CreateObject("Popup");
    }
    Scene scene;
    // Both pointers refer to objects that the scene owns, so they are valid only while it lives
    // and the objects are not destroyed.
    EffectTween* effects = nullptr;
    GameObject* popup = nullptr;
};

TEST_F(EffectTweenTest, FirstInstanceIsInsUntilDestroyed) {
    EXPECT_EQ(effects, EffectTween::Ins);
    auto& second = scene.CreateObject("Second").AddComponent<EffectTween>();
    EXPECT_EQ(effects, EffectTween::Ins);
    scene.Destroy(effects->gameObject());
    // A frame passes before the check so that the destruction has taken effect. Ins then becomes
    // null although the second instance is still alive: it does not move on.
    scene.RunFrames(1);
    EXPECT_EQ(nullptr, EffectTween::Ins);
    (void)second;
}

TEST_F(EffectTweenTest, CloseButtonPopsThenShrinksAndOnlyThenRunsTheMethod) {
    int closed = 0;
    // Starts at a value no step of the close produces, so the later check also fails if the method
    // never ran.
    float scaleWhenClosed = -1.0f;
    effects->CloseButton(
        popup->transform(),
        [&] {
            ++closed;
            scaleWhenClosed = popup->transform().localScale().x;
        },
        0.0f);
    scene.RunSeconds(0.1f);  // half of the 0.2 s growth
    EXPECT_NEAR(1.1f, popup->transform().localScale().x, 0.02f);
    scene.RunSeconds(0.1f);
    EXPECT_NEAR(1.2f, popup->transform().localScale().x, 0.02f);
    // Half of the shrink from 1.2 to 0 leaves 0.6.
    scene.RunSeconds(0.15f);  // half of the 0.3 s shrink
    EXPECT_NEAR(0.6f, popup->transform().localScale().y, 0.05f);
    EXPECT_EQ(0, closed);
    scene.RunSeconds(0.1f);  // 0.45 s: not yet
    EXPECT_EQ(0, closed);
    EXPECT_GT(popup->transform().localScale().x, 0.0f);
    // Now at 0.55 s, past the 0.5 s that growth and shrink take together.
    scene.RunSeconds(0.1f);
    EXPECT_EQ(1, closed);
    // The object is back at full size when the method runs, so it reopens at full size.
    EXPECT_FLOAT_EQ(1.0f, scaleWhenClosed);
    EXPECT_EQ(glm::vec2(1.0f), popup->transform().localScale());
    // Another second shows that the method is not called again.
    scene.RunSeconds(1.0f);
    EXPECT_EQ(1, closed);
}

// The growth is relative: from 2.0 it peaks at 2.0 * 1.2 = 2.4. With the delay of 1 s, growth ends
// at 1.2 s and the whole close at 1.5 s.
TEST_F(EffectTweenTest, CloseButtonWaitsAndGrowsFromTheCurrentScale) {
    popup->transform().SetLocalScale(glm::vec2(2.0f));
    int closed = 0;
    effects->CloseButton(
        popup->transform(), [&] { ++closed; }, 1.0f);
    scene.RunSeconds(0.95f);
    EXPECT_EQ(glm::vec2(2.0f), popup->transform().localScale());
    scene.RunSeconds(0.25f);  // 1.2 s: the end of the growth
    EXPECT_NEAR(2.4f, popup->transform().localScale().x, 0.05f);
    scene.RunSeconds(0.4f);
    EXPECT_EQ(1, closed);
    // The reset goes to 1, not back to the 2.0 the popup had before.
    EXPECT_EQ(glm::vec2(1.0f), popup->transform().localScale());
}

TEST_F(EffectTweenTest, PopupHiddenMidCloseRunsNothingAndComesBackFullSize) {
    int closed = 0;
    effects->CloseButton(
        popup->transform(), [&] { ++closed; }, 0.0f);
    // At 0.3 s the popup is 0.1 s into its shrink, so hiding it has to undo a partly shrunk scale
    // as well as drop the method.
    scene.RunSeconds(0.3f);
    popup->SetActive(false);
    scene.RunSeconds(1.0f);
    EXPECT_EQ(0, closed);
    EXPECT_EQ(glm::vec2(1.0f), popup->transform().localScale());
}

TEST_F(EffectTweenTest, PopupHiddenAndReopenedMidCloseIsNotClosedByTheOldClose) {
    int closed = 0;
    effects->CloseButton(
        popup->transform(), [&] { ++closed; }, 0.0f);
    scene.RunSeconds(0.25f);
    popup->SetActive(false);
    scene.RunFrames(1);
    // Showing the popup again must not let the old close carry on, or a freshly opened popup would
    // shut itself.
    popup->SetActive(true);
    scene.RunSeconds(1.0f);
    EXPECT_EQ(0, closed);
    EXPECT_EQ(glm::vec2(1.0f), popup->transform().localScale());
}

TEST_F(EffectTweenTest, CloseButtonStandsStillAtTimeScaleZero) {
    int closed = 0;
    effects->CloseButton(
        popup->transform(), [&] { ++closed; }, 0.0f);
    scene.time().timeScale = 0.0f;
    scene.RunSeconds(2.0f);
    EXPECT_EQ(0, closed);
    // No game time has passed, so the growth has not even begun and the scale is exactly 1.
    EXPECT_EQ(glm::vec2(1.0f), popup->transform().localScale());
    scene.time().timeScale = 1.0f;
    // The full 0.5 s is still to run once time moves again.
    scene.RunSeconds(0.6f);
    EXPECT_EQ(1, closed);
}

TEST_F(EffectTweenTest, WaitTimeReplacesThePendingCallback) {
    std::vector<std::string> ran;
    effects->WaitTime(1.0f, [&] { ran.push_back("first"); });
    scene.RunSeconds(0.5f);
    // Made at 0.5 s, this wait is due at 1.5 s. The checks at 1.25 s and 1.6 s lie on either side
    // of that, and the first is past the 1.0 s at which the replaced wait was due.
    effects->WaitTime(1.0f, [&] { ran.push_back("second"); });
    EXPECT_TRUE(effects->IsWaiting());
    scene.RunSeconds(0.75f);  // the first one's time has passed
    EXPECT_TRUE(ran.empty());
    scene.RunSeconds(0.35f);  // the second one's: counted from its own call
    EXPECT_EQ(std::vector<std::string>{"second"}, ran);
    EXPECT_FALSE(effects->IsWaiting());
    scene.RunSeconds(2.0f);
    EXPECT_EQ(std::vector<std::string>{"second"}, ran);
}

TEST_F(EffectTweenTest, WaitTimeCallbackCanStartTheNextWait) {
    // The adventure board paces its turns as a chain of waits.
    std::vector<double> at;
    // The function captures itself by reference, so it must outlive the last wait it starts; as a
    // local of the test it does. A callback that asks for a new wait must find the old one already
    // cleared, or the new one would be lost.
    std::function<void()> step = [&] {
        at.push_back(scene.time().time);
        if (at.size() < 3) effects->WaitTime(0.5f, step);
    };
    effects->WaitTime(0.5f, step);
    scene.RunSeconds(2.0f);
    ASSERT_EQ(3u, at.size());
    // The tolerance grows by 0.02 with each link, because every wait can overrun a little and the
    // next one counts from there.
    EXPECT_NEAR(0.5, at[0], 0.02);
    EXPECT_NEAR(1.0, at[1], 0.04);
    EXPECT_NEAR(1.5, at[2], 0.06);
    EXPECT_FALSE(effects->IsWaiting());
}

TEST_F(EffectTweenTest, WaitTimeRunsOnGameTimeAndAnEmptyCallbackIsFine) {
    int ran = 0;
    effects->WaitTime(0.5f, [&] { ++ran; });
    scene.time().timeScale = 0.0f;
    scene.RunSeconds(3.0f);
    EXPECT_EQ(0, ran);
    scene.time().timeScale = 2.0f;
    scene.RunSeconds(0.3f);  // 0.6 s of game time
    EXPECT_EQ(1, ran);
    // A null callback still makes a wait that runs out and clears IsWaiting.
    effects->WaitTime(0.1f, nullptr);
    scene.RunSeconds(0.5f);
    EXPECT_FALSE(effects->IsWaiting());
}

TEST_F(EffectTweenTest, SpinRotateEasesInAndOutAndCallsBackOnce) {
    auto& wheel = scene.CreateObject("Wheel");
    int done = 0;
    effects->SpinRotate(wheel.transform(), 1.0f, glm::vec3(0.0f, 0.0f, 90.0f), [&] { ++done; });
    scene.RunSeconds(0.25f);
    // Circular ease-in-out: at a quarter of the time only ~6.7 % of the way.
    EXPECT_NEAR(90.0f * 0.067f, wheel.transform().rotation(), 1.5f);
    scene.RunSeconds(0.25f);
    // The easing is symmetric, so half the time gives exactly half of the 90 degrees.
    EXPECT_NEAR(45.0f, wheel.transform().rotation(), 2.0f);
    EXPECT_EQ(0, done);
    scene.RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(90.0f, wheel.transform().rotation());
    EXPECT_EQ(1, done);
}

TEST_F(EffectTweenTest, SpinRotateTakesTheShortWayUnlessAskedOtherwise) {
    auto& wheel = scene.CreateObject("Wheel");
    float furthest = 0.0f;
    // -7230 is twenty full turns and 30 degrees more. The default mode drops the full turns and
    // goes only to -30.
    effects->SpinRotate(wheel.transform(), 1.0f, glm::vec3(0.0f, 0.0f, -7200.0f - 30.0f), nullptr);
    for (int i = 0; i < 70; ++i) {
        scene.RunFrames(1);
        // Keeps the widest angle of any frame, since the final angle alone would not reveal a
        // detour.
        furthest = std::max(furthest, std::abs(wheel.transform().rotation()));
    }
    EXPECT_NEAR(-30.0f, wheel.transform().rotation(), 0.01f);
    EXPECT_LE(furthest, 30.01f);

    auto& spun = scene.CreateObject("Spun");
    // Beyond360 keeps the full turns, and the transform's rotation ends at -7230 without being
    // wrapped.
    effects->SpinRotate(spun.transform(), 1.0f, glm::vec3(0.0f, 0.0f, -7230.0f), nullptr,
                        engine::RotateMode::Beyond360);
    scene.RunSeconds(1.1f);
    EXPECT_NEAR(-7230.0f, spun.transform().rotation(), 0.01f);
}

TEST_F(EffectTweenTest, SpinRotateStandsStillAtTimeScaleZero) {
    auto& wheel = scene.CreateObject("Wheel");
    int done = 0;
    effects->SpinRotate(wheel.transform(), 0.5f, glm::vec3(0.0f, 0.0f, 60.0f), [&] { ++done; });
    // Time stops before the first frame, so the angle must still be exactly 0 after a second.
    scene.time().timeScale = 0.0f;
    scene.RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(0.0f, wheel.transform().rotation());
    scene.time().timeScale = 1.0f;
    scene.RunSeconds(0.6f);
    EXPECT_EQ(1, done);
    EXPECT_FLOAT_EQ(60.0f, wheel.transform().rotation());
}

TEST(EffectTweenScene, AddsATweenManagerWhenTheSceneHasNone) {
    Scene scene;
    auto& effects = scene.CreateObject("EffectTween").AddComponent<EffectTween>();
    // The component has added the manager by the time AddComponent returns; the close below shows
    // that it works.
    EXPECT_NE(nullptr, scene.GetSystem<engine::TweenManager>());
    int ran = 0;
    auto& popup = scene.CreateObject("Popup");
    effects.CloseButton(
        popup.transform(), [&] { ++ran; }, 0.0f);
    scene.RunSeconds(0.6f);
    EXPECT_EQ(1, ran);
}

}  // namespace
