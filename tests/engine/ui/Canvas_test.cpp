/*
 * Checks how a canvas scales to the screen, which widget a pointer reaches, and how widgets are
 * found and pressed by name. A test builds its own UiRig, adds widgets through the rig's factory
 * and runs frames, so input takes the path from Input through UiSystem to the widgets. The name
 * tests also call Find and Press directly, without a finger. Positions passed to the factory are
 * canvas units with y up, while taps and PointOf use window pixels with y down. The default 1280 x
 * 720 screen gives a scale of 2/3, which the pixel offsets below rely on.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using testkit::UiRig;

// The expected points are written with two decimals (1226.67 for 1226.666...), so the tolerance
// has to cover that rounding.
constexpr float SCALE_EPS = 0.01f;

// One screen and the layout it must give. The scale is the smaller of safe width / 1920 and safe
// height / 1080, so the reference area always fits: for 1024 x 768 that is min(0.533, 0.711) =
// 0.533.
struct ScalingCase {
    const char* what;
    ScreenInfo screen;
    float scale;
    // The safe area divided by the scale. One side keeps its reference length and the other grows:
    // 768 / 0.533 = 1440 for the 4:3 screen.
    glm::vec2 canvasSize;
    glm::vec2 topRight;    // window pixels: middle of a 100 x 100 widget 30 units from the top-right corner
    glm::vec2 bottomLeft;  // ... and from the bottom-left corner
    glm::vec2 middle;      // a widget pinned to the middle
};

// The rectangle is x, y, width, height in window pixels, so {40, 0, 1200, 720} on a 1280 wide
// screen leaves 40 pixels free on both the left and the right. The screen is taken by value, and
// the caller's own stays as it was.
ScreenInfo WithSafeArea(ScreenInfo s, glm::vec4 safe) {
    s.safeArea = safe;
    return s;
}

TEST(CanvasScaling, ReferenceFitsTheSafeAreaAndAnchorsFollowItsEdges) {
    const std::vector<ScalingCase> cases = {
        {"16:9 at reference size",
         ScreenInfo::Of(1920, 1080),
         1.0f,
         {1920, 1080},
         {1840, 80},
         {80, 1000},
         {960, 540}},
        {"16:9 small",
         ScreenInfo::Of(1280, 720),
         2.0f / 3.0f,
         {1920, 1080},
         {1226.67f, 53.33f},
         {53.33f, 666.67f},
         {640, 360}},
        {"4:3 is taller",
         ScreenInfo::Of(1024, 768),
         1024.0f / 1920.0f,
         {1920, 1440},
         {981.33f, 42.67f},
         {42.67f, 725.33f},
         {512, 384}},
        {"21:9 is wider",
         ScreenInfo::Of(2560, 1080),
         1.0f,
         {2560, 1080},
         {2480, 80},
         {80, 1000},
         {1280, 540}},
        {"HiDPI keeps window units",
         ScreenInfo::Of(1280, 720, 2.0f),
         2.0f / 3.0f,
         {1920, 1080},
         {1226.67f, 53.33f},
         {53.33f, 666.67f},
         {640, 360}},
        {"notch insets",
         WithSafeArea(ScreenInfo::Of(1280, 720), {40, 0, 1200, 720}),
         0.625f,
         {1920, 1152},
         {1190, 50},
         {90, 670},
         {640, 360}},
    };
    // The notch case traced: min(1200 / 1920, 720 / 1080) = 0.625 and the canvas is 1920 x 1152.
    // The right edge of the safe area is at 40 + 1200 = 1240, and the widget's middle is 80 units,
    // or 50 pixels, inside it, at x = 1190.
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiRig rig(c.screen);
        // The 30 units run from the corner to the widget's nearest edges, so its middle lies 30 +
        // 50 = 80 units in from both sides.
        rig.factory.CreateImage(*rig.page, "TopRight", "", {1, 1}, {-30, -30}, {100, 100});
        rig.factory.CreateImage(*rig.page, "BottomLeft", "", {0, 0}, {30, 30}, {100, 100});
        rig.factory.CreateImage(*rig.page, "Middle", "", {0.5f, 0.5f}, {0, 0}, {100, 100});
        rig.Frame();
        EXPECT_NEAR(rig.canvas->scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(rig.canvas->size().x, c.canvasSize.x, SCALE_EPS);
        EXPECT_NEAR(rig.canvas->size().y, c.canvasSize.y, SCALE_EPS);
        // Only the first pair names its type. The element type is deduced from it, and the braced
        // entries after it convert to that type.
        for (auto [name, expected] :
             {std::pair{"TopRight", c.topRight}, {"BottomLeft", c.bottomLeft}, {"Middle", c.middle}}) {
            SCOPED_TRACE(name);
            const glm::vec2 p = rig.PointOf(name);
            EXPECT_NEAR(p.x, expected.x, SCALE_EPS);
            EXPECT_NEAR(p.y, expected.y, SCALE_EPS);
        }
        // The page stretches over the whole canvas.
        EXPECT_NEAR(rig.page->GetComponent<RectTransform>()->size().x, c.canvasSize.x, SCALE_EPS);
        EXPECT_NEAR(rig.page->GetComponent<RectTransform>()->size().y, c.canvasSize.y, SCALE_EPS);
    }
}

// The conversions must be exact inverses even outside the safe area, which spans x 10..1010 and y
// 20..720 here: the points (0, 0) and (1023, 767) lie beyond it and must not be clamped.
TEST(CanvasScaling, ScreenAndCanvasPointsRoundTrip) {
    UiRig rig(WithSafeArea(ScreenInfo::Of(1024, 768), {10, 20, 1000, 700}));
    rig.Frame();
    for (glm::vec2 p : {glm::vec2{0, 0}, glm::vec2{10, 20}, glm::vec2{512, 384}, glm::vec2{1023, 767}}) {
        const glm::vec2 back = rig.canvas->CanvasToScreen(rig.canvas->ScreenToCanvas(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // The safe area's top-left corner is the canvas's top-left (y up).
    const glm::vec2 tl = rig.canvas->ScreenToCanvas({10, 20});
    // The scale is 1000 / 1920 = 0.521, so the canvas is 1344 units high, and that height is the y
    // expected at the top edge.
    EXPECT_NEAR(tl.x, 0.0f, SCALE_EPS);
    EXPECT_NEAR(tl.y, rig.canvas->size().y, SCALE_EPS);
}

// The panel covers 400 x 200 pixels around the middle of the screen. The caption covers the same
// size in the bottom-left corner, x 0..400 and y 520..720, so (100, 600) is well inside the text
// and still must not count.
TEST(CanvasPointer, PointerOverInterfaceOnlyOverRaycastTargets) {
    UiRig rig;
    rig.factory.CreatePanel(*rig.page, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 300});
    rig.factory.CreateText(*rig.page, "Caption", "not a target", {0, 0}, {0, 0}, {600, 300});
    rig.Frame();
    // The mouse only hovers, with no button down: being over the interface does not depend on a
    // press.
    rig.Frame([](Input& in) { in.MouseMove({640, 360}); });
    EXPECT_TRUE(rig.input.IsPointerOverUI());  // the game asks through Input
    EXPECT_TRUE(rig.ui.IsPointerOverUI({640, 360}));
    EXPECT_FALSE(
        rig.ui.IsPointerOverUI({100, 600}));  // only the text is there, and texts let pointers through
    // An inactive page takes its panel out of the query, so the same point is free again.
    rig.page->SetActive(false);
    rig.Frame();
    EXPECT_FALSE(rig.ui.IsPointerOverUI({640, 360}));
}

// Both buttons share one parent and one middle, so only the order of creation decides: the later
// sibling lies on top and takes the tap alone, without passing it on.
TEST(CanvasPointer, TopmostWidgetTakesTheTouch) {
    UiRig rig;
    int under = 0, over = 0;
    rig.factory.CreateButton(*rig.page, "Under", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, colors::White)
        .onClick.Subscribe([&] { ++under; });
    rig.factory.CreateButton(*rig.page, "Over", "", {0.5f, 0.5f}, {0, 0}, {200, 100}, colors::White)
        .onClick.Subscribe([&] { ++over; });
    rig.Frame();
    rig.Tap(rig.PointOf("Over"));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Over reaches 33 pixels below the middle and Under 67, so 55 pixels down hits Under only.
    rig.Tap(rig.PointOf("Under") + glm::vec2(0, 55));  // the part of Under that Over leaves free
    EXPECT_EQ(under, 1);
}

// Two canvases: the one with the higher sorting order is on top and catches the finger.
TEST(CanvasPointer, HigherCanvasCatchesTheFingerFirst) {
    UiRig rig;
    int screenClicks = 0, popupClicks = 0;
    rig.factory.CreateButton(*rig.page, "Play", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, colors::White)
        .onClick.Subscribe([&] { ++screenClicks; });
    Canvas& popups = rig.factory.CreateCanvas(rig.scene, "Popups", 10);
    // The button sits in a group below the canvas, so the popup can be hidden while its canvas
    // stays active.
    GameObject& popup = rig.factory.Group(popups.gameObject(), "Popup");
    rig.factory.CreateButton(popup, "Close", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, colors::White)
        .onClick.Subscribe([&] { ++popupClicks; });
    rig.Frame();
    rig.Tap({640, 360});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(screenClicks, 0);
    // With the popup hidden, its canvas has nothing at that point to catch the finger, and the
    // same tap falls through to the canvas below.
    popup.SetActive(false);
    rig.Frame();
    rig.Tap({640, 360});
    EXPECT_EQ(screenClicks, 1);
}

TEST(CanvasPointer, OfTwoCanvasesWithTheSameOrderTheLaterIsOnTop) {
    UiRig rig;
    int first = 0, second = 0;
    rig.factory.CreateButton(*rig.page, "A", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, colors::White)
        .onClick.Subscribe([&] { ++first; });
    // No sorting order is given, so this canvas has the same default as the rig's own, and
    // creation order breaks the tie.
    Canvas& later = rig.factory.CreateCanvas(rig.scene, "Later");
    GameObject& page = rig.factory.Group(later.gameObject(), "Page");
    rig.factory.CreateButton(page, "B", "", {0.5f, 0.5f}, {0, 0}, {400, 200}, colors::White)
        .onClick.Subscribe([&] { ++second; });
    rig.Frame();
    rig.Tap({640, 360});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

// A lookup has to match both the name and the component type. A path such as "Setting/Close"
// narrows it by parent, and a second argument limits it to one page.
TEST(WidgetNames, FoundByNameByPathAndByType) {
    UiRig rig;
    GameObject& settings = rig.factory.Group(rig.canvas->gameObject(), "Setting");
    rig.factory.CreateButton(*rig.page, "Play", "Play", {0.5f, 0.5f}, {0, 0}, {300, 100}, colors::White);
    rig.factory.CreateButton(settings, "Close", "", {1, 1}, {-20, -20}, {80, 80}, colors::White, "icon_back");
    rig.factory.CreateToggle(settings, "Music", {0.5f, 0.5f}, {0, 0}, 64, colors::White, true);
    rig.Frame();

    EXPECT_NE(rig.canvas->Find<Button>("Play"), nullptr);
    EXPECT_EQ(rig.canvas->Find<Toggle>("Play"), nullptr);  // the widget is there, the component is not
    EXPECT_NE(rig.ui.Find<Button>("Setting/Close"), nullptr);
    EXPECT_NE(rig.canvas->Find<Text>("Play/Label"), nullptr);
    EXPECT_EQ(rig.canvas->Find<Button>("Close", rig.page), nullptr);  // searched in one page only
    EXPECT_NE(rig.canvas->Find<Button>("Close", &settings), nullptr);

    // Hidden pages have nothing to find or press.
    settings.SetActive(false);
    // The whole interface and the single page must both refuse the hidden widget, even when its
    // page is passed in explicitly.
    EXPECT_EQ(rig.ui.FindWidget("Close"), nullptr);
    EXPECT_EQ(rig.canvas->FindWidget("Close", &settings), nullptr);
    EXPECT_FALSE(rig.ui.Press("Music"));
    settings.SetActive(true);
    // Press flips a toggle as a tap would. It was created on and the refused press above changed
    // nothing, so one flip leaves it off.
    EXPECT_TRUE(rig.ui.Press("Music"));
    EXPECT_FALSE(rig.canvas->Find<Toggle>("Music")->isOn());
}

// No frame is run: Press reaches the button by name and clicks it before it returns. The result
// tells whether something was really pressed, so a disabled button and an unknown name both give
// false.
TEST(WidgetNames, PressClicksButtonsButNotDisabledOnes) {
    UiRig rig;
    int clicks = 0;
    Button& b =
        rig.factory.CreateButton(*rig.page, "Play", "Play", {0.5f, 0.5f}, {0, 0}, {300, 100}, colors::White);
    b.onClick.Subscribe([&] { ++clicks; });
    EXPECT_TRUE(rig.ui.Press("Play"));
    EXPECT_EQ(clicks, 1);
    b.SetInteractable(false);
    EXPECT_FALSE(rig.ui.Press("Play"));
    EXPECT_FALSE(rig.ui.Press("Nothing here"));
    EXPECT_EQ(clicks, 1);
}

// Names must be unique within a page, however deep the widgets are nested, while two pages may use
// the same name.
TEST(WidgetNames, ATwiceUsedNameInAPageIsReported) {
    UiRig rig;
    GameObject& other = rig.factory.Group(rig.canvas->gameObject(), "Other");
    // Created before the widgets, because the warnings are logged while the factory adds them.
    LogCapture log;
    // Buttons repeat their own part names ("Label", "Icon"); that is fine.
    rig.factory.CreateButton(*rig.page, "Play", "Play", {0.5f, 0.5f}, {0, 0}, {300, 100}, colors::White,
                             "icon_play");
    rig.factory.CreateButton(*rig.page, "Store", "Store", {0.5f, 0.5f}, {0, -120}, {300, 100}, colors::White,
                             "icon_coin");
    rig.factory.CreateButton(other, "Play", "Play", {0.5f, 0.5f}, {0, 0}, {300, 100},
                             colors::White);  // another page
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_TRUE(UiFactory::DuplicateNames(*rig.page).empty());

    GameObject& group = rig.factory.Group(*rig.page, "Group", {0.5f, 0.5f}, {0, 0}, {500, 500});
    // This text is one level deeper than the button and of another type, yet it still clashes with
    // it, since only the name and the page count.
    rig.factory.CreateText(group, "Play", "again", {0.5f, 0.5f}, {0, 0}, {100, 40});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Play"));
    // A repeated name is listed once, not once for each widget that has it.
    EXPECT_EQ(UiFactory::DuplicateNames(*rig.page), std::vector<std::string>{"Play"});
    EXPECT_EQ(UiFactory::PageOf(group), rig.page);
}

}  // namespace
}  // namespace engine
