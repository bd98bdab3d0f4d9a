#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/GameEnums.h"
#include "engine/input/Input.h"

namespace core {
class GamePlay;
}

namespace app {

// One match to play: the mini-game, how many people sit at the table (0: every seat is the
// computer's, for spectator runs only), the map, the seed, the play mode and the level each
// computer seat plays at (a person's seat ignores its entry).
struct MatchSetup {
    core::GameState game = core::GameState::GhostAttack;
    int people = 1;
    int map = 0;
    uint64_t seed = 1;
    core::PlayMode mode = core::PlayMode::Quickgame;
    std::array<core::ComputerLevel, core::SEAT_COUNT> levels{
        core::ComputerLevel::Normal, core::ComputerLevel::Normal, core::ComputerLevel::Normal,
        core::ComputerLevel::Normal};
    // Seat 0 is played by the mini-game's simple scripted player instead (a spectator run, people
    // 0, for the balance report).
    bool simpleSeat0 = false;
};

// Plays one mini-game headless, the way the set-up screens start it, and reads its result: the
// simulation behind the test kit and the spectator mode. People's seats are driven by a script
// (a held stick, a stick that follows simulated time, taps) or by an autopilot; everything else
// runs as in the real game, in frames of exactly 1/60 s.
// What is wrong with playing `game` on map `map` (counted from 0), in words for the person who
// asked, or "" when the game is built and has that map. A game with a single arena takes map 0.
std::string MatchProblem(core::GameState game, int map);

class MatchRunner {
public:
    // Plays on an existing Game (the caller keeps it alive, e.g. a window).
    explicit MatchRunner(Game& game);
    // Builds its own headless Game from the options (its seed is the match's seed on Start).
    explicit MatchRunner(GameOptions options);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Sets the seats and the mode and starts the mini-game through GameController.PlayGame.
    // False (with a warning) when the game is not registered or the setup is out of range (a map
    // the game does not have included).
    bool Start(const MatchSetup& setup);
    // Plays the same game and map again (the result popup's replay).
    void RePlay();

    // A person's stick, held until changed (x right, y up, length at most 1).
    void SetStick(int seat, glm::vec2 stick);
    // A stick that follows the seconds played since the start.
    void SetStickScript(int seat, std::function<glm::vec2(float seconds)> script);
    // The seat's tab: down, up, or a tap (down and up at once).
    void PressTab(int seat);
    void ReleaseTab(int seat);
    void Tap(int seat);
    // Hands the seat to the computer: the game's own computer player when the game offers a
    // hand-over, else a seeded wanderer that pushes the stick somewhere new twice a second and taps.
    void SetAutopilot(int seat, bool on = true);

    // Runs frames until the mini-game has its result or `maxSeconds` of simulated time passed;
    // true when it has its result.
    bool RunUntilWin(float maxSeconds);
    void RunSeconds(float seconds);
    void RunFrames(int frames);
    // One frame of dt real seconds (a window's loop), scripts first.
    void Tick(float dt);

    bool won() const;
    // Seconds simulated since Start (the start-of-game freeze included).
    float simulatedSeconds() const { return static_cast<float>(seconds_); }
    // The score list the game reported (seat order), empty before the result.
    std::vector<int> scoreList() const;
    // Seats best first, as the result screen ranks them (empty before the result).
    std::vector<int> ranking() const;
    // The coin reward the result popup was given (-1 before the result).
    int coins() const { return coins_; }
    const MatchSetup& setup() const { return setup_; }

    Game& game() { return *game_; }
    core::GameManager& profile();
    // The shown mini-game's controller (null before Start or when it is not registered).
    core::GamePlay* gamePlay() const;
    template <class T>
    T* gamePlayAs() const {
        return dynamic_cast<T*>(gamePlay());
    }
    engine::Input& input() { return input_; }

private:
    void Wire();
    void StepScripts();

    std::unique_ptr<Game> ownedGame_;
    Game* game_;
    MatchSetup setup_;
    engine::Input input_;
    std::array<std::function<glm::vec2(float)>, core::SEAT_COUNT> scripts_{};
    std::array<bool, core::SEAT_COUNT> wander_{};
    std::array<glm::vec2, core::SEAT_COUNT> wanderStick_{};
    std::array<bool, core::SEAT_COUNT> tabDown_{};
    engine::Random wanderRandom_{1};
    int64_t frames_ = 0;
    double seconds_ = 0.0;
    int coins_ = -1;
    // The result popups' own reward slots, put back when the runner goes before its game.
    std::function<void(int)> quickCoins_;
    std::function<void(int)> modeCoins_;
};

}  // namespace app
