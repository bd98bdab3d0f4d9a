#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Everything a person does with fingers, mouse, keyboard and game pads, gathered once per frame.
//
// One Input per game. It holds no SDL types: a backend (backend/sdl/SdlInput) or a test feeds it
// through the "feeding" calls below, and game code only reads it. A frame goes:
//     BeginFrame();            // this-frame edges cleared, ended touches dropped
//     ...feed calls...         // one per backend event, in the order they happened
//     EndFeed();               // seat sticks settle from keys, pads and overrides
//     ...game reads touches, keys and seats...
//
// Screen positions are window pixels (logical, not HiDPI device pixels), origin top-left, y down.
// Seat sticks use the on-screen joystick's convention instead: x right, y UP, length at most 1,
// so a seat's stick can be merged with (or stand in for) the joystick's Horizontal/Vertical.
namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // window pixels
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame; zero in the Began frame
};

// clang-format off
// Physical key positions (a backend maps scancodes, so WASD stays put on any layout).
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Minus, Equals, Comma, Period, Slash,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count  // not a key: the number of keys
};
inline constexpr int KEY_COUNT = static_cast<int>(Key::Count);

// Game pad controls, named by position on a standard pad (A is the bottom face button).
enum class PadAxisId : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class PadButtonId : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
// clang-format on

// One seat's controls this frame: the same shape the on-screen joystick and tab give.
struct SeatInput {
    glm::vec2 stick{0.0f};     // x right, y up; length at most 1
    bool tabHeld = false;      // the seat's tab is down now
    bool tabPressed = false;   // went down during this frame
    bool tabReleased = false;  // went up during this frame (a tap within one frame sets both)
};

// The keys of one seat.
struct SeatKeys {
    Key up, left, down, right, tab;
};

class Input {
public:
    static constexpr int SEAT_COUNT = 4;
    // The mouse's left button is one more finger with this id.
    static constexpr int MOUSE_FINGER = -1;
    // A pad stick pushed less than this (as a fraction of full travel) reads as centred; beyond it
    // the stick is rescaled so that its output still starts from 0 and reaches 1.
    static constexpr float PAD_DEAD_ZONE = 0.25f;

    // seat 0: WASD + Space, seat 1: arrows + Enter, seat 2: IJKL + right Shift,
    // seat 3: numeric pad 8456 + 0. seat must be 0..3.
    static const SeatKeys& SeatBindings(int seat);

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- Reading (game code) ----

    // The touches of this frame in the order their fingers went down. A touch is listed with phase
    // Ended or Canceled in the frame it ends and is gone the frame after. i must be < touchCount().
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    // The touch of a finger listed this frame, or nullptr.
    const Touch* FindTouch(int fingerId) const;

    // Where the mouse pointer last was (window pixels), pressed or not.
    glm::vec2 mousePosition() const { return mousePosition_; }
    // Wheel movement this frame (x right, y away from the user).
    glm::vec2 mouseScrollDelta() const { return mouseScrollDelta_; }

    bool GetKey(Key key) const { return keyHeld_[Index(key)]; }
    // Went down / up during this frame only.
    bool GetKeyDown(Key key) const { return keyDown_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keyUp_[Index(key)]; }

    // seat must be 0..3. Values settle in EndFeed().
    const SeatInput& Seat(int seat) const { return seats_[static_cast<std::size_t>(seat)].value; }

    // Connected pads, in the order they were connected.
    int padCount() const { return static_cast<int>(pads_.size()); }
    // The seat a pad drives, or -1 (unknown pad, or all four seats already have a pad).
    int PadSeat(int padId) const;
    // The pad driving a seat, or -1.
    int SeatPad(int seat) const;

    // The interface module installs a query that is true when a visible widget that takes pointer
    // input is under a window point. Empty query: nothing is ever over the interface.
    void SetPointerOverUiQuery(std::function<bool(glm::vec2)> query) { pointerOverUi_ = std::move(query); }
    // True when the finger's touch this frame is over the interface. For MOUSE_FINGER the mouse
    // pointer counts even with the button up. False for a finger not listed this frame.
    bool IsPointerOverUI(int fingerId) const;
    bool IsPointerOverUI() const { return IsPointerOverUI(MOUSE_FINGER); }

    // ---- Automation (tests, the automation driver) ----

    // While set, the seat reads exactly this stick (clamped to length 1) and tab instead of its keys
    // and pad; the tab gets press/release edges as if a person pressed it. Takes effect at once.
    void SetSeatOverride(int seat, glm::vec2 stick, bool tabHeld);
    // The seat goes back to its keys and pad (a held override tab is released unless the seat's
    // own tab is held).
    void ClearSeatOverride(int seat);
    bool HasSeatOverride(int seat) const { return seats_[static_cast<std::size_t>(seat)].overridden; }

    // ---- Feeding (a backend, tests; never game code) ----

    // Starts a frame: clears key, tab and wheel edges; drops touches that ended last frame; turns
    // Began/Moved touches Stationary; delivers an end or a new press that arrived in the same
    // frame as the press before it (so a quick tap is never lost).
    void BeginFrame();
    // Recomputes the seat sticks from keys, pads and overrides. Call after the frame's feed calls.
    void EndFeed();

    // A finger went down / moved / lifted. A move or lift of a finger that is not down is ignored;
    // a second down of a finger that is down counts as a move.
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    // The system took the finger away (e.g. a gesture or focus loss).
    void TouchCancel(int fingerId);
    // Mouse pointer moved: updates mousePosition(), and moves the mouse finger while the left
    // button is down. Press and release are TouchDown/TouchUp with MOUSE_FINGER.
    void MouseMove(glm::vec2 position);
    void MouseWheel(glm::vec2 delta) { mouseScrollDelta_ += delta; }

    // A repeated down of a held key, or an up of a key not held, is ignored.
    void KeyDown(Key key);
    void KeyUp(Key key);
    // Lifts every held key and pad control (the window lost focus, so their ups will never come).
    void ReleaseAll();

    // padId: any id the backend keeps stable while the pad is connected.
    void PadAdded(int padId);
    void PadRemoved(int padId);
    // value -1..1 as the pad reports it: sticks are positive right and DOWN, triggers 0..1.
    void PadAxis(int padId, PadAxisId axis, float value);
    void PadButton(int padId, PadButtonId button, bool down);

private:
    struct PadState {
        int id = 0;
        int seat = -1;
        std::array<float, static_cast<int>(PadAxisId::Count)> axes{};
        std::array<bool, static_cast<int>(PadButtonId::Count)> buttons{};
    };
    struct SeatState {
        SeatInput value;
        bool overridden = false;
        glm::vec2 overrideStick{0.0f};
        bool overrideTab = false;
    };
    struct TouchState {
        bool endPending = false;  // lifted in its Began frame; reported Ended next frame
        bool cancelPending = false;
        glm::vec2 lastFramePosition{0.0f};
    };
    // A press of a finger whose previous touch is still listed this frame; it begins next frame.
    struct PendingDown {
        int fingerId = 0;
        glm::vec2 position{0.0f};
        bool lifted = false;  // lifted again before it began
        bool canceled = false;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    int TouchIndex(int fingerId) const;
    PendingDown* FindPendingDown(int fingerId);
    // The touch is listed and has not ended (nor is its end waiting for next frame).
    bool IsLive(std::size_t index) const;
    void BeginTouch(int fingerId, glm::vec2 position);
    void EndTouch(int fingerId, glm::vec2 position, bool canceled);
    PadState* FindPad(int padId);
    const PadState* FindPad(int padId) const;
    // The seat's tab from its own sources (keys, pad), ignoring an override.
    bool OwnTabHeld(int seat) const;
    // Re-reads the seat's tab and records a press or release edge if it changed.
    void UpdateTab(int seat);
    glm::vec2 OwnStick(int seat) const;
    void SettleStick(int seat);
    void AssignFreeSeats();

    std::vector<Touch> touches_;
    std::vector<TouchState> touchStates_;  // parallel to touches_
    std::vector<PendingDown> pendingDowns_;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseScrollDelta_{0.0f};
    std::array<bool, KEY_COUNT> keyHeld_{};
    std::array<bool, KEY_COUNT> keyDown_{};
    std::array<bool, KEY_COUNT> keyUp_{};
    std::array<SeatState, SEAT_COUNT> seats_{};
    std::vector<PadState> pads_;
    std::function<bool(glm::vec2)> pointerOverUi_;
};

}  // namespace engine
