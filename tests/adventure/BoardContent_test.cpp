/*
 * Checks the board data in two ways: the shipped boards are loaded and measured against the
 * geometry that pawns walk on, and a small inline board with broken parts is parsed to see what
 * survives. The first test rebuilds the walkable area from each board's paths and start pad, then
 * asks whether starts, revive points and smoothed routes lie inside it. The second follows node
 * letters through to box indices, so it also pins the order in which boxes are numbered.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <set>

#include "adventure/BoardContent.h"
#include "core/ContentJson.h"
#include "engine/path/BezierPath.h"
#include "engine/path/Corridors.h"

namespace adventure_tests {
namespace {

using adventure::AdventureBoxType;
using adventure::BoardsContent;

// Both authored boards: cups, starts, revive points and routes as the board rules need them, every
// route running box to box along the paths, and everything a seat stands on walkable.
TEST(BoardContent, TheAuthoredBoardsHoldWhatTheBoardNeeds) {
    const BoardsContent c = BoardsContent::Load(core::content_json::ResolveContentDir(""));
    // Fatal, because the loop below indexes boards 0 and 1 directly.
    ASSERT_EQ(c.boards.size(), 2u);
    struct Case {
        std::size_t cups, revive, routes;
    };
    const Case want[2] = {{3, 2, 3}, {4, 3, 2}};
    for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const adventure::BoardLayout& board = c.boards[b];
        EXPECT_EQ(board.cups.size(), want[b].cups);
        EXPECT_EQ(board.revive.size(), want[b].revive);
        ASSERT_EQ(board.routes.size(), want[b].routes);
        for (int cup : board.cups)
            EXPECT_EQ(board.boxes[static_cast<std::size_t>(cup)].type, AdventureBoxType::Cup);
        // The walkable area is the union of strips between consecutive boxes of each path, each
        // widened by the content's own half width, so a change to that width moves the limits
        // tested here.
        engine::Corridors walk;
        for (const auto& p : board.paths)
            for (std::size_t k = 0; k + 1 < p.boxes.size(); ++k)
                walk.Add(board.boxes[static_cast<std::size_t>(p.boxes[k])].pos,
                         board.boxes[static_cast<std::size_t>(p.boxes[k + 1])].pos, c.pathHalfWidth);
        walk.Add(board.startPadFrom, board.startPadTo, board.startPadHalfWidth);
        for (const glm::vec2 s : board.start) EXPECT_TRUE(walk.Contains(s));
        for (const glm::vec2 r : board.revive) EXPECT_TRUE(walk.Contains(r));
        // Boxes never touch: a pawn's centre is on one box at most.
        for (std::size_t i = 0; i < board.boxes.size(); ++i)
            for (std::size_t j = i + 1; j < board.boxes.size(); ++j)
                EXPECT_TRUE(std::fabs(board.boxes[i].pos.x - board.boxes[j].pos.x) > c.boxSize * 1.05f ||
                            std::fabs(board.boxes[i].pos.y - board.boxes[j].pos.y) > c.boxSize * 1.05f)
                    << i << " " << j;
        for (const auto& route : board.routes) {
            // The lookup compares floats exactly, which works only while route points carry the
            // very same values as the box positions; a recomputed or rounded point would fail.
            std::set<std::pair<float, float>> centres;
            for (const auto& box : board.boxes) centres.insert({box.pos.x, box.pos.y});
            for (std::size_t k = 0; k < route.size(); ++k) {
                EXPECT_TRUE(centres.count({route[k].x, route[k].y})) << "a route runs through box centres";
                // The modulo closes the loop: in a route of 6 points, k = 5 is measured against
                // point 0, so the way back to the start is held to the same limit.
                EXPECT_LT(glm::distance(route[k], route[(k + 1) % route.size()]), 1.5f) << "box to box";
            }
            // The smooth route stays on the paths all the way round.
            const engine::BezierPath path = engine::BezierPath::Smooth(route, true);
            // Smoothing can swing the curve outside the straight strips at corners, so the curve
            // itself is sampled every 0.1 units, not just its control points.
            for (float d = 0.0f; d < path.length(); d += 0.1f)
                EXPECT_TRUE(walk.Contains(path.PointAtDistance(d)));
        }
        // Lands are runs of neighbouring land boxes, each box listing its whole land.
        for (const auto& box : board.boxes)
            EXPECT_EQ(box.type == AdventureBoxType::Attack, !box.land.empty());
    }
}

TEST(BoardContent, DamagedPiecesAreLeftOutAndTheRestStands) {
    const char* text = R"({"boards": [{
        "name": "Test", "nodes": {"A": {"pos": [0, 0], "type": "C"}, "B": {"pos": [3.6, 0], "type": "K"},
                                  "Q": {"pos": "x", "type": "K"}},
        "paths": [{"from": "A", "to": "B", "boxes": "WW"}, {"from": "A", "to": "Z", "boxes": "K"},
                  {"from": "A", "to": "B", "boxes": "K?"}],
        "cups": ["A", "B", "Z"],
        "routes": [["A", "B"], ["A", "Q"]]}]})";
    // A and B become boxes 0 and 1, and the sound path's two letters add boxes 2 and 3. Q falls
    // out because its position is a string, and the route through it goes too. The second path
    // names the unknown node Z and the third has an unreadable box letter, so neither adds a box.
    const BoardsContent c = BoardsContent::Parse(text);
    ASSERT_EQ(c.boards.size(), 1u);
    const auto& b = c.boards[0];
    EXPECT_EQ(b.boxes.size(), 4u) << "two nodes and the two boxes of the one sound path";
    EXPECT_EQ(b.paths.size(), 1u);
    EXPECT_EQ(b.cups, std::vector<int>{0}) << "B is no cup box and Z no box";
    ASSERT_EQ(b.routes.size(), 1u);
    EXPECT_EQ(b.routes[0].size(), 6u) << "there and back: A, 2 boxes, B, 2 boxes";
    EXPECT_EQ(b.boxes[2].land, (std::vector<int>{2, 3}));
    EXPECT_TRUE(BoardsContent::Parse("not json").boards.empty());
    // A board left without nodes is dropped whole, unlike the board above, which keeps its sound
    // pieces.
    EXPECT_TRUE(BoardsContent::Parse(R"({"boards": [{"nodes": {}}]})").boards.empty());
}

}  // namespace
}  // namespace adventure_tests
