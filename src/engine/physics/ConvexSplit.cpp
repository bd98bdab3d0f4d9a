/*
 * Cuts a simple outline into convex pieces with a limited number of corners. SplitConvex cleans
 * the points and makes them counter-clockwise, then works with indices into that list, so pieces
 * count as sharing a corner when they hold the same index. A convex outline becomes a fan; any
 * other is ear-clipped into triangles, which TryMerge joins again where it can. The internal
 * helpers rely on the winding being settled first, while IsCleanConvex accepts either.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::physics_detail {

namespace {

// Points closer than this are one corner (Box2D welds closer ones itself and would then fail).
constexpr float WELD = 0.005f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Corner turn at b for a -> b -> c, relative to the edge lengths (so that tiny and huge
// polygons are judged alike).
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 e1 = b - a, e2 = c - b;
    const float scale = std::sqrt((e1.x * e1.x + e1.y * e1.y) * (e2.x * e2.x + e2.y * e2.y));
    // The result is the sine of the turning angle: 1 for a square left corner, -1 for a square
    // right one. A zero-length edge has no direction and counts as straight.
    return scale > 0.0f ? Cross(e1, e2) / scale : 0.0f;
}
constexpr float COLLINEAR = 1e-5f;

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Removing a corner changes the turn at its neighbours, so passes repeat until one removes
// nothing. Two indices may be left.
void DropCollinear(const std::vector<glm::vec2>& v, std::vector<int>& idx) {
    bool changed = true;
    while (changed && idx.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < idx.size() && idx.size() >= 3; ++i) {
            const std::size_t n = idx.size();
            const glm::vec2 a = v[static_cast<std::size_t>(idx[(i + n - 1) % n])];
            const glm::vec2 b = v[static_cast<std::size_t>(idx[i])];
            const glm::vec2 c = v[static_cast<std::size_t>(idx[(i + 1) % n])];
            // The dot product keeps spikes: an edge that doubles straight back also has zero turn,
            // but reverses direction.
            if (std::fabs(Turn(a, b, c)) < COLLINEAR && glm::dot(b - a, c - b) >= 0.0f) {
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // At i = 0 this wraps and the loop's ++i restores 0, so the corner that moved into
                // this slot is tested next.
                --i;
            }
        }
    }
}

bool IsConvex(const std::vector<glm::vec2>& v, const std::vector<int>& idx) {
    const std::size_t n = idx.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = v[static_cast<std::size_t>(idx[(i + n - 1) % n])];
        const glm::vec2 b = v[static_cast<std::size_t>(idx[i])];
        const glm::vec2 c = v[static_cast<std::size_t>(idx[(i + 1) % n])];
        if (Turn(a, b, c) < -COLLINEAR) return false;
    }
    return true;
}

// Two convex pieces sharing an edge become one when the result is still convex and small enough.
bool TryMerge(const std::vector<glm::vec2>& v, const std::vector<int>& a, const std::vector<int>& b,
              int maxCorners, std::vector<int>& out) {
    const std::size_t na = a.size(), nb = b.size();
    for (std::size_t i = 0; i < na; ++i) {
        const int a0 = a[i], a1 = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            if (b[j] != a1 || b[(j + 1) % nb] != a0) continue;
            out.clear();
            // Walks a from a1 round to a0, then adds b without the shared corners. For a = {0,1,2}
            // and b = {0,2,3} the shared edge is 2-0 and out becomes {0,1,2,3}.
            for (std::size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);
            for (std::size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);
            // The ends of the removed edge may now be straight. Dropping them first lets two equal
            // squares side by side count as 4 corners, not 6.
            DropCollinear(v, out);
            return static_cast<int>(out.size()) <= maxCorners && IsConvex(v, out);
        }
    }
    return false;
}

}  // namespace

float SignedArea2(std::span<const glm::vec2> p) {
    float a = 0.0f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
    return a;
}

bool IsCleanConvex(std::span<const glm::vec2> p) {
    const std::size_t n = p.size();
    if (n < 3) return false;
    const float area = SignedArea2(p);
    // The negated comparison also refuses a NaN area.
    if (!(std::fabs(area) > 2e-6f)) return false;
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        if (!std::isfinite(b.x) || !std::isfinite(b.y)) return false;
        if (glm::dot(b - a, b - a) < WELD * WELD) return false;
        if (Turn(a, b, c) * sign < COLLINEAR) return false;
    }
    return true;
}

bool SplitConvex(std::span<const glm::vec2> points, int maxCorners,
                 std::vector<std::vector<glm::vec2>>& pieces) {
    pieces.clear();
    // The fan below advances by maxCorners - 2, so with less than 3 it would never end.
    maxCorners = std::max(maxCorners, 3);
    std::vector<glm::vec2> v;
    v.reserve(points.size());
    for (glm::vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Measured from the last point kept: of points at x = 0, 0.004 and 0.008 the second goes
        // and the third stays.
        if (!v.empty() && glm::dot(p - v.back(), p - v.back()) < WELD * WELD) continue;
        v.push_back(p);
    }
    while (v.size() > 1 && glm::dot(v.front() - v.back(), v.front() - v.back()) < WELD * WELD) v.pop_back();
    if (v.size() < 3) return false;
    if (SignedArea2(v) < 0.0f) std::reverse(v.begin(), v.end());

    std::vector<int> ring(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
    DropCollinear(v, ring);
    if (ring.size() < 3) return false;

    std::vector<std::vector<int>> parts;
    if (IsConvex(v, ring)) {
        // A fan of pieces sharing the first corner.
        const int n = static_cast<int>(ring.size());
        // Neighbouring pieces share an edge from ring[0]. Ten corners with maxCorners 8 give
        // corners 0 to 7, then 0, 7, 8, 9.
        for (int start = 1; start < n - 1; start += maxCorners - 2) {
            std::vector<int> piece{ring[0]};
            for (int k = start; k < n && k <= start + maxCorners - 2; ++k)
                piece.push_back(ring[static_cast<std::size_t>(k)]);
            parts.push_back(std::move(piece));
        }
    } else {
        // Ear clipping, then merging neighbours back into larger convex pieces.
        std::vector<int> rest = ring;
        while (rest.size() > 3) {
            const std::size_t n = rest.size();
            bool clipped = false;
            for (std::size_t i = 0; i < n; ++i) {
                const int ia = rest[(i + n - 1) % n], ib = rest[i], ic = rest[(i + 1) % n];
                const glm::vec2 a = v[static_cast<std::size_t>(ia)], b = v[static_cast<std::size_t>(ib)],
                                c = v[static_cast<std::size_t>(ic)];
                if (Cross(b - a, c - b) <= 0.0f) continue;
                bool empty = true;
                for (int j : rest) {
                    if (j == ia || j == ib || j == ic) continue;
                    if (InTriangle(v[static_cast<std::size_t>(j)], a, b, c)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                parts.push_back({ia, ib, ic});
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (!clipped) break;  // crossing edges: keep what was clipped so far
        }
        // If clipping stopped early, more than three corners remain here and they are left out.
        if (rest.size() == 3 &&
            Cross(v[static_cast<std::size_t>(rest[1])] - v[static_cast<std::size_t>(rest[0])],
                  v[static_cast<std::size_t>(rest[2])] - v[static_cast<std::size_t>(rest[1])]) > 0.0f)
            parts.push_back(rest);
        std::vector<int> merged;
        bool any = true;
        // Restarts after a merge because the parts have shifted and the grown one has new edges to
        // match. Each merge removes a part, so this ends.
        while (any) {
            any = false;
            for (std::size_t i = 0; i < parts.size() && !any; ++i) {
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    if (TryMerge(v, parts[i], parts[j], maxCorners, merged)) {
                        parts[i] = merged;
                        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                        any = true;
                        break;
                    }
                }
            }
        }
    }
    for (const auto& part : parts) {
        std::vector<glm::vec2> piece;
        piece.reserve(part.size());
        for (int i : part) piece.push_back(v[static_cast<std::size_t>(i)]);
        // Drops slivers with an area up to 1e-6, the same limit as in IsCleanConvex.
        if (SignedArea2(piece) > 2e-6f) pieces.push_back(std::move(piece));
    }
    return !pieces.empty();
}

}  // namespace engine::physics_detail
