#pragma once
#include <vector>

#include "core/GamePlay.h"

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

private:
    const MatchContext* context_ = nullptr;
    const MiniGameDescriptor* descriptor_ = nullptr;
};

}  // namespace framework
