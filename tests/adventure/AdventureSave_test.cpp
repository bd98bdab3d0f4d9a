#include <string>

#include "adventure/AdventureBox.h"
#include "adventure/AdventureFixture.h"
#include "adventure/AdventureResume.h"
#include "adventure/AdventureSave.h"
#include "adventure/UIAdventure.h"
#include "core/EncryptHelper.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace adventure_tests {
namespace {

using adventure::ADVENTURE_SAVE_NAME;
using adventure::AdventureBoxType;

class AdventureSaveTest : public AdventureFixture {
protected:
    bool SavedFileThere() { return game->dataFolder().Exists(ADVENTURE_SAVE_NAME); }
    adventure::AdventureResume& offer() {
        return *popup().GetPopup<adventure::AdventureResume>(ui::PopupState::AdventureResume);
    }
    bool OfferShown() { return popup().TopPopup() == &offer(); }
    // A board of computer seats (two of them people's in the record), played until `turns`
    // turns have begun: the record then holds the board as it stands.
    void PlayTurns(int board, int turns) {
        gc().typeNumberPlayer = core::TypeNumberPlayer::Two;
        gc().noPeople = true;
        adv().numberCup = 3;
        adv().OnShow(board);
        adv().RandomChest([this] { adv().UpdateDiceValues({6, 2, 5, 3}, true); });
        ASSERT_TRUE(StepUntil([&] { return adv().currentPlayer == turns; }, 200.0f));
    }
    // The record of the board as it stands, the next turn being `nextTurn`. The test plays the
    // people's seats by the computer too, so their route is left out: a person's pawn has none.
    std::string Record(int nextTurn) {
        adventure::SavedAdventure s = adventure::CaptureAdventure(adv(), nextTurn);
        for (int k = 0; k <= static_cast<int>(s.people); ++k) {
            s.seats[static_cast<std::size_t>(k)].onRoute = false;
            s.seats[static_cast<std::size_t>(k)].routeDistance = 0.0f;
        }
        return adventure::ToJson(s).dump();
    }
    void WriteRecord(const std::string& text) {
        core::EncryptHelper& s = game->storage();
        ASSERT_TRUE(s.WriteFile(ADVENTURE_SAVE_NAME, s.EncryptString(text)));
    }
};

// Left mid-way, the program closed and started again: the home screen offers the adventure, and
// resuming it brings back the board exactly as it stood at the start of the turn in play.
TEST_F(AdventureSaveTest, ResumeAfterARestartBringsBackTheBoard) {
    gc().typeNumberPlayer = core::TypeNumberPlayer::Two;
    gc().noPeople = true;
    adv().numberCup = 3;
    adv().OnShow(1);
    // Some of everything the record keeps: items, a shield, poison, a land with its toll.
    pawn(1).dataPlayer.items[3].numberItem = 2;
    pawn(1).SetIsShield(true);
    pawn(2).SetIsToxicSmoke(true);
    pawn(2).numberToxicSmokeExcuted = 1;
    std::size_t land = 0;
    while (adv().Map().boxes[land]->BoxType() != AdventureBoxType::Attack) ++land;
    adv().Map().boxes[land]->CheckOwned(3, adv().ownedLandSprite, engine::colors::White);
    adv().Map().boxes[land]->numberKey = 7;
    adv().RandomChest([this] { adv().UpdateDiceValues({6, 2, 5, 3}, true); });
    ASSERT_TRUE(StepUntil([&] { return adv().currentPlayer == 2; }, 200.0f));
    ASSERT_TRUE(SavedFileThere());
    const std::string before = Record(2);
    const std::vector<int> order = adv().listSorted;
    const int miniGame = adv().CurrentMiniGame();
    // Home, then the program closes.
    adv().uIAdventure->In_GoHome();
    Step(1.0f);
    Restart();
    game->RunFrames(2);
    ASSERT_TRUE(OfferShown());
    EXPECT_TRUE(offer().resume->gameObject().activeSelf());
    EXPECT_EQ(offer().titles[0]->text, "ADVENTURE UNDER WAY");
    EXPECT_EQ(offer().captions[1]->text, offer().captions[0]->text) << "the far edge reads the same";
    Press("resumeAdventure");
    EXPECT_EQ(gc().playMode, core::PlayMode::Adventure);
    EXPECT_EQ(gc().typeNumberPlayer, core::TypeNumberPlayer::Two);
    EXPECT_EQ(adv().MapIndex(), 1);
    EXPECT_EQ(adv().numberCup, 3);
    EXPECT_EQ(adv().CurrentMiniGame(), miniGame);
    EXPECT_EQ(Record(2), before) << "seats, lands, chest, order and mini-game list as they were";
    EXPECT_TRUE(pawn(1).IsShield());
    EXPECT_TRUE(pawn(2).IsToxicSmoke());
    EXPECT_TRUE(adv().Map().boxes[land]->isOwned);
    EXPECT_EQ(adv().Map().boxes[land]->typeOwned, framework::PlayerType::Player4);
    // The turn that was in play begins again: the third seat of the order rolls.
    ASSERT_TRUE(StepUntil([&] { return adv().CurrentSeat() >= 0; }, 3.0f));
    EXPECT_EQ(adv().CurrentSeat(), order[2]);
    EXPECT_EQ(adv().currentPlayer, 2);
}

// Left as a round ends: the resumed adventure announces and plays that round's mini-game.
TEST_F(AdventureSaveTest, ResumeBetweenTheRoundAndItsMiniGamePlaysThatMiniGame) {
    AddFakeGames(core::GAME_COUNT);
    PlayTurns(0, 0);
    ASSERT_TRUE(StepUntil(
        [&] { return screen().ActiveState() == ui::ScreenState::AdventureMiniGameNotification; }, 200.0f));
    const int index = adv().CurrentMiniGame();
    const core::GameState announced = adv().CurrentGame();
    Restart();
    std::vector<ui_tests::FakeGame*> games = AddFakeGames(core::GAME_COUNT);
    game->RunFrames(2);
    ASSERT_TRUE(OfferShown());
    Press("resumeAdventure");
    ASSERT_TRUE(StepUntil(
        [&] { return screen().ActiveState() == ui::ScreenState::AdventureMiniGameNotification; }, 5.0f));
    EXPECT_EQ(adv().CurrentMiniGame(), index);
    EXPECT_EQ(adv().CurrentGame(), announced);
    Step(2.1f);
    EXPECT_EQ(games[static_cast<std::size_t>(announced)]->shows, 1);
}

// A record that cannot be used is refused with a notice, removed, and the profile is untouched.
TEST_F(AdventureSaveTest, ADamagedOrForeignRecordIsRefusedAndRemoved) {
    PlayTurns(0, 1);
    nlohmann::json good = nlohmann::json::parse(Record(1));
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json j = good;
        j[key] = value;
        return j.dump();
    };
    nlohmann::json badSeat = good;
    badSeat["seats"][2]["items"] = {1, 2};
    const std::string cases[] = {
        "not a record {",
        R"({"kind":"tournament","version":1})",
        with("version", 99),
        with("board", 7),
        with("order", {0, 0, 1, 2}),
        with("gameStates", {0, 1, 2}),
        with("chestCup", 40),
        badSeat.dump(),
    };
    adv().HideAllMap();
    const int coins = gm().Coin();
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        WriteRecord(text);
        Restart();
        game->RunFrames(2);
        ASSERT_TRUE(OfferShown());
        EXPECT_FALSE(offer().resume->gameObject().activeSelf()) << "nothing to resume";
        EXPECT_EQ(offer().titles[1]->text, "ADVENTURE NOT RESUMED");
        EXPECT_FALSE(SavedFileThere());
        Press("okAdventure");
        FinishClose();
        EXPECT_EQ(popup().TopPopup(), nullptr);
        EXPECT_EQ(gm().Coin(), coins);
    }
    // Told once: the next time home shows there is nothing.
    Restart();
    game->RunFrames(2);
    EXPECT_FALSE(OfferShown());
}

// A won adventure and a new board leave nothing to resume; "new" on the offer forgets it.
TEST_F(AdventureSaveTest, NothingIsLeftBehindByAWinANewBoardOrNew) {
    PlayTurns(0, 1);
    ASSERT_TRUE(SavedFileThere());
    // The current seat walks into the chest with the keys for its last cup.
    adventure::AdventurePlayer& p = *adv().players[static_cast<std::size_t>(adv().listSorted[1])];
    p.dataPlayer.numberKey = 50;
    p.dataPlayer.numberCup = 2;
    p.SetState(adventure::AdventurePlayerState::Normal);
    ASSERT_TRUE(adv().BuyCup(*adv().cups[static_cast<std::size_t>(adv().indexCup)], p));
    EXPECT_GE(adv().Winner(), 0);
    EXPECT_FALSE(SavedFileThere());

    PlayTurns(1, 1);
    ASSERT_TRUE(SavedFileThere());
    adv().OnShow(0);
    EXPECT_FALSE(SavedFileThere()) << "a new board takes the place of the one left";

    PlayTurns(0, 1);
    adv().uIAdventure->In_GoHome();
    Step(1.0f);
    ASSERT_TRUE(OfferShown()) << "home offers it at once";
    Press("abandonAdventure");
    FinishClose();
    EXPECT_FALSE(SavedFileThere());
    Restart();
    game->RunFrames(2);
    EXPECT_FALSE(OfferShown());
}

}  // namespace
}  // namespace adventure_tests
