#pragma once

namespace app {

struct SimulateOptions;

// The spectator tournament: `--simulate Tournament --mode Random|Championship|TankBattle
// [--games A,B,C,D,E]`. Plays a whole tournament from its set-up (the roulette's pull, or the
// championship's five picks, drawn from the registered games when --games is not given) to the
// victory, printing one line per game as a spectator match does and a last line with the final
// points, the winner and the bonus paid. Exit code 0 at the victory, 1 when it was not reached in
// the time limit, 2 for options that name no tournament.
int RunSimulateTournament(const SimulateOptions& options);

}  // namespace app
