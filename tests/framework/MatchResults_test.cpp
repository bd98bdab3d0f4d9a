/*
 * Checks how points become placings, where 3 is the best place and 0 the last, and how ties are
 * settled: first by the earlier time, then by drawn lots if a random source is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "framework/MatchResults.h"

namespace {

using framework::results::PlacingWinner;
using framework::results::PointsPlacing;

TEST(MatchResults, PointsWithATieBreakNeverFavourASeatNumber) {
    struct Case {
        std::vector<int> points;
        std::vector<float> reachedAt;
        std::vector<int> expected;
    };
    // In the first row 7 points earn place 3 and 1 point earns 0. In the last row both pairs tie
    // fully, and each pair shares its higher place: 3 and 3, then 1 and 1.
    const Case cases[] = {
        {{3, 7, 1, 5}, {0, 0, 0, 0}, {1, 3, 0, 2}},
        // Equal points: whoever got there first.
        {{4, 4, 2, 4}, {9, 3, 1, 5}, {1, 3, 0, 2}},
        {{-3, 0, 0, 2}, {1, 8, 2, 4}, {0, 1, 2, 3}},
        // Equal on both without lots: shared.
        {{2, 2, 0, 0}, {1, 1, 0, 0}, {3, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsPlacing(c.points, c.reachedAt), c.expected) << ::testing::PrintToString(c.points);
    }
}

TEST(MatchResults, LotsTurnFullTiesIntoAStrictOrderThatDependsOnTheDraw) {
    std::vector<int> firstPlaces(4, 0);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random lots(seed);
        std::vector<int> placing = PointsPlacing({1, 1, 1, 1}, {0, 0, 0, 0}, &lots);
        // The winner is read before the sort below, which loses the link between seat and place.
        ++firstPlaces[static_cast<std::size_t>(PlacingWinner(placing))];
        std::sort(placing.begin(), placing.end());
        EXPECT_EQ(placing, (std::vector<int>{0, 1, 2, 3}));
    }
    // A fair draw gives each seat about 50 of the 200 wins. The seeds are fixed, so the counts
    // repeat on every run.
    for (int wins : firstPlaces) EXPECT_GT(wins, 25);
}

}  // namespace
