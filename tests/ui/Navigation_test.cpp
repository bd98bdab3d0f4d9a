/*
 * Checks how screens and popups follow one another and how the player reaches them by key or
 * touch. A screen change passes the advertisement gate, then the page lookup, and then shows the
 * page and updates the back history; popups keep a layer and a history of their own. Failed
 * lookups are expected to log a warning and leave the current view alone. The input tests feed
 * scripted events frame by frame, so focus and presses take the same path as in play.
 */
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "presentation/AudioManager.h"
#include "ui/ButtonCallBack.h"
#include "ui/IScreen.h"
#include "ui/UiFixture.h"

namespace ui_tests {
namespace {

using ui::PopupState;
using ui::ScreenState;

// A page standing in for one that a later feature registers.
ui::IScreen& AddPage(app::Game& game, ScreenState state) {
    auto& o = game.scene().CreateObject("Page", &game.ui().canvas->gameObject());
    auto& page = o.AddComponent<ui::IScreen>(state);
    // Switched off before it is registered, so the page stays hidden until a screen change shows
    // it.
    o.SetActive(false);
    game.ui().screen->Register(&page);
    return page;
}

TEST_F(UiFixture, StartsOnHomeWithAnEmptyHistory) {
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_TRUE(screen().stateHistory.empty());
    EXPECT_TRUE(screen().activeScreen->gameObject().activeSelf());
    // The daily reward that opens by itself at the start has been closed by now, so the tests
    // begin with an empty popup layer.
    EXPECT_FALSE(popup().IsOpen());
}

// The fake clock stands in for waiting. Before the minute is up a change happens at once and no
// advertisement is asked for; afterwards the change is held in a callback until the advertisement
// ends.
TEST_F(UiFixture, InterstitialGateOpensAfterTheFirstMinute) {
    screen().SetActiveState(ScreenState::ChooseGame, false);
    EXPECT_TRUE(interstitials.empty());
    EXPECT_EQ(Shown(), ScreenState::ChooseGame);

    clock.Advance(60.0);
    screen().SetActiveState(ScreenState::NumberPlayer, false);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(Shown(), ScreenState::ChooseGame) << "the switch waits for the advertisement";
    // Plays the part of the advertisement finishing: the stored callback is what carries out the
    // waiting switch.
    interstitials[0]();
    EXPECT_EQ(Shown(), ScreenState::NumberPlayer);
    // This second callback is deliberately not run; only the request itself is counted.
    screen().JumpBack();
    EXPECT_EQ(interstitials.size(), 2u) << "every later change is offered to the advertisement";
}

// With nothing to go back to, Home is shown like an ordinary change and therefore enters the
// history.
TEST_F(UiFixture, JumpBackOnAFreshStartShowsHomeAndPushesIt) {
    screen().JumpBack();
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_EQ(screen().stateHistory, std::vector<ScreenState>{ScreenState::Home});
}

TEST_F(UiFixture, StoreThenBackKeepsTheHistoryAsStoreHome) {
    AddPage(*game, ScreenState::Store);
    // The history runs as follows: Store is pushed; the first step back finds no earlier entry, so
    // it shows Home and pushes it; the second drops Home and shows Store, which is now the last
    // entry. Going back to an existing entry does not push it again.
    screen().SetActiveState(ScreenState::Store, false);
    screen().JumpBack();
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_EQ(screen().stateHistory, (std::vector<ScreenState>{ScreenState::Store, ScreenState::Home}));
    screen().JumpBack();
    EXPECT_EQ(Shown(), ScreenState::Store);
    EXPECT_EQ(screen().stateHistory, std::vector<ScreenState>{ScreenState::Store});
}

TEST_F(UiFixture, BannerFollowsTheScreenAndAMissingPageOnlyWarns) {
    CaptureLog();
    // Removing the entry imitates a page that was not registered. The change must then fail with a
    // warning and touch neither the shown page nor the history.
    screen().screenDictionary.erase(ScreenState::TournamentMode);
    screen().SetActiveState(ScreenState::TournamentMode, false);
    EXPECT_TRUE(Logged("The key <b>TournamentMode</b> doesn't exist so you can't activate the menu!"));
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_TRUE(screen().stateHistory.empty());
    screen().SetActiveState(ScreenState::GamePlay, false);
    EXPECT_EQ(banner, (std::vector<bool>{true, false}))
        << "banner decided before the page check; hidden in a match";
}

// The first registration wins: a second page for the same state is refused with false and a
// warning, so pointers already handed out stay valid for that state.
TEST_F(UiFixture, RepeatedRegistrationWarnsAndKeepsTheFirstPage) {
    CaptureLog();
    ui::IScreen* first = screen().Get(ScreenState::Home);
    auto& o = game->scene().CreateObject("Second");
    auto& second = o.AddComponent<ui::IScreen>(ScreenState::Home);
    EXPECT_FALSE(screen().Register(&second));
    EXPECT_TRUE(Logged("The key <b>Home</b> already exists in the menu dictionary!"));
    EXPECT_EQ(screen().Get(ScreenState::Home), first);
    // The popup side gets the same treatment: a missing entry may only warn, and must not switch
    // on the popup layer.
    popup().popupDictionary.erase(PopupState::AdventureTutorial);
    popup().OnShow(PopupState::AdventureTutorial, false);
    EXPECT_TRUE(Logged("The key <b>AdventureTutorial</b> doesn't exist"));
    EXPECT_FALSE(popup().IsOpen()) << "an empty layer would block the screen";
}

TEST_F(UiFixture, APopupReplacesTheOpenOneAndAnOverrideStaysOnTop) {
    popup().OnShow(PopupState::Setting, false);
    ui::IPopup* setting = popup().GetPopup(PopupState::Setting);
    ui::IPopup* medal = popup().GetPopup(PopupState::Medal);
    // An ordinary show hides the popup that was open, so only one of the two is visible. The
    // override adds a layer instead, and it is not recorded: the history below has no entry for
    // EndPopup.
    popup().OnShow(PopupState::Medal, false);
    EXPECT_FALSE(setting->gameObject().activeSelf());
    EXPECT_TRUE(medal->gameObject().activeSelf());
    popup().OverrideShow(PopupState::EndPopup);
    EXPECT_TRUE(medal->gameObject().activeSelf()) << "the override leaves the popup beneath visible";
    EXPECT_EQ(popup().TopPopup(), popup().GetPopup(PopupState::EndPopup));
    // The daily reward opened by itself at the start (a first run has day one ready).
    EXPECT_EQ(popup().stateHistory,
              (std::vector<PopupState>{PopupState::DailyReward, PopupState::Setting, PopupState::Medal}));
}

TEST_F(UiFixture, ClosingRightAwayNeverRunsTheCallback) {
    int ran = 0;
    popup().OnShow(PopupState::Setting, false);
    // True closes at once and drops the callback, so code that relies on the callback has to use
    // the animated close. The 60 frames rule out that it merely runs late.
    popup().InActiveState(true, [&] { ++ran; });
    EXPECT_FALSE(popup().IsOpen());
    game->RunFrames(60);
    EXPECT_EQ(ran, 0);

    popup().OnShow(PopupState::Setting, false);
    popup().InActiveState(false, [&] { ++ran; });
    EXPECT_TRUE(popup().IsOpen()) << "the animated close takes a moment";
    // The callback belongs to the end of the closing animation and has run exactly once by then.
    FinishClose();
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_FALSE(popup().GetPopup(PopupState::Setting)->gameObject().activeSelf());
    EXPECT_EQ(ran, 1);
}

TEST_F(UiFixture, EveryButtonClicksBeforeItsAction) {
    const engine::AudioClip* click = game->audioManager().GetClip(presentation::SoundType::Click).clip;
    ASSERT_NE(click, nullptr);
    engine::Button& b = ui().canvas->gameObject().AddComponent<engine::Button>();
    bool clickedFirst = false;
    // The action looks at the audio history while it runs. If the click is already the last sound
    // played, it came before the action.
    ui::ButtonCallBack::AddListener(
        b, [&] { clickedFirst = !audio.history().empty() && audio.history().back().clip == click; });
    // Forgets earlier sounds, so that an old click cannot satisfy the check.
    audio.ClearHistory();
    b.Click();
    EXPECT_TRUE(clickedFirst);
}

TEST_F(UiFixture, KeyboardAloneReachesTheGameListAndComesBack) {
    engine::Input input;
    ui().SetInput(&input);
    // One tap is a press frame followed by a release frame, so repeated taps of the same key count
    // as separate presses.
    auto tap = [&](engine::Key k) {
        input.BeginFrame();
        input.KeyDown(k);
        input.EndFeed();
        game->RunFrames(1);
        input.BeginFrame();
        input.KeyUp(k);
        input.EndFeed();
        game->RunFrames(1);
    };
    // The first press shows the focus on the way into play, not on the gear in the corner.
    tap(engine::Key::Down);
    // Stops the test here if nothing has the focus, because the lines below dereference it.
    ASSERT_NE(ui().Focused(), nullptr);
    EXPECT_EQ(ui().Focused()->name(), "quickmatchBtn");
    tap(engine::Key::Right);
    EXPECT_EQ(ui().Focused()->name(), "adventureBtn");
    // The ring is drawn centred on the focused button (laid out as a frame of the window would).
    engine::UiSystem::Of(game->scene()).ProcessInput(game->scene(), input);
    const auto* ring = ui().focusRing->gameObject().GetComponent<engine::RectTransform>();
    const auto* focused = ui().Focused()->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(ring && focused);
    EXPECT_NEAR(ring->canvasCenter().x, focused->canvasCenter().x, 1.0f);
    EXPECT_NEAR(ring->canvasCenter().y, focused->canvasCenter().y, 1.0f);
    // It stands clear of the button with a broad gold band, so it reads on white cards too.
    EXPECT_GE(ring->size().x, focused->size().x + 26.0f);
    // 26 units more in each direction leave 13 on each side when the ring is centred.
    EXPECT_GE(ring->size().y, focused->size().y + 26.0f);
    // Draws the ring from its recipe, so the check is on real pixels and needs no window.
    const engine::Bitmap art = engine::Rasterize(game->graphics().recipes().entries().at("ui/focus")());
    int gold = 0;
    // Walks the middle row from the left edge to the centre, so only the left band is counted and
    // the right one cannot make up for a thin one.
    for (int x = 0; x < art.width / 2; ++x) {
        const engine::Color c = art.GetPixel(x, art.height / 2);
        // Adds 1 for each pixel that is nearly opaque with strong red, fairly strong green and
        // little blue. Half-transparent edge pixels do not count.
        gold += c.a > 0.9f && c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
    }
    EXPECT_GE(gold, 9) << "gold pixels across the ring's band";
    tap(engine::Key::Left);
    ASSERT_EQ(ui().Focused()->name(), "quickmatchBtn");
    // Enter acts on the focused button and Escape goes back a screen, so the whole trip needs no
    // pointer.
    tap(engine::Key::Enter);
    EXPECT_EQ(Shown(), ScreenState::ChooseGame);
    tap(engine::Key::Escape);
    EXPECT_EQ(Shown(), ScreenState::Home);

    ASSERT_NE(ui().Focused(), nullptr) << "back on Home the focus is where it was";
    EXPECT_EQ(ui().Focused()->name(), "quickmatchBtn");
    tap(engine::Key::Escape);
    EXPECT_EQ(Shown(), ScreenState::Home) << "Escape on the home screen stays there";
    tap(engine::Key::Right);
    // Moves the focus off the button it started on, so that the check after the popup proves it
    // was remembered and not just reset.
    ASSERT_EQ(ui().Focused()->name(), "adventureBtn");
    popup().OnShow(PopupState::Setting, false);
    tap(engine::Key::Escape);
    FinishClose();
    EXPECT_FALSE(popup().IsOpen()) << "Escape closes a popup";
    // The popup is gone after FinishClose; one more frame gives the page time to take the focus
    // back.
    game->RunFrames(1);
    ASSERT_NE(ui().Focused(), nullptr) << "the focus survives the popup";
    EXPECT_EQ(ui().Focused()->name(), "adventureBtn");
    tap(engine::Key::Enter);
    EXPECT_EQ(Shown(), ScreenState::NumberPlayer) << "and Enter presses it at once";
}

// Touches are given in screen points, so the layout has to be up to date before a button's
// position is asked for. That is why an empty frame comes before each lookup.
TEST_F(UiFixture, ATapOnTheScreenPressesTheButtonUnderIt) {
    engine::Input input;
    engine::UiSystem& system = engine::UiSystem::Of(game->scene());
    // Events go in between BeginFrame and EndFeed, then the interface handles them, then the game
    // runs a frame.
    auto frame = [&](const std::function<void()>& feed) {
        input.BeginFrame();
        feed();
        input.EndFeed();
        system.ProcessInput(game->scene(), input);
        game->RunFrames(1);
    };
    glm::vec2 at{0.0f};
    frame([] {});  // lays the page out
    ASSERT_TRUE(ui().canvas->ScreenPointOf("quickmatchBtn", at));
    // Finger down and finger up come in separate frames at the same point, which makes a tap; the
    // button acts once both have been handled.
    frame([&] { input.TouchDown(1, at); });
    frame([&] { input.TouchUp(1, at); });
    EXPECT_EQ(Shown(), ScreenState::ChooseGame);
    // A finger that slides off before lifting presses nothing.
    frame([] {});
    // The back button belongs to the page just opened. Had the slide counted as a press, the
    // screen would have gone back to Home, so staying on ChooseGame is the proof.
    ASSERT_TRUE(ui().canvas->ScreenPointOf("back", at));
    frame([&] { input.TouchDown(2, at); });
    // The offset takes the finger well outside the button, and it is lifted at that same far
    // point, not back over the button.
    frame([&] { input.TouchMove(2, at + glm::vec2(400.0f, 300.0f)); });
    frame([&] { input.TouchUp(2, at + glm::vec2(400.0f, 300.0f)); });
    EXPECT_EQ(Shown(), ScreenState::ChooseGame);
}

}  // namespace
}  // namespace ui_tests
