/*
 * Plays mini-game matches from code, on a Game it owns or one it is lent. Start checks the set-up,
 * clears what the last match left and has the GameController begin; after that each frame first
 * feeds the scripted or wandering sticks into the runner's own input and then steps the Game.
 * Results are read back from the active GamePlay, and the coin reward is caught by wrapping two
 * flow links. Those wrappers point at the runner, so a lent Game must outlive it.
 */
#include "app/MatchRunner.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/MatchContext.h"
#include "framework/MiniGameController.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/UIGamePlayControl.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"

namespace app {

// Explains why a match cannot be played; an empty string means it can. The map is counted from 0
// here.
std::string MatchProblem(core::GameState game, int map) {
    const framework::MiniGameDescriptor* d = framework::MiniGames::Find(game);
    if (!d) return fmt::format("{} is not part of this build yet", core::GameStateName(game));
    const int maps = d->playableMaps();
    // The message counts from 1 like the option: with 3 maps, map 3 is refused as "1 to 3" and
    // "there is no map 4".
    if (map < 0 || map >= maps)
        return fmt::format("{} has {} map{} (--map 1{}); there is no map {}", core::GameStateName(game), maps,
                           maps == 1 ? "" : "s", maps == 1 ? "" : fmt::format(" to {}", maps), map + 1);
    return {};
}

MatchRunner::MatchRunner(Game& game) : game_(&game) { Wire(); }

// game_ is set from ownedGame_, so the class must declare ownedGame_ first; members are
// initialised in declaration order.
MatchRunner::MatchRunner(GameOptions options)
    : ownedGame_(std::make_unique<Game>(std::move(options))), game_(ownedGame_.get()) {
    Wire();
}

// The links are restored because their wrappers capture this runner. An owned Game is still alive
// here, since members are destroyed only after this body. Runners sharing a Game must end in
// reverse order of creation, or a wrapper of a finished one is put back.
MatchRunner::~MatchRunner() {
    core::FlowLinks& links = game_->links();
    links.quickGameEndCoinReward = quickCoins_;
    links.endPopupCoinReward = modeCoins_;
    // The seats play at the profile's level again.
    game_->matchContext().seatLevels = {};
    // Detached only if it is still this runner's input; one that somebody else has set since is
    // left alone.
    if (framework::MoveController::Ins && framework::MoveController::Ins->input() == &input_)
        framework::MoveController::Ins->SetInput(nullptr);
}

void MatchRunner::Wire() {
    // The result popups are told the reward; the runner listens in and passes it on.
    core::FlowLinks& links = game_->links();
    // The previous handlers are kept, both to be called from the wrappers and to be restored by
    // the destructor.
    quickCoins_ = links.quickGameEndCoinReward;
    modeCoins_ = links.endPopupCoinReward;
    links.quickGameEndCoinReward = [this](int coin) {
        coins_ = coin;
        core::FlowLinks::Call(quickCoins_, coin);
    };
    links.endPopupCoinReward = [this](int coin) {
        coins_ = coin;
        core::FlowLinks::Call(modeCoins_, coin);
    };
    // Takes the sticks only when nothing else steers them; an input that is already connected
    // stays.
    if (auto* mc = framework::MoveController::Ins; mc && !mc->input()) mc->SetInput(&input_);
}

// Returns false when the set-up is refused, which leaves the running match untouched, or when the
// game did not become active after PlayGame.
bool MatchRunner::Start(const MatchSetup& setup) {
    if (!core::IsValidGameState(static_cast<int>(setup.game)) || setup.people < 0 ||
        setup.people > core::SEAT_COUNT) {
        engine::Log::Warning("A match needs a mini-game and 0 to 4 people");
        return false;
    }
    if (const std::string problem = MatchProblem(setup.game, setup.map); !problem.empty()) {
        engine::Log::Warning("{}", problem);
        return false;
    }
    setup_ = setup;
    frames_ = 0;
    seconds_ = 0.0;
    // Stays at -1 until a result popup is told its reward, so a reward of 0 can be told from none.
    coins_ = -1;
    // The wandering sticks draw from their own generator, so they use up none of the scene's
    // random numbers. Seed 1 gives 7936 here.
    wanderRandom_.Seed(setup.seed * 7919u + 17u);
    game_->scene().SeedRandom(setup.seed);
    // Scripts, wandering and held buttons of an earlier match would otherwise steer the seats of
    // this one.
    for (int s = 0; s < core::SEAT_COUNT; ++s) {
        scripts_[static_cast<std::size_t>(s)] = {};
        wander_[static_cast<std::size_t>(s)] = false;
        tabDown_[static_cast<std::size_t>(s)] = false;
        input_.ClearSeatOverride(s);
    }
    // The game's first frame starts its managers (and locks the sticks until a match starts), so
    // it runs before the match is started, as on launch.
    if (game_->scene().time().frameCount == 0) game_->RunFrames(1);
    // A popup the launch opened (the daily reward on a first run) is dismissed, unclaimed, as a
    // person would before starting a match.
    if (ui::UIPopup* popup = game_->ui().popup; popup && popup->IsOpen()) popup->InActiveState(true, {});
    core::GameController& gc = game_->gameController();
    gc.playMode = setup.mode;
    for (int s = 0; s < core::SEAT_COUNT; ++s)
        game_->matchContext().seatLevels[static_cast<std::size_t>(s)] =
            setup.levels[static_cast<std::size_t>(s)];
    // Seat 0 is always a person's in the game; a spectator run hands it to the computer below.
    gc.typeNumberPlayer = static_cast<core::TypeNumberPlayer>(setup.people == 0 ? 0 : setup.people - 1);
    // Mode, seat levels and player type are all set before this call so that the match starts with
    // them. The type is one less than the number of people, 3 for four, and 0 for both one person
    // and none.
    gc.PlayGame(setup.game, setup.map);
    if (!gamePlay()) {
        engine::Log::Warning("{} did not start", core::GameStateName(setup.game));
        return false;
    }
    // Comes after PlayGame because SetAutopilot can hand over the seat only to an active
    // mini-game.
    if (setup.people == 0) {
        SetAutopilot(0, true);
        // Nobody at the table: no stick or tap button to show.
        game_->gamePlayControl().ApplyLayout(false, -1, {});
    }
    return true;
}

// Restarts the same match. The random generators are not seeded again and run on, so a replay need
// not go like the first match; stick scripts are kept.
void MatchRunner::RePlay() {
    frames_ = 0;
    seconds_ = 0.0;
    coins_ = -1;
    game_->gamePlayController().RePlay();
    if (setup_.people == 0) SetAutopilot(0, true);
}

// Null unless the active mini-game is the one Start was asked for and its object is switched on,
// so callers never read the results of another game.
core::GamePlay* MatchRunner::gamePlay() const {
    core::GamePlay* g = game_->gamePlayController().activeState;
    if (!g || g != game_->gamePlayController().Get(setup_.game) || !g->gameObject().activeSelf())
        return nullptr;
    return g;
}

core::GameManager& MatchRunner::profile() { return game_->gameManager(); }

// Drops the seat's script and wandering, which would overwrite the stick on the next frame. A tap
// button being held stays held.
void MatchRunner::SetStick(int seat, glm::vec2 stick) {
    if (seat < 0 || seat >= core::SEAT_COUNT) return;
    scripts_[static_cast<std::size_t>(seat)] = {};
    wander_[static_cast<std::size_t>(seat)] = false;
    input_.SetSeatOverride(seat, stick, tabDown_[static_cast<std::size_t>(seat)]);
}

// The script is asked for a stick each frame. An empty one stops the updates and leaves the seat's
// last stick in place.
void MatchRunner::SetStickScript(int seat, std::function<glm::vec2(float)> script) {
    if (seat < 0 || seat >= core::SEAT_COUNT) return;
    wander_[static_cast<std::size_t>(seat)] = false;
    scripts_[static_cast<std::size_t>(seat)] = std::move(script);
}

void MatchRunner::PressTab(int seat) {
    if (seat < 0 || seat >= core::SEAT_COUNT) return;
    // Remembered as well as sent, because each later stick override carries the button's state
    // along and would otherwise release it.
    tabDown_[static_cast<std::size_t>(seat)] = true;
    if (auto* mc = framework::MoveController::Ins) mc->PressTab(seat);
}

void MatchRunner::ReleaseTab(int seat) {
    if (seat < 0 || seat >= core::SEAT_COUNT) return;
    tabDown_[static_cast<std::size_t>(seat)] = false;
    if (auto* mc = framework::MoveController::Ins) mc->ReleaseTab(seat);
}

void MatchRunner::Tap(int seat) {
    PressTab(seat);
    ReleaseTab(seat);
}

// Offers the seat to the mini-game's own computer player first and falls back to random pushes
// when that is refused or no match is active. Switching off centres the stick.
void MatchRunner::SetAutopilot(int seat, bool on) {
    if (seat < 0 || seat >= core::SEAT_COUNT) return;
    const auto k = static_cast<std::size_t>(seat);
    scripts_[k] = {};
    wander_[k] = false;
    if (!on) {
        input_.SetSeatOverride(seat, glm::vec2(0.0f), false);
        return;
    }
    if (auto* g = dynamic_cast<framework::MiniGameController*>(gamePlay()); g && g->HandToComputer(seat))
        return;
    wander_[k] = true;
    // The stick stays centred until the frame count next reaches a multiple of 30.
    wanderStick_[k] = glm::vec2(0.0f);
}

void MatchRunner::StepScripts() {
    const float t = simulatedSeconds();
    for (int s = 0; s < core::SEAT_COUNT; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (scripts_[k]) {
            input_.SetSeatOverride(s, scripts_[k](t), tabDown_[k]);
        } else if (wander_[k]) {
            // Twice a second a new push, and a tap now and then for the tab games.
            if (frames_ % 30 == 0) wanderStick_[k] = wanderRandom_.OnUnitCircle();
            // The button is passed as up because the taps are made separately. They come every 45
            // frames, 7 frames apart by seat: seat 0 at 0 and 45, seat 1 at 7 and 52, seat 3 at 21
            // and 66.
            input_.SetSeatOverride(s, wanderStick_[k], false);
            if (frames_ % 45 == static_cast<int64_t>(s) * 7) Tap(s);
        }
    }
}

// Steps one frame at a time so that the scripts are asked before each of them.
void MatchRunner::RunFrames(int frames) {
    for (int f = 0; f < frames; ++f) {
        StepScripts();
        game_->RunFrames(1);
        ++frames_;
        // Worked out from the frame count instead of summed, so rounding errors do not pile up
        // over a long match.
        seconds_ = static_cast<double>(frames_) / 60.0;
    }
}

void MatchRunner::Tick(float dt) {
    StepScripts();
    game_->Tick(dt);
    ++frames_;
    seconds_ += dt;
}

// Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
void MatchRunner::RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

bool MatchRunner::won() const {
    return game_->gameStates().playState == core::PlayState::Win && gamePlay() && gamePlay()->isChecked;
}

bool MatchRunner::RunUntilWin(float maxSeconds) {
    // The limit counts from the current frame, so 2 seconds allow 120 more frames however long the
    // match has run. A match already won runs none.
    const int64_t limit = frames_ + static_cast<int64_t>(maxSeconds * 60.0f);
    while (!won() && frames_ < limit) RunFrames(1);
    return won();
}

std::vector<int> MatchRunner::scoreList() const {
    const core::GamePlay* g = gamePlay();
    return g ? g->lastScoreList : std::vector<int>{};
}

// An empty list, as when no match is active, is returned as it is and never reaches Rank.
std::vector<int> MatchRunner::ranking() const {
    const std::vector<int> list = scoreList();
    return list.empty() ? list : core::GameController::Rank(list);
}

}  // namespace app
