/*
 * Runs tweens in a real scene, frame by frame, and compares targets, callback counts and active
 * counts with values worked out by hand. Fixture tests create tweens or sequences through the
 * manager, advance the scene with Frames, then read the object or a captured local. The expected
 * values take 60 frames as one second, so Frames(30) is half a second at time scale 1. Tests of
 * exact timing often stop one frame early, check that nothing has ended, then step once more. The
 * ease curves are checked separately, without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"

namespace {
using namespace engine;

// A sprite-like component: a colour and a fill, counting every write a tween makes.
struct Tint : Component, ITweenColor, ITweenFill {
    // The channels differ, so a test can tell which one a tween changed. They are exact in binary,
    // so EXPECT_EQ works on the ones left alone.
    Color color{1.0f, 0.5f, 0.25f, 1.0f};
    float fill = 0.0f;
    // Both setters add to this count, but a direct assignment to color or fill does not. An
    // unchanged count therefore means no tween wrote through either interface.
    int writes = 0;
    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override {
        color = c;
        ++writes;
    }
    float TweenFill() const override { return fill; }
    void SetTweenFill(float f) override {
        fill = f;
        ++writes;
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Must stay the first member: the initialisers below run in declaration order, and each needs
    // the scene or the object made from it. GoogleTest builds a new fixture for each test, so no
    // tween carries over from one test to the next.
    Scene scene{7};
    TweenManager& tweens = scene.AddSystem<TweenManager>(scene);
    GameObject& obj = scene.CreateObject("obj");
    Transform& tr = obj.transform();
    void Frames(int n) { scene.RunFrames(n); }
};

// Absolute slack for values read in mid-flight, where frame times have been summed in float. End
// values are mostly compared with EXPECT_EQ instead, because a finished tween must land exactly on
// its target.
constexpr float TOL = 1e-4f;

// ---- eases ---------------------------------------------------------------------------

struct EaseRow {
    Ease ease;
    float values[5];  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};
// Reference values of the classic formulas, computed independently in double precision.
const EaseRow EASES[] = {
    {Ease::Linear, {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
    {Ease::InQuad, {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {Ease::OutQuad, {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {Ease::InOutQuad, {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {Ease::InCubic, {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {Ease::OutCubic, {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {Ease::InOutCubic, {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {Ease::InQuart, {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
    {Ease::OutQuart, {0.343900f, 0.683594f, 0.937500f, 0.996094f, 0.999900f}},
    {Ease::InOutQuart, {0.000800f, 0.031250f, 0.500000f, 0.968750f, 0.999200f}},
    {Ease::InQuint, {0.000010f, 0.000977f, 0.031250f, 0.237305f, 0.590490f}},
    {Ease::OutQuint, {0.409510f, 0.762695f, 0.968750f, 0.999023f, 0.999990f}},
    {Ease::InOutQuint, {0.000160f, 0.015625f, 0.500000f, 0.984375f, 0.999840f}},
    {Ease::InSine, {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {Ease::OutSine, {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {Ease::InOutSine, {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {Ease::InExpo, {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {Ease::OutExpo, {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {Ease::InOutExpo, {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {Ease::InCirc, {0.005013f, 0.031754f, 0.133975f, 0.338562f, 0.564110f}},
    {Ease::OutCirc, {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
    {Ease::InOutCirc, {0.010102f, 0.066987f, 0.500000f, 0.933013f, 0.989898f}},
    {Ease::InBack, {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {Ease::InElastic, {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.250000f}},
    {Ease::OutElastic, {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
    {Ease::InOutElastic, {0.000339f, 0.011969f, 0.500000f, 0.988031f, 0.999661f}},
    {Ease::InBounce, {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {Ease::InOutBounce, {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
};

TEST(Ease, ValuesOfEveryCurve) {
    const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    // Ties the table to the enum: with InOutBounce as the last enumerator, its number plus one is
    // the number of curves. A curve added before it without a row here stops the test at once.
    ASSERT_EQ(static_cast<int>(Ease::InOutBounce) + 1, static_cast<int>(std::size(EASES)));
    // The table is rounded to six decimals, so the 2e-5 tolerance covers that rounding plus the
    // float arithmetic of the curve.
    for (const auto& row : EASES) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(row.values[i], EaseValue(row.ease, ts[i]), 2e-5f) << "t=" << ts[i];
        // Exact ends, and times outside [0, 1] are clamped.
        EXPECT_EQ(0.0f, EaseValue(row.ease, 0.0f));
        EXPECT_EQ(1.0f, EaseValue(row.ease, 1.0f));
        EXPECT_EQ(0.0f, EaseValue(row.ease, -0.5f));
        EXPECT_EQ(1.0f, EaseValue(row.ease, 3.0f));
    }
}

// ---- single tweens -----------------------------------------------------------------------

TEST_F(TweenTest, MoveReachesItsTargetOnTimeThroughTheEase) {
    tr.SetPosition({1.0f, 1.0f});
    int updates = 0, completes = 0, kills = 0;
    Tween t = tweens.Move(tr, {4.0f, -2.0f}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    // Half of the way from (1, 1) to (4, -2): x is 1 + 3 * 0.5 = 2.5 and y is 1 - 3 * 0.5 = -0.5.
    Frames(30);
    EXPECT_NEAR(2.5f, tr.position().x, TOL);
    EXPECT_NEAR(-0.5f, tr.position().y, TOL);
    EXPECT_TRUE(t.IsPlaying());
    // Frame 59 of 60: the tween must not complete one frame early.
    Frames(29);
    EXPECT_EQ(0, completes);
    Frames(1);
    EXPECT_EQ(glm::vec2(4.0f, -2.0f), tr.position());
    EXPECT_EQ(60, updates);
    EXPECT_EQ(1, completes);
    // A tween that completes is also killed by default, so OnKill runs once here too and the
    // handle goes inactive.
    EXPECT_EQ(1, kills);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(60, updates);
    EXPECT_EQ(0u, tweens.ActiveCount());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweens.LocalMove(tr, {1.0f, 0.0f}, 1.0f);
    // 15 frames are a quarter of the tween. OutQuad gives 0.4375 there while Linear would give
    // 0.25, so the check can tell the curves apart.
    Frames(15);
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.25f), tr.localPosition().x, TOL);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheDelayEnds) {
    Tween t = tweens.Move(tr, {10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(20);
    EXPECT_EQ(glm::vec2(0.0f), tr.position());
    tr.SetPosition({6.0f, 0.0f});  // moved by the game during the delay
    Frames(10);                    // the delay ends exactly here
    EXPECT_NEAR(6.0f, tr.position().x, TOL);
    // Half way from 6 to 10 is 8. Had the start been read when the tween was created, this would
    // be 5.
    Frames(30);
    EXPECT_NEAR(8.0f, tr.position().x, TOL);
    // 60 frames have passed, but the 0.5 s of delay does not count as elapsed time.
    EXPECT_NEAR(0.5f, t.Elapsed(), 1e-3f);
    Frames(30);
    EXPECT_NEAR(10.0f, tr.position().x, TOL);
}

struct LoopCase {
    const char* name;
    LoopType type;
    // Restart reads 0 at 1 s and 2 s because the next loop has already begun, yet 1 at 3 s because
    // no loop follows. Incremental adds the whole change again in each loop, so three loops end at
    // 3.
    float expected[6];  // value after 0.5, 1, 1.5, 2, 2.5, 3 s of a 0 -> 1 tween of 1 s, 3 loops
};
const LoopCase LOOPS[] = {
    {"Restart", LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    {"Yoyo", LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    {"Incremental", LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}},
};

TEST_F(TweenTest, LoopTypes) {
    for (const auto& c : LOOPS) {
        SCOPED_TRACE(c.name);
        // Local to one round, and the lambdas hold references to it. The tween must be over before
        // the round ends, which the ActiveCount check at the bottom confirms.
        float value = 0.0f;
        int completes = 0;
        tweens
            .To(
                &obj, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnComplete([&] { ++completes; });
        for (int i = 0; i < 6; ++i) {
            Frames(30);
            // At a loop boundary Restart shows the start of the next loop.
            EXPECT_NEAR(c.expected[i], value, TOL) << "after " << (i + 1) * 0.5f << " s";
        }
        // OnComplete belongs to the whole tween, not to each of its three loops.
        EXPECT_EQ(1, completes);
        EXPECT_EQ(0u, tweens.ActiveCount());
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilled) {
    float value = 0.0f;
    int kills = 0;
    Tween t = tweens
                  .To(
                      &obj, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnKill([&] { ++kills; });
    // 600 frames are 10 s, or 20 loops of 0.5 s. An even number of Yoyo loops ends back at 0, so
    // the next loop runs forwards.
    Frames(600);
    EXPECT_TRUE(t.IsPlaying());
    Frames(15);  // 10.25 s: a forward half-loop
    EXPECT_NEAR(0.5f, value, TOL);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(1, kills);
    Frames(10);
    EXPECT_NEAR(0.5f, value, TOL);
    t.Kill();  // stale: nothing
    EXPECT_EQ(1, kills);
}

TEST_F(TweenTest, KillLeavesTheTargetOrCompletesIt) {
    int completes = 0;
    Tween a = tweens.Move(tr, {2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Frames(30);
    // A plain Kill stops the tween where it is: half way to 2 leaves x at 1, and OnComplete does
    // not run.
    a.Kill();
    EXPECT_NEAR(1.0f, tr.position().x, TOL);
    EXPECT_EQ(0, completes);

    Tween b = tweens.Move(tr, {5.0f, 0.0f}, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completes; });
    Frames(10);
    // The move has written nothing yet, but Kill(true) still puts the object on the end value and
    // runs OnComplete.
    b.Kill(true);  // even before its delay ended
    EXPECT_EQ(glm::vec2(5.0f, 0.0f), tr.position());
    EXPECT_EQ(1, completes);

    // Infinite Yoyo loops complete on a forward loop's end.
    Tween c =
        tweens.Move(tr, {9.0f, 0.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    // 1.5 s is in the middle of the second loop, which runs backwards from 9 to 5. Completing must
    // still give 9, not the 5 where that loop would end.
    Frames(90);
    c.Kill(true);
    EXPECT_EQ(glm::vec2(9.0f, 0.0f), tr.position());
    EXPECT_EQ(2, completes);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Tween first = tweens.Scale(tr, 2.0f, 0.1f);
    // The first tween lasts only 6 frames, so it has finished and its record is free before the
    // second is created.
    Frames(10);
    EXPECT_FALSE(first.IsActive());
    Tween second = tweens.Scale(tr, 3.0f, 1.0f).SetEase(Ease::Linear);  // takes the freed record
    // None of these calls may reach the second tween. A kill or a pause that got through would
    // make IsPlaying false below.
    first.Kill(true);
    first.Pause();
    first.SetEase(Ease::InBounce);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first == second);
    Frames(60);
    EXPECT_NEAR(3.0f, tr.localScale().x, TOL);
    Tween none;  // a null handle is harmless too
    none.Kill(true);
    none.Restart();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(0.0f, none.Duration());
}

TEST_F(TweenTest, DestroyedOrDeactivatedTargetIsNeverTouchedAgain) {
    struct Case {
        const char* name;
        bool destroy;
        bool viaParent;
    };
    // Crosses the two ways a target can go away with whether it happens to the object itself or to
    // its parent, since a child must lose its tweens along with the parent.
    for (Case c : {Case{"destroy", true, false}, Case{"deactivate", false, false},
                   Case{"deactivate parent", false, true}, Case{"destroy parent", true, true}}) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateObject("parent");
        GameObject& target = scene.CreateObject("target", &parent);
        auto& tint = target.AddComponent<Tint>();
        int kills = 0, completes = 0;
        tweens.Fade(tint, 0.0f, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
        tweens.Move(target.transform(), {3.0f, 3.0f}, 1.0f);
        Frames(20);
        const int writes = tint.writes;
        // Proves the fade was really running. Without this, the later checks that the count stays
        // the same would also pass for a tween that never started.
        EXPECT_GT(writes, 0);
        GameObject& hit = c.viaParent ? parent : target;
        if (c.destroy) scene.Destroy(hit);
        else hit.SetActive(false);
        const glm::vec2 pos = target.transform().position();
        if (!c.destroy) {
            Frames(60);
            EXPECT_EQ(writes, tint.writes);
            EXPECT_EQ(pos, target.transform().position());
            hit.SetActive(true);  // showing it again does not bring the tween back
            Frames(60);
            EXPECT_EQ(writes, tint.writes);
            // Removes the pair from the shared scene before the next round. The kill counted below
            // must already have come from the deactivation, and this must not add a second one.
            scene.Destroy(parent);
        }
        Frames(60);
        EXPECT_EQ(1, kills);
        EXPECT_EQ(0, completes);
        // Covers the Move as well, which has no callbacks to count.
        EXPECT_EQ(0u, tweens.ActiveCount());
    }
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweens
        .To(
            &obj, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To(
            &obj, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Frames(15);
    scene.time().timeScale = 0.0f;
    // Only the unscaled tween moves here: 15 + 30 frames take it to 0.75, while the scaled one
    // stays at 0.25.
    Frames(30);
    EXPECT_NEAR(0.25f, scaled, TOL);
    EXPECT_NEAR(0.75f, unscaled, TOL);
    scene.time().timeScale = 0.5f;
    // At half speed, 30 frames add 0.25 s to the scaled tween, giving 0.5. The unscaled one
    // reaches 1 half way through and stays there.
    Frames(30);
    EXPECT_NEAR(0.5f, scaled, TOL);
    EXPECT_NEAR(1.0f, unscaled, TOL);
}

TEST_F(TweenTest, PausePlayAndRestart) {
    int completes = 0;
    Tween t = tweens.LocalMove(tr, {1.0f, 0.0f}, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .SetDelay(0.25f)
                  .OnComplete([&] { ++completes; });
    // 15 frames of delay and 30 of movement, so the pause comes at the half-way point.
    Frames(45);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    EXPECT_NEAR(0.5f, tr.localPosition().x, TOL);
    t.Play();
    // Exactly the half second that was left: the paused frames must not have counted.
    Frames(30);
    EXPECT_NEAR(1.0f, tr.localPosition().x, TOL);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept by SetAutoKill(false)
    EXPECT_EQ(1, completes);
    t.Restart();
    EXPECT_NEAR(0.0f, tr.localPosition().x, TOL);  // back to the start value at once
    Frames(15);                                    // the delay again
    EXPECT_NEAR(0.0f, tr.localPosition().x, TOL);
    // Starting again after the second delay, the tween needs its full 60 frames, and OnComplete
    // runs for this pass as well.
    Frames(60);
    EXPECT_EQ(2, completes);
    // With auto-kill off, completing does not end the tween, so it stays active until killed by
    // hand.
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeAndFrom) {
    tr.SetPosition({1.0f, 1.0f});
    // The target is an offset from the start, so (1, 1) + (2, 0) ends at (3, 1).
    tweens.Move(tr, {2.0f, 0.0f}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(glm::vec2(3.0f, 1.0f), tr.position());

    // From jumps to the given value at once and plays back to where the object was.
    tweens.Scale(tr, 0.0f, 0.5f).From().SetEase(Ease::Linear).SetDelay(0.5f);
    // The jump does not wait for the half-second delay; only the way back does.
    EXPECT_EQ(glm::vec2(0.0f), tr.localScale());
    // 30 frames of delay, then 15 of the 30 that lead from 0 back to 1.
    Frames(45);
    EXPECT_NEAR(0.5f, tr.localScale().x, TOL);
    Frames(15);
    EXPECT_EQ(glm::vec2(1.0f), tr.localScale());

    // With true, the given value is an offset: from (3, 1) the object jumps to (0, 1), then
    // returns to (3, 1).
    tweens.Move(tr, {-3.0f, 0.0f}, 0.5f).From(true);
    EXPECT_EQ(glm::vec2(0.0f, 1.0f), tr.position());
    Frames(30);
    EXPECT_EQ(glm::vec2(3.0f, 1.0f), tr.position());
}

TEST_F(TweenTest, RotationModes) {
    tr.SetRotation(350.0f);
    tweens.Rotate(tr, 10.0f, 1.0f).SetEase(Ease::Linear);  // the short way: through 360
    Frames(30);
    EXPECT_NEAR(360.0f, tr.rotation(), 1e-3f);
    // The angle is not wrapped: the short way from 350 to 10 is +20 degrees, so it ends at 370.
    Frames(30);
    EXPECT_NEAR(370.0f, tr.rotation(), 1e-3f);

    tr.SetRotation(0.0f);
    // Beyond360 takes the angle as given, so all 810 degrees are turned and half way is 405. The
    // default mode would drop the full turns.
    tweens.Rotate(tr, 720.0f + 90.0f, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(405.0f, tr.rotation(), 1e-3f);
    Frames(30);
    EXPECT_NEAR(810.0f, tr.rotation(), 1e-3f);

    GameObject& child = scene.CreateObject("child", &obj);
    tr.SetRotation(90.0f);
    tweens.LocalRotate(child.transform(), 45.0f, 0.5f);
    Frames(30);
    // LocalRotate works relative to the parent, which stands at 90, so the child's world rotation
    // is 90 + 45 = 135.
    EXPECT_NEAR(45.0f, child.transform().localRotation(), 1e-3f);
    EXPECT_NEAR(135.0f, child.transform().rotation(), 1e-3f);
}

TEST_F(TweenTest, FadeKeepsTheColourAndColourAndFillTweens) {
    auto& tint = obj.AddComponent<Tint>();
    tweens.Fade(tint, 0.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // The fade must take the current colour on each write and replace only its alpha. Writing back
    // a colour saved at the start would return red to 1.
    tint.color.r = 0.0f;  // a colour change while fading stays
    Frames(30);
    EXPECT_EQ(Color(0.0f, 0.5f, 0.25f, 0.0f), tint.color);

    tweens.ColorTo(tint, Color(1.0f, 1.0f, 1.0f, 1.0f), 0.5f).SetEase(Ease::Linear);
    // Half way from (0, 0.5, 0.25, 0), where the fade left the colour, to all ones. Unlike Fade,
    // this moves alpha too.
    Frames(15);
    EXPECT_NEAR(0.5f, tint.color.r, TOL);
    EXPECT_NEAR(0.75f, tint.color.g, TOL);
    EXPECT_NEAR(0.5f, tint.color.a, TOL);

    tweens.Fill(tint, 1.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(1.0f, tint.fill);

    // A colour target that is not a component cannot be tied to an object.
    struct Loose : ITweenColor {
        Color TweenColor() const override { return {}; }
        void SetTweenColor(Color) override {}
    } loose;
    LogCapture log;
    // The refusal gives a warning and an inactive handle, so a caller can go on chaining calls on
    // the result.
    EXPECT_FALSE(tweens.Fade(loose, 0.0f, 1.0f).IsActive());
    EXPECT_EQ(1, log.Count(LogLevel::Warning));
}

TEST_F(TweenTest, GenericVectorAndColourValues) {
    glm::vec2 v{0.0f};
    Color c{0.0f};
    // A null owner is allowed: the tween runs without being tied to any object.
    tweens
        .To(
            nullptr, [&] { return v; }, [&](glm::vec2 x) { v = x; }, glm::vec2(2.0f, 4.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To(
            &obj, [&] { return c; }, [&](Color x) { c = x; }, Color(1.0f), 1.0f)
        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(1.0f, v.x, TOL);
    EXPECT_NEAR(2.0f, v.y, TOL);
    EXPECT_NEAR(0.5f, c.a, TOL);
    LogCapture log;
    // An empty getter leaves no way to read a start value, so the tween is refused with one
    // warning.
    EXPECT_FALSE(tweens
                     .To(
                         &obj, std::function<float()>{}, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_EQ(1, log.Count(LogLevel::Warning));
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstAdvance) {
    int completes = 0;
    // Endless loops of no length would never finish in time, so a zero duration has to override
    // the loop count and complete once.
    tweens.Move(tr, {3.0f, 3.0f}, 0.0f).SetLoops(-1).OnComplete([&] { ++completes; });
    Frames(1);
    EXPECT_EQ(glm::vec2(3.0f), tr.position());
    EXPECT_EQ(1, completes);
    EXPECT_EQ(0u, tweens.ActiveCount());
}

TEST_F(TweenTest, DelayedCallCancelledByTheNextOne) {
    // The "one pending wait" pattern: a new wait kills the pending one.
    std::vector<std::string> calls;
    Tween pending = tweens.DelayedCall(1.0f, [&] { calls.push_back("first"); });
    Frames(30);
    // Without this kill, "first" would be called 30 frames into the second wait.
    pending.Kill();
    pending = tweens.DelayedCall(1.0f, [&] { calls.push_back("second"); });
    Frames(59);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{"second"}, calls);

    // With an owner, a hidden owner means no call.
    tweens.DelayedCall(
        0.5f, [&] { calls.push_back("owned"); }, &obj);
    obj.SetActive(false);
    Frames(60);
    EXPECT_EQ(1u, calls.size());
}

TEST_F(TweenTest, CallbacksMayKillCreateAndRestartTweens) {
    float value = 0.0f;
    int updates = 0;
    Tween self;
    // Kills itself from its own update.
    self = tweens
               .To(
                   &obj, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
               .OnUpdate([&] {
                   // self is assigned only after the chain returns, but the callback captures it
                   // by reference and first runs in a later frame, so it sees the finished handle.
                   if (++updates == 3) self.Kill();
               });
    // Makes a follow-up tween on completion; the new one starts in the next frame.
    int chained = 0;
    Tween next;
    tweens.DelayedCall(0.5f, [&] {
        next = tweens.Move(tr, {1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++chained; });
    });
    // Restarts itself twice from OnComplete.
    int rounds = 0;
    Tween again = tweens.Scale(tr, 2.0f, 0.25f);
    // Set in a separate statement so that again already holds the handle the callback needs.
    // Restarting from OnComplete must win over the automatic kill, or rounds would stop at 1.
    again.OnComplete([&] {
        if (++rounds < 3) again.Restart();
    });
    Frames(30);
    EXPECT_EQ(3, updates);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(0, chained);
    EXPECT_TRUE(next.IsActive());
    Frames(1);
    // The call came in frame 30 and the new tween first moved in frame 31, by one thirtieth of its
    // half-second path.
    EXPECT_EQ(1, chained);
    EXPECT_NEAR(1.0f / 30.0f, tr.position().x, TOL);
    Frames(30);
    // Three rounds of 15 frames need 45 frames, well within the 61 run so far.
    EXPECT_EQ(3, rounds);
    EXPECT_FALSE(again.IsActive());
    EXPECT_EQ(0u, tweens.ActiveCount());
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject& other = scene.CreateObject("other");
    int kills = 0;
    tweens.Move(tr, {1.0f, 1.0f}, 1.0f).OnKill([&] { ++kills; });
    tweens.Scale(tr, 2.0f, 1.0f).OnKill([&] { ++kills; });
    Sequence s = tweens.CreateSequence()
                     .Append(tweens.Move(other.transform(), {1.0f, 0.0f}, 1.0f))
                     .Append(tweens.Scale(tr, 0.5f, 1.0f));
    Tween keep = tweens.Move(other.transform(), {5.0f, 5.0f}, 1.0f);
    Frames(5);
    // The sequence counts as one; its two items are not counted separately.
    EXPECT_EQ(4u, tweens.ActiveCount());
    // The Move, the Scale and the whole sequence, which goes because one of its items targets obj,
    // although its current item moves other. kills stays at 2 since the sequence has no OnKill.
    EXPECT_EQ(3, tweens.Kill(obj));
    EXPECT_EQ(2, kills);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(keep.IsActive());
    // Only keep is left, and passing true takes it to its end value.
    EXPECT_EQ(1, tweens.KillAll(true));
    EXPECT_EQ(glm::vec2(5.0f), other.transform().position());
}

// ---- sequences ---------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesItemsOnItsTimeline) {
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // Capturing the reference parameter x by reference binds to the caller's a, b or c, so the
    // lambdas stay valid after make returns.
    auto make = [&](float& x, float to, float d) {
        return tweens
            .To(
                &obj, [&x] { return x; }, [&x](float v) { x = v; }, to, d)
            .SetEase(Ease::Linear);
    };
    Sequence s = tweens.CreateSequence();
    // Append places an item at the current end, Join at the start of the item before it, and
    // InsertCallback at an absolute time. The insert at 0.75 does not move the end, so the last
    // callback lands at 2.25.
    s.AppendCallback([&] { log.push_back("start"); })
        .Append(make(a, 1.0f, 1.0f).OnComplete([&] { log.push_back("a"); }))  // 0 - 1
        .Join(make(b, 1.0f, 0.5f).OnComplete([&] { log.push_back("b"); }))    // 0 - 0.5
        .AppendInterval(0.5f)                                                 // 1 - 1.5
        .Append(make(c, 2.0f, 0.5f).SetDelay(0.25f))                          // 1.75 - 2.25
        .InsertCallback(0.75f, [&] { log.push_back("at 0.75"); })
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("done"); });
    // 1 + 0.5 of interval + 0.25 of delay + 0.5: an item's own delay takes up room on the
    // timeline.
    EXPECT_NEAR(2.25f, s.Duration(), 1e-5f);
    Frames(1);
    EXPECT_EQ(std::vector<std::string>{"start"}, log);
    Frames(29);  // 0.5 s
    EXPECT_NEAR(0.5f, a, TOL);
    EXPECT_NEAR(1.0f, b, TOL);
    Frames(30);  // 1 s
    // Callbacks come in timeline order (0, 0.5, 0.75, 1), not in the order they were added.
    EXPECT_EQ((std::vector<std::string>{"start", "b", "at 0.75", "a"}), log);
    Frames(60);                 // 2 s
    EXPECT_NEAR(1.0f, c, TOL);  // a quarter of a second into its half second
    Frames(15);
    EXPECT_EQ(2.0f, c);
    EXPECT_EQ((std::vector<std::string>{"start", "b", "at 0.75", "a", "end", "done"}), log);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceItemsStartFromWhatTheEarlierOnesLeft) {
    // A closing pop: grow to 1.2 in 0.2 s, shrink to 0 in 0.3 s, after a delay, then restore.
    tr.SetLocalScale(glm::vec2(1.0f));
    bool closed = false;
    tweens.CreateSequence()
        .SetDelay(0.5f)
        .Append(tweens.Scale(tr, 1.2f, 0.2f).SetEase(Ease::Linear))
        .Append(tweens.Scale(tr, 0.0f, 0.3f).SetEase(Ease::Linear))
        .OnComplete([&] {
            tr.SetLocalScale(glm::vec2(1.0f));
            closed = true;
        });
    Frames(30);
    EXPECT_NEAR(1.0f, tr.localScale().x, TOL);
    Frames(12);
    EXPECT_NEAR(1.2f, tr.localScale().x, TOL);
    // 9 of 18 frames from 1.2 down to 0 give 0.6. A start value read when the sequence was built
    // would be 1 and give 0.5.
    Frames(9);
    EXPECT_NEAR(0.6f, tr.localScale().x, TOL);
    Frames(8);
    EXPECT_FALSE(closed);
    Frames(1);
    EXPECT_TRUE(closed);
    // OnComplete runs after the last item has written its 0, so the scale restored there stays.
    EXPECT_EQ(glm::vec2(1.0f), tr.localScale());
}

TEST_F(TweenTest, SequenceLoops) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The round before ends at (1, 1), and the first move reads its start from the current
        // position.
        tr.SetPosition(glm::vec2(0.0f));
        int calls = 0, completes = 0;
        Sequence s = tweens.CreateSequence()
                         .Append(tweens.Move(tr, {1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear))
                         .Append(tweens.Move(tr, {1.0f, 1.0f}, 0.5f).SetEase(Ease::Linear))
                         .InsertCallback(0.5f, [&] { ++calls; })
                         .SetLoops(3, type)
                         .OnComplete([&] { ++completes; });
        Frames(45);  // 0.75 s
        EXPECT_NEAR(1.0f, tr.position().x, TOL);
        EXPECT_NEAR(0.5f, tr.position().y, TOL);
        Frames(30);  // 1.25 s: Restart is half way to (1, 0) again; Yoyo half way back to (1, 0)
        // The second loop uses the start values of the first. Starting from (1, 1), where the loop
        // ended, would give (1, 0.5) here.
        if (type == LoopType::Restart) {
            EXPECT_NEAR(0.5f, tr.position().x, TOL);
            EXPECT_NEAR(0.0f, tr.position().y, TOL);
        } else {
            EXPECT_NEAR(1.0f, tr.position().x, TOL);
            EXPECT_NEAR(0.5f, tr.position().y, TOL);
        }
        // The Yoyo loop has 0.25 s left to run back, so it is in the middle of the first move.
        Frames(30);  // 1.75 s
        if (type == LoopType::Yoyo) {
            EXPECT_NEAR(0.5f, tr.position().x, TOL);
        }
        // 180 frames in all. The third loop runs forwards for both types, so both end at (1, 1).
        Frames(75);
        EXPECT_NEAR(1.0f, tr.position().x, TOL);
        EXPECT_NEAR(1.0f, tr.position().y, TOL);
        // Callbacks run when passed forwards: every loop for Restart, loops 1 and 3 for Yoyo.
        EXPECT_EQ(type == LoopType::Restart ? 3 : 2, calls);
        EXPECT_EQ(1, completes);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenTest, NestedSequenceAndUnscaledSequence) {
    float x = 0.0f;
    Sequence inner = tweens.CreateSequence()
                         .Append(tweens
                                     .To(
                                         &obj, [&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
                                     .SetEase(Ease::Linear))
                         .SetLoops(2, LoopType::Yoyo);
    Sequence outer = tweens.CreateSequence().AppendInterval(0.5f).Append(inner).SetUpdate(true);
    // The inner sequence counts with its loops: 0.5 + 2 * 0.5. Its own unscaled flag is never set,
    // so it plays at time scale 0 only because the outer one drives it.
    EXPECT_NEAR(1.5f, outer.Duration(), 1e-5f);
    scene.time().timeScale = 0.0f;  // an unscaled sequence plays anyway
    // Half a second of interval, then the inner forward loop, which ends at 1. The next 30 frames
    // run it back to 0.
    Frames(60);
    EXPECT_NEAR(1.0f, x, TOL);
    Frames(15);
    EXPECT_NEAR(0.5f, x, TOL);
    Frames(15);
    EXPECT_NEAR(0.0f, x, TOL);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, SequenceRefusesChangesAfterStartAndStartedTweens) {
    LogCapture log;
    Tween running = tweens.Move(tr, {1.0f, 0.0f}, 1.0f);
    Sequence s = tweens.CreateSequence().Append(tweens.Scale(tr, 2.0f, 1.0f));
    Frames(2);
    s.Append(tweens.Scale(tr, 3.0f, 1.0f));                // too late
    Sequence t = tweens.CreateSequence().Append(running);  // already running
    EXPECT_EQ(2, log.Count(LogLevel::Warning));
    // The refused items leave the timelines as they were: s keeps its single 1 s item and t stays
    // empty.
    EXPECT_NEAR(1.0f, s.Duration(), 1e-5f);
    EXPECT_NEAR(0.0f, t.Duration(), 1e-5f);
    // A tween inside a sequence is driven by the sequence only.
    Tween inner = tweens.Rotate(tr, 90.0f, 1.0f);
    Sequence u = tweens.CreateSequence().Append(inner);
    // Ignored, because the item belongs to u. Killing u ends both.
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    u.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, OrphanedItemInASequenceIsSkipped) {
    GameObject& other = scene.CreateObject("other");
    int kills = 0;
    bool done = false;
    tweens.CreateSequence()
        .Append(tweens.Move(other.transform(), {1.0f, 0.0f}, 0.5f).OnKill([&] { ++kills; }))
        .Join(tweens.Move(tr, {2.0f, 0.0f}, 0.5f))
        .OnComplete([&] { done = true; });
    Frames(10);
    const glm::vec2 left = other.transform().position();
    // Only the item that lost its target is dropped, and its OnKill runs. The joined move and the
    // sequence itself play on to completion, unlike Kill with a target, which ends the whole
    // sequence.
    other.SetActive(false);
    Frames(30);
    EXPECT_EQ(left, other.transform().position());
    EXPECT_EQ(1, kills);
    EXPECT_TRUE(done);
    EXPECT_EQ(glm::vec2(2.0f, 0.0f), tr.position());
}

TEST_F(TweenTest, TweensAdvanceInCreationOrder) {
    std::vector<int> order;
    // All five fall due in the same frame, so the list shows the order within one update. i is
    // captured by value because the loop is long over by then.
    for (int i = 0; i < 5; ++i) tweens.DelayedCall(0.1f, [&order, i] { order.push_back(i); });
    Frames(10);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order);
}

}  // namespace
