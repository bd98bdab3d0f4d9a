/*
 * Plays the opening of a two-player tank battle through JSON commands alone, from the first screen
 * into the first arena. Every command goes through Ask, which expects it to succeed, so a refused
 * click is reported with its reply. The order matters: each click needs the screen left by the one
 * before.
 */
#include <gtest/gtest.h>

#include "app/Automation.h"
#include "support/TempDir.h"

namespace tournament_tests {
namespace {

using nlohmann::json;

json Ask(app::AutomationDriver& d, const json& c) {
    json a = d.Handle(c);
    // A reply without "ok" counts as a failure; the test still carries on.
    EXPECT_TRUE(a.value("ok", false)) << c.dump() << " -> " << a.dump();
    return a;
}

// A script reaches every tournament button by name and reads the series and the table.
TEST(TournamentAutomation, TankBattleIsDrivenByNameAndReportedInTheState) {
    testing_support::TempDir dir;
    app::AutomationOptions o;
    o.seed = 7;
    o.dataFolder = dir.path();
    o.startTime = engine::DateTime::FromParts(2026, 3, 10, 9, 30, 0);
    o.render = false;
    app::AutomationDriver d(o);
    // The daily reward, when it shows, is closed before the tournament button is pressed.
    if (Ask(d, {{"cmd", "state"}})["popup"] == "DailyReward")
        Ask(d, {{"cmd", "click"}, {"widget", "closeBtn"}});
    Ask(d, {{"cmd", "step"}, {"seconds", 1}});
    for (const char* w : {"tournamentBtn", "ChooseNumberPlayer:Two"})
        Ask(d, {{"cmd", "click"}, {"widget", w}});
    json s = Ask(d, {{"cmd", "state"}});
    EXPECT_EQ(s["screen"], "TournamentMode");
    EXPECT_EQ(s["buttons"], (json{"back", "random", "champion", "tankBattle"}));
    Ask(d, {{"cmd", "click"}, {"widget", "tankBattle"}});
    Ask(d, {{"cmd", "click"}, {"widget", "lever"}});
    s = Ask(d, {{"cmd", "state"}})["tournament"];
    EXPECT_EQ(s["mode"], "TankBattle");
    ASSERT_EQ(s["gamesLeft"].size(), 3u);
    // Copied because s is overwritten before the map is compared.
    const json first = s["gamesLeft"][0];
    EXPECT_EQ(s["points"], (json{0, 0, 0, 0}));
    EXPECT_TRUE(s["saved"].get<bool>()) << "kept from the pull on";
    // The first game starts 8 s after the pull, so 8.5 s lands inside it, with 2 of the 3 stops
    // left.
    Ask(d, {{"cmd", "step"}, {"seconds", 8.5}});
    s = Ask(d, {{"cmd", "state"}});
    EXPECT_EQ(s["screen"], "GamePlay");
    EXPECT_EQ(s["game"], "Alive");
    EXPECT_EQ(s["map"], first["map"]);
    EXPECT_EQ(s["tournament"]["gamesLeft"].size(), 2u);
    EXPECT_EQ(s["typeNumberPlayer"], "Two");
}

}  // namespace
}  // namespace tournament_tests
