#pragma once
#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// A walkable area made of corridors: straight segments with a half width (capsules), overlapping
// freely where they meet. Keeps a walker on a network of paths without building walls along both
// sides of every path: after a move, Clamp puts it back onto the nearest walkable point.
class Corridors {
public:
    struct Corridor {
        glm::vec2 a{0.0f};
        glm::vec2 b{0.0f};
        float halfWidth = 0.5f;
    };

    // A segment from a to b, halfWidth on each side (and round at both ends); a = b is a disc.
    void Add(glm::vec2 a, glm::vec2 b, float halfWidth);
    void Clear() { corridors_.clear(); }
    bool empty() const { return corridors_.empty(); }
    const std::vector<Corridor>& corridors() const { return corridors_; }

    // Whether p lies inside some corridor (its border included).
    bool Contains(glm::vec2 p) const;
    // p itself when walkable, else the walkable point nearest to it. An empty set walks anywhere.
    glm::vec2 Clamp(glm::vec2 p) const;

private:
    std::vector<Corridor> corridors_;
};

}  // namespace engine
