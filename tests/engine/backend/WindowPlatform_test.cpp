/*
 * Drives the SDL window backend through its public interface and checks what the platform, its
 * input and its render device report afterwards. The fixture opens a new window for every test and
 * puts hand-made events on SDL's queue. PollEvents then takes them off and turns them into
 * fullscreen changes, held keys or the end of the loop. The X11 test opens its own window instead,
 * and tests skip themselves when none can be opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/Platform.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"

namespace engine {
namespace {

// Runs on SDL's dummy video driver (no display needed): the window is a memory frame buffer.
struct WindowRig : ::testing::Test {
    void SetUp() override {
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        // The safe area is what the insets leave of the window: 640 - 20 - 20 = 600 wide and 360 -
        // 10 = 350 high, starting at x = 20.
        o.safeInsets = {20, 0, 20, 10};
        platform = CreateWindowPlatform(o);
        if (!platform) GTEST_SKIP() << "no window can be opened here";
    }
    // Only queues the event, so a test sees no effect until it calls PollEvents. The key code is
    // derived from the scancode, so the two agree whichever of them is read.
    void PushKey(SDL_Scancode sc, Uint16 mod, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Platform> platform;
    Input input;
};

TEST_F(WindowRig, ReportsItsScreenAndSafeArea) {
    const ScreenInfo s = platform->screen();
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 360);
    EXPECT_GE(s.pixelScale, 1.0f);
    EXPECT_EQ(s.safeArea, glm::vec4(20, 0, 600, 350));
    EXPECT_EQ(platform->device().pixelWidth(), int(640 * s.pixelScale));
}

TEST_F(WindowRig, F11AndAltEnterToggleFullscreenAndEnterAloneDoesNot) {
    ASSERT_FALSE(platform->fullscreen());
    PushKey(SDL_SCANCODE_F11, KMOD_NONE, true);
    PushKey(SDL_SCANCODE_F11, KMOD_NONE, false);
    EXPECT_TRUE(platform->PollEvents(input));
    EXPECT_TRUE(platform->fullscreen());
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT, true);
    PushKey(SDL_SCANCODE_RETURN, KMOD_LALT, false);
    EXPECT_TRUE(platform->PollEvents(input));
    EXPECT_FALSE(platform->fullscreen());
    // No release is queued this time, because the key must still be down when tabHeld is read
    // below.
    PushKey(SDL_SCANCODE_RETURN, KMOD_NONE, true);
    EXPECT_TRUE(platform->PollEvents(input));
    EXPECT_FALSE(platform->fullscreen());
    EXPECT_TRUE(input.Seat(1).tabHeld);  // plain Enter is seat 1's tab
}

// On an X server (run the tests under xvfb-run, which has no window manager) F11 must cover the
// display and a second F11 must give the window its own size back.
TEST(WindowOnX11, FullscreenWithoutAWindowManagerCoversTheDisplayAndComesBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    // Override priority beats a driver named in the environment, and it has to be set before the
    // platform is created.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    auto platform = CreateWindowPlatform(o);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "", SDL_HINT_OVERRIDE);
    if (!platform) GTEST_SKIP() << "no window can be opened here";
    Input input;
    // The X server answers size changes asynchronously, so a single poll could read the old size.
    // Twenty polls 5 ms apart give it about 100 ms.
    auto settle = [&] {
        for (int i = 0; i < 20; ++i) {
            platform->PollEvents(input);
            SDL_Delay(5);
        }
    };
    settle();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    // The second round shows that the window size is still remembered after one full trip through
    // fullscreen.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        platform->SetFullscreen(true);
        settle();
        EXPECT_TRUE(platform->fullscreen());
        EXPECT_EQ(platform->screen().width, display.w);
        EXPECT_EQ(platform->screen().height, display.h);
        platform->SetFullscreen(false);
        settle();
        EXPECT_FALSE(platform->fullscreen());
        EXPECT_EQ(platform->screen().width, 640) << "the window gets its own size back";
        EXPECT_EQ(platform->screen().height, 360);
    }
}

TEST_F(WindowRig, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(platform->PollEvents(input));
}

TEST_F(WindowRig, ScreenshotOfAWindowFrameIsKeptBeforeItIsShown) {
    RenderDevice& d = platform->device();
    // The request comes before the frame it applies to, and the pixels are read only after
    // EndFrame.
    d.KeepNextFrame();
    d.BeginFrame(ColorFromRGBA8(10, 200, 30));
    d.EndFrame();
    const Bitmap shot = d.ReadPixels();
    ASSERT_EQ(shot.width, d.pixelWidth());
    const Color c = shot.GetPixel(3, 3);
    EXPECT_NEAR(c.g, 200 / 255.0f, 0.01f);
    EXPECT_NEAR(c.r, 10 / 255.0f, 0.01f);
}

}  // namespace
}  // namespace engine
