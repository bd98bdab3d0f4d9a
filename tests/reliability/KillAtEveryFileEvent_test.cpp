// The profile under a crash at every file event of each action: the process "dies" at the k-th
// event (nothing more reaches the disk), the next launch loads what is there, and the action has
// happened fully or not at all, or at worst lost its reward: it never pays twice.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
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

using core::GameManager;
using core::RewardState;
using engine::DateTime;

DateTime Start() { return DateTime::FromParts(2026, 5, 4, 18, 30, 0); }

struct Action {
    const char* name;
    std::function<void(GameManager&)> prepare;  // a profile worth losing
    std::function<void(GameManager&)> act;
    // Checks the reloaded profile against the one before (and the one after an uncut action).
    std::function<void(GameManager& before, GameManager& after, GameManager& reloaded, app::Game& g)> check;
};

void PrintTo(const Action& a, std::ostream* os) { *os << a.name; }

void SomeProgress(GameManager& m) {
    m.SetCoin(1200);
    m.SetLevel(3);
    m.SetCoinWait(77);
}

struct Snapshot {
    int coin, level, exp, coinWait, count, freeCoins;
    DateTime spin, day;
    std::vector<RewardState> calendar;
    bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const GameManager& m) {
    return {m.Coin(),           m.Level(),        m.Exp(),       m.CoinWait(),        m.CurrentCount7Days(),
            m.NumberFreeCoin(), m.TimeWaitSpin(), m.Time7Days(), m.RewardState7Days()};
}

std::vector<Action> Actions() {
    auto oldOrNew = [](GameManager& b, GameManager& a, GameManager& r, app::Game&) {
        const Snapshot v = Take(r);
        EXPECT_TRUE(v == Take(b) || v == Take(a))
            << "coins " << v.coin << " level " << v.level << " wait " << v.coinWait;
    };
    return {
        {"level-up",
         [](GameManager& m) {
             SomeProgress(m);
             m.SetExp(m.CurrentLevelData().exp - 1);
         },
         [](GameManager& m) { m.UpdateExp(); }, oldOrNew},
        {"medal claim", SomeProgress, [](GameManager& m) { m.ClaimCoinWait(1); },
         [oldOrNew](GameManager& b, GameManager& a, GameManager& r, app::Game& g) {
             oldOrNew(b, a, r, g);
             EXPECT_EQ(r.Coin() + r.CoinWait(), b.Coin() + b.CoinWait());  // paid once at most
         }},
        {"calendar claim", SomeProgress, [](GameManager& m) { m.ClaimDaily(150); },
         [](GameManager& b, GameManager&, GameManager& r, app::Game& g) {
             // Paid: the entry is gone for good. Not paid: the count did not move (the claim is
             // still open, or lost). Never paid and still claimable.
             g.RunSeconds(1.5f);
             const bool paid = r.Coin() == b.Coin() + 150;
             EXPECT_TRUE(paid || r.Coin() == b.Coin()) << r.Coin();
             if (paid) {
                 EXPECT_EQ(r.CurrentCount7Days(), b.CurrentCount7Days() + 1);
                 EXPECT_EQ(r.RewardState7Days()[0], RewardState::Claimed);
                 EXPECT_NE(r.RewardState7Days()[static_cast<std::size_t>(r.CurrentCount7Days())],
                           RewardState::Completed);
             } else {
                 EXPECT_EQ(r.CurrentCount7Days(), b.CurrentCount7Days());
             }
         }},
        {"fifth calendar claim",
         [](GameManager& m) {
             SomeProgress(m);
             for (int i = 0; i < 4; ++i) m.ClaimDaily(10);
             auto list = m.RewardState7Days();
             list[4] = RewardState::Completed;
             m.SetRewardState7Days(list);
         },
         [](GameManager& m) { m.ClaimDaily(300); },
         [](GameManager& b, GameManager&, GameManager& r, app::Game&) {
             const bool paid = r.Coin() == b.Coin() + 300;
             EXPECT_TRUE(paid || r.Coin() == b.Coin()) << r.Coin();
             if (paid) {
                 EXPECT_EQ(r.CurrentCount7Days(), 0);
                 EXPECT_EQ(r.RewardState7Days(), std::vector<RewardState>(5, RewardState::Unfinish));
             } else {
                 EXPECT_EQ(r.CurrentCount7Days(), 4);
             }
         }},
        {"free-coin video", SomeProgress, [](GameManager& m) { m.ClaimFreeCoin(); }, oldOrNew},
        {"spin", SomeProgress, [](GameManager& m) { m.WaitForSpin(); }, oldOrNew},
        {"spin coin claim", SomeProgress, [](GameManager& m) { m.ClaimSpinCoins(250); },
         [oldOrNew](GameManager& b, GameManager& a, GameManager& r, app::Game& g) {
             oldOrNew(b, a, r, g);  // the coins never without the wait that locks the wheel
         }},
        {"spin item prize", SomeProgress, [](GameManager& m) { m.GrantSpinPrize(core::ShopKind::Color, 6); },
         [](GameManager& b, GameManager& a, GameManager& r, app::Game&) {
             // Owned with the wheel locked, or neither.
             const bool owned = r.ColorDatas()[6] == core::ItemState::Bought;
             EXPECT_EQ(r.TimeWaitSpin(), owned ? a.TimeWaitSpin() : b.TimeWaitSpin());
         }},
        {"store purchase", SomeProgress, [](GameManager& m) { m.BuyItem(core::ShopKind::Hat, 8); },
         [](GameManager& b, GameManager&, GameManager& r, app::Game&) {
             // Spent and owned, or neither: a purchase never loses the coins nor gives the item.
             const bool owned = r.HatDatas()[8] == core::ItemState::Bought;
             EXPECT_EQ(r.Coin(), owned ? b.Coin() - b.ItemCost(core::ShopKind::Hat, 8) : b.Coin());
         }},
        {"seat colour swap",
         [](GameManager& m) {
             SomeProgress(m);
             auto owned = m.ColorDatas();
             owned[5] = core::ItemState::Bought;
             m.SetColorDatas(owned);
             auto seats = m.ListJsonPlayerData();
             seats[3].colorIndex = 5;
             m.SetListJsonPlayerData(seats);
         },
         [](GameManager& m) { m.ChooseItem(1, core::ShopKind::Color, 5); },
         [](GameManager& b, GameManager& a, GameManager& r, app::Game&) {
             const auto& seats = r.ListJsonPlayerData();
             EXPECT_TRUE(seats == b.ListJsonPlayerData() || seats == a.ListJsonPlayerData());
         }},
    };
}

class KillAtEveryFileEvent : public ::testing::TestWithParam<Action> {
protected:
    app::GameOptions Options(const testing_support::TempDir& dir) {
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = dir.path();
        return o;
    }
    engine::FakeClock clock{Start()};
};

TEST_P(KillAtEveryFileEvent, NeverPaysTwice) {
    const Action& action = GetParam();
    // The uncut action, counting its file events.
    testing_support::TempDir refDir;
    app::Game before(Options(refDir));
    action.prepare(before.gameManager());
    testing_support::TempDir afterDir;
    app::Game after(Options(afterDir));
    action.prepare(after.gameManager());
    int events = 0;
    after.dataFolder().SetCrashHook([&](std::string_view) {
        ++events;
        return false;
    });
    action.act(after.gameManager());
    after.dataFolder().SetCrashHook(nullptr);
    ASSERT_GT(events, 0);

    for (int cut = 0; cut <= events; ++cut) {
        SCOPED_TRACE(::testing::Message()
                     << action.name << ", died at file event " << cut << " of " << events);
        testing_support::TempDir runDir;
        {
            app::Game g(Options(runDir));
            action.prepare(g.gameManager());
            int seen = 0;
            bool dead = false;
            g.dataFolder().SetCrashHook([&](std::string_view) {
                if (seen++ == cut) dead = true;
                return dead;
            });
            action.act(g.gameManager());
        }
        engine::LogCapture log;
        app::Game reloaded(Options(runDir));
        EXPECT_EQ(reloaded.gameManager().DamagedAtLoad(), 0);
        action.check(before.gameManager(), after.gameManager(), reloaded.gameManager(), reloaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Profile, KillAtEveryFileEvent, ::testing::ValuesIn(Actions()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// The very first launch cut off anywhere: the next one is a quiet first run (no value reported
// damaged), and one cut off after its commit is a quiet load.
TEST(KillDuringFirstLaunch, NextLaunchIsQuiet) {
    engine::FakeClock clock{Start()};
    int events = 0;
    {
        testing_support::TempDir dir;
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = dir.path();
        // The hook can only be set on a Game that exists: wipe its profile and make it again.
        app::Game g(o);
        for (const char* name : {"Player Data", "Color Data", "Hat Data", "Effect Data", "RewardState 7 day",
                                 "prefs.json", "prefs.json.bak"})
            g.dataFolder().Remove(name);
        g.store().Reload();
        g.dataFolder().SetCrashHook([&](std::string_view) {
            ++events;
            return false;
        });
        g.gameManager().IsFirstPlay();
    }
    ASSERT_GT(events, 5);
    for (int cut = 0; cut <= events; ++cut) {
        SCOPED_TRACE(::testing::Message() << "died at file event " << cut << " of " << events);
        testing_support::TempDir dir;
        app::GameOptions o;
        o.clock = &clock;
        o.dataFolder = dir.path();
        {
            app::Game g(o);
            for (const char* name :
                 {"Player Data", "Color Data", "Hat Data", "Effect Data", "RewardState 7 day"})
                g.dataFolder().Remove(name);
            g.dataFolder().Remove("prefs.json");
            g.dataFolder().Remove("prefs.json.bak");
            g.store().Reload();
            int seen = 0;
            bool dead = false;
            g.dataFolder().SetCrashHook([&](std::string_view) {
                if (seen++ == cut) dead = true;
                return dead;
            });
            g.gameManager().IsFirstPlay();
        }
        engine::LogCapture log;
        app::Game next(o);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
        EXPECT_EQ(next.gameManager().Coin(), 0);
        EXPECT_EQ(next.gameManager().Level(), 1);
        EXPECT_EQ(next.gameManager().RewardState7Days()[0], RewardState::Completed);
    }
}

}  // namespace
}  // namespace reliability_tests
