/*
 * Checks the screen shown during a match: its clocks, scores and per-game layout, the start
 * markers, the pause overlay and the warning about failed saves. Values reach the page through the
 * screen manager's update calls, much as a running game sends them, and the tests read the
 * resulting texts, colours and active flags. The pause tests play real rounds by button or by a
 * scripted keyboard. Much of it depends on time: the start freeze and the pause both hold game
 * time still, while the interface has to keep running.
 */
#include <fmt/format.h>

#include "core/GameStates.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MiniGameDescriptor.h"
#include "ui/DelayAnim.h"
#include "ui/PausePopup.h"
#include "ui/StartCue.h"
#include "ui/UIGamePlay.h"
#include "ui/UIPopup.h"
#include "ui/UiFixture.h"

namespace ui_tests {
namespace {

using core::GameState;
using ui::ScreenState;

// Shows the match page without starting a match, which is enough for the layout and value tests;
// tests that need a running game call PlayGame themselves.
class HudTest : public UiFixture {
protected:
    ui::UIGamePlay& hud() { return *screen().Get<ui::UIGamePlay>(ScreenState::GamePlay); }
    void ShowFor(GameState g) {
        // The game has to be set before the page is shown, because showing it picks the layout for
        // the current game and resets the values.
        gc().currentGameState = g;
        screen().SetActiveState(ScreenState::GamePlay, false);
    }
};

// Minutes are total / 60 and seconds the remainder, so 75 gives 1 and 15. There is no hours field:
// 6000 seconds read as 100 minutes.
TEST(UIGamePlayTime, ConvertIntToTime) {
    const struct {
        int t;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {75, "01:15"}, {600, "10:00"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(ui::UIGamePlay::ConvertIntToTime(c.t), c.text) << c.t;
}

// Rounding up keeps the clock off zero until the time is really gone: 0.01 still reads 00:01, and
// 59.2 becomes 60 and so 01:00. Whole values are not pushed up, and a time slightly below zero
// reads 00:00 instead of a negative text.
TEST_F(HudTest, ClocksRoundUpToWholeSeconds) {
    ShowFor(GameState::Soccer);
    const struct {
        float time;
        const char* text;
    } cases[] = {{59.2f, "01:00"}, {0.0f, "00:00"},  {600.0f, "10:00"},
                 {0.01f, "00:01"}, {61.0f, "01:01"}, {-0.7f, "00:00"}};
    for (const auto& c : cases) {
        screen().ExcuteOnUpdateTime(c.time);
        EXPECT_EQ(hud().timeTxtBot->text, c.text) << c.time;
        EXPECT_EQ(hud().timeTxtTop->text, c.text) << c.time;
    }
}

TEST_F(HudTest, LayoutPerGame) {
    const struct {
        GameState game;
        bool home, scores, clock, race, health, bullets;
    } cases[] = {
        {GameState::Soccer, true, true, true, false, false, false},
        {GameState::StickBall, true, true, false, false, false, false},
        {GameState::Dynamite, true, true, false, false, false, false},
        {GameState::PaintBall, true, true, true, false, false, true},
        {GameState::GhostAttack, true, false, false, false, false, false},
        {GameState::NinjaWarrior, true, false, false, false, true, false},
        {GameState::Warzone, true, false, false, false, true, false},
        {GameState::Alive, true, false, false, false, false, true},
        {GameState::RacingBoiz, true, false, false, true, false, false},
    };
    // The same page is shown for one game after another, so each pass also proves that parts of
    // the previous layout are switched off. After PaintBall, for example, the clock and the
    // bullets have to vanish for GhostAttack.
    for (const auto& c : cases) {
        ShowFor(c.game);
        const std::string g = core::GameStateName(c.game);
        EXPECT_EQ(hud().home->activeSelf(), c.home) << g;
        EXPECT_EQ(hud().playScores->activeSelf(), c.scores) << g;
        // The clocks are checked through the hierarchy, which also catches a clock hidden by
        // switching off an object above it.
        EXPECT_EQ(hud().timeTxtBot->gameObject().activeInHierarchy(), c.clock) << g;
        EXPECT_EQ(hud().timeTxtTop->gameObject().activeInHierarchy(), c.clock) << g;
        EXPECT_EQ(hud().race->activeSelf(), c.race) << g;
        EXPECT_EQ(hud().healthInfo->gameObject().activeSelf(), c.health) << g;
        EXPECT_EQ(hud().bulletGroup->gameObject().activeSelf(), c.bullets) << g;
    }
    // Showing the page puts the lap text back to its start value; the update then changes only the
    // first number.
    ShowFor(GameState::RacingBoiz);
    EXPECT_EQ(hud().raceTxt->text, "0/3");
    screen().ExcuteOnUpdateRace(2);
    EXPECT_EQ(hud().raceTxt->text, "2/3");
}

TEST_F(HudTest, ScoresSeatColoursAndFarSeatsTurned) {
    ShowFor(GameState::Soccer);
    screen().ExcuteOnUpdateScore({4, 7, 1, 2});
    // The second list covers seats 0 and 1 only, so seats 2 and 3 keep the 1 and 2 from the first.
    screen().ExcuteOnUpdateScore({9, 8});
    const char* expected[4] = {"9", "8", "1", "2"};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(hud().scoreTxts[s]->text, expected[s]) << "a short list updates only its own seats";
        EXPECT_EQ(hud().colorPlayers[s]->color, gm().GetColorPlayer(s));
    }
    // The rotation is read from the text's parent, which is the object that is turned for the far
    // edge.
    auto turned = [](engine::Text* t) {
        return t->gameObject().parent()->transform().localRotation() == 180.0f;
    };
    EXPECT_FALSE(turned(hud().scoreTxts[0]));
    EXPECT_TRUE(turned(hud().scoreTxts[1]));
    EXPECT_TRUE(turned(hud().scoreTxts[2]));
    EXPECT_FALSE(turned(hud().scoreTxts[3]));
    EXPECT_TRUE(turned(hud().timeTxtTop));
    ShowFor(GameState::Soccer);
    EXPECT_EQ(hud().scoreTxts[0]->text, "0") << "a new match starts at zero";
}

TEST_F(HudTest, BulletsShowTheSeatsAmmunition) {
    ShowFor(GameState::Alive);
    // Seat 1 has 3 rounds left: icons 0 to 2 stay opaque and 3 and 4 fade out. Spent rounds are
    // hidden through alpha, so the list keeps its five icons.
    screen().ExcuteOnUpdateBullet(1, 3);
    const auto& icons = hud().bulletGroup->bullets[1]->bulletcanvas;
    // Must stop the test on a wrong size, because the loop below indexes all five.
    ASSERT_EQ(icons.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(icons[i]->color.a, i < 3 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(hud().bulletGroup->bullets[0]->bulletcanvas[4]->color.a, 1.0f) << "other seats untouched";
    screen().ExcuteOnUpdateBullet(7, 1);  // no such seat: ignored
}

TEST_F(HudTest, HealthBarsStartFullAndFollowTheGame) {
    ShowFor(GameState::NinjaWarrior);
    hud().healthInfo->UpdateInfo(2, 0.25f);
    // Index 9 is beyond the four seats. The call has to be harmless and leave the value just set
    // for seat 2 alone.
    hud().healthInfo->UpdateInfo(9, 0.1f);
    EXPECT_FLOAT_EQ(hud().healthInfo->healthBars[2]->fillAmount, 0.25f);
    // Showing the page again is what refills the bars; without it the 0.25 would carry over into
    // the next match.
    ShowFor(GameState::NinjaWarrior);
    for (auto* bar : hud().healthInfo->healthBars) EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

// The match screen's button pauses; leaving takes a second, confirming press (touch has no
// Escape, so both a game with only the button and one with scores and clocks are tried).
TEST_F(HudTest, PauseButtonLeavesTheMatchOnlyAfterAConfirmation) {
    // One fake game per game state, indexed by the state's value, which is how the check near the
    // end finds the game just played.
    auto games = AddFakeGames(core::GAME_COUNT);
    // The second pass starts from whatever the first left behind, so a pause or a stopped clock
    // that survived leaving would show up there.
    for (GameState g : {GameState::GhostAttack, GameState::Soccer}) {
        SCOPED_TRACE(core::GameStateName(g));
        gc().playMode = core::PlayMode::Quickgame;
        gc().PlayGame(g, 0);
        // Runs past the start freeze, so the zero time scale checked below comes from the pause.
        game->RunSeconds(1.2f);
        ASSERT_EQ(Shown(), ScreenState::GamePlay);
        Press("pause");
        ASSERT_EQ(popup().TopPopup(), popup().GetPopup(ui::PopupState::Pause));
        EXPECT_EQ(game->scene().time().timeScale, 0.0f) << "game time stops under the pause";
        Press("leave");
        EXPECT_EQ(Shown(), ScreenState::GamePlay) << "the first press only asks";
        // Declining must return to the overlay with its leave button working, since the next press
        // uses it again.
        Press("leaveNo");
        Press("leave");
        Press("leaveYes");
        EXPECT_EQ(Shown(), ScreenState::Home);
        EXPECT_FALSE(popup().IsOpen());
        EXPECT_FALSE(games[static_cast<std::size_t>(g)]->gameObject().activeSelf());
        // Leaving has to undo the pause, or Home and the next match would start with game time
        // standing still.
        EXPECT_EQ(game->scene().time().timeScale, 1.0f);
    }
}

// Escape pauses (a pad's Start arrives as Escape too), the arrows and Enter work the overlay, and
// Escape backs out step by step. Game time stands still while paused, the start freeze included.
TEST_F(HudTest, KeyboardPausesResumesAndLeaves) {
    AddFakeGames(core::GAME_COUNT);
    engine::Input input;
    ui().SetInput(&input);
    // Press and release are fed in separate frames, so each tap is one complete key press. The
    // events must lie between BeginFrame and EndFeed, and the game has to run a frame to react to
    // them.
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
    auto* pause = popup().GetPopup<ui::PausePopup>(ui::PopupState::Pause);
    gc().playMode = core::PlayMode::Quickgame;
    gc().PlayGame(GameState::Soccer, 0);
    // Three frames are far shorter than the freeze, so the pause arrives while time is already
    // stopped for another reason.
    game->RunFrames(3);
    tap(engine::Key::Escape);  // during the start freeze
    ASSERT_EQ(popup().TopPopup(), pause);
    // Compared for exact equality afterwards: with a time scale of zero nothing at all may be
    // added.
    const double before = game->scene().time().time;
    game->RunSeconds(3.0f);  // longer than the freeze
    EXPECT_EQ(game->scene().time().time, before) << "the freeze ending under the pause does not restart time";
    tap(engine::Key::Escape);
    EXPECT_FALSE(popup().IsOpen()) << "Escape resumes";
    // Resuming must really let time go on, even though the pause began inside the freeze.
    game->RunSeconds(0.5f);
    EXPECT_GT(game->scene().time().time, before);

    tap(engine::Key::Escape);
    ASSERT_EQ(popup().TopPopup(), pause);
    tap(engine::Key::Right);  // the focus appears on the near edge's resume
    ASSERT_NE(ui().Focused(), nullptr);
    EXPECT_EQ(ui().Focused()->name(), "resume");
    // Two steps to the right lead from resume to leave, with one more control between them.
    tap(engine::Key::Right);
    tap(engine::Key::Right);
    ASSERT_EQ(ui().Focused()->name(), "leave");
    tap(engine::Key::Enter);
    EXPECT_TRUE(pause->IsAsking());
    ASSERT_NE(ui().Focused(), nullptr);
    EXPECT_EQ(ui().Focused()->name(), "leaveNo") << "Enter again must not leave by accident";
    // Here Escape only cancels the question. The overlay stays open and the focus returns to
    // resume, so the same two steps right reach leave again below.
    tap(engine::Key::Escape);
    EXPECT_FALSE(pause->IsAsking()) << "Escape takes the question back";
    EXPECT_EQ(Shown(), ScreenState::GamePlay);
    ASSERT_NE(ui().Focused(), nullptr);
    EXPECT_EQ(ui().Focused()->name(), "resume");
    tap(engine::Key::Right);
    tap(engine::Key::Right);
    tap(engine::Key::Enter);
    ASSERT_TRUE(pause->IsAsking());
    // The question opens on the refusing answer, so confirming takes a deliberate step left first.
    tap(engine::Key::Left);
    ASSERT_EQ(ui().Focused()->name(), "leaveYes");
    tap(engine::Key::Enter);
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_EQ(game->scene().time().timeScale, 1.0f);
}

// The overlay names the game and gives its rules from the game's own description.
TEST_F(HudTest, PauseShowsTheGamesRules) {
    AddFakeGames(core::GAME_COUNT);
    gc().playMode = core::PlayMode::Quickgame;
    gc().PlayGame(GameState::GhostAttack, 0);
    game->RunSeconds(1.2f);
    Press("pause");
    Press("howToPlay");
    auto* pause = popup().GetPopup<ui::PausePopup>(ui::PopupState::Pause);
    ASSERT_TRUE(pause->IsShowingRules());
    // The expected texts come from the registered description and not from literals, so rewording
    // a game's rules does not break the test.
    const framework::MiniGameDescriptor* d = framework::MiniGames::Find(GameState::GhostAttack);
    ASSERT_NE(d, nullptr);
    // Searches for the name and the rules inside the shown texts, which leaves the overlay free to
    // add words around them.
    EXPECT_NE(pause->titleText().text.find(std::string(d->name)), std::string::npos);
    EXPECT_NE(pause->rulesText().text.find(std::string(d->howToPlay)), std::string::npos);
    // Back leads from the rules to the overlay, not out of the pause; resume is then what closes
    // it.
    Press("rulesBack");
    EXPECT_FALSE(pause->IsShowingRules());
    Press("resume");
    EXPECT_FALSE(popup().IsOpen());
}

// Once the result is in, the pause button does nothing: the result popup owns the screen.
TEST_F(HudTest, NoPauseOverTheResult) {
    auto games = AddFakeGames(core::GAME_COUNT);
    gc().playMode = core::PlayMode::Quickgame;
    gc().PlayGame(GameState::Soccer, 0);
    game->RunSeconds(1.2f);
    game->gameStates().SetPlayState(core::PlayState::Win);
    // Scores arriving in the Win state bring up the result on the next frame.
    games[2]->CheckScore({3, 0, 0, 3});
    game->RunFrames(1);
    // Calls the button's handler directly, so the refusal is proved in the handler itself and does
    // not depend on the popup covering the button.
    hud().In_Pause();
    EXPECT_EQ(popup().TopPopup(), popup().GetPopup(ui::PopupState::QuickGameEnd));
}

// During the start freeze each seat's marker stands over its player, turned to its edge, with the
// seat's name, "CPU" on the computer's seats, a person's controls and a count; it goes with the freeze.
TEST_F(HudTest, StartCueMarksEverySeatDuringTheFreeze) {
    gc().playMode = core::PlayMode::Quickgame;
    // Two people take seats 0 and 1, so seats 2 and 3 are the computer's: they get the CPU mark
    // and no controls text.
    gc().typeNumberPlayer = core::TypeNumberPlayer::Two;
    gc().PlayGame(GameState::GhostAttack, 0);
    game->RunFrames(2);
    const ui::StartCue& cue = *hud().startCue;
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        ASSERT_TRUE(cue.Marker(s).activeInHierarchy());
        EXPECT_EQ(cue.NameText(s).text, fmt::format("P{}", s + 1));
        EXPECT_EQ(cue.ShowsCpu(s), s > 1);
        EXPECT_EQ(cue.ControlsTextOf(s).gameObject().activeSelf(), s <= 1);
        EXPECT_EQ(cue.CountText(s).text, "3");
        const bool far = s == 1 || s == 2;
        EXPECT_FLOAT_EQ(cue.Marker(s).transform().localRotation(), far ? 180.0f : 0.0f);
    }
    EXPECT_EQ(cue.ControlsTextOf(0).text, "touch the stick") << "no keyboard in this run: touch only";
    // Half the delay falls in the middle third of a 3-2-1 count, so the number is 2. Another full
    // delay makes one and a half in all, safely past the end of the freeze.
    game->RunSeconds(gc().TimeDelay() * 0.5f);
    EXPECT_EQ(cue.CountText(0).text, "2");
    game->RunSeconds(gc().TimeDelay());
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(cue.Marker(s).activeInHierarchy()) << s;
}

// The flag picks the wording for a game played with one button instead of a stick. A pad wins over
// the keys of the seat it takes, and without an input object only touch remains.
TEST(StartCueControls, EachSeatsKeysPadOrTouch) {
    engine::Input keys;
    EXPECT_EQ(ui::StartCue::ControlsText(0, false, &keys), "WASD + Space");
    EXPECT_EQ(ui::StartCue::ControlsText(1, false, &keys), "Arrows + Enter");
    EXPECT_EQ(ui::StartCue::ControlsText(3, true, &keys), "Num 0");
    // The 5 is the pad's own id, not a seat; the seat is assigned when the pad is added.
    keys.PadAdded(5);  // takes seat 0
    EXPECT_EQ(ui::StartCue::ControlsText(0, true, &keys), "Pad: A");
    EXPECT_EQ(ui::StartCue::ControlsText(0, false, &keys), "Pad: stick");
    EXPECT_EQ(ui::StartCue::ControlsText(2, true, nullptr), "touch the button");
}

TEST_F(HudTest, SaveProblemIsShownWithTheFolderUntilSavingWorks) {
    game->RunFrames(1);
    // The strip starts switched off, and the lookup must find it all the same.
    engine::GameObject* strip = game->scene().Find("saveProblem", true);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->activeSelf());
    // The event is raised by hand, so no save has to fail for real. True shows the strip and
    // false, meaning saving works again, hides it.
    gm().OnSaveProblem.Raise(true);
    EXPECT_TRUE(strip->activeSelf());
    const auto* text = game->scene().Find("saveProblemTxt", true)->GetComponent<engine::Text>();
    EXPECT_NE(text->text.find(gm().SaveFolder()), std::string::npos);
    gm().OnSaveProblem.Raise(false);
    EXPECT_FALSE(strip->activeSelf());
}

TEST_F(HudTest, DelayAnimSpansTheStartFreeze) {
    auto& o = game->scene().CreateObject("Pulse");
    // Switched off before the component is added, so that the animation starts at the later
    // activation, when the time scale is already zero.
    o.SetActive(false);
    o.AddComponent<ui::DelayAnim>();
    game->scene().time().timeScale = 0.0f;
    o.SetActive(true);
    // Game time stands still here, so any change in scale proves that the animation runs on
    // unscaled time. It reads about 1.5 after half a second and has shrunk to nothing by 1.05
    // seconds, which is why a frozen match can still show it.
    game->RunSeconds(0.5f);
    EXPECT_NEAR(o.transform().localScale().x, 1.5f, 0.05f);
    game->RunSeconds(0.55f);
    EXPECT_NEAR(o.transform().localScale().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace ui_tests
