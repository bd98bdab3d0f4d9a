#pragma once

namespace app {

class Game;
struct GameRunOptions;

// Opens a tournament page for a picture: --screen TournamentMode, TournamentRandomMode (the lever
// pulled, the picture --after seconds later: mid-spin by default), TournamentVictory, or --popup
// TournamentPopup (the table after two games) or TournamentOffer (the home screen's offer to play
// on); --mode Random, Championship or TankBattle chooses the kind. Sample series are drawn from
// the registered games. Gives 0 when the options name no tournament page, 1 when it is open, -1
// (with a message) when it cannot be.
int StageTournament(Game& game, const GameRunOptions& options, int& frames);

}  // namespace app
