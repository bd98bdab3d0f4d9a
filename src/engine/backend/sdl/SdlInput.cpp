/*
 * Translates SDL's event queue into calls on an Input and collects quit, resize and fullscreen
 * requests for the window loop. PollEvents brackets a round with BeginFrame and EndFeed and passes
 * each event to HandleEvent, which sorts it by type and hands keys, fingers and pad arrivals to
 * their own helpers. Two lists outlive a round: pads_, the controllers opened here, and fingers_,
 * which ties SDL's finger ids to the small ids Input sees. windowSize_ turns normalised touches
 * into window positions, so it has to follow the window. Pads work only if the controller
 * subsystem started; keys, mouse and touch do not depend on it.
 */
#include "engine/backend/sdl/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlLibraries.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// Axes without a counterpart give nothing, and HandleEvent then drops the event instead of feeding
// a wrong axis.
std::optional<PadAxisId> PadAxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxisId::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxisId::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxisId::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxisId::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxisId::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxisId::TriggerRight;
        default: return std::nullopt;
    }
}

// SDL knows more buttons than these, such as paddles and touchpad clicks; they give nothing and
// never reach Input.
std::optional<PadButtonId> PadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButtonId::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButtonId::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButtonId::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButtonId::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButtonId::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButtonId::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButtonId::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButtonId::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButtonId::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButtonId::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButtonId::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButtonId::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButtonId::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButtonId::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButtonId::DPadRight;
        default: return std::nullopt;
    }
}

// SDL axes run -32768..32767; both ends map to full travel.
float AxisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Works from the physical key position, so the result does not change with the keyboard layout.
// The letter, digit, function and keypad ranges are mapped by offset, which holds only while Key
// lists those names consecutively in the same order: SDL_SCANCODE_C is 2 past A, so it becomes
// Key::A + 2. Reordering Key inside such a run would silently remap keys.
std::optional<Key> SdlInput::KeyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    // The keypad also runs 1..9 and then 0 in SDL, so its 0 is picked out in the switch below.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
        default: return std::nullopt;
    }
}

// A failed start leaves controllersStarted_ false and the object usable for keys, mouse and touch.
// The mappings file is read only after the subsystem is up.
SdlInput::SdlInput(const std::filesystem::path& userMappings) {
    if (sdl::Video().InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("game pads unavailable: {}", sdl::Video().GetError());
        return;
    }
    // From here on the destructor owes SDL a matching QuitSubSystem, and PadAdded may open
    // devices.
    controllersStarted_ = true;
    std::error_code ec;
    // The error_code form keeps an unreadable path from throwing; it counts as no file, and the
    // constructor ends quietly with the pads still working.
    if (userMappings.empty() || !std::filesystem::is_regular_file(userMappings, ec)) return;
    // The final 1 tells SDL to close the stream itself, so nothing is closed here. The result is
    // the number of mappings added, or -1 on failure; a bad file costs only its own mappings.
    const int added = sdl::Video().GameControllerAddMappingsFromRW(
        sdl::Video().RWFromFile(userMappings.string().c_str(), "rb"), 1);
    if (added < 0)
        Log::Warning("The game pad mappings in {} could not be read: {}", userMappings.string(),
                     sdl::Video().GetError());
    else Log::Info("Game pad mappings read from {}: {} new or changed", userMappings.string(), added);
}

SdlInput::~SdlInput() {
    if (!controllersStarted_) return;
    // After an early SDL_Quit the controllers are already closed and freed; look them up by id
    // instead of trusting the stored pointers.
    if (sdl::Video().WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        // An id SDL no longer knows yields null and is skipped, so a pad that has already gone is
        // not closed twice.
        for (const OpenPad& p : pads_)
            if (SDL_GameController* c = sdl::Video().GameControllerFromInstanceID(p.id))
                sdl::Video().GameControllerClose(c);
        // Balances the constructor's InitSubSystem. SDL counts the starts, so other users of the
        // subsystem keep it running.
        sdl::Video().QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// The result starts blank on each call, so a request lasts for one round only. The queue is
// drained completely before EndFeed; several resizes in one round leave just the last size, while
// a quit or fullscreen request stays set once any event has made it.
SdlPollResult SdlInput::PollEvents(Input& input) {
    SdlPollResult result;
    input.BeginFrame();
    SDL_Event event;
    while (sdl::Video().PollEvent(&event) != 0) HandleEvent(event, input, result);
    input.EndFeed();
    return result;
}

void SdlInput::HandleEvent(const SDL_Event& e, Input& input, SdlPollResult& result) {
    switch (e.type) {
        case SDL_QUIT: result.quitRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: result.quitRequested = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // SIZE_CHANGED comes for changes made by the program as well as by the user,
                    // so this one case covers both. The stored copy serves later finger events,
                    // the one in result serves the caller.
                    windowSize_ = {e.window.data1, e.window.data2};
                    result.resized = true;
                    result.windowSize = windowSize_;
                    break;
                // Ups that happen while another window has focus never reach us.
                case SDL_WINDOWEVENT_FOCUS_LOST: input.ReleaseAll(); break;
                default: break;
            }
            break;
        // The system may suspend the program after this, so held keys and touches are let go now
        // rather than waiting for ups that may not come.
        case SDL_APP_WILLENTERBACKGROUND: input.ReleaseAll(); break;
        case SDL_KEYDOWN: HandleKey(e.key, true, input, result); break;
        case SDL_KEYUP: HandleKey(e.key, false, input, result); break;
        // SDL also reports touches as a mouse (id SDL_TOUCH_MOUSEID); those arrive as fingers already.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.MouseMove(glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as a finger; the other buttons are dropped. Down and up
            // share the one MOUSE_FINGER id, so Input can pair them.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                const glm::vec2 at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (e.type == SDL_MOUSEBUTTONDOWN) input.TouchDown(Input::MOUSE_FINGER, at);
                else input.TouchUp(Input::MOUSE_FINGER, at);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // With flipped (natural) scrolling SDL reports the opposite sign. Multiplying by
                // -1 undoes it, so a flipped preciseY of 1.5 is fed as -1.5 and Input sees one
                // convention on every system.
                const float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.MouseWheel(glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * sign);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger, input); break;
        case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which, input); break;
        case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which, input); break;
        case SDL_CONTROLLERAXISMOTION:
            // Sticks arrive as -1..1 and triggers, which SDL reports from 0 upwards, as 0..1. No
            // dead zone is applied here, so small drift of a resting stick is passed on.
            if (const auto axis = PadAxisFromSdl(e.caxis.axis))
                input.PadAxis(e.caxis.which, *axis, AxisValue(e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = PadButtonFromSdl(e.cbutton.button)) {
                // The button is fed under its own name first; for Start the Escape key follows in
                // addition, not instead.
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                input.PadButton(e.cbutton.which, *button, down);
                // A pad's Start is the menus' Escape: it pauses a match and steps back elsewhere,
                // so a pad player never needs the keyboard.
                if (*button == PadButtonId::Start) {
                    if (down) input.KeyDown(Key::Escape);
                    else input.KeyUp(Key::Escape);
                }
            }
            break;
        default: break;
    }
}

// Window shortcuts are taken out before the key is translated, so they return without touching
// Input. All other keys go through KeyFromScancode, and those without a name are dropped.
void SdlInput::HandleKey(const SDL_KeyboardEvent& key, bool down, Input& input, SdlPollResult& result) {
    const SDL_Scancode sc = key.keysym.scancode;
    const bool isEnter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
    // The window's own keys: F11 and Alt+Enter belong to the window, not to a seat (Enter is
    // seat 1's tab, so Alt+Enter must not also tap it).
    if (sc == SDL_SCANCODE_F11 || (isEnter && (key.keysym.mod & KMOD_ALT) != 0)) {
        // Repeats are ignored, or holding F11 would flip the window back and forth. The matching
        // up is swallowed too, since no down was fed for it.
        if (down && key.repeat == 0) result.toggleFullscreen = true;
        return;
    }
    // Input gets one down for a held key, however long the system keeps repeating it.
    if (key.repeat != 0) return;
    const auto k = KeyFromScancode(sc);
    if (!k) return;
    if (down) input.KeyDown(*k);
    else input.KeyUp(*k);
}

// Scales SDL's 0..1 coordinates to logical window pixels: (0.5, 0.25) in a 1280 x 720 window gives
// (640, 180). If no size has been stored yet, the window named by the event is asked; that answer
// is used for this event only and is not kept.
glm::vec2 SdlInput::FingerPosition(const SDL_TouchFingerEvent& f) const {
    glm::ivec2 size = windowSize_;
    if (size.x <= 0 || size.y <= 0) {
        if (SDL_Window* w = sdl::Video().GetWindowFromID(f.windowID))
            sdl::Video().GetWindowSize(w, &size.x, &size.y);
    }
    return glm::vec2(f.x * static_cast<float>(size.x), f.y * static_cast<float>(size.y));
}

// A finger is recognised by touch device and finger id together, because two devices may use the
// same finger id. The entry made on the down supplies the id for every later motion and is removed
// on the up.
void SdlInput::HandleFinger(const SDL_TouchFingerEvent& f, Input& input) {
    // SDL can also report the mouse as a touch device; the mouse already arrives as the mouse finger.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& x) { return x.touch == f.touchId && x.finger == f.fingerId; });
    const glm::vec2 at = FingerPosition(f);
    if (f.type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
            // The smallest id not in use, so ids stay small like on a touch screen.
            int id = 0;
            // With ids 0, 1 and 2 down, lifting 1 frees it and the next finger gets 1 again. The
            // search restarts from the front for each candidate, which is cheap for a handful of
            // fingers.
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& x) { return x.id == id; }))
                ++id;
            fingers_.push_back(Finger{f.touchId, f.fingerId, id});
            it = fingers_.end() - 1;
        }
        // A second down for a finger already listed reuses its id rather than adding another
        // entry.
        input.TouchDown(it->id, at);
        return;
    }
    if (it == fingers_.end()) return;  // a finger that went down before we were listening
    if (f.type == SDL_FINGERMOTION) {
        input.TouchMove(it->id, at);
    } else {
        // Input is told before the entry goes, because the iterator and its id are invalid after
        // erase. Afterwards the id is free for the next finger.
        input.TouchUp(it->id, at);
        fingers_.erase(it);
    }
}

// deviceIndex is SDL's position in the current device list and shifts as pads come and go. It
// serves only to open the pad; everything after that uses the instance id, which stays the same
// while the pad is connected and is what later axis, button and removal events carry.
void SdlInput::PadAdded(int deviceIndex, Input& input) {
    if (!controllersStarted_) return;
    SDL_GameController* c = sdl::Video().GameControllerOpen(deviceIndex);
    if (c == nullptr) {
        Log::Warning("could not open game pad {}: {}", deviceIndex, sdl::Video().GetError());
        return;
    }
    const SDL_JoystickID id = sdl::Video().JoystickInstanceID(sdl::Video().GameControllerGetJoystick(c));
    const bool known = std::any_of(pads_.begin(), pads_.end(), [&](const OpenPad& p) { return p.id == id; });
    if (known) {
        // SDL reports pads present at start-up again; opening again only added a reference.
        sdl::Video().GameControllerClose(c);
        return;
    }
    // The list now owns this open reference, which PadRemoved or the destructor closes. Input is
    // told before the log line asks for the seat.
    pads_.push_back(OpenPad{id, c});
    input.PadAdded(id);
    Log::Info("game pad connected: {} (seat {})",
              sdl::Video().GameControllerName(c) ? sdl::Video().GameControllerName(c) : "?",
              input.PadSeat(id));
}

// Unlike PadAdded, this receives an instance id, so it can be compared with pads_ directly.
void SdlInput::PadRemoved(SDL_JoystickID id, Input& input) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const OpenPad& p) { return p.id == id; });
    if (it != pads_.end()) {
        sdl::Video().GameControllerClose(it->controller);
        pads_.erase(it);
    }
    // Passed on even when the pad was not in the list; the close above happens only for pads
    // opened here.
    input.PadRemoved(id);
}

}  // namespace engine
