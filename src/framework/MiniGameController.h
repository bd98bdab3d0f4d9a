#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/GamePlay.h"
#include "framework/FrameworkTypes.h"
#include "framework/MatchResults.h"

namespace engine {
struct Prefab;
}

namespace framework {

struct MatchContext;
struct MiniGameDescriptor;
class PlayerBase;

// The base of every mini-game controller: the Part of the flow a game shares with every other.
// A game's build function makes its controller and calls Attach; its OnShow calls the base
// OnShow, then BeginSeats, sets up its arena and players, then SeatPlayers; when it has a result
// it calls FinishMatch once.
class MiniGameController : public core::GamePlay {
public:
    // The context and the game's own descriptor; both outlive the controller.
    void Attach(const MatchContext& context, const MiniGameDescriptor& descriptor);
    const MatchContext& context() const { return *context_; }
    const MiniGameDescriptor& descriptor() const { return *descriptor_; }

    // Seat `seat` is played by the computer from now on (the test kit and spectator runs hand
    // people's seats over); false when the game has no such seat.
    virtual bool HandToComputer(int seat);
    // The player object of a seat in the match on show (null when the game has none for it).
    virtual PlayerBase* SeatPlayer(int seat) const;
    // The pool makes `count` instances of the template ahead of each match (when the seats are
    // taken), so that play taking up to that many at once allocates nothing. Set by the game's
    // build function; the template outlives the controller.
    void ReserveInPool(const engine::Prefab& prefab, std::size_t count);

protected:
    // True when the seat is a person's in this match.
    bool IsPerson(int seat) const;
    // Every pooled object goes back to the pool: the first step of a match's set-up.
    void BeginSeats() const;
    // Dresses each seat's player (list index = seat) in the seat's looks and gives the seats to
    // the input router: sticks or the one button, as the descriptor says.
    void SeatPlayers(const std::vector<PlayerBase*>& players) const;
    // The result, in the flow's order: the win state, the winner display, then the score list
    // (seat order) reported once. Later calls in the same match do nothing.
    void FinishMatch(const std::vector<int>& scores, int winner, bool isTeam);
    // True once the match has its result.
    bool MatchWon() const;

    // One step of a last-one-standing match: seat `out` is out. `standing` holds the seats still
    // in, `outOrder` the seats out so far; every player's score (players[s] is seat s) follows
    // the placings so far, and once one seat is left the match finishes with it as the winner.
    // A seat already out, or a call after the result, changes nothing.
    template <class Player>
    void SeatOut(int out, std::vector<PlayerType>& standing, std::vector<int>& outOrder,
                 const std::vector<Player*>& players) {
        const auto seat = static_cast<PlayerType>(out);
        if (MatchWon() || std::find(standing.begin(), standing.end(), seat) == standing.end()) return;
        standing.erase(std::remove(standing.begin(), standing.end(), seat), standing.end());
        outOrder.push_back(out);
        const std::array<int, 4> scores = results::EliminationPlaces(outOrder);
        for (std::size_t s = 0; s < players.size() && s < scores.size(); ++s)
            if (players[s]) players[s]->dataPlayer.score = scores[s];
        if (standing.size() == 1)
            FinishMatch({scores.begin(), scores.end()}, static_cast<int>(standing.front()), false);
    }

private:
    const MatchContext* context_ = nullptr;
    const MiniGameDescriptor* descriptor_ = nullptr;
    std::vector<std::pair<const engine::Prefab*, std::size_t>> poolReserves_;
};

}  // namespace framework
