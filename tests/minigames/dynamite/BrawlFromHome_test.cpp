/*
 * Plays two games from the home screen to the result popup through the automation driver, with
 * JSON commands as the only input. Clicks walk the menus, sticks are set once, and the match is
 * then stepped a second at a time while its state is polled. Each game gets its own driver and
 * temporary data folder, so no saved progress carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// A reply without "ok" counts as a failure. The failure is not fatal, so the reply is returned
// either way and the caller goes on.
json Ask(app::AutomationDriver& d, const json& command) {
    json a = d.Handle(command.dump());
    EXPECT_TRUE(a.value("ok", false)) << command.dump() << " -> " << a.dump();
    return a;
}

// Two people at the table start each contact game from the home screen, steer with their sticks,
// and reach the result popup with a full placing.
TEST(BrawlFromHome, TwoPeoplePlayEachContactGameToTheResult) {
    for (const std::string game : {"NinjaWarrior", "Dynamite"}) {
        SCOPED_TRACE(game);
        testing_support::TempDir dir;
        app::AutomationOptions o;
        o.seed = 4;
        o.dataFolder = dir.path();
        o.startTime = engine::DateTime::FromParts(2026, 3, 10, 9, 30, 0);
        o.render = false;
        app::AutomationDriver d(o);
        if (Ask(d, {{"cmd", "state"}})["popup"] == "DailyReward") {
            Ask(d, {{"cmd", "click"}, {"widget", "closeBtn"}});
            Ask(d, {{"cmd", "step"}, {"seconds", 1}});
        }
        for (const std::string& w :
             std::vector<std::string>{"quickmatchBtn", "GameItem:" + game, "ChooseNumberPlayer:Two"})
            Ask(d, {{"cmd", "click"}, {"widget", w}});
        // Dynamite has one square and no map to choose.
        if (Ask(d, {{"cmd", "state"}})["screen"] == "ChooseMap")
            Ask(d, {{"cmd", "click"}, {"widget", "MapItem:1"}});
        json s = Ask(d, {{"cmd", "state"}});
        ASSERT_EQ(s["screen"], "GamePlay");
        EXPECT_EQ(s["game"], game);
        Ask(d, {{"cmd", "step"}, {"seconds", 3}});
        Ask(d, {{"cmd", "stick"}, {"seat", 0}, {"x", 1}, {"y", 0.3}});
        Ask(d, {{"cmd", "stick"}, {"seat", 1}, {"x", -1}, {"y", -0.2}});
        // Waits for both the win state and the popup, for at most 300 simulated seconds; running
        // out is caught by the assertion after the loop.
        for (int i = 0; i < 300 && !(s["playState"] == "Win" && s["popup"] == "QuickGameEnd"); ++i) {
            Ask(d, {{"cmd", "step"}, {"seconds", 1}});
            s = Ask(d, {{"cmd", "state"}});
        }
        ASSERT_EQ(s["popup"], "QuickGameEnd");
        const json& last = s["lastResult"];
        EXPECT_EQ(last["game"], game);
        std::vector<int> scores = last["scores"].get<std::vector<int>>();
        // Sorting drops the seats: {2, 0, 3, 1} and every other strict placing become {0, 1, 2,
        // 3}, while a tie would not.
        std::sort(scores.begin(), scores.end());
        EXPECT_EQ(scores, (std::vector<int>{0, 1, 2, 3}));
    }
}

}  // namespace
