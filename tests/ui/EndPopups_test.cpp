/*
 * Drives the result popups and the medal popup through the real game object and checks what each
 * one shows, what it pays and which screen follows. A fixture first brings its popup up with known
 * rewards or scores and stores the coin balance; the tests then press buttons, answer the rewarded
 * video or let time run, and compare the balance with the stored one. Since a popup pays and
 * closes over several frames, most payment checks come after FinishClose or a timed run. Several
 * tests trigger the same payout repeatedly, because paying once per result is the main rule kept
 * here.
 */
#include <fmt/format.h>

#include "core/GameStates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/EndPopup.h"
#include "ui/QuickGameEnd.h"
#include "ui/UIMedal.h"
#include "ui/UiFixture.h"

namespace ui_tests {
namespace {

using core::GameState;
using ui::PopupState;
using ui::ScreenState;

// Leaves each test with the quick game result open: a one-person soccer match on map 1, won by
// seat 0. Entry 2 of the fake games is the soccer one.
class QuickEndTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        games = AddFakeGames(core::GAME_COUNT);
        gc().playMode = core::PlayMode::Quickgame;
        gc().typeNumberPlayer = core::TypeNumberPlayer::One;
        gc().PlayGame(GameState::Soccer, 1);
        // Gets the match under way before a result is reported.
        game->RunSeconds(1.2f);
        // The game's result, as a mini-game reports it: win state, winner, scores (seat 0 first).
        game->gameStates().SetPlayState(core::PlayState::Win);
        // The winner is reported before the scores, and the frame run after both lets the popup
        // appear. The second argument is false for a single winner and true for a team result.
        popup().ExcuteOnUpdatePlayerWin(0, false);
        games[2]->CheckScore({3, 0, 1, 2});
        game->RunFrames(1);
        // Read with the popup already open but nothing claimed, so later differences are exactly
        // what the popup paid.
        coins = gm().Coin();
    }
    ui::QuickGameEnd& end() { return *popup().GetPopup<ui::QuickGameEnd>(PopupState::QuickGameEnd); }
    std::vector<FakeGame*> games;
    int coins = 0;
};

TEST_F(QuickEndTest, ShowsTheWinnerAndTheCoins) {
    ASSERT_EQ(popup().TopPopup(), &end());
    EXPECT_EQ(end().rewardCoin->text, "+40");
    EXPECT_TRUE(end().namePlayerWin->gameObject().activeSelf());
    EXPECT_EQ(end().namePlayerWin->sprite, ui().namePlayerData[0]);
    EXPECT_EQ(end().namePlayerWin->color, gm().GetColorPlayer(0));
}

// All four seats best first, the computer's marked, equal scores sharing a place, and the far
// seats' lines turned toward them.
TEST_F(QuickEndTest, StandingsListEverySeatBestFirst) {
    // From the scores {3, 0, 1, 2}: seat 0 has 3, seat 3 has 2, seat 2 has 1 and seat 1 has 0.
    // Only seat 0 is a person, so the other three lines carry the CPU mark.
    const char* played[] = {"1st  P1  3", "2nd  P4  CPU  2", "3rd  P3  CPU  1", "4th  P2  CPU  0"};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(end().StandingLine(k), played[k]) << k;

    end().UpdateStandings({3, 0, 3, 0}, 1);  // two people; a team result gives both seats 3
    // Seats 0 and 2 tie on 3 and share first place, so the next pair is third and no line says
    // second. Within a tie the lower seat comes first.
    const char* team[] = {"1st  P1  3", "1st  P3  CPU  3", "3rd  P2  0", "3rd  P4  CPU  0"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(end().StandingLine(k), team[k]) << k;
        // The turn belongs to the seat, not to the line: line k must be mapped back to its seat
        // before the rotation can be judged.
        const int seat = end().StandingSeat(k);
        const bool far = seat == 1 || seat == 2;
        EXPECT_FLOAT_EQ(end().StandingRow(k).transform().localRotation(), far ? 180.0f : 0.0f) << seat;
    }
    end().UpdateStandings({}, 0);
    EXPECT_EQ(end().StandingLine(0), "") << "no scores, no standings";
}

// A team result names its team from both edges; a draw says so and names nobody.
TEST_F(QuickEndTest, TeamResultsNameTheTeamAndADrawSaysSo) {
    struct Case {
        int seat;
        const char* title;
        const char* name;
        const char* far;
    };
    // A team is a seat and the one two places on: winner 0 stands for players 1 and 3, winner 1
    // for players 2 and 4. A winner of -1 means a draw.
    const Case cases[] = {{0, "TEAM VICTORY!", "PLAYERS 1 & 3", "PLAYERS 1 & 3 WIN!"},
                          {1, "TEAM VICTORY!", "PLAYERS 2 & 4", "PLAYERS 2 & 4 WIN!"},
                          {-1, "DRAW!", "NO WINNER", "DRAW!"}};
    for (const Case& c : cases) {
        // The popup from SetUp is still open, so each report has to replace the texts left by the
        // case before.
        popup().ExcuteOnUpdatePlayerWin(c.seat, true);
        EXPECT_EQ(end().titleText().text, c.title) << c.seat;
        EXPECT_EQ(end().winnerText().text, c.name) << c.seat;
        EXPECT_EQ(end().farText().text, c.far) << c.seat;
        EXPECT_TRUE(end().namePlayerWin->gameObject().activeSelf()) << "the ribbon is never left empty";
    }
}

// Three requests to go home arrive before the close has finished. The total must be 40, not 80 or
// 120.
TEST_F(QuickEndTest, HomeCreditsOnceEvenWhenTappedTwice) {
    Press("home");
    ui().Press("home");
    end().GoHome();
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins + 40);
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_FALSE(popup().IsOpen());
    EXPECT_FALSE(games[2]->gameObject().activeSelf()) << "the mini-game is left";
}

// A spectator run shows the result but offers and pays nothing.
TEST_F(QuickEndTest, ASpectatorRunPaysNothing) {
    end().spectator = true;
    // The popup was already shown as a normal result in SetUp, so it is shown again by hand for
    // the spectator flag to take effect.
    end().OnShow();
    EXPECT_FALSE(ui().FindWidget("claimX")) << "no x5 to claim";
    EXPECT_FALSE(ui().FindWidget("rewardCoin"));
    Press("home");
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins);
    EXPECT_EQ(Shown(), ScreenState::Home);
}

// Five times the 40 on show is 200. An unfinished video pays nothing and leaves the claim button
// usable, which the second press relies on.
TEST_F(QuickEndTest, ClaimFivePaysAfterACompletedVideoOnly) {
    Press("claimX");
    AnswerVideo(false);
    EXPECT_EQ(gm().Coin(), coins);
    EXPECT_TRUE(popup().IsOpen()) << "without the reward the popup stays";
    Press("claimX");
    AnswerVideo(true);
    end().GoHome();  // a home tap while it closes pays nothing more
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins + 200);
    EXPECT_EQ(Shown(), ScreenState::Home);
}

// The coins on show are earned: playing again pays them once, and the next result pays its own.
TEST_F(QuickEndTest, PlayAgainPaysTheCoinsOnShowAndReplaysTheSameMap) {
    Press("playAgain");
    ui().Press("playAgain");
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins + 40);
    EXPECT_EQ(Shown(), ScreenState::GamePlay);
    // The match started in SetUp was the first show and the replay is the second, on the same map
    // 1.
    EXPECT_EQ(games[2]->shows, 2);
    EXPECT_EQ(games[2]->lastMap, 1);
    EXPECT_FALSE(popup().IsOpen());

    // The new result is reported in the same order as in SetUp. Seat 0 now has 2 points against
    // seat 1's 3, so the payout is the one for second place, and the balance ends 40 + 32 = 72
    // above the start.
    game->gameStates().SetPlayState(core::PlayState::Win);
    popup().ExcuteOnUpdatePlayerWin(1, false);
    games[2]->CheckScore({2, 3, 1, 0});
    game->RunFrames(1);
    Press("home");
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins + 40 + 32) << "second place pays 32 on top of the first game's 40";
}

// Opens the popup used between the games of a longer mode. The two mode callbacks are replaced by
// recorders, so a test can tell whether the flow went on to the next game or back to the board,
// and how often.
class EndPopupTest : public UiFixture {
protected:
    void Open(core::PlayMode mode) {
        gc().playMode = mode;
        ui().modes.nextGame = [this] { ++next; };
        ui().modes.showAgain = [this](const std::vector<int>& r) { board = r; };
        // Reward and ranking are set before the popup is shown, and the balance is read before any
        // time has passed, so the countdown cannot have paid yet.
        end().UpdateCoinReward(45);
        end().SetListSorted({2, 0, 1, 3});
        popup().OnShow(PopupState::EndPopup, false);
        coins = gm().Coin();
    }
    ui::EndPopup& end() { return *popup().GetPopup<ui::EndPopup>(PopupState::EndPopup); }
    int next = 0;
    int coins = 0;
    std::vector<int> board;
};

TEST_F(EndPopupTest, PaysByItselfAfterTheCountdownAndMovesOn) {
    Open(core::PlayMode::Tournament);
    EXPECT_EQ(end().rewardCoin->text, "+45");
    // The two runs bracket the countdown's end: at 1.9 seconds a sliver of the bar is left and
    // nothing is paid, at 2.1 seconds the coins are in and the next game has been asked for.
    game->RunSeconds(1.9f);
    EXPECT_EQ(gm().Coin(), coins);
    EXPECT_GT(end().timeValid->time->fillAmount, 0.0f);
    EXPECT_LT(end().timeValid->time->fillAmount, 0.1f);
    game->RunSeconds(0.2f);
    EXPECT_EQ(gm().Coin(), coins + 45);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(popup().IsOpen());
    game->RunSeconds(3.0f);
    EXPECT_EQ(next, 1) << "the countdown ends once";
}

// Three seconds is longer than the countdown, so an unpaused one would have paid 45 and moved on.
// The video then pays 45 x 5 = 225, and the last run shows that the countdown does not pay again.
TEST_F(EndPopupTest, ClaimFiveHoldsTheCountdownAndPaysOnce) {
    Open(core::PlayMode::Tournament);
    Press("claimX");
    game->RunSeconds(3.0f);
    EXPECT_EQ(gm().Coin(), coins) << "the countdown waits for the video";
    AnswerVideo(true);
    EXPECT_EQ(gm().Coin(), coins + 225);
    EXPECT_EQ(next, 1);
    game->RunSeconds(3.0f);
    EXPECT_EQ(next, 1);
}

TEST_F(EndPopupTest, AdventureReturnsToTheBoardWithTheRanking) {
    CaptureLog();
    std::vector<int> shown;
    // Subscribed before the popup opens so that no report is missed. The handler writes to a local
    // by reference, hence the disconnect at the end.
    auto c = popup().OnUpdateAdventureRankData.Subscribe([&](const std::vector<int>& r) { shown = r; });
    Open(core::PlayMode::Adventure);
    game->RunSeconds(2.1f);
    EXPECT_EQ(shown, (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(board, (std::vector<int>{2, 0, 1, 3}));
    // Adventure goes back through the board callback, so the one for the next game must stay
    // unused.
    EXPECT_EQ(next, 0);
    ASSERT_NE(popup().TopPopup(), nullptr);
    EXPECT_EQ(popup().TopPopup()->state, PopupState::AdventurePopup) << "the placing popup follows";
    EXPECT_FALSE(Logged("doesn't exist"));
    c.Disconnect();
}

class MedalTest : public UiFixture {
protected:
    // Coins must be waiting before the switch to Home, since no test here opens the medal popup by
    // hand.
    void Open() {
        gm().SetCoinWait(30);
        screen().SetActiveState(ScreenState::Home, false);
        coins = gm().Coin();
    }
    ui::UIMedal& medal() { return *popup().GetPopup<ui::UIMedal>(PopupState::Medal); }
    int coins = 0;
};

TEST_F(MedalTest, ClaimPaysTheWaitingCoinsOnce) {
    Open();
    EXPECT_EQ(medal().numberCoin->text, "30");
    EXPECT_EQ(medal().levelTxt->text, fmt::format("LEVEL {}", gm().Level()));
    Press("claimBtn");
    // A second claim during the close must find nothing left to pay: the balance rises by 30, not
    // 60.
    medal().ClaimReward(1);
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins + 30);
    EXPECT_EQ(gm().CoinWait(), 0);
    EXPECT_FALSE(popup().IsOpen());
}

TEST_F(MedalTest, ClaimTwiceOverNeedsACompletedVideo) {
    Open();
    Press("claimXBtn");
    AnswerVideo(false);
    // An unfinished video must keep the 30 coins waiting, or the second attempt would have nothing
    // to double. Completed, it pays 30 x 2 = 60 and empties the wait.
    EXPECT_EQ(gm().CoinWait(), 30);
    Press("claimXBtn");
    AnswerVideo(true);
    FinishClose();
    EXPECT_EQ(gm().Coin(), coins + 60);
    EXPECT_EQ(gm().CoinWait(), 0);
}

}  // namespace
}  // namespace ui_tests
