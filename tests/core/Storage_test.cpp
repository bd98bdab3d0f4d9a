// Save storage: the protection, the list text, the key setting, and writes cut off by a crash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/EncryptHelper.h"
#include "core/GameHelper.h"
#include "core/JsonHelper.h"
#include "core/SavingDataWithJson.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempDir.h"

namespace core_tests {
namespace {

using core::EncryptHelper;
using core::ItemState;
using core::JsonHelper;
using core::JsonPlayerData;

// Members are built in the order they are declared, and each needs the ones above it: the folder
// uses the directory, the store uses the folder, and the helper uses both. Reordering them would
// break construction.
class Storage : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    engine::DataFolder folder{dir.path()};
    engine::KeyValueStore store{folder};
    EncryptHelper helper{store, folder};
};

TEST_F(Storage, ProtectionRoundTripsAndKeepsTheLength) {
    const std::vector<std::string> texts = {"100", "-7",
                                            engine::DateTime::FromParts(2026, 12, 31, 23, 59, 58).ToString(),
                                            JsonHelper::ToJson(std::vector<int>{1, 0, 2}), ""};
    for (const auto& t : texts) {
        const std::string p = helper.EncryptString(t);
        // One character out for each one in, so the protected text needs no length marker or
        // padding.
        EXPECT_EQ(p.size(), t.size()) << t;
        EXPECT_EQ(helper.DecryptString(p), t);
        // Empty text has nothing to change and stays empty, so the inequality cannot hold for it.
        if (!t.empty()) {
            EXPECT_NE(p, t);
        }
        // Staying below 128 keeps each protected character a single ASCII byte, so it can be
        // stored as text.
        for (char c : p) EXPECT_LT(static_cast<unsigned char>(c), 128u);
    }
    EXPECT_EQ(helper.DecryptInt(helper.EncryptInt(100)), 100);
    EXPECT_EQ(helper.DecryptInt(helper.EncryptInt(-7)), -7);
    EXPECT_FLOAT_EQ(helper.DecryptFloat(helper.EncryptFloat(0.35f)), 0.35f);
}

TEST_F(Storage, KeyRepeatsEverySixCharacters) {
    const std::string key = helper.key();
    ASSERT_EQ(key.size(), 6u);
    // Protecting a run of one character shows the key's pattern, starting over at position 6.
    const std::string p = EncryptHelper::Protect(std::string(13, 'A'), key);
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i], p[i % 6]) << i;
    // Protection is an exclusive-or with the key character, so applying it twice with the same key
    // gives the original back. It can also produce a zero character, which is why the text must
    // not be treated as ending there.
    EXPECT_EQ(p[0], static_cast<char>('A' ^ key[0]));
    // A plain character equal to the key character gives the zero character.
    EXPECT_EQ(EncryptHelper::Protect(std::string(1, key[0]), key), std::string(1, '\0'));
}

TEST_F(Storage, KeyIsASettingWithTheBuiltInDefault) {
    helper.SetInt("Coins", 42);
    EncryptHelper other(store, folder, core::StorageSettings{"abcdef"});
    EXPECT_EQ(helper.GetInt("Coins"), 42);
    // Another key may give text that is no number, or by chance a different number. Both are
    // accepted; only 42 would be wrong.
    EXPECT_NE(other.TryGetInt("Coins"), std::optional<int>(42));
    engine::LogCapture log;
    EncryptHelper empty(store, folder, core::StorageSettings{""});
    EXPECT_EQ(empty.key(), core::StorageSettings{}.protectionKey);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // An empty key is replaced by the default one, so this helper reads what the first one wrote.
    EXPECT_EQ(empty.GetInt("Coins"), 42);
}

TEST_F(Storage, ListTextFormat) {
    EXPECT_EQ(
        JsonHelper::ToJson(std::vector<ItemState>{ItemState::Normal, ItemState::Bought, ItemState::Selected}),
        R"({"Items":[0,1,2]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<JsonPlayerData>{{3, -1, 0}}),
              R"({"Items":[{"colorIndex":3,"hatIndex":-1,"effectIndex":0}]})");
    // The fields come in reverse order here: they are matched by name, not by position.
    const auto back =
        JsonHelper::FromJson<JsonPlayerData>(R"({"Items":[{"effectIndex":1,"hatIndex":2,"colorIndex":3}]})");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0], JsonPlayerData(3, 2, 1));
    EXPECT_NE(JsonHelper::ToJson(std::vector<int>{1, 2}, true).find('\n'), std::string::npos);
    // Bad input in turn: no text, no surrounding object, no list under "Items", a string among the
    // numbers, and numbers above and below the enum's range. The last two would pass as plain
    // integers, so the element type has to check its own range.
    for (const char* bad :
         {"", "[1,2]", R"({"Items":3})", R"({"Items":[1,"2"]})", R"({"Items":[4]})", R"({"Items":[-1]})"})
        EXPECT_FALSE(JsonHelper::FromJson<ItemState>(bad)) << bad;
}

TEST_F(Storage, WritingAListTwiceKeepsOnlyTheSecond) {
    helper.SaveList<int>("Numbers", {1, 2, 3, 4, 5, 6, 7, 8});
    // The second list is shorter on purpose. A write that did not replace the whole file would
    // leave the tail of the first list behind.
    helper.SaveList<int>("Numbers", {9});
    EXPECT_EQ(helper.LoadList<int>("Numbers"), (std::vector<int>{9}));
    EXPECT_EQ(helper.DecryptString(*folder.ReadText("Numbers")), R"({"Items":[9]})");
}

TEST_F(Storage, IntegerFilesAndAbsentKeys) {
    EXPECT_TRUE(helper.SaveInt("value", -12));
    EXPECT_EQ(helper.LoadInt("value"), -12);
    EXPECT_FALSE(helper.LoadInt("missing"));
    EXPECT_EQ(helper.GetString("missing"), "");
    // GetInt answers 0 for an absent key, which looks the same as a stored 0. Use TryGetInt where
    // the difference matters.
    EXPECT_EQ(helper.GetInt("missing"), 0);
    EXPECT_FALSE(helper.TryGetInt("missing"));
}

TEST_F(Storage, SavingDataWithJsonDefaultsAndForms) {
    core::SavingDataWithJson saving(helper);
    const std::vector<int> fallback = {4, 5};
    // Loading a missing list does not just return the fallback, it also writes it to the file.
    EXPECT_EQ(saving.LoadListData<int>("plain", fallback), fallback);
    EXPECT_EQ(*folder.ReadText("plain"), R"({"Items":[4,5]})");
    // The fallback is empty this time, so {4, 5} can only have come from the file.
    EXPECT_EQ(saving.LoadListData<int>("plain", std::vector<int>{}), fallback);
    EXPECT_EQ(saving.LoadListDataWithDecrypt<int>("protected", fallback), fallback);
    EXPECT_EQ(helper.LoadList<int>("protected"), fallback);
    ASSERT_TRUE(saving.SaveDataWithEncrypt(JsonPlayerData(1, 2, 3), "seat"));
    EXPECT_EQ(saving.LoadDataWithEncrypt<JsonPlayerData>("seat"), JsonPlayerData(1, 2, 3));
    EXPECT_FALSE(saving.LoadData<JsonPlayerData>("seat"));  // protected text is not plain JSON
    // SaveAsset takes a full path instead of a name. The path lies inside the data folder, so
    // LoadData finds the file by its bare name.
    ASSERT_TRUE(core::SavingDataWithJson::SaveAsset(JsonPlayerData(0, -1, 0), dir.path() / "asset.json"));
    EXPECT_EQ(saving.LoadData<JsonPlayerData>("asset.json"), JsonPlayerData(0, -1, 0));
}

TEST(GameHelperTest, DatesAndColours) {
    const auto d = engine::DateTime::FromParts(2026, 5, 6, 7, 8, 9);
    EXPECT_EQ(core::GameHelper::StartOfDay(d), engine::DateTime::FromParts(2026, 5, 6));
    EXPECT_EQ(core::GameHelper::ConvertStringToDateTime(d.ToString()), d);
    // Other separators are accepted, but the order stays month, day, year: 05-06-2026 is 6 May.
    EXPECT_EQ(core::GameHelper::ConvertStringToDateTime("05-06-2026 07_08_09"), d);
    EXPECT_FALSE(core::GameHelper::ConvertStringToDateTime("yesterday"));
    EXPECT_EQ(core::GameHelper::GetColorFromString("#FF0000"), engine::Color(1, 0, 0, 1));
    // Digits that are not hexadecimal and a missing "#" both give Clear instead of an error.
    EXPECT_EQ(core::GameHelper::GetColorFromString("#GG0000"), engine::colors::Clear);
    EXPECT_EQ(core::GameHelper::GetColorFromString("FF0000"), engine::colors::Clear);
}

// A profile change cut off at every possible point of its writes, then a new launch: each value
// is either the one before the change or the one after it.
struct Snapshot {
    // Take fills this struct by position. Swapping two of the integers would still compile and
    // would compare the wrong values, so keep both orders the same.
    int coin, level, exp, coinWait, count;
    engine::DateTime time7Days;
    std::vector<ItemState> hats;
    std::vector<JsonPlayerData> seats;
    std::vector<core::RewardState> calendar;
};

Snapshot Take(const core::GameManager& m) {
    return {m.Coin(),
            m.Level(),
            m.Exp(),
            m.CoinWait(),
            m.CurrentCount7Days(),
            m.Time7Days(),
            m.HatDatas(),
            m.ListJsonPlayerData(),
            m.RewardState7Days()};
}

void Prepare(core::GameManager& m) {
    m.SetCoin(300);
    // One point short of level 2, so the single UpdateExp in Change alters the level, the points
    // and the waiting coins together.
    m.SetExp(m.shopData.GetLevelData(1).exp - 1);
}

// A purchase, a seat change, a finished game that levels up, and a calendar claim.
void Change(core::GameManager& m) {
    // 300 coins become 200, so a reload may show either of these and nothing else.
    m.UpdateCoin(-100);
    auto hats = m.HatDatas();
    hats[0] = ItemState::Bought;
    m.SetHatDatas(hats);
    auto seats = m.ListJsonPlayerData();
    seats[0].hatIndex = 0;
    m.SetListJsonPlayerData(seats);
    m.UpdateExp();
    m.ClaimReward(core::RewardType::Daily);
}

class CrashDuringWrite : public CoreFixture {};

TEST_F(CrashDuringWrite, EveryValueIsTheOldOrTheNewOne) {
    Prepare(gm());
    const Snapshot before = Take(gm());
    int stages = 0;
    // The first pass only counts: returning false lets each write step go on, and the number of
    // calls tells how many places there are to cut.
    game->dataFolder().SetCrashHook([&](std::string_view) {
        ++stages;
        return false;
    });
    Change(gm());
    const Snapshot after = Take(gm());
    game.reset();
    // Makes sure the loop below has a fair number of cut points; with none it would pass without
    // testing anything.
    ASSERT_GT(stages, 10);

    // Each round repeats the same change in a new folder and stops it one step later than the
    // round before.
    for (int cut = 0; cut < stages; ++cut) {
        SCOPED_TRACE(cut);
        testing_support::TempDir runDir;
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = runDir.path();
        {
            app::Game g(o);
            // Prepared before the hook is set, so the old values are complete on disk and the
            // steps are numbered as in the counting pass.
            Prepare(g.gameManager());
            int seen = 0;
            bool dead = false;
            // Once the process has died, nothing more reaches the disk.
            g.dataFolder().SetCrashHook([&](std::string_view) {
                // With cut = 2, calls 0 and 1 go through, the third one fails, and so does each
                // later one, because dead stays true.
                if (seen++ == cut) dead = true;
                return dead;
            });
            Change(g.gameManager());
        }
        // The first game's scope has ended by now, so this one opens the folder as a new launch
        // would, with no hook set.
        app::Game reloaded(o);
        const Snapshot v = Take(reloaded.gameManager());
        // Each value is judged alone: new coins next to old hats are allowed, but a half-written
        // list or a fallback to some third value is not.
        auto oldOrNew = [](const auto& x, const auto& a, const auto& b) { return x == a || x == b; };
        EXPECT_TRUE(oldOrNew(v.coin, before.coin, after.coin));
        EXPECT_TRUE(oldOrNew(v.level, before.level, after.level));
        EXPECT_TRUE(oldOrNew(v.exp, before.exp, after.exp));
        EXPECT_TRUE(oldOrNew(v.coinWait, before.coinWait, after.coinWait));
        EXPECT_TRUE(oldOrNew(v.count, before.count, after.count));
        EXPECT_TRUE(oldOrNew(v.time7Days, before.time7Days, after.time7Days));
        EXPECT_TRUE(oldOrNew(v.hats, before.hats, after.hats));
        EXPECT_TRUE(oldOrNew(v.seats, before.seats, after.seats));
        EXPECT_TRUE(oldOrNew(v.calendar, before.calendar, after.calendar));
    }
}

}  // namespace
}  // namespace core_tests
