#include "minigames/shared/tanks/ClearanceGrid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace minigames {

namespace {

// Bounds are grown by this before they are marked, so that a shape's skin is inside them.
constexpr float PAD = 0.02f;
constexpr float FAR = 1e9f;
constexpr int MAX_MARCH = 64;

// One row of the exact squared distance transform (the lower envelope of parabolas): f in,
// d out; v and z are work space of n and n + 1. Values stay small integers, exact in double.
void Transform1D(const double* f, double* d, int n, int* v, double* z) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -INF;
    z[1] = INF;
    for (int q = 1; q < n; ++q) {
        double s = 0.0;
        while (true) {
            const int p = v[k];
            s = ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
            if (s > z[k]) break;
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = INF;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

void ClearanceGrid::Clear() {
    built_ = false;
    clearance_.clear();
    width_ = height_ = 0;
}

void ClearanceGrid::Build(glm::vec2 lo, glm::vec2 hi, std::span<const engine::Bounds2D> solids) {
    Clear();
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
    origin_ = lo;
    width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / CELL)));
    height_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / CELL)));
    const auto cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Squared distances in cells: 0 on a marked cell, "far" elsewhere to begin with (farther
    // than any two cells are apart, and small enough to stay exact).
    const double far = 4.0 * static_cast<double>(width_ + height_) * (width_ + height_) + 1.0;
    std::vector<double> d2(cells, far);
    for (const engine::Bounds2D& b : solids) {
        const int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - PAD - lo.x) / CELL)));
        const int y0 = std::max(0, static_cast<int>(std::floor((b.min.y - PAD - lo.y) / CELL)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((b.max.x + PAD - lo.x) / CELL)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::floor((b.max.y + PAD - lo.y) / CELL)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) d2[static_cast<std::size_t>(y * width_ + x)] = 0.0;
    }
    // Separable exact transform: columns, then rows.
    const int n = std::max(width_, height_);
    std::vector<double> f(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n)),
        z(static_cast<std::size_t>(n) + 1);
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y)
            f[static_cast<std::size_t>(y)] = d2[static_cast<std::size_t>(y * width_ + x)];
        Transform1D(f.data(), d.data(), height_, v.data(), z.data());
        for (int y = 0; y < height_; ++y)
            d2[static_cast<std::size_t>(y * width_ + x)] = d[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < height_; ++y) {
        double* row = d2.data() + static_cast<std::size_t>(y * width_);
        std::copy(row, row + width_, f.begin());
        Transform1D(f.data(), row, width_, v.data(), z.data());
    }
    // From a point in a cell to a solid point in a marked cell: the centres' distance less half a
    // diagonal at each end.
    const float slack = CELL * std::sqrt(2.0f);
    clearance_.resize(cells);
    for (std::size_t i = 0; i < cells; ++i)
        clearance_[i] =
            d2[i] >= far ? FAR : std::max(0.0f, static_cast<float>(std::sqrt(d2[i])) * CELL - slack);
    built_ = true;
}

bool ClearanceGrid::BuildFrom(const engine::GameObject& root, uint32_t layers) {
    Clear();
    std::vector<engine::Collider2D*> colliders;
    root.GetComponentsInChildren(colliders);
    std::vector<engine::Bounds2D> solids;
    solids.reserve(colliders.size());
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const engine::Collider2D* c : colliders) {
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        if ((layers & engine::layers::Mask(c->gameObject().layer())) == 0) continue;
        const engine::Rigidbody2D* body = c->attachedRigidbody();
        if (body && body->bodyType() != engine::RigidbodyType2D::Static) continue;
        const engine::Bounds2D b = c->bounds();
        // Not in the world yet: a grid without it would call its place open.
        if (b.min == b.max) return false;
        solids.push_back(b);
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
    }
    if (solids.empty()) return false;
    Build(lo - glm::vec2(CELL), hi + glm::vec2(CELL), solids);
    return built_;
}

float ClearanceGrid::Clearance(glm::vec2 p) const {
    if (!built_) return 0.0f;
    const glm::vec2 g = (p - origin_) / CELL;
    if (!(g.x >= 0.0f) || !(g.y >= 0.0f)) return 0.0f;
    const int x = static_cast<int>(g.x);
    const int y = static_cast<int>(g.y);
    if (x >= width_ || y >= height_) return 0.0f;
    return clearance_[static_cast<std::size_t>(y * width_ + x)];
}

bool ClearanceGrid::SweepClear(glm::vec2 a, glm::vec2 b, float radius) const {
    if (!built_) return false;
    const glm::vec2 ab = b - a;
    const float length = glm::length(ab);
    if (!(length > 1e-6f)) return Clearance(a) - radius >= MIN_STEP;
    const glm::vec2 dir = ab / length;
    // Each point's clear disc covers the way up to the next point.
    float t = 0.0f;
    for (int k = 0; k < MAX_MARCH; ++k) {
        const float room = Clearance(a + dir * t) - radius;
        if (room < MIN_STEP) return false;
        t += room;
        if (t >= length) return true;
    }
    return false;
}

}  // namespace minigames
