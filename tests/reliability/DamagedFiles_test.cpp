// Every saved file damaged in every way we know of, and a data folder that cannot be written:
// each file stands alone, nothing intact is rewritten or lost, nothing hangs, and a write that
// fails is told and kept.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/GameManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "support/TempDir.h"

namespace reliability_tests {
namespace {

namespace fs = std::filesystem;
using core::GameManager;
using core::ItemState;

const char* const SAVED_FILES[] = {"prefs.json", "Player Data", "Color Data",
                                   "Hat Data",   "Effect Data", "RewardState 7 day"};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

std::vector<Damage> Damages() {
    auto write = [](std::string text) {
        return [text](const fs::path& p) {
            fs::remove_all(p);
            std::ofstream(p, std::ios::binary) << text;
        };
    };
    std::mt19937 rng(11);
    std::string noise(700, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    return {
        {"zero_length", write("")},
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"random_bytes", write(noise)},
        {"too_large", write(std::string(engine::DataFolder::MAX_FILE_BYTES + 10, '{'))},
        {"json_array", write("[1,2,3]")},
        {"json_number", write("42")},
        {"wrong_member_types", write(R"({"Items":"x","Coins":[1]})")},
        {"folder",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
             fs::create_directory(p / "x");
         }},
        {"named_pipe",
         [](const fs::path& p) {
             fs::remove(p);
             ASSERT_EQ(0, ::mkfifo(p.c_str(), 0644));
         }},
        {"symlink_loop",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_symlink(p, p);
         }},
        {"deleted", [](const fs::path& p) { fs::remove(p); }},
        // Unreadable to this user (root reads it anyway: skipped then).
        {"no_permission", [](const fs::path& p) { fs::permissions(p, fs::perms::none); }},
    };
}

struct Case {
    const char* file;
    Damage damage;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.file << " " << c.damage.name; }

std::vector<Case> Cases() {
    std::vector<Case> out;
    for (const char* f : SAVED_FILES)
        for (const Damage& d : Damages()) out.push_back({f, d});
    return out;
}

class DamagedFile : public ::testing::TestWithParam<Case> {
protected:
    app::GameOptions Options() {
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = dir.path();
        return o;
    }
    // A profile with something in every file.
    void MakeProgress(GameManager& m) {
        m.SetCoin(900);
        m.SetLevel(5);
        auto seats = m.ListJsonPlayerData();
        seats[1].hatIndex = 2;
        m.SetListJsonPlayerData(seats);
        auto colours = m.ColorDatas();
        colours[3] = ItemState::Bought;
        m.SetColorDatas(colours);
        auto hats = m.HatDatas();
        hats[3] = ItemState::Bought;
        m.SetHatDatas(hats);
        auto effects = m.EffectDatas();
        effects[3] = ItemState::Bought;
        m.SetEffectDatas(effects);
        m.ClaimReward(core::RewardType::Daily);
    }
    testing_support::TempDir dir;
    engine::FakeClock clock{engine::DateTime::FromParts(2026, 7, 1, 9, 0, 0)};
};

TEST_P(DamagedFile, OnlyThatFileIsAffected) {
    const Case& c = GetParam();
    if (std::string(c.damage.name) == "no_permission" && ::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    struct Values {
        int coin, level;
        std::vector<core::JsonPlayerData> seats;
        std::vector<ItemState> colours, hats, effects;
        int count;
    } good{};
    {
        app::Game g(Options());
        MakeProgress(g.gameManager());
        const GameManager& m = g.gameManager();
        good = {m.Coin(),     m.Level(),       m.ListJsonPlayerData(), m.ColorDatas(),
                m.HatDatas(), m.EffectDatas(), m.CurrentCount7Days()};
    }
    { app::Game g(Options()); }  // a clean launch refreshes the settings backup
    std::map<std::string, std::string> before;
    for (const char* f : SAVED_FILES) before[f] = Slurp(dir.path() / f);
    c.damage.apply(dir.path() / c.file);

    engine::LogCapture log;
    {
        app::Game g(Options());
        g.RunSeconds(1.5f);
        const GameManager& m = g.gameManager();
        // Every other file is untouched on disk and its values are loaded.
        const std::string damaged = c.file;
        for (const char* f : SAVED_FILES) {
            if (damaged != f && std::string(f) != "prefs.json") {
                EXPECT_EQ(Slurp(dir.path() / f), before[f]) << f;
            }
        }
        if (damaged != "Player Data") {
            EXPECT_EQ(m.ListJsonPlayerData(), good.seats);
        }
        if (damaged != "Hat Data") {
            EXPECT_EQ(m.HatDatas(), good.hats);
        }
        if (damaged != "Color Data") {
            EXPECT_EQ(m.ColorDatas(), good.colours);
        }
        if (damaged != "Effect Data") {
            EXPECT_EQ(m.EffectDatas(), good.effects);
        }
        // The settings file comes back from its backup.
        EXPECT_EQ(m.Coin(), good.coin);
        EXPECT_EQ(m.Level(), good.level);
        EXPECT_EQ(m.CurrentCount7Days(), good.count);
        // Never more than the storage's and the profile's one warning each.
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_LE(log.Count(engine::LogLevel::Warning), 2);
        // No claim handed out by the damage.
        for (auto s : m.RewardState7Days()) EXPECT_NE(s, core::RewardState::Completed);
    }
    // A second launch loses nothing more.
    app::Game again(Options());
    EXPECT_EQ(again.gameManager().Coin(), good.coin);
    EXPECT_EQ(again.gameManager().Level(), good.level);
}

INSTANTIATE_TEST_SUITE_P(EverySavedFile, DamagedFile, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = std::string(info.param.file) + "_" + info.param.damage.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The settings file damaged with no backup beside it: the list files still load and stay as
// they are, and the damaged file is kept aside.
TEST(DamagedSettingsWithoutBackup, ListFilesStandAlone) {
    testing_support::TempDir dir;
    engine::FakeClock clock;
    app::GameOptions o;
    o.clock = &clock;
    o.dataFolder = dir.path();
    std::vector<ItemState> hats;
    {
        app::Game g(o);
        hats = g.gameManager().HatDatas();
        hats[4] = ItemState::Bought;
        g.gameManager().SetHatDatas(hats);
    }
    fs::remove(dir.path() / "prefs.json.bak");
    const std::string hatFile = Slurp(dir.path() / "Hat Data");
    std::ofstream(dir.path() / "prefs.json", std::ios::trunc) << "{\"Coins\":";
    app::Game g(o);
    EXPECT_EQ(g.gameManager().HatDatas(), hats);
    EXPECT_EQ(Slurp(dir.path() / "Hat Data"), hatFile);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        aside += e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

// A folder that refuses writes: read-only (only when not root: root writes anyway) and full (a
// small tmpfs, only when root may mount one). The change is kept, told, and saved once it can be.
class UnwritableFolder : public ::testing::Test {
protected:
    void Check(const fs::path& root, const std::function<void()>& block,
               const std::function<void()>& unblock) {
        engine::FakeClock clock;
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = root;
        app::Game g(o);
        g.gameManager().SetCoin(10);
        std::vector<bool> told;
        auto c = g.gameManager().OnSaveProblem.Subscribe([&](bool f) { told.push_back(f); });
        block();
        g.gameManager().UpdateCoin(5);
        EXPECT_TRUE(g.gameManager().SaveFailing());
        EXPECT_EQ(g.gameManager().Coin(), 15);
        EXPECT_EQ(told, std::vector<bool>{true});
        {
            app::Game other(o);  // what a crash now would leave: the old value, never a torn file
            EXPECT_EQ(other.gameManager().Coin(), 10);
        }
        unblock();
        g.gameManager().RetryPendingWrites();
        EXPECT_FALSE(g.gameManager().SaveFailing());
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        app::Game after(o);
        EXPECT_EQ(after.gameManager().Coin(), 15);
    }
};

TEST_F(UnwritableFolder, ReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    testing_support::TempDir dir;
    Check(
        dir.path(), [&] { fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec); },
        [&] { fs::permissions(dir.path(), fs::perms::owner_all); });
}

TEST_F(UnwritableFolder, Full) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    testing_support::TempDir dir;
    const fs::path mnt = dir.path() / "small";
    fs::create_directory(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path filler = mnt / "filler";
    Check(
        mnt,
        [&] {
            std::ofstream f(filler, std::ios::binary);
            const std::string block(4096, 'x');
            while (f.write(block.data(), block.size()) && f.flush()) {
            }
        },
        [&] { fs::remove(filler); });
    ::umount(mnt.c_str());
}

}  // namespace
}  // namespace reliability_tests
