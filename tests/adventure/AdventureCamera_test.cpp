#include <glm/geometric.hpp>

#include <cmath>

#include "adventure/AdventureCamera.h"
#include "adventure/AdventureFixture.h"
#include "adventure/AdventureWinChest.h"
#include "adventure/UIAdventure.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "ui/QuickGameEnd.h"

namespace adventure_tests {
namespace {

using adventure::AdventureCamera;
using adventure::AdventurePlayerState;
using glm::vec2;

class AdventureCameraTest : public AdventureFixture {
protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        engine::UiSystem::Of(game->scene()).InstallPointerQuery(input);
        SetShape(1280, 720);
    }
    void SetShape(int w, int h) {
        shape = engine::ScreenInfo::Of(w, h);
        game->scene().GetSystem<engine::RenderWorld>()->SetScreen(shape);
        engine::UiSystem::Of(game->scene()).SetScreen(shape);
        ui().canvas->Layout(shape);
    }
    AdventureCamera& cam() { return *adv().adventureCamera; }
    engine::Camera& view() { return *adv().camera; }
    // One frame of 1/60 s with `feed` touching the screen first, as a window would.
    void Frame(const std::function<void(engine::Input&)>& feed = {}) {
        input.BeginFrame();
        if (feed) feed(input);
        input.EndFeed();
        ui().canvas->Layout(shape);
        engine::UiSystem::Of(game->scene()).ProcessInput(game->scene(), input);
        game->RunFrames(1);
    }
    // A finger down at `from`, moved evenly to `to` over `frames` frames, then lifted there.
    void Drag(vec2 from, vec2 to, int frames) {
        Frame([&](engine::Input& in) { in.TouchDown(0, from); });
        for (int f = 1; f <= frames; ++f)
            Frame(
                [&](engine::Input& in) { in.TouchMove(0, from + (to - from) * (float(f) / float(frames))); });
        Frame([&](engine::Input& in) { in.TouchUp(0, to); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The board set up with seat 0's turn under way (steps rolled, walking).
    void TurnUnderWay() {
        StartBoard(0, core::TypeNumberPlayer::One);
        adv().listSorted = {0, 1, 2, 3};
        adv().currentPlayer = 0;
        adv().currentAdventurePlayer = &pawn(0);
        adv().UpdateDiceValueOfCurrentPlayer(5);
        cam().Follow(&pawn(0).transform());
    }
    // The view lies inside the camera's bounds (to a hair).
    void ExpectInside(const std::string& what) {
        const vec2 lo = view().bottomLeft(), hi = view().topRight();
        const vec2 min = cam().BoundsMin(), max = cam().BoundsMax();
        EXPECT_GE(lo.x, min.x - 1e-3f) << what;
        EXPECT_GE(lo.y, min.y - 1e-3f) << what;
        EXPECT_LE(hi.x, max.x + 1e-3f) << what;
        EXPECT_LE(hi.y, max.y + 1e-3f) << what;
    }
    engine::ScreenInfo shape;
};

// Whatever the board, the window's shape, the mode and where the target stands, the view never
// shows anything outside the board, and a locked view stands as near its target as that allows.
TEST_F(AdventureCameraTest, TheViewNeverLeavesTheBoardsBounds) {
    StartBoard(0, core::TypeNumberPlayer::One);
    engine::GameObject& marker = game->scene().CreateObject("Marker");
    struct Board {
        vec2 min, max;
    };
    const Board boards[] = {
        {{-14.2f, -8.0f}, {14.2f, 8.0f}}, {{0.0f, 0.0f}, {12.0f, 30.0f}}, {{-4.0f, -4.0f}, {4.0f, 4.0f}}};
    const std::pair<int, int> shapes[] = {{1280, 720}, {720, 1280}, {2560, 720}, {1000, 1000}};
    for (const Board& b : boards)
        for (const auto& [w, h] : shapes)
            for (const bool locked : {true, false}) {
                const vec2 mid = (b.min + b.max) * 0.5f;
                const vec2 targets[] = {mid, b.min, b.max, {b.min.x, b.max.y}, b.max + vec2(5.0f, 9.0f)};
                for (const vec2 t : targets) {
                    const std::string what = testing::PrintToString(b.max - b.min) + " on " +
                                             std::to_string(w) + "x" + std::to_string(h) +
                                             (locked ? " locked" : " free") + " at " +
                                             testing::PrintToString(t);
                    SetShape(w, h);
                    cam().SetBounds(b.min, b.max);
                    cam().ChangeLock(locked);
                    marker.transform().SetPosition(t);
                    cam().transform().SetPosition(t);
                    cam().Follow(&marker.transform());
                    cam().Snap();
                    Frames(2);
                    ExpectInside(what);
                    const float aspect = float(w) / float(h);
                    const float wanted = locked ? AdventureCamera::LOCKED_SIZE : AdventureCamera::FREE_SIZE;
                    const float fit = std::min({aspect >= 1.0f ? wanted : wanted / aspect,
                                                (b.max.y - b.min.y) / 2, (b.max.x - b.min.x) / 2 / aspect});
                    EXPECT_NEAR(view().orthographicSize, fit, 1e-3f) << what;
                    const vec2 at = cam().transform().position();
                    EXPECT_NEAR(glm::distance(at, cam().Clamp(t, fit)), 0.0f, 0.02f) << what;
                }
            }
    // On the real board a portrait screen shows the same close-up width a landscape one shows
    // height: the boxes read at the same size.
    SetShape(720, 1280);
    adv().OnShow(0);
    Frames(30);
    EXPECT_NEAR(view().viewSize().x, 2.0f * AdventureCamera::LOCKED_SIZE, 1e-3f);
    ExpectInside("the board on a portrait screen");
    // The window turned very wide mid-play, free: the next frame already keeps inside.
    cam().ChangeLock(false);
    Frames(60);
    SetShape(3000, 600);
    Frame();
    ExpectInside("after the window changed shape");
}

TEST_F(AdventureCameraTest, TheLockedViewGlidesAfterItsTarget) {
    TurnUnderWay();
    Frames(60);
    // Far across the board: the view closes in smoothly, never overshooting, and arrives.
    pawn(0).transform().SetPosition({7.2f, 4.8f});
    float last =
        glm::distance(cam().transform().position(), cam().Clamp({7.2f, 4.8f}, view().orthographicSize));
    ASSERT_GT(last, 2.0f);
    bool closing = true;
    for (int f = 0; f < 30; ++f) {
        Frame();
        const float d =
            glm::distance(cam().transform().position(), cam().Clamp({7.2f, 4.8f}, view().orthographicSize));
        closing = closing && d < last + 1e-4f;
        last = d;
    }
    EXPECT_TRUE(closing);
    EXPECT_GT(last, 0.05f) << "a glide, not a jump";
    Frames(120);
    EXPECT_LT(glm::distance(cam().transform().position(), cam().Clamp({7.2f, 4.8f}, view().orthographicSize)),
              0.02f);
    // Another target (a plane, the chest): the view goes after it instead.
    engine::GameObject& plane = game->scene().CreateObject("Plane");
    plane.transform().SetPosition({-7.2f, -4.8f});
    cam().Follow(&plane.transform());
    Frames(180);
    EXPECT_LT(
        glm::distance(cam().transform().position(), cam().Clamp({-7.2f, -4.8f}, view().orthographicSize)),
        0.02f);
    // The chest being placed is followed too.
    adv().RandomChest([] {});
    ASSERT_GE(adv().indexCup, 0);
    EXPECT_EQ(cam().Target(), &adv().cups[static_cast<std::size_t>(adv().indexCup)]->transform());
}

TEST_F(AdventureCameraTest, AFreeViewPansWithTheFingerGlidesAndStopsAtTheBounds) {
    // Portrait: the free view shows the board's full height and pans along its length.
    SetShape(720, 1280);
    TurnUnderWay();
    Frames(60);
    Press("viewMap");
    Frames(60);
    ASSERT_FALSE(cam().IsLocked());
    const float upp = view().orthographicSize * 2.0f / 1280.0f;
    const vec2 centre{360.0f, 640.0f};
    // A slow drag (held still before lifting), by a finger and by the mouse: the board follows
    // the pointer and nothing glides.
    vec2 before{0.0f};
    for (const int finger : {0, engine::Input::MOUSE_FINGER}) {
        SCOPED_TRACE(finger);
        before = cam().transform().position();
        Frame([&](engine::Input& in) { in.TouchDown(finger, centre); });
        for (int f = 1; f <= 20; ++f)
            Frame([&](engine::Input& in) { in.TouchMove(finger, centre + vec2(-10.0f * float(f), 0.0f)); });
        Frames(10);
        Frame([&](engine::Input& in) { in.TouchUp(finger, centre + vec2(-200.0f, 0.0f)); });
        // The pointer went left: the view moved right along the board by as much.
        EXPECT_NEAR(cam().transform().position().x - before.x, 200.0f * upp, 1e-3f);
        EXPECT_NEAR(cam().transform().position().y, before.y, 1e-4f);
        Frames(30);
        EXPECT_NEAR(cam().transform().position().x - before.x, 200.0f * upp, 0.02f);
    }

    // A flick: the view glides on after the finger lifts, slows and stops.
    before = cam().transform().position();
    Drag(centre, centre + vec2(-60.0f, 0.0f), 4);
    const float atRelease = cam().transform().position().x;
    EXPECT_GT(glm::length(cam().GlideVelocity()), 0.5f);
    Frames(90);
    EXPECT_GT(cam().transform().position().x, atRelease + 0.1f);
    EXPECT_EQ(cam().GlideVelocity(), vec2(0.0f));
    const float settled = cam().transform().position().x;
    Frames(30);
    EXPECT_EQ(cam().transform().position().x, settled);

    // The seat in play steers the view with its stick (keys or pad) as well.
    before = cam().transform().position();
    input.SetSeatOverride(0, {1.0f, 0.0f}, false);
    Frames(20);
    input.ClearSeatOverride(0);
    Frames(5);
    EXPECT_NEAR(cam().transform().position().x - before.x, 20.0f / 60.0f * AdventureCamera::STICK_PAN_SPEED,
                0.05f);
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Idle) << "the pawn waits while the view moves";

    // Flicks toward a corner end against the bounds, which stop the glide dead.
    for (int i = 0; i < 4; ++i) Drag(centre, centre + vec2(-400.0f, 300.0f), 3);
    Frames(90);
    ExpectInside("after flicks into a corner");
    const vec2 half = view().viewSize() * 0.5f;
    EXPECT_NEAR(cam().transform().position().x, cam().BoundsMax().x - half.x, 1e-3f);
    EXPECT_NEAR(cam().transform().position().y, cam().BoundsMin().y + half.y, 1e-3f);
    EXPECT_EQ(cam().GlideVelocity(), vec2(0.0f));

    // A drag that starts on a button, a second finger, or the marker being held: no pan.
    vec2 home{0.0f};
    ASSERT_TRUE(ui().canvas->ScreenPointOf("home", home));
    struct Case {
        const char* what;
        std::function<void()> drag;
    };
    const Case cases[] = {
        {"from a button", [&] { Drag(home, home + vec2(200.0f, 200.0f), 10); }},
        {"with two fingers",
         [&] {
             Frame([&](engine::Input& in) {
                 in.TouchDown(0, centre);
                 in.TouchDown(1, centre + vec2(100.0f, 0.0f));
             });
             for (int f = 1; f <= 10; ++f)
                 Frame([&](engine::Input& in) {
                     in.TouchMove(0, centre + vec2(20.0f * float(f), 0.0f));
                     in.TouchMove(1, centre + vec2(100.0f + 20.0f * float(f), 0.0f));
                 });
             Frame([&](engine::Input& in) {
                 in.TouchUp(0, centre);
                 in.TouchUp(1, centre);
             });
         }},
        {"while the marker is held",
         [&] {
             cam().movingTarget = true;
             Drag(centre, centre + vec2(200.0f, -150.0f), 10);
             cam().movingTarget = false;
         }},
    };
    for (const Case& c : cases) {
        Drag(centre, centre + vec2(150.0f, -100.0f), 30);  // back from the corner, slowly
        Frames(60);
        const vec2 at = cam().transform().position();
        c.drag();
        Frames(30);
        EXPECT_EQ(cam().transform().position(), at) << c.what;
        EXPECT_TRUE(adv().IsShown() && !cam().IsLocked()) << c.what;
    }
}

TEST_F(AdventureCameraTest, TheViewMapToggleSwitchesBetweenFollowingAndTheFreeView) {
    TurnUnderWay();
    Frames(30);
    auto& board = *adv().uIAdventure;
    // Refused (and shown greyed out) between turns and while the pawn aims an item.
    for (const bool aiming : {false, true}) {
        adv().isAllowViewMap = aiming;
        if (aiming) pawn(0).SetState(AdventurePlayerState::UsingItem);
        Frame();
        EXPECT_FALSE(board.viewMap->interactable()) << aiming;
        board.SetIsViewMap(true);
        EXPECT_FALSE(board.IsViewMap()) << aiming;
        EXPECT_TRUE(cam().IsLocked()) << aiming;
    }
    adv().isAllowViewMap = true;
    pawn(0).SetState(AdventurePlayerState::Normal);
    Frame();
    EXPECT_TRUE(board.viewMap->interactable());

    // During the walk: the free, wide view, the pawn waits, the note shows (and reads from both
    // edges); pressed again, the close view follows the pawn that walks on.
    Press("viewMap");
    EXPECT_TRUE(board.IsViewMap());
    EXPECT_FALSE(cam().IsLocked());
    EXPECT_EQ(cam().WantedSize(), AdventureCamera::FREE_SIZE);
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Idle);
    ASSERT_TRUE(board.viewMapTxt->activeInHierarchy());
    const auto* farTxt = board.viewMapTxt->FindChild("ViewMapFar");
    ASSERT_NE(farTxt, nullptr);
    EXPECT_NEAR(std::fabs(farTxt->transform().localRotation()), 180.0f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(view().orthographicSize, AdventureCamera::FREE_SIZE, 1e-3f);
    // Keyboard: the focus ring on the toggle, Enter.
    ui().SetFocus(&board.viewMap->gameObject());
    Frame([](engine::Input& in) { in.KeyDown(engine::Key::Enter); });
    Frame([](engine::Input& in) { in.KeyUp(engine::Key::Enter); });
    EXPECT_FALSE(board.IsViewMap());
    EXPECT_TRUE(cam().IsLocked());
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Normal);
    EXPECT_FALSE(board.viewMapTxt->activeInHierarchy());
    Frames(60);
    EXPECT_NEAR(view().orthographicSize, AdventureCamera::LOCKED_SIZE, 1e-3f);

    // The map view ends when the turn ends (the pawn stays put) and when the screen shows again.
    Press("viewMap");
    ASSERT_TRUE(board.IsViewMap());
    adv().ActiveNextPlayer();
    EXPECT_FALSE(board.IsViewMap());
    EXPECT_TRUE(cam().IsLocked());
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Idle) << "a finished walk does not start again";
    TurnUnderWay();
    Press("viewMap");
    ASSERT_TRUE(board.IsViewMap());
    board.OnShow();
    EXPECT_FALSE(board.IsViewMap());
    EXPECT_TRUE(cam().IsLocked());
}

TEST_F(AdventureCameraTest, TheWinnersChestFliesToItsPanelBeforeTheEnd) {
    for (const int seat : {0, 2}) {
        SCOPED_TRACE(seat);
        StartBoard(0, core::TypeNumberPlayer::One);
        adv().numberCup = 1;
        adv().RandomChest([] {});
        Frames(190);
        adventure::AdventureBox& chest = *adv().cups[static_cast<std::size_t>(adv().indexCup)];
        adv().listSorted = {seat, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
        adv().currentPlayer = 0;
        adv().currentAdventurePlayer = &pawn(seat);
        adv().UpdateDiceValueOfCurrentPlayer(3);
        pawn(seat).dataPlayer.numberKey = 50;
        ASSERT_TRUE(adv().BuyCup(chest, pawn(seat)));
        adventure::AdventureWinChest& fly = *adv().uIAdventure->winChest;
        ASSERT_TRUE(fly.IsFlying());
        const vec2 from = fly.Position();
        const vec2 panel = adv().uIAdventure->GetPositionCurrentInfoPlayer(seat);
        const vec2 pawnAt =
            ui().canvas->ScreenToCanvas(view().WorldToScreenPoint(pawn(seat).transform().position()));
        EXPECT_LT(glm::distance(from, pawnAt), 1.0f) << "it rises from the winning pawn";
        EXPECT_EQ(cam().Target(), &pawn(seat).transform());
        Frames(30);
        EXPECT_NEAR(fly.Scale(), 1.0f, 0.05f);
        EXPECT_LT(glm::distance(fly.Position(), from), 1.0f) << "it swells in place first";
        Frames(80);
        EXPECT_LT(glm::distance(fly.Position(), panel), glm::distance(from, panel));
        Frames(12);
        EXPECT_FALSE(fly.IsFlying()) << "landed and gone";
        EXPECT_FALSE(fly.gameObject().activeSelf());
        Frames(10);
        ASSERT_NE(popup().TopPopup(), nullptr);
        EXPECT_EQ(popup().TopPopup()->state, ui::PopupState::QuickGameEnd);
        popup().InActiveState(true, {});
    }
}

}  // namespace
}  // namespace adventure_tests
