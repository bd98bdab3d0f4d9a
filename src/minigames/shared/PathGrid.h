#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace minigames {

// A walking grid over an arena for computer players that find their way round walls: cells a
// body of some clearance can stand in, shortest paths between them (eight neighbours, A*) and
// paths pulled straight where the way is clear. Built once per arena from its own wall shapes,
// so it never depends on what else the scene holds; finding a path reuses its buffers and does
// not allocate once they have grown.
class PathGrid {
public:
    // `blocked(p)`: a body centred at p would touch a wall.
    void Build(glm::vec2 min, glm::vec2 max, float cell, const std::function<bool(glm::vec2)>& blocked);

    bool empty() const { return cols_ == 0 || rows_ == 0; }
    bool Walkable(glm::vec2 p) const;
    // True when a body can walk straight from a to b.
    bool Clear(glm::vec2 a, glm::vec2 b) const;
    // The waypoints from `from` to `to` (ending at `to`, or at the free cell nearest it), into
    // `out`; false (out empty) when no way exists.
    bool FindPath(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& out);

private:
    int Index(int x, int y) const { return y * cols_ + x; }
    int CellOf(glm::vec2 p) const;
    glm::vec2 Center(int index) const;
    // The walkable cell nearest `index` (itself when walkable), or -1.
    int NearestFree(int index);

    glm::vec2 min_{0.0f};
    float cell_ = 0.25f;
    int cols_ = 0;
    int rows_ = 0;
    std::vector<uint8_t> blocked_;
    // Search buffers, kept between searches.
    std::vector<float> cost_;
    std::vector<int> came_;
    std::vector<uint32_t> seen_;
    uint32_t stamp_ = 0;
    std::vector<std::pair<float, int>> open_;
    std::vector<int> cells_;
};

}  // namespace minigames
