// A monkey at the table: random presses of the shown buttons, random sticks and taps of random
// seats and random waits, for some simulated minutes through the automation driver. After every
// step the driver must answer; every simulated minute Home must be reachable by the way back
// (home, back, close or a claim, and waiting out what closes by itself).
//
// MONKEY_MINUTES (default 4) and MONKEY_SEED (default 1) set the run; `scripts/monkey.sh 60`
// runs an hour of simulated time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace reliability_tests {
namespace {

using nlohmann::json;

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::vector<std::string> Buttons(const json& state) {
    std::vector<std::string> out;
    if (state.contains("buttons") && state["buttons"].is_array())
        for (const auto& b : state["buttons"])
            if (b.is_string()) out.push_back(b.get<std::string>());
    return out;
}

class Monkey : public ::testing::Test {
protected:
    json Ask(const json& command) {
        const json a = driver->Handle(command.dump());
        EXPECT_TRUE(a.is_object() && a.contains("ok") && a["ok"].is_boolean())
            << command.dump() << " -> " << a.dump();
        if (a.is_object() && a.value("ok", false) == false) {
            EXPECT_TRUE(a.contains("error") && a["error"].is_string()) << a.dump();
        }
        return a;
    }
    json State() { return Ask({{"cmd", "state"}}); }

    // Takes the way back until Home shows with nothing over it; false when it does not get there.
    bool GoHome() {
        for (int tries = 0; tries < 240; ++tries) {
            const json s = State();
            if (s["screen"] == "Home" && s["popup"].is_null() && s["overridePopup"].is_null()) return true;
            const auto shown = Buttons(s);
            bool pressed = false;
            // A match is left through its pause overlay: pause, leave, and yes.
            for (const char* way : {"home", "back", "rulesBack", "close", "claimBtn", "closeBtn", "leaveYes",
                                    "leave", "pause"}) {
                for (const auto& b : shown) {
                    if (b == way) {
                        pressed = Ask({{"cmd", "click"}, {"widget", b}}).value("ok", false);
                        break;
                    }
                }
                if (pressed) break;
            }
            Ask({{"cmd", "step"}, {"seconds", pressed ? 0.8 : 1.0}});
        }
        return false;
    }

    testing_support::TempDir dir;
    std::unique_ptr<app::AutomationDriver> driver;
};

TEST_F(Monkey, RandomPlayAlwaysAnswersAndFindsItsWayHome) {
    const int minutes = EnvInt("MONKEY_MINUTES", 4);
    const int seed = EnvInt("MONKEY_SEED", 1);
    app::AutomationOptions o;
    o.seed = static_cast<uint64_t>(seed);
    o.dataFolder = dir.path();
    o.render = false;
    o.startTime = engine::DateTime::FromParts(2026, 6, 1, 20, 0, 0);
    driver = std::make_unique<app::AutomationDriver>(o);
    std::mt19937 rng(static_cast<uint32_t>(seed));
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };

    double simulated = 0.0, nextHomeCheck = 60.0;
    int steps = 0, clicks = 0, homeChecks = 0;
    std::vector<std::string> screens;
    while (simulated < minutes * 60.0) {
        SCOPED_TRACE(::testing::Message() << "step " << steps << " at " << simulated << " s");
        const json s = State();
        const auto shown = Buttons(s);
        switch (pick(6)) {
            case 0:
            case 1:
                if (!shown.empty()) {
                    Ask({{"cmd", "click"},
                         {"widget", shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))]}});
                    ++clicks;
                }
                break;
            case 2: Ask({{"cmd", "stick"}, {"seat", pick(4)}, {"x", real(-1, 1)}, {"y", real(-1, 1)}}); break;
            case 3: Ask({{"cmd", "tab"}, {"seat", pick(4)}, {"down", pick(2) == 1}}); break;
            default: {
                const double t = real(0.05, 3.0);
                Ask({{"cmd", "step"}, {"seconds", t}});
                simulated += t;
                break;
            }
        }
        if (s["screen"].is_string()) {
            const std::string screen = s["screen"].get<std::string>();
            if (std::find(screens.begin(), screens.end(), screen) == screens.end()) screens.push_back(screen);
        }
        ++steps;
        if (simulated >= nextHomeCheck) {
            for (int seat = 0; seat < 4; ++seat) Ask({{"cmd", "stick"}, {"seat", seat}, {"x", 0}, {"y", 0}});
            ASSERT_TRUE(GoHome()) << State().dump();
            ++homeChecks;
            nextHomeCheck += 60.0;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(clicks, 0);
    EXPECT_GT(homeChecks, 0);
    // The monkey got past the first screen.
    EXPECT_GT(screens.size(), 2u);
    std::string seen;
    for (const auto& sc : screens) seen += sc + " ";
    RecordProperty("screens", seen);
    RecordProperty("steps", steps);
}

}  // namespace
}  // namespace reliability_tests
