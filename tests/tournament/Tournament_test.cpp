#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "core/GameStates.h"
#include "core/ResumeFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentPopup.h"
#include "tournament/UITournamentRandom.h"
#include "tournament/UITournamentVictory.h"
#include "ui/UiFixture.h"

namespace tournament_tests {
namespace {

using core::GameState;
using tournament::Tournament;
using tournament::TournamentMode;
using ui::PopupState;
using ui::ScreenState;

// A game with fake mini-games registered under chosen states; the tests end each game with the
// score list they want and let the table, the end popup and the next game run as in play.
class TournamentTest : public ui_tests::UiFixture {
protected:
    // Registers fake mini-games under exactly these states.
    void Register(const std::vector<int>& states) {
        auto& gpc = game->gamePlayController();
        gpc.allGamePlay.clear();
        gpc.gamePlayDictionary.clear();
        fakes.clear();
        for (int s : states) {
            auto& o = game->scene().CreateObject("Fake", &gpc.gameObject());
            fakes[s] = &o.AddComponent<ui_tests::FakeGame>();
            gpc.allGamePlay.push_back({static_cast<GameState>(s), fakes[s]});
        }
        gpc.RegisterAll();
    }
    Tournament& t() { return *gc().tournament; }
    tournament::TournamentPopup& table() {
        return *popup().GetPopup<tournament::TournamentPopup>(PopupState::TournamentPopup);
    }
    core::GamePlay* Running() { return game->gamePlayController().activeState; }
    // From the home screen to the mode screen with `people` people.
    void ToModes(const char* people = "One") {
        Press("tournamentBtn");
        Press(fmt::format("ChooseNumberPlayer:{}", people));
        ASSERT_EQ(Shown(), ScreenState::TournamentMode);
    }
    // Ends the running game with the score list, then lets the table and the end popup run out.
    void Finish(const std::vector<int>& scores) {
        ASSERT_NE(Running(), nullptr);
        // Past the start-of-game freeze, as a real match is.
        game->RunSeconds(1.1f);
        game->gameStates().SetPlayState(core::PlayState::Win);
        Running()->CheckScore(scores);
        game->RunSeconds(4.3f);
    }
    bool SavedFileThere() { return game->dataFolder().Exists(Tournament::SAVE_NAME); }
    std::map<int, ui_tests::FakeGame*> fakes;
};

// A championship from the home screen: five picks in order, points per game, coins per game and
// the bonus once, then home.
TEST_F(TournamentTest, ChampionshipPlaysThePicksInOrderAndPaysTheBonusOnce) {
    Register({0, 2, 5, 9, 13, 17});
    ToModes("Two");
    Press("champion");
    const std::vector<int> picks = {13, 0, 9, 17, 2};
    for (int g : picks) Press("GameItem:" + core::GameStateName(static_cast<GameState>(g)));
    EXPECT_EQ(Shown(), ScreenState::GameSelected);
    const int coins = gm().Coin();
    game->RunSeconds(2.1f);
    const std::vector<std::vector<int>> results = {
        {3, 2, 1, 0}, {0, 3, 2, 1}, {1, 0, 3, 2}, {3, 1, 0, 2}, {2, 3, 1, 0}};
    int paid = 0;
    for (std::size_t i = 0; i < picks.size(); ++i) {
        ASSERT_EQ(Running(), fakes[picks[i]]) << "game " << i;
        EXPECT_EQ(fakes[picks[i]]->lastMap, 0);
        std::vector<int> ranking = core::GameController::Rank(results[i]);
        paid += gc().GetCoinReward(ranking, core::GameController::MODE_GAME_MAX_COIN);
        Finish(results[i]);
        if (i == 0) {
            // The table shows from the win on and counts the game just finished.
            const engine::GameObject* caption = table().gameObject().FindChild("Centre/Caption");
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->GetComponent<engine::Text>()->text, "CHAMPIONSHIP  -  GAME 1 OF 5 PLAYED");
        }
    }
    EXPECT_EQ(Shown(), ScreenState::TournamentVictory);
    EXPECT_EQ(t().PlayerScores(), (std::array<int, 4>{9, 9, 7, 5}));
    auto* victory = screen().Get<tournament::UITournamentVictory>(ScreenState::TournamentVictory);
    EXPECT_EQ(victory->order, (std::array<int, 4>{0, 1, 2, 3})) << "a tie for first goes to the lower seat";
    EXPECT_EQ(gm().Coin(), coins + paid + Tournament::CHAMPIONSHIP_BONUS);
    victory->OnShow();
    EXPECT_EQ(gm().Coin(), coins + paid + Tournament::CHAMPIONSHIP_BONUS) << "shown again, paid once";
    Press("home");
    EXPECT_EQ(Shown(), ScreenState::Home);
    EXPECT_FALSE(SavedFileThere()) << "a finished tournament leaves nothing behind";
    game->RunFrames(2);
    EXPECT_FALSE(table().IsOffer());
}

// Each game's points as the rows show them: the crown for 3, a label for 2 / 1 / 0, and any
// other value adding to the total with the label left as it was.
TEST_F(TournamentTest, RowsShowGainsPlacingsCrownAndTotals) {
    Register({0, 1});
    t().SetTournamentMode(TournamentMode::Random);
    t().UpdateStack({GameState::GhostAttack, GameState::TruckPuller});
    struct Case {
        std::vector<int> scores;
        std::array<int, 4> totals;
        std::array<const char*, 4> labels;  // "" = crown, no label
    };
    const Case cases[] = {
        {{3, 2, 1, 0}, {3, 2, 1, 0}, {"", "2ND", "3RD", "4TH"}},
        {{0, 3, 2, 1}, {3, 5, 3, 1}, {"4TH", "", "2ND", "3RD"}},
        {{5, 2, 3, 0}, {8, 7, 6, 1}, {"4TH", "2ND", "", "4TH"}},
    };
    for (const Case& c : cases) {
        t().UpdateScore(c.scores);
        for (std::size_t s = 0; s < 4; ++s) {
            tournament::TournamentRank& row = *table().tournamentRanks[s];
            SCOPED_TRACE(fmt::format("seat {} after {}", s, fmt::join(c.scores, ",")));
            EXPECT_EQ(t().PlayerScores()[s], c.totals[s]);
            EXPECT_EQ(row.scoreTxt->text, std::to_string(c.totals[s]));
            EXPECT_EQ(row.textEffectTxt->text, fmt::format("+{}", c.scores[s]));
            const bool crown = std::string(c.labels[s]).empty();
            EXPECT_EQ(row.crown->gameObject().activeSelf(), crown);
            EXPECT_EQ(row.rankTxt->gameObject().activeSelf(), !crown);
            if (!crown) {
                EXPECT_EQ(row.rankTxt->text, c.labels[s]);
            }
        }
    }
    EXPECT_EQ(t().Ranking(), (std::vector<int>{0, 1, 2, 3}));
    // A second tournament starts every total and row from zero.
    t().UpdateStack({GameState::GhostAttack});
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(t().PlayerScores()[s], 0);
        EXPECT_EQ(table().tournamentRanks[s]->scoreTxt->text, "0");
    }
    CaptureLog();
    t().UpdateScore({3, 2});
    EXPECT_TRUE(Logged("reported 2 scores")) << "a short list is refused, not read past its end";
    EXPECT_EQ(t().PlayerScores(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(TournamentTest, StacksPopInTheListsOrderAndAnEmptyOneEndsAtTheVictory) {
    Register({0, 1, 2});
    t().UpdateStack({GameState::Soccer, GameState::GhostAttack, GameState::Soccer});
    std::vector<GameState> order;
    for (int i = 0; i < 3; ++i) {
        t().NextGame();
        order.push_back(gc().currentGameState);
        t().UpdateScore({0, 0, 0, 0});
    }
    EXPECT_EQ(order, (std::vector<GameState>{GameState::Soccer, GameState::GhostAttack, GameState::Soccer}));
    t().SetTournamentMode(TournamentMode::TankBattle);
    t().UpdateTankStack({4, 0, 4});
    EXPECT_EQ(t().tankId, (std::vector<int>{4, 0, 4})) << "reversed: the top is the first arena";
    t().UpdateTankStack({});
    t().NextGame();
    EXPECT_EQ(Shown(), ScreenState::TournamentVictory);
}

struct VictoryCase {
    std::array<int, 4> totals;
    std::array<int, 4> order;
};
class VictoryOrder : public TournamentTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryOrder, FiguresStandInFinishingOrderAndTheWinnerIsNamed) {
    Register({0});
    t().SetTournamentMode(TournamentMode::TankBattle);
    t().UpdateStack({});
    t().playerScores = GetParam().totals;
    const int coins = gm().Coin();
    t().NextGame();
    auto* victory = screen().Get<tournament::UITournamentVictory>(ScreenState::TournamentVictory);
    EXPECT_EQ(victory->order, GetParam().order);
    EXPECT_EQ(victory->playerWin->sprite, ui().namePlayerData[static_cast<std::size_t>(GetParam().order[0])]);
    EXPECT_EQ(gm().Coin(), coins + Tournament::RANDOM_BONUS);
}
INSTANTIATE_TEST_SUITE_P(Ties, VictoryOrder,
                         ::testing::Values(VictoryCase{{7, 9, 9, 4}, {1, 2, 0, 3}},
                                           VictoryCase{{6, 6, 3, 9}, {3, 0, 1, 2}},
                                           VictoryCase{{0, 0, 0, 0}, {0, 1, 2, 3}}),
                         [](const ::testing::TestParamInfo<VictoryCase>& info) {
                             return fmt::format("Totals{}", fmt::join(info.param.totals, "_"));
                         });

// The roulette draws only what this build registered, whatever gaps the registry has.
TEST_F(TournamentTest, RouletteNeverDrawsAnUnregisteredGame) {
    const std::vector<int> registered = {1, 6, 7, 14};
    Register(registered);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        game->scene().SeedRandom(seed);
        game->gamePlayController().InActiveState();
        screen().SetActiveState(ScreenState::Home, false);
        popup().InActiveState(true, {});
        ToModes();
        Press("random");
        ASSERT_EQ(Shown(), ScreenState::TournamentRandomMode);
        auto* roulette = screen().Get<tournament::UITournamentRandom>(ScreenState::TournamentRandomMode);
        EXPECT_EQ(roulette->columns[0]->PictureCount(), 4);
        Press("lever");
        EXPECT_TRUE(roulette->Rolled());
        EXPECT_FALSE(ui().Press("lever") && roulette->columns[0]->stopItem < 0) << "one pull per showing";
        for (const tournament::TournamentStop& stop : t().StopsLeft()) {
            EXPECT_NE(std::find(registered.begin(), registered.end(), static_cast<int>(stop.game)),
                      registered.end());
            seen.insert(static_cast<int>(stop.game));
        }
        game->RunSeconds(7.9f);
        EXPECT_EQ(Shown(), ScreenState::TournamentRandomMode) << "the first game waits 8 s after the pull";
        for (std::size_t c = 0; c < roulette->columns.size(); ++c)
            EXPECT_EQ(roulette->columns[c]->ValueOf(roulette->columns[c]->list->currentItem()),
                      roulette->gameIndexs[c])
                << "each column shows what it stopped on";
        game->RunSeconds(0.2f);
        EXPECT_EQ(Shown(), ScreenState::GamePlay);
        EXPECT_EQ(Running(), fakes[static_cast<int>(t().Series()[0].game)]);
    }
    EXPECT_EQ(seen.size(), registered.size()) << "every registered game can come up";
}

// A slow drag that stops short of the bottom does not pull; one to the bottom does.
TEST_F(TournamentTest, LeverPullsOnlyAtTheBottomOfItsTravel) {
    Register({0, 1});
    ToModes();
    Press("random");
    auto* roulette = screen().Get<tournament::UITournamentRandom>(ScreenState::TournamentRandomMode);
    tournament::PointDrag& lever = *roulette->lever;
    game->RunFrames(1);
    engine::PointerEventData e;
    e.canvasPosition = {0, 500};
    lever.OnPointerDown(e);
    e.canvasPosition.y -= tournament::PointDrag::TRAVEL - 1.0f;
    lever.OnDrag(e);
    lever.OnPointerUp(e, true);
    EXPECT_FALSE(roulette->Rolled());
    game->RunSeconds(0.4f);
    lever.OnPointerDown(e);
    e.canvasPosition.y -= tournament::PointDrag::TRAVEL + 50.0f;
    lever.OnDrag(e);
    EXPECT_TRUE(roulette->Rolled());
}

// A tournament left mid-way comes back after a restart with its table and games left; the
// victory leaves no offer behind, and "NEW" forgets it.
TEST_F(TournamentTest, LeftMidSeriesIsOfferedAfterARestartAndPlaysOn) {
    // Games this build has, so the record stays playable across the restart.
    Register({0, 2, 3});
    t().SetTournamentMode(TournamentMode::Championship);
    gc().playMode = core::PlayMode::Tournament;
    gc().typeNumberPlayer = core::TypeNumberPlayer::Four;
    t().UpdateStack({GameState::Soccer, GameState::GhostAttack, GameState::Shockwave});
    t().NextGame();
    Finish({1, 3, 0, 2});
    ASSERT_EQ(Running(), fakes[0]);
    // Power lost during the second game.
    Restart();
    Register({0, 2, 3});
    game->RunFrames(2);
    ASSERT_TRUE(table().IsOffer());
    EXPECT_EQ(table().tournamentRanks[1]->scoreTxt->text, "3");
    EXPECT_FALSE(table().tournamentRanks[3]->cpu->activeSelf()) << "four people: seat 3 is a person's";
    Press("resumeTournament");
    EXPECT_EQ(gc().playMode, core::PlayMode::Tournament);
    EXPECT_EQ(gc().typeNumberPlayer, core::TypeNumberPlayer::Four);
    EXPECT_EQ(t().GetTournamentMode(), TournamentMode::Championship);
    ASSERT_EQ(Running(), fakes[0]) << "the game that was left is played again";
    EXPECT_EQ(t().PlayerScores(), (std::array<int, 4>{1, 3, 0, 2}));
    Finish({3, 0, 1, 2});
    Finish({0, 0, 3, 2});
    EXPECT_EQ(Shown(), ScreenState::TournamentVictory);
    EXPECT_EQ(t().PlayerScores(), (std::array<int, 4>{4, 3, 4, 6}));
    Restart();
    game->RunFrames(2);
    EXPECT_FALSE(table().IsOffer());
    EXPECT_FALSE(SavedFileThere());

    // Left again, then forgotten.
    Register({0, 2});
    t().UpdateStack({GameState::Soccer, GameState::GhostAttack});
    t().NextGame();
    game->RunFrames(1);
    game->gamePlayController().InActiveState();
    screen().SetActiveState(ScreenState::Home, false);
    game->RunFrames(2);
    // Eight games levelled the profile up: the medal comes first, the offer once it is closed.
    ASSERT_EQ(popup().TopPopup(), popup().GetPopup(PopupState::Medal));
    popup().InActiveState(true, {});
    game->RunFrames(2);
    ASSERT_TRUE(table().IsOffer());
    Press("abandonTournament");
    FinishClose();
    EXPECT_FALSE(SavedFileThere());
    Restart();
    game->RunFrames(2);
    EXPECT_FALSE(table().IsOffer());
}

TEST_F(TournamentTest, DamagedRecordIsSetAsideAndNotOffered) {
    ASSERT_TRUE(game->dataFolder().WriteText(Tournament::SAVE_NAME, "not a record"));
    CaptureLog();
    Restart();
    game->RunFrames(2);
    EXPECT_FALSE(table().IsOffer());
    EXPECT_FALSE(SavedFileThere());
    EXPECT_TRUE(Logged("set aside"));
}

// The tank battle plays Alive on the arenas its roulette drew (the real Alive, all six arenas).
TEST_F(TournamentTest, TankBattlePlaysAliveOnTheDrawnArenas) {
    game->scene().SeedRandom(11);
    ToModes();
    Press("tankBattle");
    auto* roulette = screen().Get<tournament::UITournamentRandom>(ScreenState::TournamentRandomMode);
    EXPECT_EQ(roulette->columns[0]->PictureCount(), 6) << "every arena of the tank battle";
    Press("lever");
    const std::vector<tournament::TournamentStop> drawn = t().StopsLeft();
    ASSERT_EQ(drawn.size(), 3u);
    game->RunSeconds(8.1f);
    for (const tournament::TournamentStop& stop : drawn) {
        EXPECT_EQ(stop.game, GameState::Alive);
        EXPECT_GE(stop.map, 0);
        EXPECT_LT(stop.map, 6);
        ASSERT_EQ(Running(), game->gamePlayController().Get(GameState::Alive));
        EXPECT_EQ(game->gamePlayController().currentMap, stop.map);
        Finish({3, 2, 1, 0});
    }
    EXPECT_EQ(Shown(), ScreenState::TournamentVictory);
    EXPECT_EQ(t().PlayerScores(), (std::array<int, 4>{9, 6, 3, 0}));
}

}  // namespace
}  // namespace tournament_tests
