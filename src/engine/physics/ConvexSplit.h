#pragma once
#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine::physics_detail {

// Splits a simple polygon (no self-crossing, either winding) into convex pieces of at most
// maxCorners corners each, counter-clockwise. Repeated and collinear corners are dropped first.
// Returns false, with no pieces, when fewer than three usable corners remain.
bool SplitConvex(std::span<const glm::vec2> points, int maxCorners,
                 std::vector<std::vector<glm::vec2>>& pieces);

// True when the corners form a convex polygon in either winding, with no repeated or collinear
// corners and a usable area: such a polygon can be given to Box2D as it is.
bool IsCleanConvex(std::span<const glm::vec2> points);

// Twice the signed area: positive for counter-clockwise corners.
float SignedArea2(std::span<const glm::vec2> points);

}  // namespace engine::physics_detail
