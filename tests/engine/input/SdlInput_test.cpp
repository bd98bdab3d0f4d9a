/*
 * Checks how SDL events become key, touch and pad-seat state in Input and window requests in
 * SdlPollResult. Small builders make zeroed events with just the fields a test needs, and the
 * fixture passes them to SdlInput one frame at a time. Input and SdlInput keep their state between
 * frames, so a test's later steps depend on its earlier ones, while the poll result starts fresh
 * each frame. The last two tests use SDL's own controller layer instead, and skip when its
 * subsystem is not in the state they need.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace engine {
namespace {

// The key symbol is looked up from the scancode, so the two agree unless a test overwrites one. A
// held key's auto-repeat is a down event with repeat set to 1.
SDL_Event KeyEvent(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    return e;
}

// The which argument names the source device: the default 0 stands for an ordinary mouse, and
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels. The default touch id only
// has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// For a size change, data1 is the width and data2 the height; the other window events used here
// leave both at zero.
SDL_Event WindowEvent(Uint8 which, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The pad is named by its joystick instance id, the same number the tests give to PadAdded. Values
// span -32768 to 32767, and on the Y axis positive means down.
SDL_Event PadAxisEvent(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event PadButtonEvent(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Feeds hand-made events as one frame, the way PollEvents does with SDL's queue.
class SdlInputTest : public testing::Test {
protected:
    // BeginFrame has to come before the events and EndFeed after them, so that pressed, released
    // and touch phases describe this one frame. Feeding an empty list still advances a frame,
    // which is how a test lets an ended touch expire.
    SdlPollResult Feed(const std::vector<SDL_Event>& events) {
        SdlPollResult result;
        input.BeginFrame();
        for (const SDL_Event& e : events) sdl.HandleEvent(e, input, result);
        input.EndFeed();
        return result;
    }

    // GoogleTest builds a new fixture for each test, so held keys, touches and seats never carry
    // over from one test to another.
    SdlInput sdl;
    Input input;
};

TEST(SdlInputKeys, EveryKeyHasExactlyOneScancode) {
    // A multiset keeps duplicates, so the count tells a key with no scancode (0) from one that two
    // scancodes share (2 or more).
    std::multiset<int> seen;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (const auto k = SdlInput::KeyFromScancode(static_cast<SDL_Scancode>(sc)))
            seen.insert(static_cast<int>(*k));
    for (int k = 0; k < KEY_COUNT; ++k) EXPECT_EQ(seen.count(k), 1u) << "key " << k;
}

TEST(SdlInputKeys, NamedKeysComeFromTheirScancodes) {
    const std::vector<std::pair<SDL_Scancode, Key>> cases = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_0, Key::Keypad0},
        {SDL_SCANCODE_KP_8, Key::Keypad8},
        {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LEFT, Key::Left},
    };
    for (const auto& [sc, key] : cases) EXPECT_EQ(SdlInput::KeyFromScancode(sc), key) << sc;
    // A scancode with no matching Key gives an empty optional rather than some default key.
    EXPECT_FALSE(SdlInput::KeyFromScancode(SDL_SCANCODE_VOLUMEUP).has_value());
}

TEST_F(SdlInputTest, KeysFollowPhysicalPositionsNotTheLayout) {
    // On a French layout the key in W's place types 'z'; it still steers seat 0 up.
    SDL_Event e = KeyEvent(SDL_SCANCODE_W, true);
    // KeyEvent filled in the symbol from the current layout; replacing it makes symbol and
    // scancode disagree, so the checks show which of the two decides.
    e.key.keysym.sym = SDLK_z;
    Feed({e});
    EXPECT_TRUE(input.GetKey(Key::W));
    EXPECT_FALSE(input.GetKey(Key::Z));
    EXPECT_FLOAT_EQ(input.Seat(0).stick.y, 1.0f);
}

TEST_F(SdlInputTest, KeyRepeatsAreNotPresses) {
    Feed({KeyEvent(SDL_SCANCODE_SPACE, true)});
    EXPECT_TRUE(input.Seat(0).tabPressed);
    Feed({KeyEvent(SDL_SCANCODE_SPACE, true, KMOD_NONE, 1)});
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    // The release and the late repeat share a frame: the key ends up not held, and the seat still
    // reports the release.
    Feed({KeyEvent(SDL_SCANCODE_SPACE, false), KeyEvent(SDL_SCANCODE_SPACE, true, KMOD_NONE, 1)});
    EXPECT_FALSE(input.GetKey(Key::Space));  // a late repeat does not hold it again
    EXPECT_TRUE(input.Seat(0).tabReleased);
}

TEST_F(SdlInputTest, WindowKeysGoToTheWindowNotToSeats) {
    SdlPollResult r = Feed({KeyEvent(SDL_SCANCODE_RETURN, true, KMOD_LALT)});
    EXPECT_TRUE(r.toggleFullscreen);
    EXPECT_FALSE(input.Seat(1).tabHeld);  // Alt+Enter does not tap seat 1
    // Enter is let go first, so the plain Enter press further down counts as a new one. F11 asks
    // for the toggle but is kept from the key state.
    r = Feed({KeyEvent(SDL_SCANCODE_RETURN, false, KMOD_LALT), KeyEvent(SDL_SCANCODE_F11, true)});
    EXPECT_TRUE(r.toggleFullscreen);
    EXPECT_FALSE(input.GetKeyDown(Key::F11));
    r = Feed({KeyEvent(SDL_SCANCODE_F11, true, KMOD_NONE, 1)});
    EXPECT_FALSE(r.toggleFullscreen);  // holding F11 toggles once
    r = Feed({KeyEvent(SDL_SCANCODE_RETURN, true)});
    EXPECT_FALSE(r.toggleFullscreen);
    EXPECT_TRUE(input.Seat(1).tabPressed);
}

TEST_F(SdlInputTest, WindowRequestsAreReported) {
    EXPECT_FALSE(Feed({}).quitRequested);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Feed({quit}).quitRequested);
    EXPECT_TRUE(Feed({WindowEvent(SDL_WINDOWEVENT_CLOSE)}).quitRequested);
    const SdlPollResult r = Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720)});
    EXPECT_TRUE(r.resized);
    EXPECT_EQ(r.windowSize, glm::ivec2(1280, 720));
    // The size is also remembered beyond this frame's result, because finger fractions are scaled
    // by it.
    EXPECT_EQ(sdl.windowSize(), glm::ivec2(1280, 720));
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    Feed({KeyEvent(SDL_SCANCODE_D, true), KeyEvent(SDL_SCANCODE_SPACE, true)});
    // No key-up events are fed here, so the focus loss alone must clear both keys, centre the
    // stick and produce the release edge.
    Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(input.GetKey(Key::D));
    EXPECT_FLOAT_EQ(input.Seat(0).stick.x, 0.0f);
    EXPECT_TRUE(input.Seat(0).tabReleased);
}

TEST_F(SdlInputTest, LeftMouseButtonIsTheMouseFinger) {
    Feed({MouseMotion(40, 30), MouseButton(true, 40, 30)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, Input::MOUSE_FINGER);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 30));

    // The delta is measured from the previous position: (45 - 40, 38 - 30) = (5, 8).
    Feed({MouseMotion(45, 38)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(5, 8));

    // The right-button press adds no second touch. The second event uses the default left button,
    // so it ends the touch, which stays listed as Ended for this frame and is gone after the next.
    Feed({MouseButton(true, 45, 38, SDL_BUTTON_RIGHT), MouseButton(false, 46, 38)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Feed({});
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    sdl.SetWindowSize(100, 100);
    Feed({FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          MouseButton(true, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(50, 50, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_NE(input.GetTouch(0).fingerId, Input::MOUSE_FINGER);
    // ...and touches SDL makes from the mouse are not either.
    Feed({FingerEvent(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
    // Finger 5 is still down from the first frame, so a count of one means the mouse-made touch
    // was dropped.
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(SdlInputTest, FingersScaleToWindowPixelsAndGetSmallIds) {
    // The size must be set before any finger event, since it turns fractions into pixels: 0.5 *
    // 800 = 400 and 0.25 * 600 = 150.
    sdl.SetWindowSize(800, 600);
    const SDL_FingerID a = 0x7fff0001, b = 0x7fff0002;
    Feed({FingerEvent(SDL_FINGERDOWN, a, 0.5f, 0.25f), FingerEvent(SDL_FINGERDOWN, b, 1.0f, 1.0f)});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(400, 150));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(800, 600));

    // With finger a lifted, its id 0 can still be looked up for this frame. Finger b keeps id 1
    // and moves to (0.75 * 800, 0.5 * 600) = (600, 300).
    Feed({FingerEvent(SDL_FINGERMOTION, b, 0.75f, 0.5f), FingerEvent(SDL_FINGERUP, a, 0.5f, 0.25f)});
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->position, glm::vec2(600, 300));

    // A new finger reuses the freed id; a resize rescales later fingers.
    Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 300), FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f)});
    // Finger 77 takes id 0, left free by finger a. The resize comes earlier in the same list, so
    // the new size already applies: (0.5 * 400, 0.5 * 300) = (200, 150).
    const Touch* c = input.FindTouch(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->phase, TouchPhase::Began);
    EXPECT_EQ(c->position, glm::vec2(200, 150));

    Feed({FingerEvent(SDL_FINGERUP, 12345, 0.0f, 0.0f)});  // never went down: ignored
    // The two are finger b and finger 77, both still down.
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(SdlInputTest, ControllerAxisAndButtonEventsDriveThePadsSeat) {
    // Pads take seats in the order they are added, so 41 gets seat 0 and 42 gets seat 1.
    input.PadAdded(41);
    input.PadAdded(42);
    // The lowest axis value, -32768, must come out as exactly -1, although the positive side only
    // reaches 32767.
    Feed({PadAxisEvent(42, SDL_CONTROLLER_AXIS_LEFTX, -32768), PadAxisEvent(42, SDL_CONTROLLER_AXIS_LEFTY, 0),
          PadButtonEvent(42, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_EQ(input.Seat(1).stick, glm::vec2(-1, 0));
    EXPECT_TRUE(input.Seat(1).tabPressed);
    // SDL's Y axis grows downwards and the seat's stick grows upwards, so a full 32767 becomes -1.
    Feed(
        {PadAxisEvent(42, SDL_CONTROLLER_AXIS_LEFTY, 32767), PadAxisEvent(42, SDL_CONTROLLER_AXIS_LEFTX, 0)});
    EXPECT_EQ(input.Seat(1).stick, glm::vec2(0, -1));
    Feed({PadButtonEvent(42, SDL_CONTROLLER_BUTTON_A, false),
          PadButtonEvent(41, SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_TRUE(input.Seat(1).tabReleased);
    EXPECT_EQ(input.Seat(0).stick, glm::vec2(0, 1));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal, which holds the instance id; in a device-added event the same field is a
    // device index.
    removed.cdevice.which = 41;
    Feed({removed});
    EXPECT_EQ(input.PadSeat(41), -1);
    // The D-pad was never released, so the removal itself has to clear the seat's stick.
    EXPECT_EQ(input.Seat(0).stick, glm::vec2(0, 0));
}

// Start is the pad's Escape, so a pad player can pause and leave menus on their own.
TEST_F(SdlInputTest, PadStartIsEscape) {
    input.PadAdded(7);
    Feed({PadButtonEvent(7, SDL_CONTROLLER_BUTTON_START, true)});
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.Seat(0).tabPressed) << "Start is not the seat's button";
    Feed({PadButtonEvent(7, SDL_CONTROLLER_BUTTON_START, false)});
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

// A virtual pad plugged into SDL itself: the device-added event, opening, axis events and the
// removal all go through SDL's game-controller layer, no hardware or display needed.
TEST(SdlInputPads, VirtualPadHotPlugTakesAndFreesASeat) {
    SdlInput sdl;
    Input input;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game-controller subsystem here";
    sdl.PollEvents(input);  // whatever is really plugged in takes its seats first
    const int before = input.padCount();

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The device index can shift as pads come and go, so the lasting instance id is used to find
    // the seat and the joystick.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);

    // This poll handles the device-added event and opens the pad. It must run before the lookup
    // below, because SDL_JoystickFromInstanceID finds only opened joysticks.
    sdl.PollEvents(input);
    ASSERT_EQ(input.padCount(), before + 1);
    const int seat = input.PadSeat(id);
    ASSERT_GE(seat, 0);
    EXPECT_EQ(seat, before);  // the next free seat

    SDL_Joystick* js = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(js, nullptr);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(js, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(js, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
    // The virtual values set above reach the seat only once polling makes SDL update its joysticks
    // and queue the events.
    sdl.PollEvents(input);
    EXPECT_FLOAT_EQ(input.Seat(seat).stick.x, 1.0f);
    EXPECT_TRUE(input.Seat(seat).tabPressed);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    sdl.PollEvents(input);
    EXPECT_EQ(input.PadSeat(id), -1);
    EXPECT_EQ(input.padCount(), before);
    EXPECT_EQ(input.Seat(seat).stick, glm::vec2(0, 0));
    EXPECT_TRUE(input.Seat(seat).tabReleased);
}

// Pad mappings: SDL's built-in database, $SDL_GAMECONTROLLERCONFIG, then the player's own file;
// the environment's line wins for a pad both name.
TEST(SdlInputPads, MappingsFromTheEnvironmentAndThePlayersFile) {
    // SDL reads the environment variable when the subsystem starts, so one that is already running
    // would not see the line set below.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "the subsystem is already running";
    // SDL's mapping-file loader keeps only lines tagged with the current platform, so the file
    // entries need this field; the environment line works without it.
    const std::string platform = std::string("platform:") + SDL_GetPlatform() + ",";
    const char* bothGuid = "03000000aabb00000000000000000000";
    const char* fileGuid = "03000000ccdd00000000000000000000";
    testing_support::TempDir dir;
    const auto file = dir.path() / "gamecontrollerdb.txt";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before SdlInput reads it.
    std::ofstream(file) << "# a player's own pads\n"
                        << bothGuid << ",File Pad,a:b0,leftx:a0,lefty:a1," << platform << "\n"
                        << fileGuid << ",Only In File,a:b3,leftx:a0,lefty:a1," << platform << "\n";
    const std::string envLine = std::string(bothGuid) + ",Env Pad,a:b1,leftx:a0,lefty:a1,";
    ::setenv("SDL_GAMECONTROLLERCONFIG", envLine.c_str(), 1);
    auto mapping = [](const char* guid) {
        // SDL returns an allocated string that the caller must free, or null for an unknown pad,
        // which becomes an empty string here.
        char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        const std::string text = m ? m : "";
        SDL_free(m);
        return text;
    };
    {
        // The inner scope destroys this instance before the next one is built, so the second
        // starts with a fresh set of mappings.
        SdlInput sdl(file);
        ::unsetenv("SDL_GAMECONTROLLERCONFIG");
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game-controller subsystem here";
        EXPECT_GT(SDL_GameControllerNumMappings(), 100) << "SDL's built-in database";
        EXPECT_NE(mapping(fileGuid).find("Only In File"), std::string::npos);
        EXPECT_NE(mapping(bothGuid).find("Env Pad"), std::string::npos) << mapping(bothGuid);
    }
    // A missing file costs nothing but its pads.
    SdlInput sdl(dir.path() / "absent.txt");
    // An empty result also shows that the first instance's file mappings did not outlive it.
    EXPECT_EQ(mapping(fileGuid), "");
}

}  // namespace
}  // namespace engine
