/*
 * Feeds raw key, mouse, touch and pad events into Input and checks the state the game reads back.
 * Most tests work in frames: BeginFrame, the events, then EndFeed, after which edges, touch phases
 * and wheel movement describe that frame alone, while held keys and pads carry over. Keys and pads
 * are merged into four seats, each with a stick of length at most 1 and one tab button. Pad
 * seating and seat overrides also take effect outside a frame, and some tests rely on that.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <vector>

namespace engine {
namespace {

// Loose enough for the rounding left by normalising and dead zone scaling.
constexpr float EPS = 1e-4f;

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

// Runs one frame of feed calls the way the window loop does.
template <class F>
void Frame(Input& in, F&& feed) {
    // The order is fixed: events fed between these two calls belong to one frame, and the tests
    // read the results after EndFeed.
    in.BeginFrame();
    feed();
    in.EndFeed();
}
// A frame without events lets time pass: one-frame edges disappear while held state stays.
void Frame(Input& in) {
    Frame(in, [] {});
}

// ---- Keyboard seats ----

struct SeatKeyCase {
    // One row of the binding table: the key, the seat it belongs to, and what that seat should
    // read. The stick has y pointing up.
    Key key;
    int seat;
    glm::vec2 stick;
    bool tab;
};

TEST(InputSeats, EachSeatKeyDrivesOnlyItsSeat) {
    const std::vector<SeatKeyCase> cases = {
        {Key::W, 0, {0, 1}, false},         {Key::A, 0, {-1, 0}, false},
        {Key::S, 0, {0, -1}, false},        {Key::D, 0, {1, 0}, false},
        {Key::Space, 0, {0, 0}, true},      {Key::Up, 1, {0, 1}, false},
        {Key::Left, 1, {-1, 0}, false},     {Key::Down, 1, {0, -1}, false},
        {Key::Right, 1, {1, 0}, false},     {Key::Enter, 1, {0, 0}, true},
        {Key::I, 2, {0, 1}, false},         {Key::J, 2, {-1, 0}, false},
        {Key::K, 2, {0, -1}, false},        {Key::L, 2, {1, 0}, false},
        {Key::RightShift, 2, {0, 0}, true}, {Key::Keypad8, 3, {0, 1}, false},
        {Key::Keypad4, 3, {-1, 0}, false},  {Key::Keypad5, 3, {0, -1}, false},
        {Key::Keypad6, 3, {1, 0}, false},   {Key::Keypad0, 3, {0, 0}, true},
    };
    for (const SeatKeyCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // A new Input for each key; otherwise keys from earlier rows would still be held and add
        // to the stick.
        Input in;
        Frame(in, [&] { in.KeyDown(c.key); });
        for (int s = 0; s < Input::SEAT_COUNT; ++s) {
            const SeatInput& seat = in.Seat(s);
            // The other seats are checked as well, and expected at rest, so a key bound to two
            // seats by mistake fails here.
            const bool mine = s == c.seat;
            ExpectVec(seat.stick, mine ? c.stick : glm::vec2(0));
            EXPECT_EQ(seat.tabHeld, mine && c.tab) << "seat " << s;
            EXPECT_EQ(seat.tabPressed, mine && c.tab) << "seat " << s;
        }
    }
}

TEST(InputSeats, KeysOutsideTheBindingsTouchNoSeat) {
    Input in;
    Frame(in, [&] {
        // Near misses of real bindings: LeftShift beside RightShift, KeypadEnter beside Enter,
        // Digit8 beside Keypad8, and Keypad2, where Keypad5 is the one that steers down.
        for (Key k : {Key::LeftShift, Key::Keypad2, Key::Digit8, Key::KeypadEnter, Key::Q}) in.KeyDown(k);
    });
    for (int s = 0; s < Input::SEAT_COUNT; ++s) {
        ExpectVec(in.Seat(s).stick, {0, 0});
        EXPECT_FALSE(in.Seat(s).tabHeld);
    }
}

TEST(InputSeats, DiagonalKeysAreNormalisedAndOppositesCancel) {
    Input in;
    Frame(in, [&] {
        in.KeyDown(Key::W);
        in.KeyDown(Key::D);
    });
    // Two keys add up to (1, 1), whose length is 1.41; scaled to length 1 it reads about (0.707,
    // 0.707), so diagonals are no faster than straight moves.
    ExpectVec(in.Seat(0).stick, glm::vec2(1, 1) / glm::sqrt(2.0f));
    EXPECT_NEAR(glm::length(in.Seat(0).stick), 1.0f, EPS);

    Frame(in, [&] { in.KeyDown(Key::A); });  // W + A + D: left and right cancel
    ExpectVec(in.Seat(0).stick, {0, 1});

    Frame(in, [&] { in.KeyUp(Key::W); });
    // A and D are still held and sum to zero. A zero vector must stay zero here, since dividing it
    // by its own length would give NaN.
    ExpectVec(in.Seat(0).stick, {0, 0});
}

TEST(InputSeats, KeysAndPadOfOneSeatAddUpToAtMostLengthOne) {
    Input in;
    Frame(in, [&] {
        // The first pad takes seat 0, the same seat that W and D steer, so both sources meet in
        // one stick.
        in.PadAdded(1);
        in.PadAxis(1, PadAxisId::LeftX, 1.0f);
        in.KeyDown(Key::D);
        in.KeyDown(Key::W);
    });
    EXPECT_NEAR(glm::length(in.Seat(0).stick), 1.0f, EPS);
    // Keys alone would give equal x and y.
    EXPECT_GT(in.Seat(0).stick.x, in.Seat(0).stick.y);  // the pad's push adds to the keys' right
}

// ---- Key and tab edges ----

TEST(InputKeys, DownAndUpEdgesLastOneFrame) {
    Input in;
    Frame(in, [&] { in.KeyDown(Key::F); });
    EXPECT_TRUE(in.GetKey(Key::F));
    EXPECT_TRUE(in.GetKeyDown(Key::F));
    EXPECT_FALSE(in.GetKeyUp(Key::F));

    Frame(in, [&] { in.KeyDown(Key::F); });  // a repeat while held is no new press
    EXPECT_TRUE(in.GetKey(Key::F));
    EXPECT_FALSE(in.GetKeyDown(Key::F));

    // The up edge replaces the held state in the same frame, so GetKey is already false when
    // GetKeyUp is true.
    Frame(in, [&] { in.KeyUp(Key::F); });
    EXPECT_FALSE(in.GetKey(Key::F));
    EXPECT_TRUE(in.GetKeyUp(Key::F));
    EXPECT_FALSE(in.GetKeyDown(Key::F));

    Frame(in, [&] { in.KeyUp(Key::F); });  // an up of a key not held is ignored
    EXPECT_FALSE(in.GetKeyUp(Key::F));
}

TEST(InputKeys, TapWithinOneFrameShowsBothEdges) {
    Input in;
    // Edges are recorded apart from the held state. Comparing the held state of two frames would
    // miss this tap, as the key is up at both ends.
    Frame(in, [&] {
        in.KeyDown(Key::Space);
        in.KeyUp(Key::Space);
    });
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));
    // The seat's tab follows the same rule as the key behind it, so a quick tap still reaches the
    // game.
    EXPECT_TRUE(in.Seat(0).tabPressed);
    EXPECT_TRUE(in.Seat(0).tabReleased);
    EXPECT_FALSE(in.Seat(0).tabHeld);

    Frame(in);
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_FALSE(in.Seat(0).tabPressed);
    EXPECT_FALSE(in.Seat(0).tabReleased);
}

TEST(InputKeys, TabPressHoldRelease) {
    Input in;
    Frame(in, [&] { in.KeyDown(Key::Enter); });
    EXPECT_TRUE(in.Seat(1).tabPressed);
    EXPECT_TRUE(in.Seat(1).tabHeld);
    // Nothing is fed here, yet the tab stays held: a key counts as down until its up event
    // arrives.
    Frame(in);
    EXPECT_FALSE(in.Seat(1).tabPressed);
    EXPECT_TRUE(in.Seat(1).tabHeld);
    Frame(in, [&] { in.KeyUp(Key::Enter); });
    EXPECT_TRUE(in.Seat(1).tabReleased);
    EXPECT_FALSE(in.Seat(1).tabHeld);
    Frame(in);
    EXPECT_FALSE(in.Seat(1).tabReleased);
}

TEST(InputKeys, KeyAndPadButtonOnOneTabMakeOnePressAndOneRelease) {
    Input in;
    Frame(in, [&] {
        in.PadAdded(3);
        in.KeyDown(Key::Space);
        // The key and the button go down in one frame and count as a single press, because the tab
        // is held while either source holds it.
        in.PadButton(3, PadButtonId::A, true);
    });
    EXPECT_TRUE(in.Seat(0).tabPressed);
    Frame(in, [&] { in.KeyUp(Key::Space); });  // the pad still holds the tab
    EXPECT_TRUE(in.Seat(0).tabHeld);
    EXPECT_FALSE(in.Seat(0).tabReleased);
    // Only when the last source lets go does the release edge appear.
    Frame(in, [&] { in.PadButton(3, PadButtonId::A, false); });
    EXPECT_TRUE(in.Seat(0).tabReleased);
}

TEST(InputKeys, ReleaseAllLiftsHeldKeysPadsAndFingers) {
    Input in;
    Frame(in, [&] {
        in.KeyDown(Key::W);
        in.KeyDown(Key::Space);
        in.PadAdded(4);
        in.PadAxis(4, PadAxisId::LeftX, 1.0f);
        in.PadButton(4, PadButtonId::A, true);
        in.TouchDown(0, {5, 5});
    });
    // Everything held is let go without separate up events, and the usual release edges still
    // appear, so code waiting for a release is not left hanging.
    Frame(in, [&] { in.ReleaseAll(); });
    EXPECT_TRUE(in.GetKeyUp(Key::W));
    EXPECT_FALSE(in.GetKey(Key::Space));
    ExpectVec(in.Seat(0).stick, {0, 0});
    EXPECT_TRUE(in.Seat(0).tabReleased);
    ASSERT_EQ(in.touchCount(), 1);
    // The finger ends as Canceled rather than Ended, which lets the game tell an interrupted touch
    // from a deliberate lift. It stays listed for this frame so the phase can be read.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
}

// ---- Touches ----

TEST(InputTouches, PhasesAcrossFramesThenDropped) {
    Input in;
    Frame(in, [&] { in.TouchDown(7, {10, 20}); });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    ExpectVec(in.GetTouch(0).deltaPosition, {0, 0});

    // A finger that rests sends no events; its phase moves from Began to Stationary by itself.
    Frame(in);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);

    Frame(in, [&] {
        in.TouchMove(7, {13, 18});
        in.TouchMove(7, {15, 25});
    });
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    ExpectVec(in.GetTouch(0).position, {15, 25});
    // Measured from the position at the end of the last frame: (15, 25) - (10, 20) = (5, 5), not
    // the last step of (2, 7).
    ExpectVec(in.GetTouch(0).deltaPosition, {5, 5});  // the whole frame's movement

    Frame(in, [&] {
        in.TouchMove(7, {20, 25});
        in.TouchMove(7, {15, 25});  // moved and came back: no movement this frame
    });
    // The phase follows the net movement, not the number of move events.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    ExpectVec(in.GetTouch(0).deltaPosition, {0, 0});

    Frame(in, [&] { in.TouchUp(7, {16, 27}); });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    ExpectVec(in.GetTouch(0).position, {16, 27});
    // The lift carries a position of its own, and the last bit of movement from (15, 25) to (16,
    // 27) is still reported.
    ExpectVec(in.GetTouch(0).deltaPosition, {1, 2});

    // An ended touch is listed for exactly one frame, then its slot and its id are gone.
    Frame(in);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.FindTouch(7), nullptr);
}

TEST(InputTouches, SeveralFingersKeepTheOrderTheyWentDown) {
    Input in;
    Frame(in, [&] {
        in.TouchDown(2, {1, 1});
        in.TouchDown(0, {2, 2});
    });
    Frame(in, [&] {
        in.TouchDown(1, {3, 3});
        in.TouchMove(0, {4, 4});
    });
    ASSERT_EQ(in.touchCount(), 3);
    // The index follows the order of going down, not the finger id: finger 2 came first and sits
    // at index 0.
    EXPECT_EQ(in.GetTouch(0).fingerId, 2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.GetTouch(1).fingerId, 0);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(2).fingerId, 1);
    EXPECT_EQ(in.GetTouch(2).phase, TouchPhase::Began);

    Frame(in, [&] { in.TouchUp(2, {1, 1}); });
    Frame(in);
    ASSERT_EQ(in.touchCount(), 2);
    // Once finger 2 is dropped, the others move up one index. Code that follows a finger over
    // several frames must therefore use its id, not its index.
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    ExpectVec(in.FindTouch(0)->position, {4, 4});
}

TEST(InputTouches, TapShorterThanAFrameIsSeenAsBeganThenEnded) {
    Input in;
    // A touch has one phase per frame, unlike a key, which can show both edges at once. The lift
    // is therefore held back for a frame so that Began is not lost.
    Frame(in, [&] {
        in.TouchDown(0, {50, 50});
        in.TouchUp(0, {52, 50});
    });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    Frame(in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // The place of the early lift is remembered and reported with the delayed end.
    ExpectVec(in.GetTouch(0).position, {52, 50});
    Frame(in);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, PressAgainWhileThePreviousTouchEndsBeginsNextFrame) {
    Input in;
    Frame(in, [&] { in.TouchDown(Input::MOUSE_FINGER, {10, 10}); });
    // The old touch must still report Ended this frame, so the new press waits. The move that
    // follows belongs to the waiting press, not to the ending touch.
    Frame(in, [&] {
        in.TouchUp(Input::MOUSE_FINGER, {10, 10});
        in.TouchDown(Input::MOUSE_FINGER, {30, 30});  // a quick double click
        in.TouchMove(Input::MOUSE_FINGER, {31, 30});
    });
    ASSERT_EQ(in.touchCount(), 1);  // never two touches with one id
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    // Still the place of the first press: neither the second press nor its move has altered it.
    ExpectVec(in.GetTouch(0).position, {10, 10});
    Frame(in);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // The waiting press begins where its move left it, at (31, 30), not at (30, 30) where it went
    // down.
    ExpectVec(in.GetTouch(0).position, {31, 30});
    Frame(in);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputTouches, CancelEndsTheTouchAsCanceled) {
    Input in;
    Frame(in, [&] { in.TouchDown(3, {1, 2}); });
    Frame(in, [&] { in.TouchCancel(3); });
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    // A cancel brings no position, so the last known one is kept.
    ExpectVec(in.GetTouch(0).position, {1, 2});
    Frame(in);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, MovesAndLiftsOfUnknownFingersAreIgnored) {
    Input in;
    // No TouchDown came first for these ids, and a touch is not created from a move, a lift or a
    // cancel.
    Frame(in, [&] {
        in.TouchMove(4, {1, 1});
        in.TouchUp(5, {1, 1});
        in.TouchCancel(6);
    });
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouches, MouseIsOneFingerAmongTheOthers) {
    Input in;
    Frame(in, [&] { in.MouseMove({100, 100}); });  // hovering is no touch
    EXPECT_EQ(in.touchCount(), 0);
    ExpectVec(in.mousePosition(), {100, 100});

    Frame(in, [&] {
        in.TouchDown(0, {5, 5});
        in.TouchDown(Input::MOUSE_FINGER, {100, 100});
    });
    // No TouchMove is needed: while the mouse finger is down, MouseMove moves its touch as well as
    // the pointer.
    Frame(in, [&] { in.MouseMove({110, 90}); });
    ASSERT_EQ(in.touchCount(), 2);
    const Touch* mouse = in.FindTouch(Input::MOUSE_FINGER);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->phase, TouchPhase::Moved);
    ExpectVec(mouse->deltaPosition, {10, -10});
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Stationary);

    Frame(in, [&] { in.TouchUp(Input::MOUSE_FINGER, {110, 90}); });
    // After the lift, moving the mouse is hovering again; it updates the pointer but does not
    // bring the touch back.
    Frame(in, [&] { in.MouseMove({200, 200}); });
    EXPECT_EQ(in.FindTouch(Input::MOUSE_FINGER), nullptr);
    ExpectVec(in.mousePosition(), {200, 200});
}

TEST(InputTouches, WheelDeltaSumsWithinAFrame) {
    Input in;
    Frame(in, [&] {
        in.MouseWheel({0, 1});
        in.MouseWheel({0, 2});
    });
    ExpectVec(in.mouseScrollDelta(), {0, 3});
    // The sum covers one frame and starts again from zero in the next, so an idle wheel reads as
    // no movement.
    Frame(in);
    ExpectVec(in.mouseScrollDelta(), {0, 0});
}

TEST(InputTouches, PointerOverInterfaceAsksTheInstalledQuery) {
    Input in;
    Frame(in, [&] {
        in.TouchDown(0, {50, 50});
        in.TouchDown(1, {150, 50});
        in.MouseMove({10, 10});
    });
    EXPECT_FALSE(in.IsPointerOverUI(0));  // no query installed yet

    // The query receives a position and decides by x alone: finger 0 at 50 is over the interface,
    // finger 1 at 150 is not.
    in.SetPointerOverUiQuery([](glm::vec2 p) { return p.x < 100; });
    EXPECT_TRUE(in.IsPointerOverUI(0));
    EXPECT_FALSE(in.IsPointerOverUI(1));
    EXPECT_FALSE(in.IsPointerOverUI(9));                   // not touching
    EXPECT_TRUE(in.IsPointerOverUI(Input::MOUSE_FINGER));  // the hovering mouse counts
    EXPECT_TRUE(in.IsPointerOverUI());
}

// ---- Game pads ----

TEST(InputPads, EachPadTakesTheNextFreeSeatAndFreesItOnRemoval) {
    Input in;
    // These calls are made outside a frame, and the seats can be read at once.
    in.PadAdded(100);
    in.PadAdded(101);
    in.PadAdded(100);  // reported twice: still one pad
    EXPECT_EQ(in.padCount(), 2);
    EXPECT_EQ(in.PadSeat(100), 0);
    EXPECT_EQ(in.PadSeat(101), 1);

    in.PadRemoved(100);
    // Minus one means none in both directions: a pad without a seat and a seat without a pad.
    EXPECT_EQ(in.PadSeat(100), -1);
    EXPECT_EQ(in.SeatPad(0), -1);
    EXPECT_EQ(in.PadSeat(101), 1);  // the others keep their seats

    in.PadAdded(102);
    in.PadAdded(103);
    in.PadAdded(104);
    // The lowest free seat goes first: 102 fills the gap left at 0, then 103 and 104 skip seat 1,
    // which is taken.
    EXPECT_EQ(in.PadSeat(102), 0);
    EXPECT_EQ(in.PadSeat(103), 2);
    EXPECT_EQ(in.PadSeat(104), 3);

    in.PadAdded(105);  // a fifth pad waits for a seat
    EXPECT_EQ(in.PadSeat(105), -1);
    in.PadRemoved(103);
    // The waiting pad moves into the freed seat as part of the removal, without being added again.
    EXPECT_EQ(in.PadSeat(105), 2);
    in.PadRemoved(999);  // unknown: nothing happens
    EXPECT_EQ(in.padCount(), 4);
}

TEST(InputPads, PadDrivesOnlyItsOwnSeat) {
    Input in;
    Frame(in, [&] {
        in.PadAdded(1);
        in.PadAdded(2);
        // Pads report y downward while seats read it upward, so -1 here must arrive as +1 on the
        // stick.
        in.PadAxis(2, PadAxisId::LeftY, -1.0f);  // pushed away from the player
        in.PadButton(2, PadButtonId::A, true);
        in.PadButton(1, PadButtonId::B, true);  // not the tab
    });
    ExpectVec(in.Seat(0).stick, {0, 0});
    EXPECT_FALSE(in.Seat(0).tabHeld);
    ExpectVec(in.Seat(1).stick, {0, 1});
    EXPECT_TRUE(in.Seat(1).tabPressed);
}

TEST(InputPads, DPadSteersLikeKeys) {
    Input in;
    Frame(in, [&] {
        in.PadAdded(1);
        in.PadButton(1, PadButtonId::DPadDown, true);
        in.PadButton(1, PadButtonId::DPadLeft, true);
    });
    // The direction buttons go through the same scaling as keys, so a diagonal has length 1 and
    // not 1.41.
    ExpectVec(in.Seat(0).stick, glm::vec2(-1, -1) / glm::sqrt(2.0f));
}

TEST(InputPads, RemovingAPadReleasesItsSeatsControls) {
    Input in;
    Frame(in, [&] {
        in.PadAdded(1);
        in.PadAxis(1, PadAxisId::LeftX, 1.0f);
        in.PadButton(1, PadButtonId::A, true);
    });
    // No axis or button event says that the controls were let go; the removal alone must centre
    // the stick and produce the release edge.
    Frame(in, [&] { in.PadRemoved(1); });
    ExpectVec(in.Seat(0).stick, {0, 0});
    EXPECT_FALSE(in.Seat(0).tabHeld);
    EXPECT_TRUE(in.Seat(0).tabReleased);
}

struct DeadZoneCase {
    glm::vec2 raw;  // as the pad reports it (y down)
    glm::vec2 stick;
};

TEST(InputPads, LeftStickHasARadialDeadZone) {
    const float dz = Input::PAD_DEAD_ZONE;
    const float d = 0.2f;  // each axis inside the dead zone, yet together outside it
    const float dl = std::sqrt(2.0f) * d;
    // Beyond the dead zone a push of length dl is rescaled to (dl - dz) / (1 - dz), so the reading
    // starts from 0 at the edge instead of jumping. Dividing by dl turns that into a factor for
    // each axis. Were dz 0.25, dl = 0.283 would give a length of 0.044 and a factor of 0.155, so
    // each axis would read 0.031.
    const float k = (dl - dz) / (1.0f - dz) / dl;
    // The dead zone works on the length of the push, not on each axis: {0.2, 0.1} stays centred
    // while {d, d} gets through, though no axis exceeds 0.2 in either.
    const std::vector<DeadZoneCase> cases = {
        {{0.0f, 0.0f}, {0, 0}},
        {{0.2f, 0.0f}, {0, 0}},
        {{0.2f, 0.1f}, {0, 0}},  // length 0.22, still centred
        {{d, d}, {d * k, -d * k}},
        {{dz + (1 - dz) * 0.5f, 0.0f}, {0.5f, 0}},  // half way beyond the dead zone reads half
        {{1.0f, 0.0f}, {1, 0}},
        {{0.0f, 1.0f}, {0, -1}},                             // pulled toward the player reads down
        {{0.9f, 0.9f}, glm::vec2(1, -1) / std::sqrt(2.0f)},  // corners clamp to length 1
        {{3.0f, 0.0f}, {1, 0}},                              // out-of-range values are clamped
    };
    for (const DeadZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw.x << "," << c.raw.y);
        Input in;
        Frame(in, [&] {
            in.PadAdded(9);
            in.PadAxis(9, PadAxisId::LeftX, c.raw.x);
            in.PadAxis(9, PadAxisId::LeftY, c.raw.y);
            // Fully pushed in all rows, including the centred ones, so any effect on the seat
            // would show at once.
            in.PadAxis(9, PadAxisId::RightX, 1.0f);  // the right stick steers nothing
        });
        ExpectVec(in.Seat(0).stick, c.stick);
    }
}

// ---- Seat override ----

TEST(InputOverride, OverrideReplacesTheSeatsOwnInputUntilCleared) {
    Input in;
    Frame(in, [&] { in.KeyDown(Key::L); });  // seat 2 steers right
    in.SetSeatOverride(2, {3, 4}, true);
    // The length of (3, 4) is 5, so it is scaled to (0.6, 0.8). No frame has to pass for the seat
    // to change.
    ExpectVec(in.Seat(2).stick, {0.6f, 0.8f});  // at once, clamped to length 1
    EXPECT_TRUE(in.Seat(2).tabPressed);
    EXPECT_TRUE(in.HasSeatOverride(2));

    Frame(in, [&] { in.KeyDown(Key::RightShift); });  // the seat's own keys are ignored meanwhile
    ExpectVec(in.Seat(2).stick, {0.6f, 0.8f});
    // The override has held the tab since the last frame, so RightShift going down makes no second
    // press. Input still records that key, which matters once the override is cleared.
    EXPECT_TRUE(in.Seat(2).tabHeld);
    EXPECT_FALSE(in.Seat(2).tabPressed);

    in.SetSeatOverride(2, {0, -0.5f}, false);
    // The seat reports a release although RightShift is physically down, because the override
    // alone decides for now. The new stick is shorter than 1 and is kept as given.
    EXPECT_TRUE(in.Seat(2).tabReleased);
    ExpectVec(in.Seat(2).stick, {0, -0.5f});
    Frame(in);
    EXPECT_FALSE(in.Seat(2).tabReleased);

    in.ClearSeatOverride(2);  // back to the keys, whose tab is held
    EXPECT_FALSE(in.HasSeatOverride(2));
    ExpectVec(in.Seat(2).stick, {1, 0});
    EXPECT_TRUE(in.Seat(2).tabHeld);
    // The tab goes from the override's up to the key's down, and that change counts as a press
    // even though the key went down some frames ago.
    EXPECT_TRUE(in.Seat(2).tabPressed);
    for (int s : {0, 1, 3}) ExpectVec(in.Seat(s).stick, {0, 0});
}

TEST(InputOverride, ClearingAHeldOverrideReleasesTheTab) {
    Input in;
    in.SetSeatOverride(0, {0, 0}, true);
    // Uses up the press edge, so that what follows shows a plain hold being let go.
    Frame(in);
    in.ClearSeatOverride(0);
    EXPECT_FALSE(in.Seat(0).tabHeld);
    // No key or pad holds this tab, so taking the override away is itself the release, visible
    // without running another frame.
    EXPECT_TRUE(in.Seat(0).tabReleased);
}

}  // namespace
}  // namespace engine
