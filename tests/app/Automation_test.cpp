/*
 * Drives the whole application through its JSON command interface, the way an outside script
 * would, and judges it mainly by the state it reports. Each test makes its own temporary data
 * folder and starts from a fixed seed and clock. Commands go through small helpers that expect
 * success, while rejected input is sent to the driver directly. Game time is moved on with step
 * commands, so waiting for a popup, a die or a result means stepping and reading the state again.
 */
#include "app/Automation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/MoveController.h"
#include "support/TempDir.h"

namespace app {
namespace {

using nlohmann::json;

// The seed and start time are fixed so runs can be repeated. Only the folder's path is stored, so
// the TempDir has to outlive the driver; the tests declare it first, which makes it the last to be
// destroyed.
AutomationOptions Options(const testing_support::TempDir& dir) {
    AutomationOptions o;
    o.seed = 3;
    o.dataFolder = dir.path();
    o.startTime = engine::DateTime::FromParts(2026, 3, 10, 9, 30, 0);
    o.render = false;
    return o;
}

// A missing "ok" counts as failure through the default of false. The check is non-fatal because
// the function returns a value, so a caller carries on with the error answer.
json Ask(AutomationDriver& d, const std::string& line) {
    json a = d.Handle(line);
    EXPECT_TRUE(a.value("ok", false)) << line << " -> " << a.dump();
    return a;
}

json State(AutomationDriver& d) { return Ask(d, R"({"cmd":"state"})"); }

// The line is built as a JSON object and dumped, so any widget name is quoted and escaped
// correctly.
void Click(AutomationDriver& d, const std::string& widget) {
    Ask(d, json{{"cmd", "click"}, {"widget", widget}}.dump());
}

// Home -> quick match -> Ghost Attack, one person, first map.
void StartGhostAttack(AutomationDriver& d) {
    // A fatal assertion here leaves only this helper; the calling test still runs on and may
    // report follow-up failures.
    ASSERT_EQ(State(d)["screen"], "Home");
    // A first run greets the player with the daily reward: close it.
    if (State(d)["popup"] == "DailyReward") {
        Click(d, "closeBtn");
        Ask(d, R"({"cmd":"step","seconds":1})");
    }
    for (const char* w : {"quickmatchBtn", "GameItem:GhostAttack", "ChooseNumberPlayer:One", "MapItem:1"})
        Click(d, w);
    const json s = State(d);
    ASSERT_EQ(s["screen"], "GamePlay");
    EXPECT_EQ(s["game"], "GhostAttack");
    EXPECT_EQ(s["playMode"], "Quickgame");
}

// Polls once per simulated second, up to 400 times. On a timeout it records a failure and still
// returns the current state, since a fatal assertion can't be used in a function returning a
// value.
json PlayToResult(AutomationDriver& d) {
    for (int i = 0; i < 400; ++i) {
        json s = State(d);
        // All three conditions are needed: the caller reads the result and then clicks a button on
        // the end popup, so a win alone is too early.
        if (s["playState"] == "Win" && !s["lastResult"].is_null() && s["popup"] == "QuickGameEnd") return s;
        Ask(d, R"({"cmd":"step","seconds":1})");
    }
    ADD_FAILURE() << "no result within 400 s";
    return State(d);
}

TEST(Automation, QuickGhostAttackFromHomeToResultAndBackCreditsTheCoins) {
    testing_support::TempDir dir;
    AutomationDriver d(Options(dir));
    // Taken before the daily reward is closed, so the final coin check also requires that closing
    // it credits nothing.
    const int coinsBefore = State(d)["profile"]["Coin"];
    EXPECT_TRUE(State(d)["lastResult"].is_null());
    StartGhostAttack(d);

    // A held stick reaches the seat's player once the start-of-game freeze is over.
    Ask(d, R"({"cmd":"step","seconds":3})");
    Ask(d, R"({"cmd":"stick","seat":0,"x":1,"y":0})");
    Ask(d, R"({"cmd":"step","seconds":0.2})");
    // The game runs in this process, so its controller can be read directly; the pointer is
    // checked first because the next line dereferences it.
    ASSERT_NE(framework::MoveController::Ins, nullptr);
    EXPECT_NEAR(framework::MoveController::Ins->SeatDirection(0).x, 1.0f, 1e-4f);
    // The stick keeps its value until told otherwise, so it is centred before the rest of the game
    // plays out.
    Ask(d, R"({"cmd":"stick","seat":0,"x":0,"y":0})");

    const json result = PlayToResult(d);
    const json& last = result["lastResult"];
    EXPECT_EQ(last["game"], "GhostAttack");
    ASSERT_EQ(last["scores"].size(), 4u);
    // The ranking holds seat indices, best first. With scores 5, 9, 2, 7 it would be 1, 3, 0, 2,
    // and the loop below compares 9 with 7, 7 with 5 and 5 with 2. Equal scores pass in either
    // order.
    ASSERT_EQ(last["ranking"].size(), 4u);
    ASSERT_TRUE(last["coins"].is_number_integer());
    const int coins = last["coins"];
    EXPECT_GT(coins, 0);
    EXPECT_LE(coins, 40);
    // The ranking orders the seats by their scores.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GE(last["scores"][last["ranking"][i - 1].get<int>()].get<int>(),
                  last["scores"][last["ranking"][i].get<int>()].get<int>());
    const auto& buttons = result["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "home"), buttons.end());

    Click(d, "home");
    Ask(d, R"({"cmd":"step","seconds":1})");
    const json home = State(d);
    EXPECT_EQ(home["screen"], "Home");
    EXPECT_TRUE(home["popup"].is_null());
    EXPECT_EQ(home["profile"]["Coin"].get<int>(), coinsBefore + coins);
    EXPECT_EQ(home["lastResult"], last);  // the last result stays readable after leaving it

    // A restart is a new launch on the same profile.
    Ask(d, R"({"cmd":"restart"})");
    const json again = State(d);
    EXPECT_EQ(again["screen"], "Home");
    EXPECT_TRUE(again["lastResult"].is_null());
    EXPECT_EQ(again["profile"], home["profile"]);
}

// The lucky spin's prize shows in the state once the wheel has stopped.
TEST(Automation, StateShowsTheSpinsPrize) {
    testing_support::TempDir dir;
    AutomationDriver d(Options(dir));
    EXPECT_EQ(State(d)["spin"], "");
    if (State(d)["popup"] == "DailyReward") {
        Click(d, "closeBtn");
        Ask(d, R"({"cmd":"step","seconds":1})");
    }
    // Two buttons share this name: the one on Home opens the Spin screen, and the one there starts
    // the wheel.
    Click(d, "spinBtn");
    ASSERT_EQ(State(d)["screen"], "Spin");
    Click(d, "spinBtn");
    Ask(d, R"({"cmd":"step","seconds":8})");
    EXPECT_NE(State(d)["spin"], "");
}

TEST(Automation, ClockIsSetAdvancedAndMovesWithSimulatedTime) {
    testing_support::TempDir dir;
    AutomationDriver d(Options(dir));
    // The three steps add up across a month's end: 23:59:50 plus 5 gives 23:59:55, and 10
    // simulated seconds more give 00:00:05 on the first of February.
    EXPECT_EQ(Ask(d, R"({"cmd":"clock","set":"2027-01-31 23:59:50"})")["now"], "2027-01-31 23:59:50");
    EXPECT_EQ(Ask(d, R"({"cmd":"clock","advance":5})")["now"], "2027-01-31 23:59:55");
    Ask(d, R"({"cmd":"step","seconds":10})");
    EXPECT_EQ(State(d)["now"], "2027-02-01 00:00:05");
}

TEST(Automation, ABadCommandAnswersAnErrorAndChangesNothing) {
    testing_support::TempDir dir;
    AutomationDriver d(Options(dir));
    const char* bad[] = {
        "not json at all",
        "[1,2,3]",
        R"({"command":"state"})",
        R"({"cmd":42})",
        R"({"cmd":"fly"})",
        R"({"cmd":"click"})",
        R"({"cmd":"click","widget":"noSuchButton"})",
        R"({"cmd":"click","widget":"playAgain"})",         // on a popup that is not shown
        R"({"cmd":"click","widget":"icon:GhostAttack"})",  // shown, but not a button
        R"({"cmd":"stick","seat":4,"x":0,"y":0})",
        R"({"cmd":"stick","seat":-1,"x":0,"y":0})",
        R"({"cmd":"stick","seat":18446744073709551615,"x":0,"y":0})",
        R"({"cmd":"stick","seat":"0","x":0,"y":0})",
        R"({"cmd":"stick","seat":0,"x":2,"y":0})",
        R"({"cmd":"stick","seat":0,"x":1})",
        R"({"cmd":"tab","seat":7,"down":true})",
        R"({"cmd":"tab","seat":0,"down":1})",
        R"({"cmd":"step","seconds":-1})",
        R"({"cmd":"step","seconds":"1"})",
        R"({"cmd":"clock","set":"2026-02-30 10:00:00"})",
        R"({"cmd":"clock","set":"tomorrow"})",
        R"({"cmd":"clock","set":"2026-02-03 10:00:00","advance":3})",
        R"({"cmd":"clock"})",
        R"({"cmd":"screenshot","path":"x.png"})",  // this driver draws nothing
    };
    // Clicking into a page and back first, so the check covers a history too.
    Click(d, "closeBtn");  // the first run's daily reward
    Ask(d, R"({"cmd":"step","seconds":1})");
    Click(d, "quickmatchBtn");
    // The complete state is compared after each bad line, including the clock, so a rejected
    // command may not let simulated time pass either.
    const json before = State(d);
    for (const char* line : bad) {
        const json a = d.Handle(std::string(line));
        // The default is true here, the reverse of the helper above, so an answer without "ok"
        // fails as well.
        EXPECT_FALSE(a.value("ok", true)) << line;
        EXPECT_TRUE(a.contains("error") && a["error"].is_string() && !a["error"].get<std::string>().empty())
            << line;
        EXPECT_EQ(State(d), before) << line;
    }
    EXPECT_FALSE(d.quit());
    // The message must repeat the number in full. Narrowed to a 32-bit int before the range check,
    // it would read as -1.
    EXPECT_EQ(d.Handle(std::string(R"({"cmd":"tab","seat":18446744073709551615,"down":true})"))["error"],
              "seat 18446744073709551615 is outside 0-3");
    EXPECT_EQ(State(d)["screen"], "ChooseGame");
    // Going back still reaches Home, so the failed clicks left no extra page in the history.
    Click(d, "back");
    EXPECT_EQ(State(d)["screen"], "Home");
}

TEST(Automation, TheStreamAnswersEveryLineAndStopsAtQuit) {
    testing_support::TempDir dir;
    // Six lines go in and four answers come out: the blank line gets none, the garbage gets an
    // error without ending the run, and the line after quit is never answered.
    std::istringstream in(
        "{\"cmd\":\"state\"}\n"
        "\n"
        "garbage\n"
        "{\"cmd\":\"tab\",\"seat\":1,\"down\":true}\n"
        "{\"cmd\":\"quit\"}\n"
        "{\"cmd\":\"state\"}\n");
    std::ostringstream out;
    EXPECT_EQ(RunAutomation(Options(dir), in, out), 0);
    std::istringstream answers(out.str());
    std::vector<json> lines;
    // Each answer has to fit on one line, since every line is parsed as a JSON document of its
    // own.
    for (std::string l; std::getline(answers, l);) lines.push_back(json::parse(l));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["screen"], "Home");
    EXPECT_FALSE(lines[1]["ok"]);
    EXPECT_TRUE(lines[2]["ok"]);
    EXPECT_TRUE(lines[3]["ok"]);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Home -> adventure -> two cups, one person, the first board: the state follows the board game
// (chest, order dice, a person's step die and walk) and the dice and board buttons are named.
TEST(Automation, AnAdventureFromHomeShowsItsBoardDiceAndPawns) {
    testing_support::TempDir dir;
    AutomationDriver d(Options(dir));
    if (State(d)["popup"] == "DailyReward") {
        Click(d, "closeBtn");
        Ask(d, R"({"cmd":"step","seconds":1})");
    }
    EXPECT_TRUE(State(d)["adventure"].is_null());
    for (const char* w : {"adventureBtn", "insNumberCup", "ChooseNumberPlayer:One", "MapItem:1"}) Click(d, w);
    json s = State(d);
    ASSERT_EQ(s["screen"], "AdventureScreen");
    ASSERT_TRUE(s["adventure"].is_object());
    // Map widgets count from 1 and boards from 0, so MapItem:1 gives board 0.
    EXPECT_EQ(s["adventure"]["board"], 0);
    EXPECT_EQ(s["adventure"]["numberCup"], 2);
    // The tutorial first; its start button places the chest.
    EXPECT_EQ(s["popup"], "AdventureTutorial");
    EXPECT_EQ(s["adventure"]["cycle"], "idle");
    // No step command is sent before the next check, so the change from idle to chest must come
    // from the clicks themselves.
    Click(d, "rightButton");
    Click(d, "button");
    s = State(d);
    EXPECT_EQ(s["adventure"]["cycle"], "chest");
    ASSERT_EQ(s["adventure"]["seats"].size(), 4u);
    EXPECT_EQ(s["adventure"]["seats"][0]["keys"], 30);
    EXPECT_EQ(s["adventure"]["seats"][0]["items"]["Rocket"], 0);
    Ask(d, R"({"cmd":"step","seconds":3.2})");
    s = State(d);
    EXPECT_EQ(s["popup"], "DicePopup");
    EXPECT_EQ(s["adventure"]["cycle"], "orderDice");
    EXPECT_TRUE(s["adventure"]["chestBox"].is_number_integer());
    for (const char* b : {"Dice:0", "Dice:1", "Dice:2", "Dice:3", "home"})
        EXPECT_NE(std::find(s["buttons"].begin(), s["buttons"].end(), b), s["buttons"].end()) << b;
    Click(d, "Dice:0");
    // Wait for seat 0's step die, stop it, and walk toward the first box.
    for (int i = 0; i < 200; ++i) {
        s = State(d);
        const auto& b = s["buttons"];
        // Both conditions matter: the turn number alone does not show that the die is there to be
        // clicked. On a match the loop leaves s at that state for the checks below.
        if (s["adventure"]["turn"] == 0 && std::find(b.begin(), b.end(), "DiceCenter") != b.end()) break;
        Ask(d, R"({"cmd":"step","seconds":0.5})");
    }
    ASSERT_EQ(s["adventure"]["turn"], 0);
    EXPECT_TRUE(s["adventure"]["stepsLeft"].is_null()) << "no steps before the die stops";
    Click(d, "DiceCenter");
    Ask(d, R"({"cmd":"step","seconds":2.1})");
    s = State(d);
    // Checked before the conversion, because turning a JSON null into an int throws.
    ASSERT_TRUE(s["adventure"]["stepsLeft"].is_number_integer());
    const int steps = s["adventure"]["stepsLeft"];
    EXPECT_GE(steps, 3);
    EXPECT_EQ(s["adventure"]["seats"][0]["state"], "Normal");
    Ask(d, R"({"cmd":"stick","seat":0,"x":1,"y":-0.2})");
    Ask(d, R"({"cmd":"step","seconds":2.5})");
    s = State(d);
    EXPECT_LT(s["adventure"]["stepsLeft"].get<int>(), steps) << "a box entered counts a step";
    // The view-map toggle frees the camera (the pawn waits); a drag pans it; pressed again, the
    // close view follows the pawn, which walks on.
    EXPECT_EQ(s["adventure"]["camera"]["locked"], true);
    Ask(d, R"({"cmd":"stick","seat":0,"x":0,"y":0})");
    Click(d, "viewMap");
    Ask(d, R"({"cmd":"step","seconds":1})");
    s = State(d);
    EXPECT_EQ(s["adventure"]["camera"]["locked"], false);
    EXPECT_EQ(s["adventure"]["camera"]["viewMap"], true);
    // The pawn was Normal earlier before any stick was pushed, so Idle here comes from the map
    // view and not from the centred stick.
    EXPECT_EQ(s["adventure"]["seats"][0]["state"], "Idle");
    const float before = s["adventure"]["camera"]["position"][0];
    json answer = Ask(d, R"({"cmd":"drag","from":[640,360],"to":[400,380],"seconds":0.2})");
    EXPECT_EQ(answer["ok"], true);
    // The drag runs 240 units to the left and the camera's x grows, so the board moves with the
    // pointer and the camera against it.
    EXPECT_GT(State(d)["adventure"]["camera"]["position"][0].get<float>(), before + 0.5f);
    // One drag lacks a y coordinate and the other has a negative duration. They bypass the helper,
    // which would report the expected error as a failure.
    for (const char* bad : {R"({"cmd":"drag","from":[640],"to":[0,0]})",
                            R"({"cmd":"drag","from":[0,0],"to":[1,1],"seconds":-1})"})
        EXPECT_EQ(d.Handle(std::string(bad))["ok"], false) << bad;
    Click(d, "viewMap");
    Ask(d, R"({"cmd":"step","seconds":0.5})");
    s = State(d);
    EXPECT_EQ(s["adventure"]["camera"]["locked"], true);
    EXPECT_EQ(s["adventure"]["seats"][0]["state"], "Normal");
    Click(d, "home");
    Ask(d, R"({"cmd":"step","seconds":1})");
    EXPECT_EQ(State(d)["screen"], "Home");
}

}  // namespace
}  // namespace app
