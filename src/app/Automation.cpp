/*
 * Plays the game from text commands: each non-blank input line holds one JSON object and gets one
 * JSON answer line. RunAutomation feeds the lines to AutomationDriver::Handle, which picks the
 * handler by "cmd". Game time stands still between commands, because frames run only inside a
 * step, a drag or the building of a game. Stick and tab settings stay in force over later frames
 * until they are changed or the game is restarted. The driver owns the input, the clock and the
 * renderer that the game points to, so the game has to be destroyed before them.
 */
#include "app/Automation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/AdventureState.h"
#include "app/Game.h"
#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "core/GameStates.h"
#include "engine/backend/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "framework/MoveController.h"
#include "framework/UIGamePlayControl.h"
#include "progression/UISpin.h"
#include "tournament/Tournament.h"
#include "ui/IScreen.h"
#include "ui/UI.h"
#include "ui/UIGamePlay.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

#ifdef _WIN32
#include <io.h>
// Windows spells these descriptor calls with a leading underscore; the macros let
// RunAutomationOnStdio use one spelling on both kinds of system.
#define PARTY_DUP _dup
#define PARTY_DUP2 _dup2
#define PARTY_FILENO _fileno
#else
#include <unistd.h>
#define PARTY_DUP dup
#define PARTY_DUP2 dup2
#define PARTY_FILENO fileno
#endif

namespace app {

using nlohmann::json;

namespace {

// Game time per frame, however long the frame takes to compute. Step and Drag turn seconds into
// frames with a literal 60, so the three must change together.
constexpr float FRAME = 1.0f / 60.0f;
// One "step" may ask for at most an hour of play, so a typo cannot hang the driver for days.
constexpr double MAX_STEP_SECONDS = 3600.0;

// Handlers start from this object and add their own fields, so a successful answer carries "ok"
// next to its data.
json Ok() { return json{{"ok", true}}; }
json Fail(std::string error) { return json{{"ok", false}, {"error", std::move(error)}}; }

// With no default case, a compiler can warn when an enum value is added and not named here. The
// return after the switch serves only a value outside the enum; the other name functions below
// work the same way.
const char* ItemStateName(core::ItemState s) {
    switch (s) {
        case core::ItemState::Normal: return "Normal";
        case core::ItemState::Bought: return "Bought";
        case core::ItemState::Selected: return "Selected";
    }
    return "Normal";
}

const char* RewardStateName(core::RewardState s) {
    switch (s) {
        case core::RewardState::Unfinish: return "Unfinish";
        case core::RewardState::Completed: return "Completed";
        case core::RewardState::Claimed: return "Claimed";
    }
    return "Unfinish";
}

const char* PlayModeName(core::PlayMode m) {
    switch (m) {
        case core::PlayMode::Tournament: return "Tournament";
        case core::PlayMode::Adventure: return "Adventure";
        case core::PlayMode::Quickgame: return "Quickgame";
    }
    return "Quickgame";
}

const char* TypeNumberPlayerName(core::TypeNumberPlayer t) {
    switch (t) {
        case core::TypeNumberPlayer::One: return "One";
        case core::TypeNumberPlayer::Two: return "Two";
        case core::TypeNumberPlayer::Three: return "Three";
        case core::TypeNumberPlayer::Four: return "Four";
    }
    return "One";
}

// Writes the same layout that ParseDate reads, so a "now" from an answer can be sent back as the
// "set" of a clock command.
std::string DateText(engine::DateTime d) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", d.year(), d.month(), d.day(), d.hour(),
                       d.minute(), d.second());
}

// Exactly "YYYY-MM-DD HH:MM:SS" with a real calendar date.
std::optional<engine::DateTime> ParseDate(const std::string& text) {
    // The size test refuses short forms such as "2026-1-2 3:4:5", which sscanf alone would accept.
    // The seventh conversion is there to fail: a result of 6 means nothing followed the seconds.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // The rough ranges come first, so FromParts gets plausible parts. Day 31 passes here for every
    // month, and the comparison after the conversion sorts out the shorter ones.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    const engine::DateTime t = engine::DateTime::FromParts(y, mo, d, h, mi, s);
    // 2026-02-30 would roll over into March: not a date.
    if (t.year() != y || t.month() != mo || t.day() != d) return std::nullopt;
    return t;
}

// The seat of a command: an integer 0-3.
bool ReadSeat(const json& c, int& seat, std::string& error) {
    // The comma form sets the message and returns false in one statement. A number written as 2.0
    // is a float to the JSON library and is refused too.
    if (!c.contains("seat") || !c["seat"].is_number_integer())
        return error = "\"seat\" must be an integer 0-3", false;
    // Reported as written: a huge unsigned seat must not read back as a negative one.
    if (c["seat"].is_number_unsigned()) {
        // The parser stores a plain 2 as unsigned and -1 as signed, so ordinary seats take this
        // branch. Read as signed, 18446744073709551615 would be reported as seat -1.
        const uint64_t u = c["seat"].get<uint64_t>();
        if (u >= static_cast<uint64_t>(engine::Input::SEAT_COUNT))
            return error = fmt::format("seat {} is outside 0-3", u), false;
        seat = static_cast<int>(u);
        return true;
    }
    const int64_t s = c["seat"].get<int64_t>();
    if (s < 0 || s >= engine::Input::SEAT_COUNT)
        return error = fmt::format("seat {} is outside 0-3", s), false;
    seat = static_cast<int>(s);
    return true;
}

// Leaves out untouched on failure. The range is tested on the double, before narrowing to float,
// and both ends are allowed.
bool ReadAxis(const json& c, const char* key, float& out, std::string& error) {
    if (!c.contains(key) || !c[key].is_number())
        return error = fmt::format("\"{}\" must be a number", key), false;
    const double v = c[key].get<double>();
    if (!std::isfinite(v) || v < -1.0 || v > 1.0)
        return error = fmt::format("\"{}\" must lie in -1..1", key), false;
    out = static_cast<float>(v);
    return true;
}

// The button or toggle on the object, when a tap on it would do something now.
bool IsPressable(const engine::GameObject& o) {
    // An enabled button decides alone, even when it is not interactable; a toggle on the same
    // object counts only when there is no enabled button.
    if (!o.activeInHierarchy()) return false;
    if (auto* b = o.GetComponent<engine::Button>(); b && b->isActiveAndEnabled()) return b->interactable();
    if (auto* t = o.GetComponent<engine::Toggle>(); t && t->isActiveAndEnabled()) return t->interactable;
    return false;
}

// Walks depth first and lists a parent before its children. A hidden child ends its whole branch,
// and the object passed in is not listed itself, only what lies below it.
void CollectButtons(const engine::GameObject& o, std::vector<std::string>& out) {
    for (const engine::GameObject* c : o.children()) {
        if (!c->activeInHierarchy()) continue;
        if (IsPressable(*c)) out.push_back(c->name());
        CollectButtons(*c, out);
    }
}

// The tournament as the points table shows it: its kind, the series, the games still to play,
// each seat's points and the last game's placing per seat ("1ST" for its 3 points ... "4TH").
json TournamentState(const tournament::Tournament& t) {
    auto stops = [](const std::vector<tournament::TournamentStop>& list) {
        json a = json::array();
        for (const tournament::TournamentStop& stop : list)
            a.push_back({{"game", core::GameStateName(stop.game)}, {"map", stop.map}});
        return a;
    };
    json placing = json::array();
    static constexpr const char* PLACES[4] = {"4TH", "3RD", "2ND", "1ST"};
    // The score doubles as the index, so 3 reads "1ST" and 0 reads "4TH". A value outside 0-3
    // becomes null instead of reading past the table.
    for (int v : t.LastScores()) placing.push_back(v >= 0 && v <= 3 ? json(PLACES[v]) : json(nullptr));
    return json{{"mode", tournament::TournamentModeName(t.GetTournamentMode())},
                {"running", t.Running()},
                {"series", stops(t.Series())},
                {"played", t.Played()},
                {"gamesLeft", stops(t.StopsLeft())},
                {"points", t.PlayerScores()},
                {"lastScores", t.LastScores()},
                {"lastPlacing", placing},
                {"saved", t.HasSaved()}};
}

}  // namespace

// The clock reads options_ rather than the parameter, which has been moved from by then; options_
// therefore has to be declared before clock_. System time is read at most once, here; afterwards
// the clock moves only with frames and the clock command.
AutomationDriver::AutomationDriver(AutomationOptions options)
    : options_(std::move(options)),
      clock_(options_.startTime ? *options_.startTime : engine::SystemClock().Now()) {
    // Platform and graphics must be ready before Build, which hands them to the game. Without
    // rendering, or if no platform can be made, both stay null, the game runs without pictures and
    // Screenshot refuses.
    if (options_.render) {
        if (options_.window) {
            engine::WindowOptions wo;
            wo.width = options_.width;
            wo.height = options_.height;
            platform_ = engine::CreateWindowPlatform(wo);
        }
        // No display (or none asked for): pictures are drawn offscreen.
        if (!platform_) platform_ = engine::CreateOffscreenPlatform(options_.width, options_.height);
        if (platform_) graphics_ = std::make_unique<engine::Graphics>(platform_->MakeGlyphRasterizer());
    }
    Build();
}

// Goes through Tear so the shared MoveController lets go of input_ before that member is
// destroyed.
AutomationDriver::~AutomationDriver() { Tear(); }

// Makes a game and connects it to this driver's input, clock and renderer. It serves both the
// first start and a restart; on a restart the old game must already be gone. The clock is passed
// by address, so time carries on from where it stood.
void AutomationDriver::Build() {
    GameOptions go;
    go.seed = options_.seed;
    go.dataFolder = options_.dataFolder;
    go.clock = &clock_;
    // Follows the window option alone: a run that draws offscreen still counts as headless.
    go.headless = !options_.window;
    go.graphics = graphics_.get();
    if (platform_) {
        const engine::ScreenInfo s = platform_->screen();
        go.safeAreaSize = {s.safeArea.z, s.safeArea.w};
    }
    game_ = std::make_unique<Game>(std::move(go));
    if (platform_)
        if (auto* world = game_->scene().GetSystem<engine::RenderWorld>())
            world->SetScreen(platform_->screen());
    // The same wiring a window gives a person: the seats' input steers the players and presses the
    // shown tap buttons; a window's mouse and keys reach the interface too.
    engine::UiSystem::Of(game_->scene()).InstallPointerQuery(input_);
    game_->ui().SetInput(&input_);
    if (auto* mc = framework::MoveController::Ins) mc->SetInput(&input_);
    game_->gamePlayControl().SetInput(&input_);
    // The result popups are told the reward; the driver listens in and passes it on.
    core::FlowLinks& links = game_->links();
    // Wraps a callback that is already set: the old one is kept in the closure and still gets the
    // coins. The amount is stored first, so WatchResult can copy it into the result at once; if no
    // win is showing, WatchResult drops it again.
    auto listen = [this](std::function<void(int)> inner) {
        return [this, inner = std::move(inner)](int coin) {
            pendingCoins_ = coin;
            core::FlowLinks::Call(inner, coin);
            WatchResult();
        };
    };
    links.quickGameEndCoinReward = listen(links.quickGameEndCoinReward);
    links.endPopupCoinReward = listen(links.endPopupCoinReward);
    // The first frame starts the managers, as on launch.
    Frame();
}

void AutomationDriver::Tear() {
    // The comparison leaves the controller alone if it has since been given some other input. This
    // comes before the reset, while the controller can still be reached.
    if (auto* mc = framework::MoveController::Ins; mc && mc->input() == &input_) mc->SetInput(nullptr);
    game_.reset();
}

// One frame in a fixed order: gather input, let the interface react, tick the game, move the
// clock, look for a result, then draw. Input comes before the tick, so a scripted touch acts in
// the frame it belongs to.
void AutomationDriver::Frame() {
    if (platform_ && options_.window) {
        // A false answer from the window ends the run: this frame is still finished, then the
        // loops in Step, Drag and RunAutomation stop on quit_.
        if (!platform_->PollEvents(input_)) quit_ = true;
        if (auto* world = game_->scene().GetSystem<engine::RenderWorld>())
            world->SetScreen(platform_->screen());
    } else {
        input_.BeginFrame();
        input_.EndFeed();
    }
    // A feed works for one frame only and is cleared after use, so Drag sets a new one before each
    // Frame call. It runs after both branches above, on top of whatever the window reported.
    if (feed_) {
        feed_(input_);
        feed_ = nullptr;
    }
    engine::UiSystem::Of(game_->scene()).ProcessInput(game_->scene(), input_);
    game_->Tick(FRAME);
    clockCarry_ += FRAME;
    // The clock advances in whole seconds only. About 60 frames fill the carry to one second, the
    // clock moves by 1 and the fraction left over counts toward the next second.
    if (clockCarry_ >= 1.0) {
        const double whole = std::floor(clockCarry_);
        clock_.Advance(whole);
        clockCarry_ -= whole;
    }
    WatchResult();
    if (platform_ && options_.window)
        if (auto* world = game_->scene().GetSystem<engine::RenderWorld>()) world->Render(platform_->device());
}

void AutomationDriver::WatchResult() {
    // Records a finished game once. It is called after each frame, after a press and when coins
    // are announced, so a result is seen whichever comes first. Leaving the win state re-arms it
    // for the next game but keeps lastResult_, so the state command can still report the game that
    // ended.
    core::GamePlay* g = game_->gamePlayController().activeState;
    const bool won = game_->gameStates().playState == core::PlayState::Win && g && g->isChecked &&
                     !g->lastScoreList.empty();
    if (!won) {
        resultOpen_ = false;
        pendingCoins_.reset();
        return;
    }
    // Only the first sighting of a win copies game, scores and ranking; later calls during the
    // same win leave them alone.
    if (!resultOpen_) {
        resultOpen_ = true;
        lastResult_ = json{{"game", core::GameStateName(game_->gameController().currentGameState)},
                           {"scores", g->lastScoreList},
                           {"ranking", core::GameController::Rank(g->lastScoreList)},
                           {"coins", nullptr}};
    }
    // The coins may be announced after the win is first seen, so "coins" stays null until they
    // arrive and is then filled in.
    if (pendingCoins_) lastResult_["coins"] = *pendingCoins_;
}

json AutomationDriver::Handle(const std::string& line) {
    // The last argument turns parse exceptions off: bad text gives a discarded value, which
    // becomes an ordinary failed answer.
    json c = json::parse(line, nullptr, false);
    if (c.is_discarded()) return Fail("malformed line: not a JSON object");
    return Handle(c);
}

json AutomationDriver::Handle(const json& c) {
    if (!c.is_object()) return Fail("malformed line: not a JSON object");
    if (!c.contains("cmd") || !c["cmd"].is_string()) return Fail("malformed line: \"cmd\" must be a text");
    const std::string cmd = c["cmd"].get<std::string>();
    if (cmd == "state") {
        json s = State();
        s["ok"] = true;
        return s;
    }
    if (cmd == "click") return Click(c);
    if (cmd == "stick") return Stick(c);
    if (cmd == "tab") return Tab(c);
    if (cmd == "step") return Step(c);
    if (cmd == "drag") return Drag(c);
    if (cmd == "clock") return SetClock(c);
    if (cmd == "screenshot") return Screenshot(c);
    if (cmd == "restart") {
        // The old game goes first, because Build constructs the new one before assigning it and
        // two games would otherwise exist together. Seat holds and the last result are cleared
        // before Build too, since Build already runs a frame and a held stick would steer the new
        // game.
        Tear();
        for (int s = 0; s < engine::Input::SEAT_COUNT; ++s) {
            seats_[s] = {};
            input_.ClearSeatOverride(s);
        }
        lastResult_ = nullptr;
        resultOpen_ = false;
        pendingCoins_.reset();
        Build();
        return Ok();
    }
    if (cmd == "quit") {
        // The command is still answered; RunAutomation tests quit() only before it reads the next
        // line.
        quit_ = true;
        return Ok();
    }
    return Fail(fmt::format("unknown command \"{}\"", cmd));
}

// Presses a widget by name at once, without running a frame. Each check has its own message, so a
// caller can tell a missing widget from a disabled one and from a popup that only needs more steps
// to finish closing.
json AutomationDriver::Click(const json& c) {
    if (!c.contains("widget") || !c["widget"].is_string()) return Fail("\"widget\" must be a text");
    const std::string name = c["widget"].get<std::string>();
    ui::UI& ui = game_->ui();
    if (ui.popup && ui.popup->IsClosing()) return Fail("the popup is closing; step and try again");
    engine::GameObject* o = ui.FindWidget(name);
    if (!o) return Fail(fmt::format("no shown widget \"{}\"", name));
    if (!IsPressable(*o)) return Fail(fmt::format("\"{}\" is not an enabled button or toggle", name));
    if (!ui.Press(name)) return Fail(fmt::format("\"{}\" did not take the press", name));
    // The press may have changed the play state, and no frame follows to notice it, so the result
    // is looked at here.
    WatchResult();
    return Ok();
}

json AutomationDriver::Stick(const json& c) {
    int seat = 0;
    float x = 0.0f, y = 0.0f;
    std::string error;
    // The checks stop at the first failure, so error holds that one message and the seat's stored
    // hold is unchanged.
    if (!ReadSeat(c, seat, error) || !ReadAxis(c, "x", x, error) || !ReadAxis(c, "y", y, error))
        return Fail(error);
    SeatHold& h = seats_[seat];
    h.held = true;
    h.x = x;
    h.y = y;
    // An override carries stick and button together, so the remembered button goes along;
    // otherwise moving the stick would release a held tap. Tab passes the stored stick for the
    // same reason.
    input_.SetSeatOverride(seat, {x, y}, h.tab);
    return Ok();
}

json AutomationDriver::Tab(const json& c) {
    int seat = 0;
    std::string error;
    if (!ReadSeat(c, seat, error)) return Fail(error);
    if (!c.contains("down") || !c["down"].is_boolean()) return Fail("\"down\" must be true or false");
    SeatHold& h = seats_[seat];
    h.held = true;
    h.tab = c["down"].get<bool>();
    input_.SetSeatOverride(seat, {h.x, h.y}, h.tab);
    return Ok();
}

json AutomationDriver::Step(const json& c) {
    if (!c.contains("seconds") || !c["seconds"].is_number()) return Fail("\"seconds\" must be a number");
    const double seconds = c["seconds"].get<double>();
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > MAX_STEP_SECONDS)
        return Fail(fmt::format("\"seconds\" must lie in 0..{}", MAX_STEP_SECONDS));
    // Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives none.
    const auto frames = static_cast<int64_t>(std::llround(seconds * 60.0));
    for (int64_t f = 0; f < frames && !quit_; ++f) Frame();
    json a = Ok();
    a["frames"] = frames;
    return a;
}

json AutomationDriver::Drag(const json& c) {
    // Accepts exactly two numbers. Finiteness is tested after the conversion to float, the form in
    // which the touch uses them.
    auto point = [&](const char* key, glm::vec2& out) {
        if (!c.contains(key) || !c[key].is_array() || c[key].size() != 2 || !c[key][0].is_number() ||
            !c[key][1].is_number())
            return false;
        out = {c[key][0].get<float>(), c[key][1].get<float>()};
        return std::isfinite(out.x) && std::isfinite(out.y);
    };
    glm::vec2 from{0.0f}, to{0.0f};
    if (!point("from", from) || !point("to", to))
        return Fail("\"from\" and \"to\" must be [x, y] window points");
    double seconds = 0.25;
    if (c.contains("seconds")) {
        if (!c["seconds"].is_number()) return Fail("\"seconds\" must be a number");
        seconds = c["seconds"].get<double>();
    }
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 60.0)
        return Fail("\"seconds\" must lie in 0..60");
    // One finger: down at `from`, moved evenly to `to` over the frames, lifted in the next frame.
    const auto frames = std::max<int64_t>(1, std::llround(seconds * 60.0));
    constexpr int FINGER = 0;
    feed_ = [from](engine::Input& in) { in.TouchDown(FINGER, from); };
    Frame();
    for (int64_t f = 1; f <= frames && !quit_; ++f) {
        // With 15 moves from x 0 to x 150, the first lands on 10 and the fifteenth has a factor of
        // 1 and lands on 150.
        const glm::vec2 at = from + (to - from) * (static_cast<float>(f) / static_cast<float>(frames));
        feed_ = [at](engine::Input& in) { in.TouchMove(FINGER, at); };
        Frame();
    }
    // The lift is sent even when the loop ended early on quit_, so the finger does not stay down.
    feed_ = [to](engine::Input& in) { in.TouchUp(FINGER, to); };
    Frame();
    json a = Ok();
    // The two extra frames are the touch-down and the lift: 15 moves report 17 frames.
    a["frames"] = frames + 2;
    return a;
}

json AutomationDriver::SetClock(const json& c) {
    const bool hasSet = c.contains("set"), hasAdvance = c.contains("advance");
    // Equal flags mean both keys or neither, and both cases are refused.
    if (hasSet == hasAdvance) return Fail("clock needs exactly one of \"set\" and \"advance\"");
    if (hasSet) {
        if (!c["set"].is_string()) return Fail("\"set\" must be a text YYYY-MM-DD HH:MM:SS");
        const auto t = ParseDate(c["set"].get<std::string>());
        if (!t) return Fail("\"set\" must be a date YYYY-MM-DD HH:MM:SS");
        clock_.Set(*t);
    } else {
        if (!c["advance"].is_number()) return Fail("\"advance\" must be a number of seconds");
        const double s = c["advance"].get<double>();
        // About three centuries either way keeps every date inside the calendar.
        if (!std::isfinite(s) || std::fabs(s) > 1.0e10) return Fail("\"advance\" is out of range");
        // A negative amount moves the clock back. No frame is run for it, so the game does not
        // tick until the next step or drag.
        clock_.Advance(s);
    }
    json a = Ok();
    a["now"] = DateText(clock_.Now());
    return a;
}

json AutomationDriver::Screenshot(const json& c) {
    if (!c.contains("path") || !c["path"].is_string() || c["path"].get<std::string>().empty())
        return Fail("\"path\" must be a file name");
    if (!platform_) return Fail("this driver was started without a renderer");
    auto* world = game_->scene().GetSystem<engine::RenderWorld>();
    if (!world) return Fail("nothing to render");
    // Draws afresh, because Frame renders only with a window, and because a click since the last
    // frame may have changed the page.
    world->Render(platform_->device());
    const engine::Bitmap picture = platform_->device().ReadPixels();
    const std::string path = c["path"].get<std::string>();
    if (picture.width == 0 || !engine::WritePng(picture, path))
        return Fail(fmt::format("could not write {}", path));
    json a = Ok();
    a["width"] = picture.width;
    a["height"] = picture.height;
    return a;
}

// Lists what a click could press now. It is empty while a popup closes, the same moment in which
// Click refuses.
std::vector<std::string> AutomationDriver::Buttons() const {
    std::vector<std::string> out;
    ui::UI& ui = game_->ui();
    if (ui.popup && ui.popup->IsClosing()) return out;
    if (engine::GameObject* page = ui.TopPage()) CollectButtons(*page, out);
    return out;
}

// Reports the play screen's display as the player sees it, reading the shown texts and images
// rather than the game's own numbers. The object is empty outside the play screen, and a part that
// is hidden has no key.
json AutomationDriver::Hud() const {
    json hud = json::object();
    ui::UI& ui = game_->ui();
    if (!ui.screen || ui.screen->ActiveState() != ui::ScreenState::GamePlay) return hud;
    auto* play = ui.screen->Get<ui::UIGamePlay>(ui::ScreenState::GamePlay);
    if (!play || !play->gameObject().activeInHierarchy()) return hud;
    auto shown = [](const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); };
    if (shown(play->timeTxtBot)) hud["clock"] = play->timeTxtBot->text;
    json scores = json::array();
    // A hidden score becomes null instead of being skipped, so the entries after it keep their
    // positions; ammunition and health do the same.
    for (const engine::Text* t : play->scoreTxts) scores.push_back(shown(t) ? json(t->text) : json(nullptr));
    hud["scores"] = scores;
    if (shown(play->raceTxt)) hud["lap"] = play->raceTxt->text;
    if (shown(play->bulletGroup)) {
        json ammo = json::array();
        for (const ui::UIBullet* b : play->bulletGroup->bullets) {
            if (!shown(b)) {
                ammo.push_back(nullptr);
                continue;
            }
            int n = 0;
            // A bullet counts as loaded when its picture is more than half opaque: alphas 1, 1, 1,
            // 0.2 and 0.2 give 3.
            for (const engine::Image* i : b->bulletcanvas)
                if (i && i->color.a > 0.5f) ++n;
            ammo.push_back(n);
        }
        hud["ammunition"] = ammo;
    }
    if (shown(play->healthInfo)) {
        json health = json::array();
        for (const engine::Image* i : play->healthInfo->healthBars)
            health.push_back(shown(i) ? json(i->fillAmount) : json(nullptr));
        hud["health"] = health;
    }
    return hud;
}

// Collects the saved player data from the game manager, with enum states written as names and the
// spin time as date text, so the answer can be read without the enum values.
json AutomationDriver::Profile() const {
    const core::GameManager& gm = game_->gameManager();
    auto states = [](const std::vector<core::ItemState>& list) {
        json a = json::array();
        for (core::ItemState s : list) a.push_back(ItemStateName(s));
        return a;
    };
    json players = json::array();
    for (const core::JsonPlayerData& p : gm.ListJsonPlayerData())
        players.push_back(
            {{"colorIndex", p.colorIndex}, {"hatIndex", p.hatIndex}, {"effectIndex", p.effectIndex}});
    json rewards = json::array();
    for (core::RewardState r : gm.RewardState7Days()) rewards.push_back(RewardStateName(r));
    return json{{"Coin", gm.Coin()},
                {"Level", gm.Level()},
                {"Exp", gm.Exp()},
                {"CoinWait", gm.CoinWait()},
                {"MusicVolume", gm.MusicVolume()},
                {"SoundVolume", gm.SoundVolume()},
                {"NumberFreeCoin", gm.NumberFreeCoin()},
                {"VideoCount", gm.VideoCount()},
                {"CurrentCount7Days", gm.CurrentCount7Days()},
                {"RewardState7Days", rewards},
                {"TimeWaitSpin", DateText(gm.TimeWaitSpin())},
                {"ListJsonPlayerData", players},
                {"ColorDatas", states(gm.ColorDatas())},
                {"HatDatas", states(gm.HatDatas())},
                {"EffectDatas", states(gm.EffectDatas())}};
}

// Gathers the whole report from the interface, the controller and the driver's own clock and last
// result, without running a frame. Handle adds "ok" to the object it returns.
json AutomationDriver::State() const {
    ui::UI& ui = game_->ui();
    const core::GameController& gc = game_->gameController();
    json s;
    s["screen"] = ui.screen && ui.screen->activeScreen ? json(ui::ScreenStateName(ui.screen->ActiveState()))
                                                       : json(nullptr);
    // An open popup is reported only while its object is active as well; the override popup is
    // read separately, so both can be reported at once.
    const ui::IPopup* popup = ui.popup && ui.popup->IsOpen() ? ui.popup->activePopup : nullptr;
    s["popup"] = popup && popup->gameObject().activeInHierarchy() ? json(ui::PopupStateName(popup->state))
                                                                  : json(nullptr);
    const ui::IPopup* over = ui.popup && ui.popup->IsOpen() ? ui.popup->activeOverridePopup : nullptr;
    s["overridePopup"] = over && over->gameObject().activeInHierarchy()
                             ? json(ui::PopupStateName(over->state))
                             : json(nullptr);
    s["playMode"] = PlayModeName(gc.playMode);
    s["typeNumberPlayer"] = TypeNumberPlayerName(gc.typeNumberPlayer);
    s["game"] = core::GameStateName(gc.currentGameState);
    s["map"] = gc.currentMap;
    s["playState"] = game_->gameStates().playState == core::PlayState::Win ? "Win" : "Menu";
    s["timeScale"] = game_->scene().time().timeScale;
    s["now"] = DateText(clock_.Now());
    s["profile"] = Profile();
    s["hud"] = Hud();
    s["adventure"] = AdventureState(gc);
    s["lastResult"] = lastResult_;
    s["tournament"] = gc.tournament ? TournamentState(*gc.tournament) : json(nullptr);
    // The lucky spin's last prize ("" before the first spin).
    const ui::IScreen* spinPage = ui.screen ? ui.screen->Get<ui::IScreen>(ui::ScreenState::Spin) : nullptr;
    // The wheel is looked up as a component on the spin page's object, and each missing link on
    // the way leads to the empty text.
    const auto* wheel = spinPage ? spinPage->gameObject().GetComponent<progression::UISpin>() : nullptr;
    s["spin"] = wheel ? wheel->LastResult() : "";
    s["buttons"] = Buttons();
    return s;
}

int RunAutomation(const AutomationOptions& options, std::istream& in, std::ostream& out) {
    AutomationDriver driver(options);
    std::string line;
    while (!driver.quit() && std::getline(in, line)) {
        // Blank lines get no answer. The \r in the set makes a line with only a Windows line
        // ending count as blank.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json answer;
        try {
            answer = driver.Handle(line);
        } catch (const std::exception& e) {
            // An exception in a handler costs only that command: it becomes a failed answer and
            // the loop reads on.
            answer = Fail(fmt::format("internal error: {}", e.what()));
        }
        // Without an indent the answer stays on one line, which the protocol relies on. Invalid
        // UTF-8, perhaps from a widget name or a path, is replaced, because dump would otherwise
        // throw outside the try block. The flush lets a caller that waits for the answer go on.
        out << answer.dump(-1, ' ', false, json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}

int RunAutomationOnStdio(const AutomationOptions& options) {
    // Only answers may reach standard output: everything else printed there goes to standard
    // error, and the answers go to a copy of the original standard output.
    std::fflush(stdout);
    // The copy has to be made before the redirection, which makes the stdout descriptor point to
    // standard error. The flush above sends text already buffered to the old target first.
    const int protocolFd = PARTY_DUP(PARTY_FILENO(stdout));
    if (protocolFd < 0 || PARTY_DUP2(PARTY_FILENO(stderr), PARTY_FILENO(stdout)) < 0) {
        std::fprintf(stderr, "automation: cannot set up standard output\n");
        return 1;
    }
    FILE* protocol = fdopen(protocolFd, "w");
    if (!protocol) return 1;
    // A stream buffer with no storage of its own: single characters go through overflow, blocks
    // through xsputn, and the FILE does the buffering. A flush on the stream arrives at sync,
    // which flushes the FILE.
    struct FileBuf : std::streambuf {
        explicit FileBuf(FILE* f) : f_(f) {}
        int_type overflow(int_type c) override {
            // Called with eof there is nothing to write, and 0 stands for success because it
            // differs from eof.
            return c == traits_type::eof() ? 0 : (std::fputc(c, f_) == EOF ? traits_type::eof() : c);
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<std::size_t>(n), f_));
        }
        int sync() override { return std::fflush(f_) == 0 ? 0 : -1; }
        FILE* f_;
    } buf(protocol);
    std::ostream out(&buf);
    const int rc = RunAutomation(options, std::cin, out);
    out.flush();
    // Closes the copied descriptor as well, since fdopen took it over. The stream must not be
    // written to after this point.
    std::fclose(protocol);
    return rc;
}

}  // namespace app
