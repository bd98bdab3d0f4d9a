/*
 * Walks the menu pages from the home screen to the start of a match, a championship or an
 * adventure. Tests press widgets by name, let frames pass, then read the active screen, the page's
 * texts and the shared game controller. FakeGame objects stand in for the mini-games and record
 * how often, and on which map, they were shown, while hooks in ui().modes are replaced by lambdas
 * that copy what the UI hands over. Tests that jump straight to a page set playMode first where
 * the page depends on it. Layout tests size the canvas by hand, since nothing is drawn.
 */
#include <fmt/format.h>

#include "adventure/Adventure.h"
#include "adventure/AdventureTutorial.h"
#include "adventure/UIAdventure.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UIChooseGame.h"
#include "ui/UIChooseMap.h"
#include "ui/UIGameSelected.h"
#include "ui/UIHome.h"
#include "ui/UINumberPlayer.h"
#include "ui/UiFixture.h"

namespace ui_tests {
namespace {

using core::GameState;
using ui::PopupState;
using ui::ScreenState;

// Fetch this again after a Restart: the page belongs to the game that Restart destroys.
ui::UIHome& Home(ui::UIScreen& s) { return *s.Get<ui::UIHome>(ScreenState::Home); }

TEST_F(UiFixture, HomeShowsTheProfile) {
    gm().SetLevel(2);
    gm().SetExp(3);
    gm().UpdateCoin(125);
    // Shows the page again so that it picks up the new level and experience.
    Home(screen()).OnShow();
    ui::UIHome& home = Home(screen());
    // Read after SetLevel, since the experience needed belongs to the current level's data.
    const int need = gm().CurrentLevelData().exp;
    EXPECT_EQ(home.levelTxt->text, "2");
    EXPECT_EQ(home.expTxt->text, fmt::format("3/{}", need));
    // Both operands are floats; whole-number division would give 0 for any need above 3.
    EXPECT_FLOAT_EQ(home.expFill->fillAmount, 3.0f / static_cast<float>(need));
    EXPECT_EQ(home.coinsTxt->text, "125") << "the coin text follows every coin change";
}

TEST_F(UiFixture, BadgesFollowTheCalendarAndSpinNotices) {
    ui::UIHome& home = Home(screen());
    // Both badges start off, so the first notice can be seen to light its own badge and leave the
    // other dark.
    home.SetIsShowSpin(false);
    home.SetIsShowDaily(false);
    gm().OnShowSpin.Raise();
    EXPECT_TRUE(home.spinNotifi->activeSelf());
    EXPECT_FALSE(home.dailyNotifi->activeSelf());
    gm().OnShowDaily.Raise();
    EXPECT_TRUE(home.IsShowDaily());
    EXPECT_TRUE(home.dailyNotifi->activeSelf());
}

TEST_F(UiFixture, FreeCoinButtonGoesAfterTheTenthVideoAndStaysAwayAtStart) {
    // Starting at 8 leaves two paid videos to the limit: the unfinished one does not count, the
    // next makes 9 and the button stays, the last makes 10 and hides it.
    gm().SetNumberFreeCoin(8);
    const int coins = gm().Coin();
    Press("claimBtn");
    AnswerVideo(false);
    EXPECT_EQ(gm().Coin(), coins) << "an unfinished video pays nothing";
    Press("claimBtn");
    AnswerVideo(true);
    EXPECT_EQ(gm().Coin(), coins + 200);
    EXPECT_TRUE(Home(screen()).claimBtn->gameObject().activeSelf());
    Press("claimBtn");
    AnswerVideo(true);
    EXPECT_EQ(gm().NumberFreeCoin(), 10);
    EXPECT_FALSE(Home(screen()).claimBtn->gameObject().activeSelf());
    // The count of 10 comes back from the profile, so the button must already be hidden in a newly
    // built game.
    Restart();
    EXPECT_FALSE(Home(screen()).claimBtn->gameObject().activeSelf());
}

TEST_F(UiFixture, MedalOpensEveryTimeHomeShowsWhileCoinsWait) {
    gm().SetCoinWait(30);
    screen().SetActiveState(ScreenState::Home, false);
    EXPECT_EQ(popup().TopPopup(), popup().GetPopup(PopupState::Medal));
    // The first medal popup is closed before leaving, so the one found after JumpBack must have
    // been opened by Home showing again.
    popup().InActiveState(true, {});
    screen().SetActiveState(ScreenState::ChooseGame, false);
    screen().JumpBack();
    EXPECT_EQ(popup().TopPopup(), popup().GetPopup(PopupState::Medal));
}

TEST_F(UiFixture, CupChooserStaysBetweenOneAndFive) {
    int copied = 0;
    ui().modes.setNumberCup = [&](int n) { copied = n; };
    gc().playMode = core::PlayMode::Adventure;
    screen().SetActiveState(ScreenState::NumberPlayer, false);
    auto& np = *screen().Get<ui::UINumberPlayer>(ScreenState::NumberPlayer);
    EXPECT_TRUE(np.adventureGroup->activeSelf());
    // The chooser starts at 1, so this press would make 0 if the lower bound did not hold.
    Press("desNumberCup");
    EXPECT_EQ(np.NumberCup(), 1);
    // Six steps up from 1 would reach 7; the value stops at 5, and the hook's last copy agrees.
    for (int i = 0; i < 6; ++i) Press("insNumberCup");
    EXPECT_EQ(np.NumberCup(), 5);
    EXPECT_EQ(np.numberCupTxt->text, "5");
    EXPECT_EQ(copied, 5);
    // An out-of-range value is ignored, not clamped: 0 leaves the 5 in place instead of turning it
    // into 1.
    np.SetNumberCup(0);
    EXPECT_EQ(np.NumberCup(), 5);
    gc().playMode = core::PlayMode::Quickgame;
    screen().SetActiveState(ScreenState::NumberPlayer, false);
    EXPECT_FALSE(np.adventureGroup->activeSelf());
    EXPECT_EQ(np.NumberCup(), 1) << "every visit starts at one cup";
}

TEST_F(UiFixture, ChampionshipTakesFiveDifferentGamesThenStarts) {
    // A game must be registered to be pickable, so the whole range is filled with fakes.
    AddFakeGames(core::GAME_COUNT);
    std::vector<GameState> stack;
    int started = 0;
    ui().modes.isChampionship = [] { return true; };
    ui().modes.updateStack = [&](const std::vector<GameState>& s) { stack = s; };
    ui().modes.nextGame = [&] { ++started; };
    gc().playMode = core::PlayMode::Tournament;
    screen().SetActiveState(ScreenState::ChooseGame, false);
    auto& choose = *screen().Get<ui::UIChooseGame>(ScreenState::ChooseGame);
    EXPECT_TRUE(choose.champion->activeSelf());
    EXPECT_EQ(choose.numberGameSelected->text, "0/5");

    Press("GameItem:Soccer");
    Press("GameItem:Soccer");
    EXPECT_EQ(choose.list.size(), 1u) << "a repeated pick is ignored";
    // The items follow the GameState order, where Soccer is 2. The label shows the place in the
    // pick order, here first.
    EXPECT_EQ(choose.gameItems[2]->numberSelect->text, "1");
    Press("GameItem:Run");
    EXPECT_EQ(choose.numberGameSelected->text, "2/5");
    Press("clear");
    EXPECT_EQ(choose.numberGameSelected->text, "0/5");
    EXPECT_TRUE(choose.list.empty());
    EXPECT_FALSE(choose.gameItems[2]->border->activeSelf());

    for (const char* g : {"GameItem:Alive", "GameItem:Faster", "GameItem:Run", "GameItem:Soccer"}) Press(g);
    // With four picked there is still room, so the 0 returned here comes from Alive being in the
    // list already.
    EXPECT_EQ(choose.UpdateListGameState(GameState::Alive), 0);
    Press("GameItem:Warzone");
    // The fifth pick hands over the list in the order of the presses and moves on to the summary
    // page without a further button.
    EXPECT_EQ(stack, (std::vector<GameState>{GameState::Alive, GameState::Faster, GameState::Run,
                                             GameState::Soccer, GameState::Warzone}));
    EXPECT_EQ(Shown(), ScreenState::GameSelected);
    EXPECT_EQ(choose.UpdateListGameState(GameState::Dynamite), 0) << "a sixth pick is ignored";
    auto& selected = *screen().Get<ui::UIGameSelected>(ScreenState::GameSelected);
    EXPECT_EQ(selected.items[4].nameGame->text, gm().gameData.GetDataItem(GameState::Warzone)->strName);
    // Brackets the delay of about two seconds: nothing has started after 1.9, and exactly one
    // start has happened after 2.1.
    game->RunSeconds(1.9f);
    EXPECT_EQ(started, 0);
    game->RunSeconds(0.2f);
    EXPECT_EQ(started, 1);
}

TEST_F(UiFixture, AGameTheBuildLacksCannotBePicked) {
    AddFakeGames(3);  // a build of the first three games only
    gc().playMode = core::PlayMode::Quickgame;
    screen().SetActiveState(ScreenState::ChooseGame, false);
    // Calls the UI directly because the fixture's Press asserts that the press succeeded, and this
    // one is meant to have no effect.
    ui().Press("GameItem:Warzone");
    game->RunFrames(1);
    EXPECT_EQ(Shown(), ScreenState::ChooseGame);
    Press("GameItem:Soccer");
    EXPECT_EQ(Shown(), ScreenState::NumberPlayer);
}

// Home, adventure, cups, people, board: the board comes up with its pawns and no mini-game starts.
TEST_F(UiFixture, AdventureRouteFromHomeToTheBoard) {
    // Capturing starts before the first press, so the "doesn't exist" check further down covers
    // the whole route.
    CaptureLog();
    Press("adventureBtn");
    EXPECT_EQ(gc().playMode, core::PlayMode::Adventure);
    ASSERT_EQ(Shown(), ScreenState::NumberPlayer);
    // Two presses take the cups from 1 to 3, which the board must report as numberCup below.
    Press("insNumberCup");
    Press("insNumberCup");
    Press("ChooseNumberPlayer:Two");
    EXPECT_EQ(gc().typeNumberPlayer, core::TypeNumberPlayer::Two);
    ASSERT_EQ(Shown(), ScreenState::ChooseMap);
    EXPECT_NE(ui().FindWidget("MapItem:2"), nullptr);
    EXPECT_EQ(ui().FindWidget("MapItem:3"), nullptr) << "two boards";
    // The page names the boards, not the mini-game played last.
    auto& map = *screen().Get<ui::UIChooseMap>(ScreenState::ChooseMap);
    EXPECT_EQ(map.gameName->text, "Adventure");
    ASSERT_GE(map.items.size(), 2u);
    EXPECT_EQ(map.items[0]->mapName->text, "Palm Isle");
    EXPECT_EQ(map.items[1]->mapName->text, "Frost Peaks");
    Press("MapItem:2");
    ASSERT_NE(gc().adventure, nullptr);
    EXPECT_EQ(Shown(), ScreenState::AdventureScreen);
    EXPECT_TRUE(gc().adventure->IsShown());
    // Widget names count from 1 and map indices from 0, so MapItem:2 is index 1.
    EXPECT_EQ(gc().adventure->MapIndex(), 1);
    EXPECT_EQ(gc().adventure->numberCup, 3);
    // Two people were chosen, yet the board holds four players.
    EXPECT_EQ(gc().adventure->players.size(), 4u);
    EXPECT_EQ(game->gamePlayController().activeState, nullptr) << "no mini-game before the first round";

    // The tutorial comes first, page by page; the chest waits for its start button.
    ASSERT_NE(popup().TopPopup(), nullptr);
    ASSERT_EQ(popup().TopPopup()->state, PopupState::AdventureTutorial);
    auto& tut = *popup().GetPopup<adventure::AdventureTutorial>(PopupState::AdventureTutorial);
    const int last = static_cast<int>(tut.tutorials.size()) - 1;
    // At least two pages are needed, or the first page would also be the last and the checks on
    // the arrows would contradict each other.
    ASSERT_GE(last, 1);
    EXPECT_EQ(tut.CurrentTutorial(), 0);
    EXPECT_FALSE(tut.leftButton->gameObject().activeSelf());
    EXPECT_TRUE(tut.rightButton->gameObject().activeSelf());
    for (int i = 0; i < last; ++i) Press("rightButton");
    EXPECT_EQ(tut.CurrentTutorial(), last);
    EXPECT_FALSE(tut.rightButton->gameObject().activeSelf());
    EXPECT_TRUE(tut.leftButton->gameObject().activeSelf());
    EXPECT_TRUE(tut.tutorials[static_cast<std::size_t>(last)]->activeSelf());
    EXPECT_FALSE(tut.tutorials[0]->activeSelf());
    // Tried from the last page, one step past each end; clamping would show up as a jump to page 0
    // on the second call.
    tut.SetCurrentTutorial(last + 1);
    tut.SetCurrentTutorial(-1);
    EXPECT_EQ(tut.CurrentTutorial(), last) << "out of range is ignored";
    Press("leftButton");
    EXPECT_EQ(tut.CurrentTutorial(), last - 1);
    // Longer than the 3.5 seconds that later take the chest phase to the order dice, so a board
    // running behind the tutorial would have left idle by now.
    game->RunSeconds(4.0f);
    EXPECT_STREQ(gc().adventure->Phase(), "idle") << "nothing starts behind the tutorial";
    Press("button");
    EXPECT_STREQ(gc().adventure->Phase(), "chest");
    EXPECT_FALSE(ui().Press("button")) << "pressed once";
    game->RunSeconds(3.5f);
    ASSERT_NE(popup().TopPopup(), nullptr);
    EXPECT_EQ(popup().TopPopup()->state, PopupState::DicePopup) << "then the order dice";
    EXPECT_FALSE(Logged("doesn't exist"));
    // A second adventure: the tutorial again, and its home button leaves the board.
    gc().adventure->uIAdventure->In_GoHome();
    Press("adventureBtn");
    Press("ChooseNumberPlayer:One");
    Press("MapItem:1");
    ASSERT_NE(popup().TopPopup(), nullptr);
    EXPECT_EQ(popup().TopPopup()->state, PopupState::AdventureTutorial);
    EXPECT_EQ(tut.CurrentTutorial(), 0) << "from the first page";
    Press("home");
    game->RunSeconds(1.0f);
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_FALSE(gc().adventure->IsShown());
    EXPECT_STREQ(gc().adventure->Phase(), "idle");
}

// The game list fills the window's shape: five columns on a wide screen; on a tall one fewer,
// larger tiles instead of five columns of tiny text, every tile on the screen.
TEST_F(UiFixture, GameListFollowsTheWindowsShape) {
    screen().SetActiveState(ScreenState::ChooseGame, false);
    auto& uiSystem = engine::UiSystem::Of(game->scene());
    const auto tileAt = [&](GameState g) {
        // Starts off the screen, so a lookup that leaves the point alone also fails the bounds
        // check below.
        glm::vec2 p{-1.0f};
        EXPECT_TRUE(ui().canvas->ScreenPointOf("GameItem:" + std::string(core::GameStateName(g)), p));
        return p;
    };
    struct Case {
        int width, height;
        float leastTileWidth;  // pixels between two neighbouring tiles' centres
        bool fiveInARow;
    };
    // The tall case rules out five columns by width alone: four gaps of 200 pixels need 800, and
    // the window has 720. The square window could hold them, so there fiveInARow decides.
    for (const Case c :
         {Case{1280, 720, 150.0f, true}, Case{720, 1280, 200.0f, false}, Case{1080, 1080, 200.0f, false}}) {
        // Headless, nothing draws: the canvas is laid out by hand before and after the frame.
        const engine::ScreenInfo shape = engine::ScreenInfo::Of(c.width, c.height);
        uiSystem.SetScreen(shape);
        ui().canvas->Layout(shape);
        game->RunFrames(1);
        // Lays out once more so the points read below include whatever the frame rearranged for
        // the new shape.
        ui().canvas->Layout(shape);
        const glm::vec2 first = tileAt(GameState::GhostAttack), second = tileAt(GameState::TruckPuller);
        EXPECT_NEAR(first.y, second.y, 1.0f) << c.width << "x" << c.height;
        EXPECT_GE(second.x - first.x, c.leastTileWidth) << c.width << "x" << c.height;
        // StickBall's height tells the row length: level with the first tile means five columns.
        // Comparing with the flag checks both the wide and the narrow outcome.
        EXPECT_EQ(std::abs(tileAt(GameState::StickBall).y - first.y) < 1.0f, c.fiveInARow)
            << c.width << "x" << c.height;
        // Relies on the GameState values running without gaps from 0 to GAME_COUNT - 1.
        for (int g = 0; g < core::GAME_COUNT; ++g) {
            const glm::vec2 p = tileAt(static_cast<GameState>(g));
            EXPECT_TRUE(p.x > 0 && p.x < c.width && p.y > 0 && p.y < c.height)
                << core::GameStateName(static_cast<GameState>(g)) << " off a " << c.width << "x" << c.height
                << " screen";
        }
    }
}

TEST_F(UiFixture, HomeBackgroundCoversEveryScreenShape) {
    for (const glm::ivec2 size :
         {glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}, glm::ivec2{1024, 768}, glm::ivec2{720, 1280}}) {
        // Set before Restart, because Build copies it into the options of the new game.
        safeArea = size;
        Restart();
        const engine::ScreenInfo shape = engine::ScreenInfo::Of(size.x, size.y);
        engine::UiSystem::Of(game->scene()).SetScreen(shape);
        ui().canvas->Layout(shape);
        game->RunFrames(1);
        ui().canvas->Layout(shape);
        const auto* bg = Home(screen()).bg->GetComponent<engine::RectTransform>();
        const glm::vec2 canvas = ui().canvas->size();
        // The corners are in canvas units, not pixels, and lie 2 units inside the edge to allow
        // for rounding. A rectangle that contains all four covers the area between them.
        for (const glm::vec2 corner : {glm::vec2{2, 2}, glm::vec2{canvas.x - 2, 2},
                                       glm::vec2{2, canvas.y - 2}, glm::vec2{canvas.x - 2, canvas.y - 2}})
            EXPECT_TRUE(bg->ContainsCanvasPoint(corner))
                << size.x << "x" << size.y << " at " << corner.x << "," << corner.y;
    }
}

TEST_F(UiFixture, AdventureWithoutItsBoardsWarnsAndStays) {
    CaptureLog();
    ui().modes.adventureIcons.clear();  // a build whose boards' content is missing
    gc().playMode = core::PlayMode::Adventure;
    // Leaves a mini-game selected, as after an earlier match, so a wrong fall-through to it would
    // show as an active state.
    gc().currentGameState = GameState::GhostAttack;
    screen().SetActiveState(ScreenState::NumberPlayer, false);
    Press("ChooseNumberPlayer:Two");
    EXPECT_TRUE(Logged("The adventure's boards are missing from the content"));
    EXPECT_EQ(Shown(), ScreenState::NumberPlayer);
    EXPECT_EQ(game->gamePlayController().activeState, nullptr) << "no stray mini-game starts";
}

TEST_F(UiFixture, QuickGameRouteFromHomeToTheMatch) {
    auto games = AddFakeGames(core::GAME_COUNT);
    Press("quickmatchBtn");
    EXPECT_EQ(gc().playMode, core::PlayMode::Quickgame);
    ASSERT_EQ(Shown(), ScreenState::ChooseGame);
    Press("GameItem:GhostAttack");
    ASSERT_EQ(Shown(), ScreenState::NumberPlayer);
    Press("ChooseNumberPlayer:Two");
    EXPECT_EQ(gc().typeNumberPlayer, core::TypeNumberPlayer::Two);
    ASSERT_EQ(Shown(), ScreenState::ChooseMap);
    auto& map = *screen().Get<ui::UIChooseMap>(ScreenState::ChooseMap);
    EXPECT_FALSE(map.howToPlay->text.empty());
    EXPECT_EQ(map.items[1]->mapName->text, "MAP 2");
    EXPECT_NE(ui().FindWidget("MapItem:3"), nullptr);
    EXPECT_EQ(ui().FindWidget("MapItem:4"), nullptr) << "Ghost Attack has three maps";
    Press("MapItem:2");
    EXPECT_EQ(Shown(), ScreenState::GamePlay);
    // The fakes are registered in GameState order, so games[0] is Ghost Attack; MapItem:2 reaches
    // it as map index 1.
    EXPECT_EQ(games[0]->shows, 1);
    EXPECT_EQ(games[0]->lastMap, 1);
    EXPECT_EQ(screen().stateHistory.back(), ScreenState::GamePlay);
}

TEST_F(UiFixture, AGameWithoutMapsStartsAtOnceOnTheLastMap) {
    auto games = AddFakeGames(core::GAME_COUNT);
    gc().playMode = core::PlayMode::Quickgame;
    gc().currentMap = 2;
    gc().currentGameState = GameState::Shockwave;
    // This is the precondition of the test: with maps to offer, the page would wait for a choice.
    ASSERT_EQ(gm().gameData.GetDataItem(GameState::Shockwave)->MapCount(), 0);
    screen().SetActiveState(ScreenState::ChooseMap, false);
    EXPECT_EQ(Shown(), ScreenState::GamePlay);
    EXPECT_EQ(games[3]->shows, 1);
    // Nothing was pressed, so the 2 can only be the currentMap set above; index 3 is Shockwave's
    // place among the fakes.
    EXPECT_EQ(games[3]->lastMap, 2);
}

}  // namespace
}  // namespace ui_tests
