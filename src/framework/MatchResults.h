#pragma once
#include <array>
#include <span>
#include <vector>

namespace engine {
class Random;
}

// The ways a mini-game turns what happened into its score list: four placing points in seat order,
// 3 for first down to 0 for last (team games give each seat its team's value).
namespace framework::results {

// A last-one-standing game: `outOrder` lists the seats as they went out, first out first; every
// seat not in it is still standing and scores 3. The first out scores 0, the next 1, and so on.
std::vector<int> Elimination(const std::vector<int>& outOrder);
// The same placings in a fixed array (nothing allocated: a match step that is not its end).
std::array<int, 4> EliminationPlaces(std::span<const int> outOrder);
// A race: `finishOrder` lists seats as they finished, first first; 3, 2, 1, 0 along it. Seats not
// in it come after, in seat order.
std::vector<int> FinishingOrder(const std::vector<int>& finishOrder);
// A points game: more points place higher; equal points share the higher placing.
std::vector<int> PointsPlacing(const std::vector<int>& points);
// A points game that breaks ties fairly, never by seat: on equal points the seat that reached its
// total first (the lower `reachedAt`, any clock) places higher; seats equal on both are ordered by
// a lot drawn from `lots` (one draw per seat, in seat order), so the placing is a strict order.
// Without lots they share the higher placing.
std::vector<int> PointsPlacing(const std::vector<int>& points, const std::vector<float>& reachedAt,
                               engine::Random* lots = nullptr);
// The seat shown as the winner of a placing: the first seat that placed 3 (else the best).
int PlacingWinner(const std::vector<int>& placing);
// Two teams, seats 0 and 2 against 1 and 3: 3 for the winning team's seats, 0 for the others.
// A draw (winningTeam < 0) gives every seat 1: neither team is favoured.
std::vector<int> Team(int winningTeam);

}  // namespace framework::results
