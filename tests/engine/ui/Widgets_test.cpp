/*
 * Drives buttons, joysticks, sliders, toggles and scroll lists with simulated fingers and checks
 * the state, look and events that result. A test feeds touches through UiRig::Frame, which routes
 * them and then ticks the scene by 1/60 s, so a gesture is a series of frames that share one
 * finger id. Offsets from PointOf are window pixels with y down, and at the rig's scale of 2/3 a
 * widget of 300 units is 200 pixels wide. A widget keeps the finger that went down on it until the
 * lift, which the slide-off and wandering-finger cases depend on.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <array>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using testkit::UiRig;

// Tolerance for values worked out from pixel positions. Values that must land exactly, such as a
// settled list position, are compared with EXPECT_EQ instead.
constexpr float EPS = 1e-3f;

// ---- Button ----

struct ButtonRig : UiRig {
    // The button is 200 x 100 pixels on the screen, so offsets up to 100 sideways and 50 up or
    // down from the middle are still on it. The subscription captures this, so the rig has to stay
    // where it was built.
    ButtonRig() {
        button =
            &factory.CreateButton(*page, "Play", "Play", {0.5f, 0.5f}, {0, 0}, {300, 150}, colors::White);
        button->onClick.Subscribe([this] { ++clicks; });
        Frame();
        middle = PointOf("Play");
    }
    Button* button = nullptr;
    int clicks = 0;
    glm::vec2 middle{0.0f};
};

TEST(ButtonPointer, ClicksOnlyWhenTheFingerLiftsOverIt) {
    ButtonRig rig;
    // 200 pixels below the middle, far past the button's lower edge at 50.
    const glm::vec2 outside = rig.middle + glm::vec2(0, 200);
    Image* look = rig.button->gameObject().GetComponent<Image>();
    // The resting sprite and label position are kept before the first touch, to prove later that
    // sliding off restores both and not just the pressed flag.
    const Sprite* normal = look->sprite;

    RectTransform* label = rig.button->gameObject().FindChild("Label")->GetComponent<RectTransform>();
    const glm::vec2 labelAt = label->anchoredPosition();

    rig.Frame([&](Input& in) { in.TouchDown(1, rig.middle); });
    EXPECT_TRUE(rig.button->pressed());
    EXPECT_NE(look->sprite, normal);  // the pressed look, with the label sunk into it
    EXPECT_LT(label->anchoredPosition().y, labelAt.y);
    rig.Frame([&](Input& in) { in.TouchMove(1, outside); });
    EXPECT_FALSE(rig.button->pressed());  // slid off: shown released
    EXPECT_EQ(look->sprite, normal);
    EXPECT_EQ(label->anchoredPosition(), labelAt);
    rig.Frame([&](Input& in) { in.TouchUp(1, outside); });
    EXPECT_EQ(rig.clicks, 0);  // down on it, up outside: no click

    // Slide off and back on again: the lift over it clicks.
    rig.Frame([&](Input& in) { in.TouchDown(2, rig.middle); });
    rig.Frame([&](Input& in) { in.TouchMove(2, outside); });
    // Back on the button but not at the starting point: any place inside the 200 x 100 pixels
    // counts for the lift.
    rig.Frame([&](Input& in) { in.TouchMove(2, rig.middle + glm::vec2(40, 10)); });
    EXPECT_TRUE(rig.button->pressed());
    rig.Frame([&](Input& in) { in.TouchUp(2, rig.middle + glm::vec2(40, 10)); });
    EXPECT_EQ(rig.clicks, 1);

    // A finger that went down elsewhere and slides onto it does not press it.
    rig.Frame([&](Input& in) { in.TouchDown(3, outside); });
    // The finger belongs to whatever it went down on, here empty ground, so neither the slide nor
    // the lift reaches the button.
    rig.Frame([&](Input& in) { in.TouchMove(3, rig.middle); });
    rig.Frame([&](Input& in) { in.TouchUp(3, rig.middle); });
    EXPECT_EQ(rig.clicks, 1);

    // The mouse is one more finger.
    rig.Tap(rig.middle, Input::MOUSE_FINGER);
    EXPECT_EQ(rig.clicks, 2);
}

// The disabled state has to block both ways in, the routed tap and a direct Click, and Click
// reports the refusal by returning false.
TEST(ButtonPointer, DisabledButtonShowsItAndIgnoresTaps) {
    ButtonRig rig;
    Image* look = rig.button->gameObject().GetComponent<Image>();
    rig.button->SetInteractable(false);
    EXPECT_LT(look->drawColor().r, 1.0f);  // the disabled tint
    rig.Tap(rig.middle);
    EXPECT_EQ(rig.clicks, 0);
    EXPECT_FALSE(rig.button->Click());
    rig.button->SetInteractable(true);
    // Enabled again, the image draws its own colour unchanged: the disabled tint is applied on top
    // of color and does not overwrite it.
    EXPECT_EQ(look->drawColor(), look->color);
    rig.Tap(rig.middle);
    EXPECT_EQ(rig.clicks, 1);
}

// The order matters: the page is already inactive when the lift is routed, so the held press must
// end without a click. Showing the page again must not bring the press back.
TEST(ButtonPointer, HidingTheButtonWhileHeldCancelsThePress) {
    ButtonRig rig;
    rig.Frame([&](Input& in) { in.TouchDown(1, rig.middle); });
    rig.page->SetActive(false);
    rig.Frame([&](Input& in) { in.TouchUp(1, rig.middle); });
    rig.page->SetActive(true);
    rig.Frame();
    EXPECT_EQ(rig.clicks, 0);
    EXPECT_FALSE(rig.button->pressed());
    // The label rests at y = 4, not 0, and a press moves it lower. A press that was dropped
    // without being undone would leave it below 4.
    EXPECT_NEAR(
        rig.button->gameObject().FindChild("Label")->GetComponent<RectTransform>()->anchoredPosition().y,
        4.0f,
        1e-4f);  // back where the factory put it
}

// ---- Joystick ----

// The four seats' sticks in the corners; seats 1 and 2 are turned for the far edge.
struct StickRig : UiRig {
    // Seats 0 to 3 go bottom-left, top-left, top-right, bottom-right, in anchor coordinates with y
    // up. The sign of the offset follows the anchor, so each stick lies 250 units in from its own
    // two edges.
    StickRig() {
        const std::array<glm::vec2, 4> anchors = {glm::vec2{0, 0}, glm::vec2{0, 1}, glm::vec2{1, 1},
                                                  glm::vec2{1, 0}};
        for (int s = 0; s < 4; ++s) {
            const glm::vec2 a = anchors[s];
            const glm::vec2 pos{a.x == 0 ? 250.0f : -250.0f, a.y == 0 ? 250.0f : -250.0f};
            sticks[s] = &factory.CreateJoystick(*page, "Joystick" + std::to_string(s), a, pos, 300);
            UiFactory::FaceSeat(sticks[s]->gameObject(), s);
            // Set here so that the expected values do not depend on the default.
            sticks[s]->deadZone = 0.1f;
        }
        Frame();
        for (int s = 0; s < 4; ++s) middles[s] = PointOf("Joystick" + std::to_string(s));
        // 300 canvas units at 2/3 scale: the radius is 100 window pixels.
    }
    std::array<Joystick*, 4> sticks{};
    std::array<glm::vec2, 4> middles{};
};

// A value is the finger's offset from the stick's middle over the 100 pixel radius, with y
// flipped: (-60, 80) gives (-0.6, -0.8), and (300, 0) is cut to length 1. The 0.5 also shows that
// values outside the dead zone are not stretched, since rescaling from 0.1 would give 0.44.
TEST(JoystickPointer, FourFingersHoldFourSticksIndependently) {
    StickRig rig;
    // Window pixels, y down; values are right/up as seen on the screen, also on turned sticks.
    const std::array<glm::vec2, 4> push = {glm::vec2{50, 0}, glm::vec2{0, -100}, glm::vec2{-60, 80},
                                           glm::vec2{300, 0}};
    const std::array<glm::vec2, 4> expected = {glm::vec2{0.5f, 0}, glm::vec2{0, 1}, glm::vec2{-0.6f, -0.8f},
                                               glm::vec2{1, 0}};
    rig.Frame([&](Input& in) {
        // Finger ids 10 to 13 match seats 0 to 3, and all four go down in one frame.
        for (int s = 0; s < 4; ++s) in.TouchDown(10 + s, rig.middles[s]);
    });
    for (int s = 0; s < 4; ++s) EXPECT_TRUE(rig.sticks[s]->held());
    rig.Frame([&](Input& in) {
        for (int s = 0; s < 4; ++s) in.TouchMove(10 + s, rig.middles[s] + push[s]);
    });
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_NEAR(rig.sticks[s]->Horizontal(), expected[s].x, EPS);
        EXPECT_NEAR(rig.sticks[s]->Vertical(), expected[s].y, EPS);
        EXPECT_EQ(rig.sticks[s]->fingerId(), 10 + s);
    }
    // A finger that wanders far from its stick still drives only its own (clamped to 1).
    rig.Frame([&](Input& in) { in.TouchMove(10, rig.middles[2]); });
    // Finger 10 now rests on seat 2's stick, in the opposite corner. Stick 0 keeps following it,
    // up and to the right at full length, while stick 2 still answers to finger 12 alone.
    EXPECT_NEAR(glm::length(rig.sticks[0]->Direction()), 1.0f, EPS);
    EXPECT_GT(rig.sticks[0]->Horizontal(), 0.0f);
    EXPECT_NEAR(rig.sticks[2]->Horizontal(), expected[2].x, EPS);
    // Lifting one finger centres only its stick.
    rig.Frame([&](Input& in) { in.TouchUp(11, rig.middles[1]); });
    EXPECT_EQ(rig.sticks[1]->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(rig.sticks[1]->held());
    EXPECT_NEAR(rig.sticks[3]->Horizontal(), 1.0f, EPS);
}

// Follows one finger from inside the dead zone out to 0.8 and off again, then repeats the push on
// a turned stick to tell the reported value from the handle's local position.
TEST(JoystickPointer, DeadZoneAndHandle) {
    StickRig rig;
    Joystick& j = *rig.sticks[0];
    rig.Frame([&](Input& in) { in.TouchDown(1, rig.middles[0] + glm::vec2(5, 5)); });
    // The offset (5, 5) is 7.07 pixels long, or 0.07 of the radius, below the dead zone of 0.1.
    EXPECT_EQ(j.Direction(), glm::vec2(0.0f));  // inside the dead zone
    rig.Frame([&](Input& in) { in.TouchMove(1, rig.middles[0] + glm::vec2(0, -80)); });
    EXPECT_NEAR(j.Vertical(), 0.8f, EPS);
    // The handle follows the finger (handleRange of the radius), and comes back on release.
    EXPECT_GT(j.handle->anchoredPosition().y, 0.0f);
    rig.Frame([&](Input& in) { in.TouchUp(1, rig.middles[0] + glm::vec2(0, -80)); });
    EXPECT_EQ(j.handle->anchoredPosition(), glm::vec2(0.0f));

    // The far seat's handle moves in its turned frame: toward the screen's top is its local "down".
    Joystick& far = *rig.sticks[1];
    // Going down off-centre counts at once, without a move: the value is measured from the stick's
    // middle, not from where the finger landed.
    rig.Frame([&](Input& in) { in.TouchDown(2, rig.middles[1] + glm::vec2(0, -80)); });
    EXPECT_NEAR(far.Vertical(), 0.8f, EPS);
    // Vertical is given as seen on the screen, so it stays positive while the local handle offset
    // is negative.
    EXPECT_LT(far.handle->anchoredPosition().y, 0.0f);

    const Sprite* head = testkit::SharedGraphics().GetSprite("head");
    j.SetHandleSprite(head);
    EXPECT_EQ(j.handleImage->sprite, head);
}

// ---- Slider and Toggle ----

TEST(SliderPointer, ValueFollowsTheFingerAlongTheTrack) {
    UiRig rig;
    Slider& s = rig.factory.CreateSlider(*rig.page, "Volume", {0.5f, 0.5f}, {0, 0}, {600, 60}, colors::White);
    // Collects the change events, so the test can check how many there were and in which order,
    // not only the final value.
    std::vector<float> seen;
    s.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    rig.Frame();
    const glm::vec2 mid = rig.PointOf("Volume");  // 600 units = 400 pixels wide
    rig.Frame([&](Input& in) { in.TouchDown(1, mid + glm::vec2(100, 0)); });
    // The track starts 200 pixels left of mid, so this touch is at 300 of 400 pixels, or 0.75.
    EXPECT_NEAR(s.value(), 0.75f, EPS);
    // The finger is 30 pixels below the middle of a track only 40 pixels high, and far past its
    // left end. The drag still counts, and the value stops at 0.
    rig.Frame([&](Input& in) { in.TouchMove(1, mid + glm::vec2(-500, 30)); });  // past the end
    EXPECT_NEAR(s.value(), 0.0f, EPS);
    rig.Frame([&](Input& in) { in.TouchUp(1, mid); });
    // The lift happened at the middle, which would be 0.5, yet it adds no event: only going down
    // and moving set the value.
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.0f}));
    EXPECT_NEAR(s.fillImage->fillAmount, 0.0f, EPS);

    s.SetInteractable(false);
    // On an enabled slider this tap would give 350 / 400 = 0.875.
    rig.Tap(mid + glm::vec2(150, 0));
    EXPECT_NEAR(s.value(), 0.0f, EPS);
    EXPECT_LT(s.fillImage->drawColor().a, 1.0f);  // drawn dimmed
    s.SetInteractable(true);

    s.maxValue = 10.0f;
    s.wholeNumbers = true;
    // Whole numbers round 6.4 to 6 before the fill and the handle are placed, so both stand at 6 /
    // 10 = 0.6 and not at 0.64.
    s.SetValue(6.4f);
    EXPECT_EQ(s.value(), 6.0f);
    EXPECT_NEAR(s.fillImage->fillAmount, 0.6f, EPS);
    EXPECT_NEAR(s.handle->anchorMin.x, 0.6f, EPS);
}

// The toggle starts on and flips on the lift, provided the finger is still over it. It is 60
// pixels wide, so a lift 300 pixels away is well outside.
TEST(TogglePointer, TapFlipsAndLiftingElsewhereDoesNot) {
    UiRig rig;
    Toggle& t = rig.factory.CreateToggle(*rig.page, "Music", {0.5f, 0.5f}, {0, 0}, 90, colors::White, true);
    std::vector<bool> seen;
    t.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    rig.Frame();
    const glm::vec2 p = rig.PointOf("Music");
    rig.Tap(p);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.checkmark->activeSelf());
    rig.Frame([&](Input& in) { in.TouchDown(1, p); });
    rig.Frame([&](Input& in) { in.TouchUp(1, p + glm::vec2(300, 0)); });
    EXPECT_FALSE(t.isOn());
    t.interactable = false;
    rig.Tap(p);
    EXPECT_FALSE(t.isOn());
    // Three attempts but one event: the abandoned press and the disabled tap must not notify the
    // subscribers either.
    EXPECT_EQ(seen, std::vector<bool>{false});
}

// ---- ScrollList ----

TEST(ScrollListLoop, ItemsWrapAroundThePictures) {
    UiRig rig;
    ScrollList& list =
        rig.factory.CreateScrollList(*rig.page, "Column", {0.5f, 0.5f}, {0, 0}, {200, 600}, 150);
    Graphics& g = testkit::SharedGraphics();
    list.SetSprites({g.GetSprite("icon_coin"), g.GetSprite("icon_key"), g.GetSprite("icon_cup")});
    struct Case {
        int item, picture;
    };
    // With three pictures, item 4 shows 4 - 3 = 1 and item 119 shows 119 - 117 = 2. Negative items
    // need a wrap that stays positive, since -1 % 3 is -1 in C++ and would be no valid index.
    for (Case c : {Case{0, 0}, Case{4, 1}, Case{300, 0}, Case{119, 2}, Case{-1, 2}, Case{-3, 0}})
        EXPECT_EQ(list.PictureOf(c.item), c.picture) << c.item;
}

// The glide lasts 4 seconds, or 240 frames. The test looks at it halfway, after 120 frames, and
// again after 245, where the five spare frames allow for rounding in the summed time steps.
TEST(ScrollListLoop, ScrollToGlidesAndStopsExactlyOnTheItem) {
    UiRig rig;
    ScrollList& list =
        rig.factory.CreateScrollList(*rig.page, "Column", {0.5f, 0.5f}, {0, 0}, {200, 600}, 150);
    list.SetSprites({testkit::SharedGraphics().GetSprite("icon_star")});
    list.JumpTo(300);
    list.ScrollTo(117, 4.0f);
    float last = list.position();
    for (int f = 0; f < 120; ++f) {
        rig.Frame();
        // Each position is compared with the one before, so an overshoot or a step back would
        // show, with a little room for float noise.
        EXPECT_LE(list.position(), last + 1e-4f);  // moves one way only
        last = list.position();
    }
    EXPECT_TRUE(list.scrolling());
    EXPECT_LT(list.position(), 300.0f);
    for (int f = 0; f < 125; ++f) rig.Frame();
    EXPECT_FALSE(list.scrolling());
    // Compared exactly: the glide must end on the item itself, not merely close to it.
    EXPECT_EQ(list.position(), 117.0f);
    EXPECT_EQ(list.currentItem(), 117);
}

// While held, the strip follows the finger and may stand between items. After the lift it goes to
// the nearest one, from 2.3 to 2, and has 30 frames, half a second, to arrive exactly.
TEST(ScrollListLoop, DragMovesTheStripAndSettlesOnAnItem) {
    UiRig rig;
    ScrollList& list =
        rig.factory.CreateScrollList(*rig.page, "Column", {0.5f, 0.5f}, {0, 0}, {200, 600}, 150);
    list.SetSprites({testkit::SharedGraphics().GetSprite("icon_star")});
    rig.Frame();
    const glm::vec2 p = rig.PointOf("Column");
    // 150 units a item, 100 window pixels at this scale: up by 230 pixels is 2.3 items on.
    rig.Frame([&](Input& in) { in.TouchDown(1, p); });
    rig.Frame([&](Input& in) { in.TouchMove(1, p + glm::vec2(0, -230)); });
    EXPECT_NEAR(list.position(), 2.3f, 1e-3f);
    rig.Frame([&](Input& in) { in.TouchUp(1, p + glm::vec2(0, -230)); });
    for (int f = 0; f < 30; ++f) rig.Frame();
    EXPECT_EQ(list.position(), 2.0f);
}

}  // namespace
}  // namespace engine
