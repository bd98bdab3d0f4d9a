#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "tournament/TournamentMode.h"

namespace core {
class EncryptHelper;
class ResumeFile;
}  // namespace core

namespace tournament {

// One stop of a series: the mini-game and the map it is played on.
struct TournamentStop {
    core::GameState game = core::GameState::GhostAttack;
    int map = 0;
    bool operator==(const TournamentStop&) const = default;
};

// What a saved tournament holds: enough to show its table and play on from the next game.
struct SavedTournament {
    TournamentMode mode = TournamentMode::Random;
    core::TypeNumberPlayer people = core::TypeNumberPlayer::One;
    std::vector<TournamentStop> series;  // every stop, in playing order
    int played = 0;                      // stops finished (the next one to play is series[played])
    std::array<int, core::SEAT_COUNT> playerScores{};
    std::vector<int> lastScores;  // the last finished game's score list (empty before the first)
};

// A series of mini-games played by the same four seats, with a running points table. It is set
// up once (by the roulette or the championship picker), starts each game in turn through
// GameController.PlayGame, adds each game's score list to the table and hands over to the
// victory screen when nothing is left to play.
//
// A tournament left mid-way (the home button, a closed window, a power cut) is kept in the
// profile folder: it is written when it is set up and before each game starts (after the last
// game's coins were paid), and removed before the victory pays its bonus, so a finished or
// abandoned tournament leaves nothing behind and no bonus or game is ever paid twice. A crash
// between a game's result and its coins replays that game.
class Tournament : public engine::Behaviour {
public:
    static constexpr int RANDOM_BONUS = 30;
    static constexpr int CHAMPIONSHIP_BONUS = 40;
    static constexpr int CHAMPIONSHIP_GAMES = 5;
    // The file of the profile folder a tournament left mid-way is kept in.
    static constexpr std::string_view SAVE_NAME = "Tournament Progress";

    // storage: where a tournament left mid-way is kept (null: nowhere). Must outlive this.
    explicit Tournament(core::EncryptHelper* storage);
    ~Tournament() override;

    void Awake() override;
    // Offers the saved tournament each time the home screen shows (once any popup is closed).
    void Update() override;

    TournamentMode GetTournamentMode() const { return tournamentMode; }
    void SetTournamentMode(TournamentMode mode) { tournamentMode = mode; }

    // Set-up for Random and Championship: totals to zero, the games in the list's order.
    void UpdateStack(const std::vector<core::GameState>& list);
    // Set-up for TankBattle: totals to zero, Alive on the arenas in the list's order.
    void UpdateTankStack(std::vector<int> list);
    // Starts the next game, or shows the victory screen when none is left.
    void NextGame();
    // Adds a finished game's score list (seat order) to the table; a list of fewer than four
    // entries is refused with a warning.
    void UpdateScore(const std::vector<int>& list);
    // A default series without roulette or picker: 3 random games (Random), 5 (Championship),
    // Alive three times (TankBattle), drawn from the registered games.
    void Play();

    const std::array<int, core::SEAT_COUNT>& PlayerScores() const { return playerScores; }
    // The seats by total, best first; equal totals keep the lower seat first.
    std::vector<int> Ranking() const;
    // The bonus the mode pays its winner.
    static int Bonus(TournamentMode mode);
    // The bonus of the tournament that just finished, once: later calls give 0.
    int TakeBonus();

    // Every stop of the series, the stops finished and the last game's score list.
    const std::vector<TournamentStop>& Series() const { return series_; }
    int Played() const { return played_; }
    const std::vector<int>& LastScores() const { return lastScores_; }
    // The stops still to play, next first.
    std::vector<TournamentStop> StopsLeft() const;
    // Set up and not yet finished.
    bool Running() const { return running_; }

    // The mini-games this build has registered, in GameState order: all a roulette or a default
    // series draws from.
    static std::vector<core::GameState> RegisteredGames();
    // The mini-game of the tank battle (null when this build lacks it).
    static bool HasTankBattle();
    // How many arenas the tank battle draws from (0 without its game).
    static int TankArenaCount();

    // The saved tournament, when there is one (a damaged record is set aside and reads as none).
    std::optional<SavedTournament> Saved();
    bool HasSaved() const { return hasSaved_; }
    // Plays on from the saved tournament: its mode, people, table and games left. False when
    // there is none.
    bool Resume();
    // Forgets the saved tournament.
    void Abandon();

    // The screen change at the end and the table's restore on a resume (set by the builder).
    std::function<void()> showVictory;
    std::function<void()> restoreTable;
    std::function<void()> offer;

    TournamentMode tournamentMode = TournamentMode::Random;
    std::vector<core::GameState> games;  // a stack: back() is the next game
    std::vector<int> tankId;             // a stack: back() is the next arena
    std::array<int, core::SEAT_COUNT> playerScores{};

private:
    void SetUp(std::vector<TournamentStop> series);
    void Save();
    void RaiseHeadAndScore();
    std::unique_ptr<core::ResumeFile> file_;
    std::vector<TournamentStop> series_;
    int played_ = 0;
    int started_ = 0;
    std::vector<int> lastScores_;
    core::TypeNumberPlayer people_ = core::TypeNumberPlayer::One;
    bool running_ = false;
    bool awaitingResult_ = false;
    int bonusPending_ = 0;
    bool hasSaved_ = false;
    bool homeWasShown_ = false;
    bool offerPending_ = false;
};

}  // namespace tournament
