#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "minigames/shared/Carry.h"

namespace {

using minigames::carry::RankByPoints;

// Seats sorted by points ascending, equal points keeping seat order: each seat scores its
// position, and the last one (the highest seat among the leaders) wins.
TEST(CarryPointsTest, SeatsPlaceByPointsAndTiesGoToTheHigherSeat) {
    struct Case {
        std::array<int, 4> points;
        std::vector<int> scores;
        int winner;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 1, 2, 3}, 3}, {{5, 5, 1, 0}, {2, 3, 1, 0}, 1},  {{3, 1, 2, 0}, {3, 1, 2, 0}, 0},
        {{0, 7, 7, 7}, {0, 1, 2, 3}, 3}, {{-1, 0, 4, 2}, {0, 1, 3, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.points));
        const auto r = RankByPoints(c.points);
        EXPECT_EQ(r.scores, c.scores);
        EXPECT_EQ(r.winner, c.winner);
    }
}

}  // namespace
