/*
 * Turns a knock-out order, a finishing order, points or a winning team into scores indexed by
 * seat. The order-based functions walk their list and skip seat numbers outside 0 to 3, while the
 * points-based ones count how many seats beat each seat and subtract that from 3. Points lists may
 * be short: a missing entry counts as 0. Nothing is kept between calls, though a random stream
 * passed in is advanced.
 */
#include "framework/MatchResults.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"

namespace framework::results {

namespace {
constexpr int SEATS = 4;
bool Valid(int seat) { return seat >= 0 && seat < SEATS; }
}  // namespace

std::array<int, 4> EliminationPlaces(std::span<const int> outOrder) {
    static_assert(SEATS == 4);
    std::array<int, 4> scores{3, 3, 3, 3};
    int place = 0;
    // The order 2, 0 gives seat 2 a score of 0 and seat 0 a score of 1, while seats 1 and 3 keep
    // their 3.
    for (int seat : outOrder)
        if (Valid(seat) && place < SEATS) scores[static_cast<std::size_t>(seat)] = std::min(place++, 3);
    return scores;
}

std::vector<int> Elimination(const std::vector<int>& outOrder) {
    const std::array<int, 4> places = EliminationPlaces(outOrder);
    return {places.begin(), places.end()};
}

std::vector<int> FinishingOrder(const std::vector<int>& finishOrder) {
    std::vector<int> order;
    for (int seat : finishOrder)
        if (Valid(seat) && std::find(order.begin(), order.end(), seat) == order.end()) order.push_back(seat);
    // Filling in the absent seats makes the order hold all four exactly once, so the scores are
    // always distinct. A finish of 2, 1 becomes 2, 1, 0, 3 and scores 1, 2, 3, 0 in seat order.
    for (int seat = 0; seat < SEATS; ++seat)
        if (std::find(order.begin(), order.end(), seat) == order.end()) order.push_back(seat);
    std::vector<int> scores(SEATS, 0);
    for (std::size_t i = 0; i < order.size(); ++i)
        scores[static_cast<std::size_t>(order[i])] = 3 - static_cast<int>(i);
    return scores;
}

std::vector<int> PointsPlacing(const std::vector<int>& points) {
    std::vector<int> scores(SEATS, 0);
    for (int s = 0; s < SEATS; ++s) {
        const int mine = s < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(s)] : 0;
        int better = 0;
        for (int o = 0; o < SEATS; ++o) {
            const int theirs = o < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(o)] : 0;
            if (theirs > mine) ++better;
        }
        // A tie uses up the places below it: points 5, 5, 2, 0 score 3, 3, 1, 0.
        scores[static_cast<std::size_t>(s)] = 3 - better;
    }
    return scores;
}

std::vector<int> PointsPlacing(const std::vector<int>& points, const std::vector<float>& reachedAt,
                               engine::Random* lots) {
    auto at = [](const auto& v, int i, auto fallback) {
        return i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : fallback;
    };
    std::array<float, SEATS> lot{};
    // All four lots are drawn even when nobody is tied, so the stream advances equally whatever
    // the points are.
    if (lots)
        for (float& l : lot) l = lots->Value();
    std::vector<int> scores(SEATS, 0);
    for (int s = 0; s < SEATS; ++s) {
        const int mine = at(points, s, 0);
        const float when = at(reachedAt, s, 0.0f);
        int better = 0;
        for (int o = 0; o < SEATS; ++o) {
            const int theirs = at(points, o, 0);
            const float theirWhen = at(reachedAt, o, 0.0f);
            const std::size_t so = static_cast<std::size_t>(o), ss = static_cast<std::size_t>(s);
            // The seat number decides only when two lots come out equal, which keeps the order
            // strict.
            if (theirs > mine || (theirs == mine && theirWhen < when) ||
                (lots && o != s && theirs == mine && theirWhen == when &&
                 (lot[so] < lot[ss] || (lot[so] == lot[ss] && o < s))))
                ++better;
        }
        scores[static_cast<std::size_t>(s)] = 3 - better;
    }
    return scores;
}

int PlacingWinner(const std::vector<int>& placing) {
    int best = 0;
    // The strict comparison keeps the lowest seat among equals, and an empty placing gives seat 0.
    for (int s = 1; s < static_cast<int>(placing.size()) && s < SEATS; ++s)
        if (placing[static_cast<std::size_t>(s)] > placing[static_cast<std::size_t>(best)]) best = s;
    return best;
}

std::vector<int> Team(int winningTeam) {
    if (winningTeam < 0) return std::vector<int>(SEATS, 1);
    std::vector<int> scores(SEATS, 0);
    for (int s = 0; s < SEATS; ++s)
        if (s % 2 == winningTeam % 2) scores[static_cast<std::size_t>(s)] = 3;
    return scores;
}

}  // namespace framework::results
