// The profile: first-run values, reload after a restart, the daily calendar, free coins, levels,
// video unlocks, the spin timer and damaged saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "CoreFixture.h"
#include "core/EncryptHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace core_tests {
namespace {

using core::GameManager;
using core::ItemState;
using core::JsonPlayerData;
using core::RewardState;
using engine::DateTime;

// The calendar has five entries, whatever the "7 Days" names suggest. Completed means ready to
// claim and Claimed means taken, so a new profile can claim day one at once while the other four
// wait.
const std::vector<RewardState> FRESH_CALENDAR = {RewardState::Completed, RewardState::Unfinish,
                                                 RewardState::Unfinish, RewardState::Unfinish,
                                                 RewardState::Unfinish};

class Profile : public CoreFixture {};

TEST_F(Profile, FirstRunValues) {
    EXPECT_EQ(gm().Coin(), 0);
    EXPECT_EQ(gm().Level(), 1);
    EXPECT_EQ(gm().Exp(), 0);
    EXPECT_EQ(gm().MusicVolume(), 100);
    EXPECT_EQ(gm().SoundVolume(), 100);
    EXPECT_EQ(gm().CoinWait(), 0);
    EXPECT_EQ(gm().VideoCount(), 0);
    EXPECT_EQ(gm().NumberFreeCoin(), 0);
    ASSERT_EQ(gm().ListJsonPlayerData().size(), 4u);
    // Each seat starts with the colour of its own number, no hat (-1) and effect 0, so seat 2 is
    // {2, -1, 0}.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(gm().ListJsonPlayerData()[s], JsonPlayerData(s, -1, 0));
    EXPECT_EQ(gm().RewardState7Days(), FRESH_CALENDAR);
    EXPECT_EQ(gm().CurrentCount7Days(), 0);
    // The spin's waiting time equals the launch time, so the wait is already over and the first
    // spin is free.
    EXPECT_EQ(gm().TimeWaitSpin(), Start());
    EXPECT_EQ(gm().TimeStartFreeCoin(), Start().Date());
    // MinValue stands for "never claimed"; it agrees with "Time 7 day" having no stored entry.
    EXPECT_EQ(gm().Time7Days(), DateTime::MinValue());
    EXPECT_EQ(gm().TimeShowAds(), Start().AddMinutes(1));
    ASSERT_EQ(gm().ColorDatas().size(), gm().shopData.colorDatas.size());
    for (std::size_t i = 0; i < gm().ColorDatas().size(); ++i)
        EXPECT_EQ(gm().ColorDatas()[i], gm().shopData.colorDatas[i].itemState);
    // "Is First Play" is the one plain value; "Time 7 day" and "Number free coins" stay unwritten.
    EXPECT_EQ(game->store().Get("Is First Play"), "1");
    EXPECT_FALSE(game->store().Has("Time 7 day"));
    EXPECT_FALSE(game->store().Has("Number free coins"));
    // storage() undoes the protection when it reads, while store() returns the text as it was
    // saved. Reading the same key both ways shows that the stored form is not the plain number.
    EXPECT_EQ(game->storage().GetInt("Music Volume"), 100);
    EXPECT_NE(game->store().Get("Music Volume"), "100");  // protected
}

// The numbers set here differ from the first-run ones, so a value that quietly fell back to its
// default would be noticed.
TEST_F(Profile, EveryValueSurvivesARestart) {
    gm().SetCoin(1234);
    gm().SetLevel(7);
    gm().SetExp(2);
    gm().SetMusicVolume(35);
    // Zero is a real saved volume. A load that treated 0 as "absent" would bring back 100.
    gm().SetSoundVolume(0);
    gm().SetCoinWait(150);
    gm().SetNumberFreeCoin(4);
    gm().SetVideoCount(1);
    // Each row is colour, hat, effect. The indexes have to exist in the catalogue, because a seat
    // that points outside it does not survive a reload.
    gm().SetListJsonPlayerData({{5, 3, 2}, {1, -1, 0}, {2, 24, 1}, {3, 0, 0}});
    // The ownership lists are copied after SetVideoCount, which can itself unlock video items. A
    // copy taken earlier would put those items back to their old state when the whole list is set.
    auto hats = gm().HatDatas();
    hats[3] = ItemState::Bought;
    gm().SetHatDatas(hats);
    auto colours = gm().ColorDatas();
    colours[5] = ItemState::Bought;
    gm().SetColorDatas(colours);
    auto effects = gm().EffectDatas();
    effects[2] = ItemState::Bought;
    gm().SetEffectDatas(effects);
    const DateTime spin = Start().AddHours(3);
    const DateTime freeDay = Start().Date();
    gm().SetTimeWaitSpin(spin);
    gm().SetTimeStartFreeCoin(freeDay);
    // This claim changes three saved things at once: the entry's state, the current index and the
    // claim date. All three are checked after the restart.
    gm().ClaimReward(core::RewardType::Daily);
    const auto calendar = gm().RewardState7Days();
    const auto before = gm().ListJsonPlayerData();

    // Ten minutes pass, so a time recomputed at launch would differ from the saved one. It is
    // still the same day and before the spin ends, so nothing expires in between.
    clock.Advance(600);
    Restart();
    EXPECT_EQ(gm().Coin(), 1234);
    EXPECT_EQ(gm().Level(), 7);
    EXPECT_EQ(gm().Exp(), 2);
    EXPECT_EQ(gm().MusicVolume(), 35);
    EXPECT_EQ(gm().SoundVolume(), 0);
    EXPECT_EQ(gm().CoinWait(), 150);
    EXPECT_EQ(gm().NumberFreeCoin(), 4);
    EXPECT_EQ(gm().VideoCount(), 1);
    EXPECT_EQ(gm().ListJsonPlayerData(), before);
    EXPECT_EQ(gm().HatDatas(), hats);
    EXPECT_EQ(gm().ColorDatas(), colours);
    EXPECT_EQ(gm().EffectDatas(), effects);
    EXPECT_EQ(gm().TimeWaitSpin(), spin);
    EXPECT_EQ(gm().TimeStartFreeCoin(), freeDay);
    EXPECT_EQ(gm().RewardState7Days(), calendar);
    EXPECT_EQ(gm().CurrentCount7Days(), 1);
    // The claim stores the date without its time of day, since the calendar waits for midnight and
    // not for 24 hours.
    EXPECT_EQ(gm().Time7Days(), Start().Date());
    // Set at every launch, not saved.
    EXPECT_EQ(gm().TimeShowAds(), Start().AddSeconds(600).AddMinutes(1));
}

TEST_F(Profile, ListFilesAreNamedByTheirKeysAndProtected) {
    // Lists live in files of their own in the data folder, unlike the single values, which are
    // read through the key-value store.
    for (const char* name : {"Player Data", "Color Data", "Hat Data", "Effect Data", "RewardState 7 day"})
        EXPECT_TRUE(game->dataFolder().Exists(name)) << name;
    const auto raw = game->dataFolder().ReadText("RewardState 7 day");
    ASSERT_TRUE(raw);
    // States are saved as numbers: Completed is 1 and Unfinish is 0. Renumbering the enum would
    // change the meaning of existing saves.
    EXPECT_EQ(game->storage().DecryptString(*raw), R"({"Items":[1,0,0,0,0]})");
    const auto seats = game->dataFolder().ReadText("Player Data");
    ASSERT_TRUE(seats);
    // The first 53 characters end just after the "effectIndex" key, so this pins the field order
    // and the first seat's colour and hat, but not its effect value.
    EXPECT_EQ(game->storage().DecryptString(*seats).substr(0, 53),
              R"({"Items":[{"colorIndex":0,"hatIndex":-1,"effectIndex")");
}

// Counts the daily-reward notices of the game made by SetUp. A test that needs the count after a
// Restart subscribes again, as DamagedCalendarGrantsNothing does.
class Calendar : public CoreFixture {
protected:
    void SetUp() override {
        // The base SetUp has to run first, because gm() is used on the next line.
        CoreFixture::SetUp();
        badge = gm().OnShowDaily.Subscribe([this] { ++badges; });
    }
    // The entry that will be claimed next. A claim moves the index on, so straight after it this
    // returns the following day's entry, or day one after the fifth claim.
    RewardState Current() {
        return gm().RewardState7Days()[static_cast<std::size_t>(gm().CurrentCount7Days())];
    }
    engine::ScopedConnection badge;
    int badges = 0;
};

TEST_F(Calendar, ClaimAt2359IsReadyAgainAtMidnight) {
    game->RunFrames(2);
    clock.Set(DateTime::FromParts(2026, 3, 10, 23, 59, 0));
    gm().ClaimReward(core::RewardType::Daily);
    EXPECT_EQ(gm().RewardState7Days()[0], RewardState::Claimed);
    EXPECT_EQ(gm().CurrentCount7Days(), 1);
    EXPECT_EQ(gm().Time7Days(), DateTime::FromParts(2026, 3, 10));
    // Notices received before this point, such as the one for day one, are dropped so that the
    // counts below concern day two alone.
    badges = 0;
    clock.Advance(59);
    // RunSeconds runs frames but leaves the test clock where it is: the time stays 23:59:59 for
    // these two seconds, so day two must not open yet.
    game->RunSeconds(2.0f);
    EXPECT_EQ(Current(), RewardState::Unfinish);
    EXPECT_EQ(badges, 0);
    clock.Advance(1);  // 00:00:00 the next day
    // Moving the clock does not change the calendar by itself; the new day is noticed while frames
    // run.
    game->RunSeconds(1.1f);
    EXPECT_EQ(Current(), RewardState::Completed);
    // Exactly one notice: the entry is announced when it becomes ready, not again on later checks.
    EXPECT_EQ(badges, 1);
    EXPECT_TRUE(gm().Is7Day());
    // Saved at once.
    Restart();
    EXPECT_EQ(gm().RewardState7Days()[1], RewardState::Completed);
}

// The opposite case to the claim at 23:59. There the wait was one minute, here it is 23 hours 59
// minutes, because the date decides and not the hours elapsed.
TEST_F(Calendar, ClaimJustAfterMidnightWaitsAlmostADay) {
    clock.Set(DateTime::FromParts(2026, 3, 10, 0, 1, 0));
    gm().ClaimReward(core::RewardType::Daily);
    clock.Set(DateTime::FromParts(2026, 3, 10, 23, 59, 59));
    game->RunSeconds(1.5f);
    EXPECT_EQ(Current(), RewardState::Unfinish);
    clock.Advance(1);
    game->RunSeconds(1.5f);
    EXPECT_EQ(Current(), RewardState::Completed);
}

TEST_F(Calendar, ReturningAfterTenDaysOffersOnlyTheNextEntry) {
    gm().ClaimReward(core::RewardType::Daily);
    // Ten days of 86400 seconds. Missed days neither pile up nor break the chain: entry 1 becomes
    // ready, and entries 2 to 4 keep waiting.
    clock.Advance(10 * 86400.0);
    game->RunSeconds(1.5f);
    EXPECT_EQ(gm().RewardState7Days(),
              (std::vector<RewardState>{RewardState::Claimed, RewardState::Completed, RewardState::Unfinish,
                                        RewardState::Unfinish, RewardState::Unfinish}));
}

TEST_F(Calendar, FifthClaimStartsTheCycleOver) {
    for (int day = 0; day < 5; ++day) {
        // Frames must run after each one-day step so that the next entry turns Completed; without
        // them the assertion below would fail from the second round on.
        game->RunSeconds(1.1f);
        ASSERT_EQ(Current(), RewardState::Completed) << "day " << day;
        gm().ClaimReward(core::RewardType::Daily);
        clock.Advance(86400.0);
    }
    // The loop's last step went one day past the fifth claim. Going back puts the clock on the
    // claim day again; otherwise midnight would already have passed and day one would open at
    // once.
    clock.Advance(-86400.0);
    EXPECT_EQ(gm().CurrentCount7Days(), 0);
    // The fifth claim wraps the index to 0 and clears all five entries, including the one just
    // claimed, so no Claimed state is left over.
    EXPECT_EQ(gm().RewardState7Days(), std::vector<RewardState>(5, RewardState::Unfinish));
    // Day one of the new cycle is ready at the next midnight, not at once.
    game->RunSeconds(1.5f);
    EXPECT_EQ(Current(), RewardState::Unfinish);
    clock.Set(clock.Now().Date().AddDays(1));
    game->RunSeconds(1.5f);
    EXPECT_EQ(Current(), RewardState::Completed);
    Restart();
    EXPECT_EQ(gm().CurrentCount7Days(), 0);
}

// Only a Daily claim moves the calendar; an Online one leaves both the states and the index alone.
TEST_F(Calendar, OnlineClaimDoesNothing) {
    gm().ClaimReward(core::RewardType::Online);
    EXPECT_EQ(gm().RewardState7Days(), FRESH_CALENDAR);
    EXPECT_EQ(gm().CurrentCount7Days(), 0);
}

class Economy : public CoreFixture {};

TEST_F(Economy, TenFreeCoinVideosPerDay) {
    int coinTexts = 0;
    auto c = gm().OnUpdateCoinValue.Subscribe([&](int) { ++coinTexts; });
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(gm().CanClaimFreeCoin());
        gm().ClaimFreeCoin();
    }
    EXPECT_FALSE(gm().CanClaimFreeCoin());
    // Ten claims of 200 coins each make 2000.
    EXPECT_EQ(gm().Coin(), 2000);
    EXPECT_EQ(coinTexts, 10);
    clock.Advance(6 * 3600.0);  // 18:00 the same day
    Restart();
    // Restarting on the same day must not refill the allowance, so the counter has to come from
    // the save.
    EXPECT_EQ(gm().NumberFreeCoin(), 10);
    // 24 hours after the free-coin day began (its midnight), the allowance starts over.
    clock.Set(Start().Date().AddDays(1));
    Restart();
    EXPECT_EQ(gm().NumberFreeCoin(), 0);
    // The new period is stamped with midnight and not with the launch time, so the reset hour does
    // not drift from day to day.
    EXPECT_EQ(gm().TimeStartFreeCoin(), Start().Date().AddDays(1));
}

TEST_F(Economy, LevelUpStep) {
    const auto& row = gm().shopData.GetLevelData(1);
    // Counting from 1 makes exp - 1 calls, which leaves the profile one point short. The next call
    // is the one that levels up.
    for (int i = 1; i < row.exp; ++i) gm().UpdateExp();
    EXPECT_EQ(gm().Level(), 1);
    EXPECT_EQ(gm().Exp(), row.exp - 1);
    gm().UpdateExp();
    EXPECT_EQ(gm().Level(), 2);
    EXPECT_EQ(gm().Exp(), 0);
    // The reward is parked in CoinWait rather than added to the coins, so both amounts must be
    // checked.
    EXPECT_EQ(gm().CoinWait(), row.reward);
    EXPECT_EQ(gm().Coin(), 0);  // paid later by the medal popup
}

TEST_F(Economy, LevelsPastTheTableKeepUsingTheLastRow) {
    const auto& last = gm().shopData.levelDatas.back();
    // Five levels past the number of rows, so the level has no row of its own. The last row then
    // supplies both the points needed and the reward.
    const int beyond = static_cast<int>(gm().shopData.levelDatas.size()) + 5;
    gm().SetLevel(beyond);
    for (int i = 0; i < last.exp; ++i) gm().UpdateExp();
    EXPECT_EQ(gm().Level(), beyond + 1);
    EXPECT_EQ(gm().CoinWait(), last.reward);
}

TEST_F(Economy, ExpAlreadyPastTheRowCompletesTheLevel) {
    // A catalogue that lowered a level's points must not strand an older profile.
    gm().SetExp(gm().shopData.GetLevelData(1).exp + 4);
    // With a row of N points this call starts from N + 4. A test for equality with N would never
    // succeed, so reaching or passing N has to count. The surplus is dropped, not carried into
    // level 2.
    gm().UpdateExp();
    EXPECT_EQ(gm().Level(), 2);
    EXPECT_EQ(gm().Exp(), 0);
}

TEST_F(Economy, VideoCountUnlocksVideoItemsItReaches) {
    auto& shop = gm().shopData;
    // Video hats are split by whether three videos are enough: a cost of exactly 3 counts as
    // reached.
    std::vector<std::size_t> cheap, dear;
    for (std::size_t i = 0; i < shop.hatDatas.size(); ++i)
        if (shop.hatDatas[i].type == core::CostType::Video)
            (shop.hatDatas[i].cost <= 3 ? cheap : dear).push_back(i);
    // Both groups need members, or the loops below would pass without checking anything.
    ASSERT_FALSE(cheap.empty());
    ASSERT_FALSE(dear.empty());
    gm().SetVideoCount(3);
    for (auto i : cheap) EXPECT_EQ(gm().HatDatas()[i], ItemState::Bought);
    for (auto i : dear) EXPECT_EQ(gm().HatDatas()[i], ItemState::Normal);
    for (std::size_t i = 0; i < shop.colorDatas.size(); ++i) {
        const auto& c = shop.colorDatas[i];
        if (c.type == core::CostType::Video) {
            EXPECT_EQ(gm().ColorDatas()[i] == ItemState::Bought, c.cost <= 3) << i;
        } else if (c.type == core::CostType::Coin) {
            // Coin items stay unowned even when their price is 3 or less, because the video count
            // applies to video items alone.
            EXPECT_EQ(gm().ColorDatas()[i], ItemState::Normal) << i;
        }
    }
    Restart();
    for (auto i : cheap) EXPECT_EQ(gm().HatDatas()[i], ItemState::Bought);
}

TEST_F(Economy, SpinIsFreeAtFirstThenLockedForThreeHours) {
    int ready = 0, ends = 0;
    // -1 is no possible remaining time, so an event that never fires cannot match by chance.
    double remaining = -1;
    auto a = gm().OnShowSpin.Subscribe([&] { ++ready; });
    auto b = gm().OnEndTimeSpin.Subscribe([&] { ++ends; });
    auto c = gm().OnUpdateTimeSpin.Subscribe([&](double s) { remaining = s; });
    // The handlers are connected first and the routine is then restarted, so its immediate "ready"
    // notice is caught.
    gm().RestartSpinRoutine();
    EXPECT_EQ(ready, 1);
    gm().WaitForSpin();
    EXPECT_EQ(gm().TimeWaitSpin(), Start().AddHours(3));
    // The full 10800 seconds are reported as soon as the wait begins, before any frame runs.
    EXPECT_DOUBLE_EQ(remaining, 3 * 3600.0);
    clock.Advance(3 * 3600.0 - 1);
    game->RunSeconds(1.1f);
    EXPECT_EQ(ready, 1);
    // 10799 of the 10800 seconds have passed, so one is left and the spin is still locked.
    EXPECT_DOUBLE_EQ(remaining, 1.0);
    clock.Advance(1);
    game->RunSeconds(1.1f);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(ends, 2);
}

class DamagedSave : public CoreFixture {};

TEST_F(DamagedSave, EachDamagedValueLoadsAsItsFirstRunValueWithOneWarning) {
    gm().SetCoin(500);
    gm().SetLevel(4);
    gm().SetMusicVolume(20);
    // Written straight to the store, so this text was never protected. The next two go through
    // storage() and can be read back, but hold values that make no sense.
    game->store().Set("Coins", "not a number");
    game->storage().SetInt("Music Volume", 250);  // out of range
    game->storage().SetString("Time wait spin", "31/31/2026 99:00:00");
    game->dataFolder().WriteText("Player Data", "{\"Items\":[");
    // One unknown number is enough to reject the whole list, although 0 and 1 are valid.
    game->storage().SaveList<int>("Hat Data", {0, 7, 1});  // not an ItemState
    // Once a save exists, a missing value counts as damaged too, unlike on a first run.
    game->store().Delete("Exp");

    engine::LogCapture log;
    Restart();
    // One warning for the whole load, naming how many values were damaged.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // The six are "Coins", "Music Volume", "Time wait spin", "Player Data", "Hat Data" and "Exp".
    EXPECT_TRUE(log.Contains("6 saved values"));
    EXPECT_TRUE(log.Contains("\"Coins\""));
    EXPECT_TRUE(log.Contains("\"Player Data\""));
    EXPECT_EQ(gm().Coin(), 0);
    EXPECT_EQ(gm().MusicVolume(), 100);
    EXPECT_EQ(gm().Exp(), 0);
    EXPECT_EQ(gm().TimeWaitSpin(), Start());
    EXPECT_EQ(gm().ListJsonPlayerData()[2], JsonPlayerData(2, -1, 0));
    EXPECT_EQ(gm().HatDatas().size(), gm().shopData.hatDatas.size());
    // Untouched values load as saved.
    EXPECT_EQ(gm().Level(), 4);

    // Damaged values are not written over until they change (the missing "Exp" is filled in).
    EXPECT_EQ(game->store().Get("Coins"), "not a number");
    EXPECT_EQ(game->dataFolder().ReadText("Player Data"), "{\"Items\":[");
    log.Clear();
    Restart();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // One fewer than before, because the first reload wrote "Exp" back. The other five are still
    // damaged on disk and are reported again.
    EXPECT_TRUE(log.Contains("5 saved values"));
    // Once changed, the damaged file is kept aside and the new value saved.
    gm().SetCoin(40);
    gm().SetListJsonPlayerData({{3, -1, 0}, {2, -1, 0}, {1, -1, 0}, {0, -1, 0}});
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        aside += e.path().filename().string().find(".damaged-") != std::string::npos;
    // "Hat Data" is damaged as well but has not been changed, so it stays in place and adds no
    // third copy.
    EXPECT_EQ(aside, 2);  // "Player Data" and a copy of the settings file
    Restart();
    EXPECT_EQ(gm().Coin(), 40);
    EXPECT_EQ(gm().ListJsonPlayerData()[0], JsonPlayerData(3, -1, 0));
}

TEST_F(DamagedSave, AnotherProtectionKeyLosesNothing) {
    gm().SetCoin(500);
    gm().SetLevel(6);
    auto hats = gm().HatDatas();
    hats[2] = ItemState::Bought;
    gm().SetHatDatas(hats);
    // The saves are still intact but cannot be understood with this key, so the profile looks like
    // a first run.
    tweakOptions = [](app::GameOptions& o) { o.storage.protectionKey = "qwerty"; };
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(gm().Coin(), 0);
    EXPECT_EQ(gm().Level(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_GT(gm().DamagedAtLoad(), 10);
    tweakOptions = nullptr;
    Restart();
    // The old values come back because damaged ones are not written over at load. Nothing may be
    // set while the other key is active, since a changed value would be saved over the original.
    EXPECT_EQ(gm().Coin(), 500);
    EXPECT_EQ(gm().Level(), 6);
    EXPECT_EQ(gm().HatDatas(), hats);
    EXPECT_EQ(gm().DamagedAtLoad(), 0);
}

TEST_F(DamagedSave, DamagedCalendarGrantsNothing) {
    // Three kinds of damage: text that is no list, an empty list, and a list of the wrong length
    // whose entries all say "ready".
    for (const char* text : {"garbage", "{\"Items\":[]}", "{\"Items\":[1,1,1]}"}) {
        SCOPED_TRACE(text);
        clock.Set(Start());
        gm().ClaimReward(core::RewardType::Daily);  // day one claimed today
        ASSERT_EQ(gm().CurrentCount7Days(), 1);
        // The text is protected like a real save, so the load gets past decoding and must reject
        // the content itself.
        game->storage().WriteFile("RewardState 7 day", game->storage().EncryptString(text));
        Restart();
        int badges = 0;
        auto c = gm().OnShowDaily.Subscribe([&] { ++badges; });
        game->RunSeconds(1.5f);
        // The states are rebuilt from the index and the claim date, which are stored elsewhere:
        // entries before index 1 are Claimed, and the current one waits because today's claim is
        // already made.
        EXPECT_EQ(
            gm().RewardState7Days(),
            (std::vector<RewardState>{RewardState::Claimed, RewardState::Unfinish, RewardState::Unfinish,
                                      RewardState::Unfinish, RewardState::Unfinish}));
        EXPECT_EQ(badges, 0);
        // The next day is offered as usual.
        clock.Set(Start().Date().AddDays(1));
        game->RunSeconds(1.5f);
        EXPECT_EQ(badges, 1);
        EXPECT_EQ(gm().RewardState7Days()[1], RewardState::Completed);
        // The next round needs a first run again, with day one ready to claim. The backup goes as
        // well, so that no old settings can come back from it.
        game->dataFolder().Remove("prefs.json");
        game->dataFolder().Remove("prefs.json.bak");
        for (const auto& name : {"Player Data", "Color Data", "Hat Data", "Effect Data", "RewardState 7 day"})
            game->dataFolder().Remove(name);
        Restart();
    }
}

TEST_F(DamagedSave, EmptyOwnershipListIsDamageNotAReset) {
    auto colours = gm().ColorDatas();
    colours[4] = ItemState::Bought;
    gm().SetColorDatas(colours);
    // An empty list is well formed, yet it cannot be a real save. Filling it up from the catalogue
    // without a word would hide the loss of colour 4.
    game->storage().SaveList<ItemState>("Color Data", {});
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"Color Data\""));
}

TEST_F(DamagedSave, DatesBeyondTheTextFormAreClamped) {
    clock.Set(DateTime::FromParts(9999, 12, 31, 23, 0, 0));
    gm().WaitForSpin();  // three hours past year 9999
    // 23:00 plus three hours would fall in the year 10000. The time is capped before it is saved,
    // so the next load can read it without a warning.
    EXPECT_EQ(game->storage().GetString("Time wait spin"), DateTime::MaxValue().ToString());
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(gm().TimeWaitSpin(), DateTime::MaxValue());
}

TEST_F(DamagedSave, LostSettingsFileKeepsTheIntactListFiles) {
    auto hats = gm().HatDatas();
    hats[1] = ItemState::Bought;
    gm().SetHatDatas(hats);
    gm().SetCoin(70);
    for (const char* damage : {"{\"Coins\": 1", "", "\x01\x02\xff"}) {
        SCOPED_TRACE(damage);
        // Without the backup there is nothing to restore the settings from, so the damaged file
        // itself has to be handled.
        game->dataFolder().Remove("prefs.json.bak");
        game->dataFolder().WriteText("prefs.json", damage);
        const auto hatFile = game->dataFolder().ReadText("Hat Data");
        Restart();
        EXPECT_EQ(gm().HatDatas(), hats);
        EXPECT_EQ(game->dataFolder().ReadText("Hat Data"), hatFile);  // not rewritten
        Restart();  // the damaged file was set aside: a first run that keeps the lists
        EXPECT_EQ(gm().HatDatas(), hats);
        // The coins were kept in the settings file and are lost with it, while the hats survive in
        // their own file.
        EXPECT_EQ(gm().Coin(), 0);
    }
}

TEST_F(DamagedSave, AFailedWriteIsToldAndRetried) {
    std::vector<bool> problems;
    auto c = gm().OnSaveProblem.Subscribe([&](bool failing) { problems.push_back(failing); });
    // A file in place of the data folder stops every write, even root's.
    const auto root = dir.path();
    std::filesystem::rename(root, root.string() + ".moved");
    { std::ofstream(root) << "x"; }
    gm().UpdateCoin(25);
    EXPECT_TRUE(gm().SaveFailing());
    EXPECT_EQ(gm().Coin(), 25);  // kept in memory
    // The notice reports a change of state: true when saving starts to fail, false when it works
    // again, and nothing for the retries in between.
    EXPECT_EQ(problems, std::vector<bool>{true});
    game->RunSeconds(2.5f);  // retried, still failing: no new notice
    EXPECT_EQ(problems, std::vector<bool>{true});
    std::filesystem::remove(root);
    std::filesystem::rename(root.string() + ".moved", root);
    // No value changes here; the pending coins are written by the retry alone, and the restart
    // below proves that they reached the disk.
    game->RunSeconds(2.5f);
    EXPECT_FALSE(gm().SaveFailing());
    EXPECT_EQ(problems, (std::vector<bool>{true, false}));
    Restart();
    EXPECT_EQ(gm().Coin(), 25);
}

TEST_F(DamagedSave, SeatWithAnIndexOutsideTheCatalogueResetsTheSeats) {
    // Hat 99 does not exist. The other seats hold their first-run values, so seat 1's hat is what
    // shows the reset.
    gm().SetListJsonPlayerData({{0, -1, 0}, {1, 99, 0}, {2, -1, 0}, {3, -1, 0}});
    Restart();
    EXPECT_EQ(gm().ListJsonPlayerData()[1], JsonPlayerData(1, -1, 0));
}

TEST_F(DamagedSave, OwnershipListOfAnOlderCatalogueIsPadded) {
    // Two entries stand for a save made when there were fewer colours. They are kept, and the
    // missing ones take the catalogue's starting state; this is not counted as damage.
    game->storage().SaveList<ItemState>("Color Data", {ItemState::Bought, ItemState::Bought});
    engine::LogCapture log;
    Restart();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    ASSERT_EQ(gm().ColorDatas().size(), gm().shopData.colorDatas.size());
    EXPECT_EQ(gm().ColorDatas()[1], ItemState::Bought);
    EXPECT_EQ(gm().ColorDatas().back(), gm().shopData.colorDatas.back().itemState);
}

}  // namespace
}  // namespace core_tests
