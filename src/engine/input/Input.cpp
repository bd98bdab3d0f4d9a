/*
 * Turns a stream of feed calls into one steady picture per frame of touches, keys and seats.
 * touches_ holds what the game sees, touchStates_ holds at the same index the ends still to be
 * reported, and pendingDowns_ holds presses whose finger is still listed; BeginFrame() moves all
 * of these one stage on. Key and pad calls update held state at once and pass tab changes through
 * UpdateTab(). Sticks are recomputed only by SettleStick(), from EndFeed() or when an override
 * changes, so a key fed after EndFeed() does not reach the stick that frame.
 */
#include "engine/input/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rows are seats and columns follow SeatKeys: up, left, down, right, tab.
constexpr std::array<SeatKeys, Input::SEAT_COUNT> SEAT_KEYS{{
    {Key::W, Key::A, Key::S, Key::D, Key::Space},
    {Key::Up, Key::Left, Key::Down, Key::Right, Key::Enter},
    {Key::I, Key::J, Key::K, Key::L, Key::RightShift},
    {Key::Keypad8, Key::Keypad4, Key::Keypad5, Key::Keypad6, Key::Keypad0},
}};

// Shortens but never lengthens: (1, 1) becomes about (0.71, 0.71), while (0.5, 0) passes
// unchanged.
glm::vec2 ClampLength(glm::vec2 v) {
    const float len2 = glm::dot(v, v);
    if (len2 > 1.0f) return v / std::sqrt(len2);
    return v;
}

// Radial dead zone: the stick's direction is kept, its length rescaled from [dead zone, 1] to [0, 1].
glm::vec2 ApplyDeadZone(glm::vec2 raw) {
    const float len = std::sqrt(glm::dot(raw, raw));
    if (len <= Input::PAD_DEAD_ZONE) return glm::vec2(0.0f);
    // A raw length of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The cap matters on diagonals, where
    // two axes at full travel have a length above 1. The early return above also keeps len away
    // from zero for the division below.
    const float scaled = std::min((len - Input::PAD_DEAD_ZONE) / (1.0f - Input::PAD_DEAD_ZONE), 1.0f);
    return raw * (scaled / len);
}

// Opposite directions held together cancel to 0.
float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

const SeatKeys& Input::SeatBindings(int seat) { return SEAT_KEYS[static_cast<std::size_t>(seat)]; }

Input::Input() = default;
Input::~Input() = default;

// ---- Touches ----

int Input::TouchIndex(int fingerId) const {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (touches_[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
}

const Touch* Input::FindTouch(int fingerId) const {
    const int i = TouchIndex(fingerId);
    return i < 0 ? nullptr : &touches_[static_cast<std::size_t>(i)];
}

Input::PendingDown* Input::FindPendingDown(int fingerId) {
    for (PendingDown& p : pendingDowns_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

bool Input::IsLive(std::size_t index) const {
    const TouchPhase phase = touches_[index].phase;
    const TouchState& st = touchStates_[index];
    // A touch whose end is deferred still shows Began, so the phase alone would wrongly count it
    // as live.
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled && !st.endPending && !st.cancelPending;
}

void Input::BeginTouch(int fingerId, glm::vec2 position) {
    // Both vectors must grow together, since an index into one is used for the other.
    touches_.push_back(Touch{fingerId, TouchPhase::Began, position, glm::vec2(0.0f)});
    TouchState st;
    st.lastFramePosition = position;
    touchStates_.push_back(st);
}

void Input::TouchDown(int fingerId, glm::vec2 position) {
    if (fingerId == MOUSE_FINGER) mousePosition_ = position;
    // A waiting press is newer than the finger's listed touch, so it is looked up first. This also
    // keeps at most one waiting press per finger.
    if (FindPendingDown(fingerId) != nullptr) {
        TouchMove(fingerId, position);
        return;
    }
    const int i = TouchIndex(fingerId);
    if (i < 0) {
        BeginTouch(fingerId, position);
    } else if (IsLive(static_cast<std::size_t>(i))) {
        TouchMove(fingerId, position);
    } else {
        // The same finger's previous touch still ends this frame; the game sees the new press next
        // frame rather than a second touch with the same id (or no press at all).
        pendingDowns_.push_back(PendingDown{fingerId, position, false, false});
    }
}

void Input::TouchMove(int fingerId, glm::vec2 position) {
    if (fingerId == MOUSE_FINGER) mousePosition_ = position;
    if (PendingDown* p = FindPendingDown(fingerId)) {
        // A waiting press that has already been lifted or canceled keeps the position it ended at.
        if (!p->lifted && !p->canceled) p->position = position;
        return;
    }
    const int i = TouchIndex(fingerId);
    if (i < 0 || !IsLive(static_cast<std::size_t>(i))) return;
    Touch& t = touches_[static_cast<std::size_t>(i)];
    // Movement is measured from where the frame started, not from the last call: moves from 10 to
    // 14 and then 17 report 7, and a return to 10 reports Stationary.
    const glm::vec2 from = touchStates_[static_cast<std::size_t>(i)].lastFramePosition;
    t.position = position;
    if (t.phase == TouchPhase::Began) return;  // a Began touch reports no movement
    t.deltaPosition = position - from;
    t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
}

// Ends the finger's newest press. A waiting press only records how it ended, a Began touch has its
// end deferred, and an older touch ends at once. Repeated ends are ignored.
void Input::EndTouch(int fingerId, glm::vec2 position, bool canceled) {
    if (PendingDown* p = FindPendingDown(fingerId)) {
        if (p->lifted || p->canceled) return;
        if (!canceled) p->position = position;
        p->lifted = !canceled;
        p->canceled = canceled;
        return;
    }
    const int i = TouchIndex(fingerId);
    if (i < 0 || !IsLive(static_cast<std::size_t>(i))) return;
    const std::size_t k = static_cast<std::size_t>(i);
    Touch& t = touches_[k];
    t.position = position;
    if (t.phase == TouchPhase::Began) {
        // Keep the press visible for this frame and report the end next frame, so a tap shorter
        // than a frame still reaches whoever waits for Began.
        touchStates_[k].endPending = !canceled;
        touchStates_[k].cancelPending = canceled;
        return;
    }
    t.deltaPosition = position - touchStates_[k].lastFramePosition;
    t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::TouchUp(int fingerId, glm::vec2 position) {
    if (fingerId == MOUSE_FINGER) mousePosition_ = position;
    EndTouch(fingerId, position, false);
}

void Input::TouchCancel(int fingerId) {
    const Touch* t = FindTouch(fingerId);
    const PendingDown* p = FindPendingDown(fingerId);
    // A cancel brings no position, so the last known one is used. The zero fallback has no effect,
    // because EndTouch() ignores a finger that is neither waiting nor listed.
    const glm::vec2 at = p != nullptr ? p->position : (t != nullptr ? t->position : glm::vec2(0.0f));
    EndTouch(fingerId, at, true);
}

void Input::MouseMove(glm::vec2 position) {
    mousePosition_ = position;
    TouchMove(MOUSE_FINGER, position);
}

bool Input::IsPointerOverUI(int fingerId) const {
    if (!pointerOverUi_) return false;
    if (fingerId == MOUSE_FINGER) return pointerOverUi_(mousePosition_);
    const Touch* t = FindTouch(fingerId);
    return t != nullptr && pointerOverUi_(t->position);
}

// ---- Frame ----

void Input::BeginFrame() {
    keyDown_.fill(false);
    keyUp_.fill(false);
    mouseScrollDelta_ = glm::vec2(0.0f);
    // Only the edges are cleared; tabHeld and stick carry over from the previous frame.
    for (SeatState& s : seats_) {
        s.value.tabPressed = false;
        s.value.tabReleased = false;
    }

    // Closes the gaps in place, keeping touch order and the pairing of both vectors. This must
    // come before deferred ends are turned into Ended below, or those touches would be dropped
    // before the game saw them.
    std::size_t out = 0;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        const TouchPhase phase = touches_[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) continue;
        touches_[out] = touches_[i];
        touchStates_[out] = touchStates_[i];
        ++out;
    }
    touches_.resize(out);
    touchStates_.resize(out);

    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        TouchState& st = touchStates_[i];
        if (st.endPending || st.cancelPending) {
            t.phase = st.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            // Uses the old lastFramePosition, which is why that is updated last. A tap pressed at
            // 10 and lifted at 30 within one frame reports Began, then Ended with a movement of
            // 20.
            t.deltaPosition = t.position - st.lastFramePosition;
            st.endPending = st.cancelPending = false;
        } else {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = glm::vec2(0.0f);
        }
        st.lastFramePosition = t.position;
    }

    // Presses that waited for their finger's previous touch to leave the list begin now.
    std::size_t keep = 0;
    // Two taps of one finger within a single frame take four frames to play out: first Began,
    // first Ended, second Began, second Ended. In the second of these frames the finger is still
    // listed, so the waiting press is kept once more.
    for (std::size_t i = 0; i < pendingDowns_.size(); ++i) {
        const PendingDown p = pendingDowns_[i];
        if (TouchIndex(p.fingerId) >= 0) {
            pendingDowns_[keep++] = p;
            continue;
        }
        BeginTouch(p.fingerId, p.position);
        // If the press was lifted or canceled while waiting, its end is deferred again, so Began
        // is shown for one frame first.
        touchStates_.back().endPending = p.lifted;
        touchStates_.back().cancelPending = p.canceled;
    }
    pendingDowns_.resize(keep);
}

void Input::EndFeed() {
    for (int s = 0; s < SEAT_COUNT; ++s) SettleStick(s);
}

// ---- Keys ----

void Input::KeyDown(Key key) {
    if (key >= Key::Count || keyHeld_[Index(key)]) return;
    // Held state must be set before UpdateTab(), which reads it back through GetKey().
    keyHeld_[Index(key)] = true;
    keyDown_[Index(key)] = true;
    for (int s = 0; s < SEAT_COUNT; ++s)
        if (SEAT_KEYS[static_cast<std::size_t>(s)].tab == key) UpdateTab(s);
}

void Input::KeyUp(Key key) {
    if (key >= Key::Count || !keyHeld_[Index(key)]) return;
    keyHeld_[Index(key)] = false;
    keyUp_[Index(key)] = true;
    for (int s = 0; s < SEAT_COUNT; ++s)
        if (SEAT_KEYS[static_cast<std::size_t>(s)].tab == key) UpdateTab(s);
}

void Input::ReleaseAll() {
    // Going through KeyUp() records the up edges that game code may be waiting for.
    for (int k = 0; k < KEY_COUNT; ++k)
        if (keyHeld_[static_cast<std::size_t>(k)]) KeyUp(static_cast<Key>(k));
    for (PadState& p : pads_) {
        p.axes.fill(0.0f);
        p.buttons.fill(false);
    }
    // TouchCancel() marks entries without adding or removing any, so looping by index is sound
    // here.
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (IsLive(i)) TouchCancel(touches_[i].fingerId);
    // A waiting press that was already lifted is a complete tap and is still delivered as one.
    for (PendingDown& p : pendingDowns_)
        if (!p.lifted) p.canceled = true;
    // Pad buttons were cleared directly above, so tab releases are picked up here. An overridden
    // seat keeps its override tab.
    for (int s = 0; s < SEAT_COUNT; ++s) UpdateTab(s);
}

// ---- Pads ----

Input::PadState* Input::FindPad(int padId) {
    for (PadState& p : pads_)
        if (p.id == padId) return &p;
    return nullptr;
}

const Input::PadState* Input::FindPad(int padId) const {
    for (const PadState& p : pads_)
        if (p.id == padId) return &p;
    return nullptr;
}

int Input::PadSeat(int padId) const {
    const PadState* p = FindPad(padId);
    return p == nullptr ? -1 : p->seat;
}

int Input::SeatPad(int seat) const {
    for (const PadState& p : pads_)
        if (p.seat == seat) return p.id;
    return -1;
}

// Pads without a seat take the lowest free one in connection order, and seated pads never move.
// With four seats taken a fifth pad stays at -1; if the pad in seat 1 leaves, the fifth gets seat
// 1.
void Input::AssignFreeSeats() {
    for (PadState& p : pads_) {
        if (p.seat >= 0) continue;
        for (int s = 0; s < SEAT_COUNT; ++s) {
            if (SeatPad(s) < 0) {
                p.seat = s;
                break;
            }
        }
    }
}

void Input::PadAdded(int padId) {
    // A repeated add keeps the pad's seat and control state.
    if (FindPad(padId) != nullptr) return;
    PadState p;
    p.id = padId;
    pads_.push_back(p);
    AssignFreeSeats();
}

void Input::PadRemoved(int padId) {
    const auto it =
        std::find_if(pads_.begin(), pads_.end(), [&](const PadState& p) { return p.id == padId; });
    if (it == pads_.end()) return;
    pads_.erase(it);
    // A pad that was waiting for a seat takes the one just freed.
    AssignFreeSeats();
    // The removed pad may have been holding a tab down, and a pad that was waiting may take its
    // seat with A already pressed; both change a seat's tab.
    for (int s = 0; s < SEAT_COUNT; ++s) UpdateTab(s);
}

void Input::PadAxis(int padId, PadAxisId axis, float value) {
    PadState* p = FindPad(padId);
    // Non-finite values are refused before the clamp, because std::clamp lets NaN through. The
    // axis then keeps its previous value.
    if (p == nullptr || axis >= PadAxisId::Count || !std::isfinite(value)) return;
    p->axes[static_cast<std::size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::PadButton(int padId, PadButtonId button, bool down) {
    PadState* p = FindPad(padId);
    if (p == nullptr || button >= PadButtonId::Count) return;
    p->buttons[static_cast<std::size_t>(button)] = down;
    // A pad without a seat still has its buttons recorded, so they count as soon as it gets one.
    if (button == PadButtonId::A && p->seat >= 0) UpdateTab(p->seat);
}

// ---- Seats ----

bool Input::OwnTabHeld(int seat) const {
    if (GetKey(SEAT_KEYS[static_cast<std::size_t>(seat)].tab)) return true;
    for (const PadState& p : pads_)
        if (p.seat == seat && p.buttons[static_cast<std::size_t>(PadButtonId::A)]) return true;
    return false;
}

void Input::UpdateTab(int seat) {
    SeatState& s = seats_[static_cast<std::size_t>(seat)];
    const bool held = s.overridden ? s.overrideTab : OwnTabHeld(seat);
    // An edge is recorded only when the combined state flips. With the seat's key and its pad's A
    // both held, letting go of one changes nothing. Press and release flags do not clear each
    // other, so a tap within one frame leaves both set.
    if (held == s.value.tabHeld) return;
    s.value.tabHeld = held;
    if (held) s.value.tabPressed = true;
    else s.value.tabReleased = true;
}

// Adds up keys, directional pad and stick, and limits the length only at the end, so sources can
// cancel each other: the right key with the stick fully left gives 0, and both to the right give
// 1.
glm::vec2 Input::OwnStick(int seat) const {
    const SeatKeys& k = SEAT_KEYS[static_cast<std::size_t>(seat)];
    glm::vec2 v(Axis(GetKey(k.left), GetKey(k.right)), Axis(GetKey(k.down), GetKey(k.up)));
    for (const PadState& p : pads_) {
        if (p.seat != seat) continue;
        const auto button = [&](PadButtonId b) { return p.buttons[static_cast<std::size_t>(b)]; };
        v += glm::vec2(Axis(button(PadButtonId::DPadLeft), button(PadButtonId::DPadRight)),
                       Axis(button(PadButtonId::DPadDown), button(PadButtonId::DPadUp)));
        // Pads report the stick positive downwards; seats read positive upwards.
        const glm::vec2 raw(p.axes[static_cast<std::size_t>(PadAxisId::LeftX)],
                            -p.axes[static_cast<std::size_t>(PadAxisId::LeftY)]);
        v += ApplyDeadZone(raw);
    }
    return ClampLength(v);
}

void Input::SettleStick(int seat) {
    SeatState& s = seats_[static_cast<std::size_t>(seat)];
    s.value.stick = s.overridden ? s.overrideStick : OwnStick(seat);
}

void Input::SetSeatOverride(int seat, glm::vec2 stick, bool tabHeld) {
    SeatState& s = seats_[static_cast<std::size_t>(seat)];
    s.overridden = true;
    // A non-finite override reads as centred, so NaN cannot reach the seat's stick.
    s.overrideStick =
        (std::isfinite(stick.x) && std::isfinite(stick.y)) ? ClampLength(stick) : glm::vec2(0.0f);
    s.overrideTab = tabHeld;
    // Applied at once rather than in EndFeed(), so an override set later in the frame is still
    // seen. The override fields must be filled in first, as both calls read them.
    SettleStick(seat);
    UpdateTab(seat);
}

void Input::ClearSeatOverride(int seat) {
    SeatState& s = seats_[static_cast<std::size_t>(seat)];
    if (!s.overridden) return;
    // Must be cleared before the two calls below, so that they read the seat's own keys and pad.
    // If its own tab is held as well, the tab stays down without an edge.
    s.overridden = false;
    s.overrideTab = false;
    SettleStick(seat);
    UpdateTab(seat);
}

}  // namespace engine
