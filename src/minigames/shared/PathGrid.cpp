/*
 * Turns an arena rectangle into square cells, asks the caller's test once at each cell's centre,
 * and from then on answers walking queries from those stored flags. FindPath moves both ends to
 * free cells, tries the straight line first, and otherwise runs A* and thins the chain of cells to
 * fewer waypoints by line of sight. Searches share the buffers sized in Build, so Build must come
 * first and one grid cannot run two searches at once.
 */
#include "minigames/shared/PathGrid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace minigames {

namespace {
// The length of a diagonal step in cell widths, the square root of two.
constexpr float DIAGONAL = 1.41421356f;
}

// Rounds the cell counts up: a width of 1.0 with cells of 0.3 gives 4 columns, the last reaching
// past `max`. A rectangle without width or height leaves the grid empty and `blocked` uncalled.
// min_, cell_ and cols_ must be set before the loop, as Center reads them.
void PathGrid::Build(glm::vec2 min, glm::vec2 max, float cell,
                     const std::function<bool(glm::vec2)>& blocked) {
    min_ = min;
    cell_ = std::max(cell, 0.05f);
    cols_ = std::max(0, static_cast<int>(std::ceil((max.x - min.x) / cell_)));
    rows_ = std::max(0, static_cast<int>(std::ceil((max.y - min.y) / cell_)));
    const std::size_t n = static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_);
    blocked_.assign(n, 0);
    for (int i = 0; i < static_cast<int>(n); ++i)
        blocked_[static_cast<std::size_t>(i)] = blocked(Center(i)) ? 1 : 0;
    cost_.assign(n, 0.0f);
    came_.assign(n, -1);
    seen_.assign(n, 0);
    stamp_ = 0;
    open_.clear();
    open_.reserve(n);
    cells_.clear();
    cells_.reserve(n);
}

// A point outside the grid falls to the nearest edge cell. The clamp needs at least one column and
// one row, so callers test empty() first.
int PathGrid::CellOf(glm::vec2 p) const {
    const int x = std::clamp(static_cast<int>(std::floor((p.x - min_.x) / cell_)), 0, cols_ - 1);
    const int y = std::clamp(static_cast<int>(std::floor((p.y - min_.y) / cell_)), 0, rows_ - 1);
    return Index(x, y);
}

glm::vec2 PathGrid::Center(int index) const {
    return min_ + glm::vec2((static_cast<float>(index % cols_) + 0.5f) * cell_,
                            (static_cast<float>(index / cols_) + 0.5f) * cell_);
}

bool PathGrid::Walkable(glm::vec2 p) const {
    if (empty()) return false;
    return blocked_[static_cast<std::size_t>(CellOf(p))] == 0;
}

bool PathGrid::Clear(glm::vec2 a, glm::vec2 b) const {
    const float length = glm::length(b - a);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
    for (int k = 0; k <= steps; ++k)
        if (!Walkable(a + (b - a) * (static_cast<float>(k) / static_cast<float>(steps)))) return false;
    return true;
}

int PathGrid::NearestFree(int index) {
    if (blocked_[static_cast<std::size_t>(index)] == 0) return index;
    // Rings of growing size about the cell, until no nearer free cell can lie farther out.
    const int cx = index % cols_, cy = index / cols_;
    int best = -1;
    int bestDistance = 0;
    for (int r = 1; r < std::max(cols_, rows_); ++r) {
        // The first hit need not be the nearest: a free corner at (3,3) has squared distance 18,
        // while ring 4 may still offer (4,0) with 16.
        if (best >= 0 && r * r > bestDistance) break;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::abs(dx) != r && std::abs(dy) != r) continue;
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= cols_ || y >= rows_) continue;
                if (blocked_[static_cast<std::size_t>(Index(x, y))] != 0) continue;
                const int d = dx * dx + dy * dy;
                if (best < 0 || d < bestDistance) {
                    best = Index(x, y);
                    bestDistance = d;
                }
            }
    }
    return best;
}

bool PathGrid::FindPath(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& out) {
    out.clear();
    out.reserve(cells_.capacity());  // once: a path never has more points than the grid has cells
    if (empty()) return false;
    const int start = NearestFree(CellOf(from));
    const int goal = NearestFree(CellOf(to));
    if (start < 0 || goal < 0) return false;
    const glm::vec2 end = blocked_[static_cast<std::size_t>(CellOf(to))] == 0 ? to : Center(goal);
    if (Clear(from, end)) {
        out.push_back(end);
        return true;
    }
    // A* over the cells; a fresh stamp marks which cells this search has touched.
    if (++stamp_ == 0) {
        // Once the counter wraps to 0, old marks could match new stamps, so they are wiped and
        // counting restarts at 1.
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    const glm::vec2 goalCenter = Center(goal);
    // The straight distance in cells is never more than the steps really cost, so the first time
    // the goal is popped its cost is the lowest.
    auto heuristic = [&](int i) { return glm::length(Center(i) - goalCenter) / cell_; };
    // The standard heap keeps its largest element on top; this reversed order brings up the lowest
    // estimate, and on a tie the lower cell index, so equal searches give equal paths.
    auto worse = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first > b.first || (a.first == b.first && a.second > b.second);
    };
    open_.clear();
    seen_[static_cast<std::size_t>(start)] = stamp_;
    cost_[static_cast<std::size_t>(start)] = 0.0f;
    came_[static_cast<std::size_t>(start)] = -1;
    open_.push_back({heuristic(start), start});
    bool found = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), worse);
        const auto [f, current] = open_.back();
        open_.pop_back();
        const float g = cost_[static_cast<std::size_t>(current)];
        if (f > g + heuristic(current) + 1e-4f) continue;  // a stale entry
        if (current == goal) {
            found = true;
            break;
        }
        const int cx = current % cols_, cy = current / cols_;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0) continue;
                const int x = cx + dx, y = cy + dy;
                // This also covers the two side cells read below, which share their row or column
                // with the neighbour and the current cell.
                if (x < 0 || y < 0 || x >= cols_ || y >= rows_) continue;
                const int next = Index(x, y);
                if (blocked_[static_cast<std::size_t>(next)]) continue;
                // No cutting a wall's corner.
                if (dx != 0 && dy != 0 &&
                    (blocked_[static_cast<std::size_t>(Index(cx + dx, cy))] ||
                     blocked_[static_cast<std::size_t>(Index(cx, cy + dy))]))
                    continue;
                const float step = (dx != 0 && dy != 0) ? DIAGONAL : 1.0f;
                const auto ni = static_cast<std::size_t>(next);
                // The stamp is tested first because cost_ still holds values of earlier searches
                // in cells this one has not touched.
                if (seen_[ni] == stamp_ && cost_[ni] <= g + step) continue;
                seen_[ni] = stamp_;
                cost_[ni] = g + step;
                came_[ni] = current;
                open_.push_back({g + step + heuristic(next), next});
                std::push_heap(open_.begin(), open_.end(), worse);
            }
    }
    if (!found) return false;
    cells_.clear();
    for (int c = goal; c >= 0; c = came_[static_cast<std::size_t>(c)]) cells_.push_back(c);
    std::reverse(cells_.begin(), cells_.end());
    // Pull the path straight: from each kept point, on to the farthest cell still in clear view.
    glm::vec2 at = from;
    std::size_t k = 0;
    while (k < cells_.size()) {
        // Falling back to the next cell keeps the loop moving. It matters when `from` stands in a
        // blocked cell: no view from there is clear, so the first waypoint is the start cell's
        // centre.
        std::size_t far = k;
        for (std::size_t j = cells_.size(); j-- > k;)
            if (Clear(at, Center(cells_[j]))) {
                far = j;
                break;
            }
        at = Center(cells_[far]);
        out.push_back(at);
        k = far + 1;
    }
    if (out.empty() || Clear(out.back(), end)) out.push_back(end);
    return true;
}

}  // namespace minigames
