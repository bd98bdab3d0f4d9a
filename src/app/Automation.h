#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"

namespace engine {
class Graphics;
class Platform;
}  // namespace engine

namespace app {

class Game;

// How the automation driver builds its game.
struct AutomationOptions {
    uint64_t seed = 1;
    // The profile folder (kept across restarts); must not be empty.
    std::filesystem::path dataFolder;
    // The local clock at launch; empty: the system's local time now.
    std::optional<engine::DateTime> startTime;
    // Draw: true makes an offscreen renderer (or a window) so that screenshots work.
    bool render = true;
    bool window = false;
    int width = 1280;
    int height = 720;
};

// Plays the real game for a script: one JSON command in, one JSON answer out. Sticks and tabs
// are held on the seats' own input (what the keys and pads of a person feed), buttons are pressed
// as a completed tap would press them, and simulated time only moves on "step", in frames of
// exactly 1/60 s; the local clock the profile sees moves with it, or by "clock".
//
// A command that cannot be done (malformed, unknown, a widget that is not shown, a seat outside
// 0-3) answers ok:false with an error text and changes nothing.
class AutomationDriver {
public:
    explicit AutomationDriver(AutomationOptions options);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // One command line; gives the answer object. quit() is true after "quit".
    nlohmann::json Handle(const std::string& line);
    nlohmann::json Handle(const nlohmann::json& command);
    bool quit() const { return quit_; }

    // The full state answer (as "state" gives it).
    nlohmann::json State() const;
    Game& game() { return *game_; }
    engine::FakeClock& clock() { return clock_; }

private:
    void Build();
    void Tear();
    void Frame();
    void WatchResult();
    nlohmann::json Click(const nlohmann::json& c);
    nlohmann::json Stick(const nlohmann::json& c);
    nlohmann::json Tab(const nlohmann::json& c);
    nlohmann::json Step(const nlohmann::json& c);
    nlohmann::json Drag(const nlohmann::json& c);
    nlohmann::json SetClock(const nlohmann::json& c);
    nlohmann::json Screenshot(const nlohmann::json& c);
    std::vector<std::string> Buttons() const;
    nlohmann::json Hud() const;
    nlohmann::json Profile() const;

    AutomationOptions options_;
    engine::FakeClock clock_;
    double clockCarry_ = 0.0;  // simulated seconds not yet moved onto the whole-second clock
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<engine::Graphics> graphics_;
    engine::Input input_;
    std::unique_ptr<Game> game_;
    struct SeatHold {
        bool held = false;  // an override is set
        float x = 0.0f, y = 0.0f;
        bool tab = false;
    };
    SeatHold seats_[engine::Input::SEAT_COUNT];
    nlohmann::json lastResult_;  // null before the first result
    bool resultOpen_ = false;    // the shown result belongs to lastResult_
    std::optional<int> pendingCoins_;
    bool quit_ = false;
    // Fed into the input of the next frame, between its start and the interface reading it.
    std::function<void(engine::Input&)> feed_;
};

// The --automation mode: commands from `in`, answers on `out`, until "quit" or end of input.
// Everything else the game would print goes to standard error.
int RunAutomation(const AutomationOptions& options, std::istream& in, std::ostream& out);
// The same on standard input and output, with everything else printed moved to standard error.
int RunAutomationOnStdio(const AutomationOptions& options);

}  // namespace app
