#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tournament {

// How a tournament's games are chosen (stored as a 32-bit integer).
//   Random: the roulette draws one mini-game per column; each is played on map 0.
//   Championship: the players pick five different mini-games; each is played on map 0.
//   TankBattle: the roulette draws one tank arena per column; each stop is Alive on that arena.
enum class TournamentMode : int32_t { Random = 0, Championship = 1, TankBattle = 2 };

inline constexpr std::array<std::string_view, 3> TOURNAMENT_MODE_NAMES = {"Random", "Championship",
                                                                          "TankBattle"};
std::string TournamentModeName(TournamentMode mode);
// False when the text names no mode.
bool TournamentModeFromName(std::string_view name, TournamentMode& out);

}  // namespace tournament
