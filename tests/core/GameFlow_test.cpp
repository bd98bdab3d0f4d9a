// Game flow: ranking, the coin formula, the once-only result, the interstitial gate, the freeze
// at the start of a game and the registry's warnings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "CoreFixture.h"
#include "ads/FakeAdNetwork.h"
#include "ads/ManagerAds.h"
#include "core/FlowLinks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/MiniGameDescriptor.h"
#include "presentation/AudioManager.h"
#include "presentation/EffectTween.h"

namespace core_tests {
namespace {

using core::GameController;
using core::GameState;
using core::PlayMode;
using core::TypeNumberPlayer;

// A ranking in which the people (seats 0..places.size()-1) finish at the given 1-based places.
std::vector<int> RankingWithPlaces(const std::vector<int>& places) {
    // Turns places into the form CoinReward takes, where the index is the place and the value is
    // the seat. Places {2, 4} put seat 0 at index 1 and seat 1 at index 3, and the free slots get
    // seats 2 and 3, giving {2, 0, 3, 1}. The places must be distinct and between 1 and 4, or a
    // seat would be overwritten or written outside the vector.
    std::vector<int> ranking(4, -1);
    for (std::size_t seat = 0; seat < places.size(); ++seat)
        ranking[static_cast<std::size_t>(places[seat] - 1)] = static_cast<int>(seat);
    // The people take the lowest seats, so the numbers left for the remaining slots start right
    // after them. The order among those does not matter to the reward.
    int next = static_cast<int>(places.size());
    for (int& r : ranking)
        if (r < 0) r = next++;
    return ranking;
}

struct CoinRow {
    std::vector<int> places;  // the people's places; their count is the number of people
    int quick;                // coins with maxCoin 40
    int other;                // coins with maxCoin 45
};

TEST(CoinReward, EveryRowOfTheTable) {
    // Rows for one to three people fit maxCoin * (6 - average place) / 5, cut to a whole number.
    // Places 1, 2 and 4 average 7/3, so 40 gives 29.33 and pays 29, and 45 gives 33. With four
    // people the places always add up to 10 and the full maxCoin is paid, which is why the last
    // two rows agree whatever the order.
    const std::vector<CoinRow> rows = {
        {{1}, 40, 45},       {{2}, 32, 36},          {{3}, 24, 27},
        {{4}, 16, 17},  // 17, not 18: single precision
        {{1, 2}, 36, 40},    {{1, 3}, 32, 36},       {{1, 4}, 28, 31},
        {{2, 3}, 28, 31},    {{2, 4}, 24, 27},       {{3, 4}, 20, 22},
        {{1, 2, 3}, 32, 36}, {{1, 2, 4}, 29, 33},    {{1, 3, 4}, 26, 30},
        {{2, 3, 4}, 24, 27}, {{1, 2, 3, 4}, 40, 45}, {{4, 3, 2, 1}, 40, 45},
    };
    for (const auto& row : rows) {
        // The enum counts from zero, so one person is value 0 and four are value 3.
        const auto people = static_cast<TypeNumberPlayer>(row.places.size() - 1);
        const auto ranking = RankingWithPlaces(row.places);
        SCOPED_TRACE(testing::Message()
                     << "people " << row.places.size() << " first place " << row.places[0]);
        EXPECT_EQ(GameController::CoinReward(ranking, 40, people), row.quick);
        EXPECT_EQ(GameController::CoinReward(ranking, 45, people), row.other);
    }
}

// The reward is not capped at maxCoin. An average of 0 gives 40 * 6 / 5 = 48, and an average of
// 0.5 for two people gives 40 * 5.5 / 5 = 44.
TEST(CoinReward, SeatMissingFromRankingAddsNothing) {
    // One person, seat 0 absent: S = 0, so the average place counts as 0 (above first).
    EXPECT_EQ(GameController::CoinReward({1, 2, 3}, 40, TypeNumberPlayer::One), 48);
    // Two people, seat 1 absent: S = 1.
    EXPECT_EQ(GameController::CoinReward({0, 2, 3}, 40, TypeNumberPlayer::Two), 44);
}

// The result lists seats in order of place, not the place of each seat. Scores {0, 3, 1, 2} give
// {1, 3, 2, 0}: seat 1 is first and seat 0 last. A tie must keep seat order, or equal scores could
// pay differently from run to run.
TEST(Ranking, BestFirstTiesKeepLowerSeat) {
    EXPECT_EQ(GameController::Rank({1, 1, 1, 1}), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(GameController::Rank({0, 3, 1, 2}), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(GameController::Rank({3, 0, 3, 0}), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(GameController::Rank({2, 5, 5, 2}), (std::vector<int>{1, 2, 0, 3}));
}

// Replaces the links out of the flow with recorders, so a test can see what would have been shown
// or paid without any screen or advertisement taking part.
class GameFlow : public CoreFixture {
protected:
    void SetUp() override {
        // Has to come first, because it builds the Game whose links are replaced below.
        CoreFixture::SetUp();
        auto& l = game->links();
        l.quickGameEndCoinReward = [this](int c) { quickCoins.push_back(c); };
        l.endPopupCoinReward = [this](int c) { endCoins.push_back(c); };
        l.tournamentUpdateScore = [this](const std::vector<int>& s) { tournamentScores.push_back(s); };
        l.showEndPopupRanking = [this](const std::vector<int>& r) { adventureRankings.push_back(r); };
        l.checkWin = [this] { ++checkWins; };
        l.clearPool = [this] { ++poolClears; };
        l.showGamePlayScreen = [this] { ++gamePlayScreens; };
        // The callback is stored and not called, which leaves the advertisement open until a test
        // calls it.
        l.showInterstitial = [this](std::function<void()> cb) { interstitials.push_back(std::move(cb)); };
        // The fakes are registered in the order of GameState, so games[2] is Soccer and games[10]
        // is Run throughout these tests.
        games = AddFakeGames(core::GAME_COUNT);
    }

    std::vector<int> quickCoins, endCoins;
    std::vector<std::vector<int>> tournamentScores, adventureRankings;
    std::vector<std::function<void()>> interstitials;
    int checkWins = 0, poolClears = 0, gamePlayScreens = 0;
    std::vector<FakeGame*> games;
};

TEST_F(GameFlow, ResultIsReportedOncePerRun) {
    gc().playMode = PlayMode::Quickgame;
    gc().typeNumberPlayer = TypeNumberPlayer::One;
    gc().PlayGame(GameState::Soccer, 1);
    FakeGame& soccer = *games[2];
    ASSERT_EQ(soccer.shows, 1);
    EXPECT_EQ(soccer.lastMap, 1);

    // Seat 0 has the lowest score and takes fourth place, which pays 16 out of 40.
    soccer.CheckScore({0, 3, 1, 2});
    // Here seat 0 would win and earn 40. Neither coins nor experience may change, because this run
    // has already reported its result.
    soccer.CheckScore({3, 0, 0, 0});
    EXPECT_EQ(quickCoins, (std::vector<int>{16}));
    EXPECT_EQ(gm().Exp(), 1);

    // A new run of the same game reports again.
    gpc().RePlay();
    // RePlay opened a new run, so the result counts again: first place pays the full 40 and adds
    // one more experience point.
    soccer.CheckScore({3, 2, 1, 0});
    EXPECT_EQ(quickCoins, (std::vector<int>{16, 40}));
    EXPECT_EQ(gm().Exp(), 2);
}

// Each mode passes its result on by a different route. The recorders for the other modes are
// checked too, since a result sent down two routes would be handled twice.
TEST_F(GameFlow, HandOverByMode) {
    gc().typeNumberPlayer = TypeNumberPlayer::Two;
    gc().playMode = PlayMode::Tournament;
    gc().PlayGame(GameState::Run, 0);
    games[10]->CheckScore({3, 0, 3, 0});
    // Tournament pays out of 45, not 40: an average place of 2 gives 45 * 4 / 5 = 36, where a
    // quick game would give 32.
    EXPECT_EQ(endCoins, (std::vector<int>{36}));  // seats 0 and 1 place 1st and 3rd: S = 4
    ASSERT_EQ(tournamentScores.size(), 1u);
    // Scores stay in seat order so that they can be added to each seat's total; the ranking {0, 2,
    // 1, 3} would lose the points.
    EXPECT_EQ(tournamentScores[0], (std::vector<int>{3, 0, 3, 0}));  // unsorted
    EXPECT_TRUE(adventureRankings.empty());
    EXPECT_TRUE(quickCoins.empty());

    gc().playMode = PlayMode::Adventure;
    gc().PlayGame(GameState::Dynamite, 0);
    games[9]->CheckScore({0, 1, 2, 3});
    ASSERT_EQ(adventureRankings.size(), 1u);
    // This mode hands over the ranking instead of the scores, with seat 3 first because it scored
    // most.
    EXPECT_EQ(adventureRankings[0], (std::vector<int>{3, 2, 1, 0}));
    // An average place of 3.5 gives 45 * 2.5 / 5 = 22.5, cut to 22.
    EXPECT_EQ(endCoins.back(), 22);  // seats 0 and 1 fourth and third: S = 7
    EXPECT_EQ(tournamentScores.size(), 1u);
}

// The gate runs on the injected clock, so the minute passes without waiting. It is still shut at
// 59 seconds and open at exactly 60.
TEST_F(GameFlow, InterstitialGateOpensAfterTheFirstMinute) {
    gc().PlayGame(GameState::GhostAttack, 0);
    clock.Advance(59);
    gc().PlayGame(GameState::TruckPuller, 0);
    EXPECT_TRUE(interstitials.empty());
    EXPECT_EQ(gamePlayScreens, 2);

    clock.Advance(1);
    gc().PlayGame(GameState::Soccer, 1);
    ASSERT_EQ(interstitials.size(), 1u);
    // The match waits for the advertisement to close.
    EXPECT_EQ(games[2]->shows, 0);
    // The requested game must not become current before the advertisement closes, so the flow
    // still names the previous one.
    EXPECT_EQ(gc().currentGameState, GameState::TruckPuller);
    // Stands for the advertisement closing; the requested game and map were kept with the
    // callback.
    interstitials[0]();
    EXPECT_EQ(games[2]->shows, 1);
    EXPECT_EQ(gc().currentGameState, GameState::Soccer);
    EXPECT_EQ(gc().currentMap, 1);
    EXPECT_FALSE(gc().isPlayLocked);

    // An hour later one more start offers one more advertisement, so the gate does not pile up
    // offers for the time that passed.
    clock.Advance(3600);
    gc().PlayGame(GameState::Run, 0);
    EXPECT_EQ(interstitials.size(), 2u);
}

TEST_F(GameFlow, NoInterstitialLinkStartsAtOnce) {
    // Calling an empty std::function throws, so the controller has to test the link first. The
    // clock is moved past the minute to make sure the gate is open and the link is really
    // consulted.
    game->links().showInterstitial = nullptr;
    clock.Advance(120);
    gc().PlayGame(GameState::Alive, 2);
    EXPECT_EQ(games[8]->shows, 1);
    EXPECT_EQ(games[8]->lastMap, 2);
}

// The freeze has to be timed by real time: game time stands still while timeScale is 0, so a timer
// on it would never run out.
TEST_F(GameFlow, StartFreezeStopsGameTimeForOneRealSecond) {
    game->RunFrames(1);
    gc().PlayGame(GameState::Shockwave, 0);
    auto& t = game->scene().time();
    EXPECT_EQ(t.timeScale, 0.0f);
    EXPECT_TRUE(games[3]->gameObject().activeSelf());
    const double before = t.time;
    // At 60 frames a second this is about 0.92 seconds, just short of the end. The ten frames that
    // follow take it to about 1.08.
    game->RunFrames(55);
    EXPECT_EQ(t.timeScale, 0.0f);
    // Exact equality is right here, because a step multiplied by a zero scale adds nothing.
    EXPECT_EQ(t.time, before);
    game->RunFrames(10);
    EXPECT_EQ(t.timeScale, 1.0f);
    EXPECT_GT(t.time, before);
}

TEST_F(GameFlow, LeavingDuringTheFreezeDoesNotLeaveTheGameFrozen) {
    gc().PlayGame(GameState::Shockwave, 0);
    game->RunFrames(10);
    ASSERT_EQ(game->scene().time().timeScale, 0.0f);
    // Leaving must undo the freeze itself. No frame is run before the check, so the scale is back
    // at 1 when the call returns and does not wait for the timer.
    gpc().InActiveState();
    EXPECT_EQ(game->scene().time().timeScale, 1.0f);
    EXPECT_FALSE(games[3]->gameObject().activeSelf());
}

TEST_F(GameFlow, SwitchingHidesThePreviousGameAndResetsTheWinFlag) {
    gc().PlayGame(GameState::GhostAttack, 0);
    // Goes through the setter, which fires the checkWin link. The switch to Soccer then resets the
    // state to Menu without firing it again, so the count stays at 1.
    game->gameStates().SetPlayState(core::PlayState::Win);
    EXPECT_EQ(checkWins, 1);
    gc().PlayGame(GameState::Soccer, 0);
    EXPECT_EQ(games[0]->hides, 1);
    EXPECT_FALSE(games[0]->gameObject().activeSelf());
    EXPECT_EQ(game->gameStates().playState, core::PlayState::Menu);
    EXPECT_EQ(checkWins, 1);

    gpc().InActiveState();
    gpc().InActiveState();  // harmless
    // Both counts come from the two InActiveState calls; switching from one game to the other did
    // not clear the pool.
    EXPECT_EQ(poolClears, 2);
    EXPECT_EQ(games[2]->hides, 2);
    // The pointer is kept after the game is hidden, which is why the second call hides the same
    // game again. It says which game was last shown, not that one is running.
    EXPECT_EQ(gpc().activeState, games[2]);
    EXPECT_FALSE(games[2]->gameObject().activeSelf());
}

TEST_F(GameFlow, EachGameStartsItsMusic) {
    using presentation::MusicType;
    const std::vector<std::pair<GameState, MusicType>> table = {
        {GameState::GhostAttack, MusicType::BG1002},    {GameState::TruckPuller, MusicType::BGFever},
        {GameState::Soccer, MusicType::BGFever},        {GameState::Shockwave, MusicType::BGInGame},
        {GameState::StickBall, MusicType::BGGame02},    {GameState::ColorSwitch, MusicType::BGFever},
        {GameState::NinjaWarrior, MusicType::BGGame02}, {GameState::ChickenCatch, MusicType::BGFever},
        {GameState::Alive, MusicType::BGGame02},        {GameState::Dynamite, MusicType::BGFever},
        {GameState::Run, MusicType::BGFever},           {GameState::Faster, MusicType::BGFever},
        {GameState::BankRobbery, MusicType::BGFever},   {GameState::CaptureFlag, MusicType::BGGame02},
        {GameState::PaintBall, MusicType::BGInGame},    {GameState::SnowBall, MusicType::BGInGame},
        {GameState::MyGold, MusicType::BG1002},         {GameState::RacingBoiz, MusicType::BGIsland},
        {GameState::SlamDunk, MusicType::BGMusicMain},  {GameState::Warzone, MusicType::BGGame02},
    };
    // Each built game's descriptor names its track, and showing a game plays its entry's track.
    for (const framework::MiniGameDescriptor* d : app::Game::BuiltMiniGames())
        for (const auto& [state, music] : table)
            if (state == d->state) {
                // Covers the games in this build; the loop further down covers the whole table
                // with fakes.
                EXPECT_EQ(d->music, music) << d->name;
            }
    // Both containers are emptied because RegisterAll keeps the first entry for a key, so entries
    // left from SetUp would win over the ones with music.
    gpc().allGamePlay.clear();
    gpc().gamePlayDictionary.clear();
    for (const auto& [state, music] : table)
        gpc().allGamePlay.push_back({state, games[static_cast<std::size_t>(state)], music});
    gpc().RegisterAll();
    for (const auto& [state, music] : table) {
        // Resets the track before each game. Neighbours such as TruckPuller and Soccer share one,
        // so without this a game that played nothing would still seem right.
        game->audioManager().PlayMusic(MusicType::BGHome);
        gpc().SetActiveState(state, 0);
        EXPECT_EQ(game->audioManager().type, music) << core::GameStateName(state);
    }
    // A value outside the twenty games plays nothing.
    game->audioManager().PlayMusic(MusicType::BGHome);
    gpc().PlayMusic(static_cast<GameState>(20));
    EXPECT_EQ(game->audioManager().type, MusicType::BGHome);
}

TEST_F(GameFlow, ControllersAreHiddenAtStart) {
    // Nothing has been started yet, so registering the controllers must be enough to leave them
    // inactive.
    for (auto* g : games) EXPECT_FALSE(g->gameObject().activeSelf());
}

TEST_F(GameFlow, UnregisteredGameWarnsAndChangesOnlyTheFlowState) {
    // Leaves only states 0 and 1 registered, so Soccer, which is 2, has no controller.
    AddFakeGames(2);
    engine::LogCapture log;
    // Set directly, not through SetPlayState, to prepare the flag without firing the checkWin
    // link.
    game->gameStates().playState = core::PlayState::Win;
    gpc().SetActiveState(GameState::Soccer, 1);
    EXPECT_TRUE(log.Contains("The key <b>Soccer</b> doesn't exist so you can't activate the menu!"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The requested state and map are recorded even though no controller was found, so
    // currentState alone does not prove that a game is showing.
    EXPECT_EQ(gpc().currentState, GameState::Soccer);
    EXPECT_EQ(gpc().currentMap, 1);
    EXPECT_EQ(game->gameStates().playState, core::PlayState::Menu);
    EXPECT_EQ(gpc().activeState, nullptr);
}

// Every game goes under its own key, whatever the order of the list, its gaps and its duplicates.
TEST_F(GameFlow, RegistryKeysEveryGameByItsOwnState) {
    // Four fakes are made for their pointers; the entries they were registered under are replaced
    // in each case.
    auto fakes = AddFakeGames(4);
    struct Case {
        const char* what;
        std::vector<core::GamePlayEntry> entries;
        std::vector<std::pair<GameState, int>> expected;  // key -> index into fakes (-1: none)
        int warnings;
    };
    const std::vector<Case> cases = {
        {"two far-apart games",
         {{GameState::Warzone, fakes[0]}, {GameState::TruckPuller, fakes[1]}},
         {{GameState::Warzone, 0},
          {GameState::TruckPuller, 1},
          {GameState::GhostAttack, -1},
          {GameState::Soccer, -1}},
         0},
        {"out of order with a gap",
         {{GameState::Soccer, fakes[2]},
          {GameState::GhostAttack, nullptr},
          {GameState::GhostAttack, fakes[3]}},
         {{GameState::Soccer, 2}, {GameState::GhostAttack, 3}, {GameState::TruckPuller, -1}},
         0},
        {"a duplicate key keeps the first",
         {{GameState::Run, fakes[0]}, {GameState::Run, fakes[1]}},
         {{GameState::Run, 0}, {GameState::GhostAttack, -1}, {GameState::TruckPuller, -1}},
         1},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        gpc().allGamePlay = c.entries;
        // Without this the keys left by the previous case would count as existing and produce
        // duplicate warnings.
        gpc().gamePlayDictionary.clear();
        gpc().RegisterAll();
        // An entry without a controller is skipped silently and does not take its key, so in the
        // second case the later GhostAttack entry is registered with no warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.what;
        for (const auto& [state, index] : c.expected)
            EXPECT_EQ(gpc().Get(state), index < 0 ? nullptr : fakes[static_cast<std::size_t>(index)])
                << c.what << ": " << core::GameStateName(state);
    }
}

TEST_F(GameFlow, DuplicateKeyWarningNamesTheGame) {
    auto fakes = AddFakeGames(2);
    engine::LogCapture log;
    gpc().allGamePlay = {{GameState::Soccer, fakes[0]}, {GameState::Soccer, fakes[1]}};
    gpc().gamePlayDictionary.clear();
    gpc().RegisterAll();
    EXPECT_TRUE(log.Contains("The key <b>Soccer</b> already exists in the menu dictionary!"));
}

// The build's own games start under their own keys.
class BuiltGames : public CoreFixture {};
TEST_F(BuiltGames, AreRegisteredUnderTheirOwnState) {
    for (const framework::MiniGameDescriptor* d : app::Game::BuiltMiniGames()) {
        core::GamePlay* g = gpc().Get(d->state);
        // Fatal, because the next check reads the name of the object that g belongs to.
        ASSERT_NE(g, nullptr) << d->name;
        EXPECT_NE(g->gameObject().name().find(core::GameStateName(d->state)), std::string::npos)
            << d->name << " is registered as " << g->gameObject().name();
    }
}

// The Game's own wiring: the flow offers its interstitials through the ad manager, and a shown
// mini-game takes the banner away.
class AdWiring : public CoreFixture {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which builds the Game and asks for the network then.
        tweakOptions = [this](app::GameOptions& o) {
            o.makeAdNetwork = [this] {
                auto n = std::make_unique<ads::FakeAdNetwork>();
                // The raw pointer is taken before ownership moves to the Game. It is valid only
                // while that Game lives, and a rebuilt Game runs this lambda again and replaces
                // it.
                net = n.get();
                return std::unique_ptr<ads::IAdNetwork>(std::move(n));
            };
        };
        CoreFixture::SetUp();
        games = AddFakeGames(core::GAME_COUNT);
        game->RunFrames(2);  // the ad manager starts and its advertisements load
    }
    ads::FakeAdNetwork* net = nullptr;
    std::vector<FakeGame*> games;
};

TEST_F(AdWiring, MatchAfterTheFirstMinuteWaitsForTheInterstitialToClose) {
    gc().PlayGame(GameState::Soccer, 0);
    EXPECT_EQ(net->ShowCount(ads::AdFormat::Interstitial), 0);
    EXPECT_EQ(games[2]->shows, 1);

    // The Game's own links are in use here, so the start goes through the ad manager and reaches
    // the fake network.
    clock.Advance(61);
    gc().PlayGame(GameState::Run, 1);
    EXPECT_EQ(net->ShowCount(ads::AdFormat::Interstitial), 1);
    EXPECT_EQ(games[10]->shows, 0);
    // Frames keep running while the advertisement is open, to show that neither time nor updates
    // start the match.
    game->RunFrames(3);
    EXPECT_EQ(games[10]->shows, 0);
    ASSERT_TRUE(net->Close(ads::AdFormat::Interstitial));
    // A frame is run after the close, so the test does not require the match to start inside Close
    // itself.
    game->RunFrames(1);
    EXPECT_EQ(games[10]->shows, 1);
    EXPECT_EQ(games[10]->lastMap, 1);
}

TEST_F(AdWiring, ShowingAMiniGameHidesTheBanner) {
    game->managerAds().ShowBanner();
    ASSERT_TRUE(net->BannerVisible());
    gc().PlayGame(GameState::Alive, 0);
    EXPECT_FALSE(net->BannerVisible());
    // The ad manager's own flag is checked beside the network's state, as the two are kept
    // separately.
    EXPECT_TRUE(game->managerAds().hideBanner);
}

class StartUp : public CoreFixture {};

TEST_F(StartUp, FirstRunOpensTheDailyRewardAndLocksPlay) {
    int dailies = 0;
    // Set before the first frame, because the start-up step that opens the popup runs in it.
    game->links().showDailyReward = [&] { ++dailies; };
    game->RunFrames(1);
    EXPECT_EQ(dailies, 1);
    EXPECT_TRUE(gc().isPlayLocked);
    EXPECT_FLOAT_EQ(gc().ratio, 1.0f);
    EXPECT_EQ(game->scene().time().targetFrameRate, 60);
}

TEST_F(StartUp, ClaimedCalendarDoesNotOpenThePopup) {
    gm().ClaimReward(core::RewardType::Daily);
    // The new Game reads the claim back from the same folder. The fake clock has not moved, so it
    // is still the same day.
    Restart();
    int dailies = 0;
    // Has to follow Restart, since the link set on the old Game would be lost with it.
    game->links().showDailyReward = [&] { ++dailies; };
    game->RunFrames(1);
    EXPECT_EQ(dailies, 0);
}

TEST_F(StartUp, SaveKeyComesFromTheEnvironmentUnlessTheOptionsNameOne) {
    EXPECT_EQ(game->storage().key(), core::StorageSettings{}.protectionKey);
    setenv("PARTYGAME_SAVE_KEY", "zyxwvu", 1);
    // The variable is read when a Game is built, so a running Game would not notice it.
    Restart();
    EXPECT_EQ(game->storage().key(), "zyxwvu");
    tweakOptions = [](app::GameOptions& o) { o.storage.protectionKey = "qwerty"; };
    // The variable is still set at this point, which makes this a real test of which source wins.
    Restart();
    // Removed before the last check so that later tests in the same process start without it.
    unsetenv("PARTYGAME_SAVE_KEY");
    EXPECT_EQ(game->storage().key(), "qwerty");
}

TEST_F(StartUp, NoStaticReferenceOutlivesTheGame) {
    EXPECT_EQ(core::GameManager::Ins, &gm());
    EXPECT_EQ(core::GameController::Ins, &gc());
    EXPECT_EQ(core::GameStates::Ins, &game->gameStates());
    EXPECT_EQ(ads::ManagerAds::Ins, &game->managerAds());
    EXPECT_EQ(presentation::EffectTween::Ins, &game->effectTween());
    // The pointers are cleared by destruction. TearDown resets the same unique_ptr again, which
    // does nothing once it is empty.
    game.reset();
    EXPECT_EQ(ads::ManagerAds::Ins, nullptr);
    EXPECT_EQ(presentation::EffectTween::Ins, nullptr);
    EXPECT_EQ(core::GameManager::Ins, nullptr);
    EXPECT_EQ(core::GameController::Ins, nullptr);
    EXPECT_EQ(core::GameStates::Ins, nullptr);
}

}  // namespace
}  // namespace core_tests
