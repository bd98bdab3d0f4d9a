/*
 * Stores, for each cell of a coarse grid, a distance to the nearest fixed solid, and uses it to
 * prove lines clear without a physics cast. BuildFrom reads the colliders under a root, turns them
 * into rounded boxes and hands these to Build, which fills the grid; Clearance reads a cell and
 * SweepClear strides along a line by those distances. Beside the grid, BuildFrom keeps the exact
 * boxes and circles, which Raycast tests one by one. Until a build succeeds, Clearance gives 0 and
 * SweepClear false, so callers fall back to a real cast.
 */
#include "minigames/shared/tanks/ClearanceGrid.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace minigames {

namespace {

// Distances are only worked out this far from a solid; the march takes more steps past it.
constexpr float REACH = 2.5f;
// Bounds the work of one sweep. At the shortest stride of 0.04 this covers 2.56 units; a sweep
// that runs out of steps counts as not proven clear.
constexpr int MAX_MARCH = 64;

}  // namespace

// Turns p into the box's own frame, takes how far it lies past the half size on each axis, and
// subtracts the rounding. With half (1, 0.5), radius 0.02 and p at (4, 4.5) from the centre along
// the box's axes, the excess is (3, 4), its length 5 and the result 4.98. `axis` must have unit
// length.
float ClearanceGrid::Solid::Distance(glm::vec2 p) const {
    const glm::vec2 d = p - center;
    const glm::vec2 local{glm::dot(d, axis), axis.x * d.y - axis.y * d.x};
    const glm::vec2 out = glm::max(glm::abs(local) - half, glm::vec2(0.0f));
    return std::max(0.0f, glm::length(out) - radius);
}

// Projects p on the line and clamps to the ends. When a equals b, t stays 0 and the result is the
// distance to that point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

void ClearanceGrid::Clear() {
    built_ = false;
    canCast_ = false;
    shapes_.clear();
    clearance_.clear();
    width_ = height_ = 0;
}

void ClearanceGrid::Build(glm::vec2 lo, glm::vec2 hi, std::span<const Solid> solids) {
    Clear();
    // Written as negations so that NaN bounds are refused too. The grid then stays unbuilt.
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return;
    origin_ = lo;
    width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / CELL)));
    height_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / CELL)));
    // Each solid writes its distance only near itself: farther than REACH from every solid, a
    // cell keeps REACH, which is then still a distance within which nothing lies.
    clearance_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), REACH);
    for (const Solid& s : solids) {
        // The half size of the upright box around the turned one: half (1, 0) turned by 45 degrees
        // gives about (0.71, 0.71).
        const glm::vec2 extent{std::fabs(s.axis.x) * s.half.x + std::fabs(s.axis.y) * s.half.y,
                               std::fabs(s.axis.y) * s.half.x + std::fabs(s.axis.x) * s.half.y};
        const glm::vec2 from = (s.center - extent - glm::vec2(s.radius + REACH) - lo) / CELL;
        const glm::vec2 to = (s.center + extent + glm::vec2(s.radius + REACH) - lo) / CELL;
        // After clamping, a solid too far outside the grid has its first index past its last, and
        // the loops below do nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(from.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(from.y)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(to.x)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(to.y)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float& best = clearance_[static_cast<std::size_t>(y * width_ + x)];
                best = std::min(best, s.Distance(lo + glm::vec2(x + 0.5f, y + 0.5f) * CELL));
            }
    }
    built_ = true;
}

// The old grid is dropped at the start, so a false return leaves nothing built. That happens when
// a collider has no extent yet and also when no collider passes the filters.
bool ClearanceGrid::BuildFrom(const engine::GameObject& root, uint32_t layers) {
    Clear();
    std::vector<engine::Collider2D*> colliders;
    root.GetComponentsInChildren(colliders);
    std::vector<Solid> solids;
    solids.reserve(colliders.size());
    std::vector<Shape> shapes;
    bool canCast = true;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const engine::Collider2D* c : colliders) {
        if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
        if ((layers & engine::layers::Mask(c->gameObject().layer())) == 0) continue;
        const engine::Rigidbody2D* body = c->attachedRigidbody();
        if (body && body->bodyType() != engine::RigidbodyType2D::Static) continue;
        const engine::Bounds2D b = c->bounds();
        // Not in the world yet: a grid without it would call its place open.
        if (b.min == b.max) return false;
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
        // The shape itself where it is a box or a circle (the bounds give its centre), else its
        // bounds; each a little grown.
        Solid s;
        // Starts as the collider's upright bounds. The box and circle branches replace this with a
        // tighter shape when it agrees with the bounds to within 0.05; otherwise the bounds stay
        // in the grid and casting is given up for the whole arena.
        s.center = b.center();
        s.half = b.size() * 0.5f;
        s.radius = PAD;
        const glm::vec2 scale = glm::abs(c->transform().lossyScale());
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(c)) {
            const float a = glm::radians(c->transform().rotation());
            const glm::vec2 axis{std::cos(a), std::sin(a)};
            const glm::vec2 half = box->size() * scale * 0.5f;
            // Its own bounds from the turned box; they must match the world's, or the bounds stand.
            const glm::vec2 reach{std::fabs(axis.x) * half.x + std::fabs(axis.y) * half.y,
                                  std::fabs(axis.y) * half.x + std::fabs(axis.x) * half.y};
            if (glm::all(glm::lessThanEqual(glm::abs(reach - s.half), glm::vec2(0.05f)))) {
                s.axis = axis;
                s.half = half;
                // The copy for casting drops the padding, since a cast must meet the real face,
                // while the grid's copy keeps it so that its distances err on the short side.
                Shape exact{s, c, glm::length(half) + 0.01f};
                exact.solid.radius = 0.0f;
                shapes.push_back(exact);
            } else {
                canCast = false;
            }
        } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c)) {
            const float r = circle->radius() * std::max(scale.x, scale.y);
            if (std::fabs(r - s.half.x) <= 0.05f && std::fabs(r - s.half.y) <= 0.05f) {
                // Takes the largest of the three radii, so the grid never holds a circle smaller
                // than its bounds suggest. The zero half size set next is also how Raycast tells
                // circles from boxes.
                s.radius = std::max({r, s.half.x, s.half.y}) + PAD;
                s.half = glm::vec2(0.0f);
                Shape exact{s, c, r + 0.01f};
                exact.solid.radius = r;
                shapes.push_back(exact);
            } else {
                canCast = false;
            }
        } else {
            canCast = false;
        }
        solids.push_back(s);
    }
    if (solids.empty()) return false;
    // One extra cell on every side, so that points just outside the outermost solids still have a
    // distance.
    Build(lo - glm::vec2(CELL), hi + glm::vec2(CELL), solids);
    // Build calls Clear, so the shapes and the cast flag can be stored only after it. The shapes
    // point to colliders they do not own: call Clear before those are destroyed.
    shapes_ = std::move(shapes);
    canCast_ = canCast;
    return built_;
}

// Takes the way to the cell's centre off the stored distance: 1.0 stored and a point 0.05 from the
// centre give 0.95. At a cell's corner about 0.11 is lost.
float ClearanceGrid::Clearance(glm::vec2 p) const {
    if (!built_) return 0.0f;
    const glm::vec2 g = (p - origin_) / CELL;
    if (!(g.x >= 0.0f) || !(g.y >= 0.0f)) return 0.0f;
    const int x = static_cast<int>(g.x);
    const int y = static_cast<int>(g.y);
    if (x >= width_ || y >= height_) return 0.0f;
    // The distance to a solid changes no faster than the point moves.
    const glm::vec2 centre = origin_ + glm::vec2(x + 0.5f, y + 0.5f) * CELL;
    return std::max(0.0f, clearance_[static_cast<std::size_t>(y * width_ + x)] - glm::length(p - centre));
}

// False means not proven, not that something is hit. With a clearance of 2 along the way and
// radius 0.5, each stride is 1.5, so a line of 3 is cleared in two.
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

// Solves for where the ray meets the circle, leaving the division by rr to the end, hence the
// range 0 to rr. From (0,0) along (4,0) to a circle of radius 1 at (3,0): b is 8, c is -12, sigma
// is 16, a is 8 and the fraction 8/16 = 0.5, at x = 2. From inside, a is negative. `fraction` is
// left alone on false.
bool ClearanceGrid::RayCircle(glm::vec2 origin, glm::vec2 d, glm::vec2 center, float radius,
                              float& fraction) {
    // The nearer root, and none from inside.
    const glm::vec2 from = origin - center;
    const float b = glm::dot(from, from) - radius * radius;
    const float c = glm::dot(from, d);
    const float rr = glm::dot(d, d);
    const float sigma = c * c - rr * b;
    if (sigma < 0.0f || rr < 1e-12f) return false;
    const float a = -(c + std::sqrt(sigma));
    if (!(0.0f <= a && a <= rr)) return false;
    fraction = a / rr;
    return true;
}

engine::RaycastHit2D ClearanceGrid::Raycast(glm::vec2 origin, glm::vec2 direction, float length) const {
    engine::RaycastHit2D best;
    if (!canCast() || !(length > 0.0f)) return best;
    // The ray as the physics world takes it: from p1 to p2, fractions of that way.
    const glm::vec2 d = direction * length;
    const glm::vec2 mid = origin + d * 0.5f;
    const float halfLength = length * 0.5f;
    // Above any real fraction, which ends at 1, so the first hit is taken.
    float nearest = 2.0f;
    for (const Shape& shape : shapes_) {
        const Solid& s = shape.solid;
        // Far from the ray's middle, the solid cannot be met.
        const glm::vec2 gap = s.center - mid;
        const float reach = shape.reach + halfLength;
        if (glm::dot(gap, gap) > reach * reach) continue;
        // Nor when the ray passes farther from its centre than it reaches.
        const float along = std::clamp(glm::dot(s.center - origin, direction), 0.0f, length);
        const glm::vec2 off = s.center - (origin + direction * along);
        if (glm::dot(off, off) > shape.reach * shape.reach) continue;
        float fraction = 0.0f;
        glm::vec2 normal{0.0f};
        if (s.half == glm::vec2(0.0f)) {
            if (!RayCircle(origin, d, s.center, s.radius, fraction)) continue;
            normal = glm::normalize(origin + d * fraction - s.center);
        } else {
            // A box: the last face the ray enters before the first it leaves; none from inside.
            const glm::vec2 n{-s.axis.y, s.axis.x};
            const glm::vec2 from = origin - s.center;
            const glm::vec2 p{glm::dot(from, s.axis), glm::dot(from, n)};
            const glm::vec2 v{glm::dot(d, s.axis), glm::dot(d, n)};
            float lower = 0.0f, upper = 1.0f;
            int index = -1;
            bool miss = false;
            // Clips the ray against the faces in the order +axis, +normal, -axis, -normal. The
            // numerator is the start's depth behind the face, negative when outside. With half (1,
            // 0.5), start (-3, 0) and way (4, 0), face 2 gives -2 / -4, so lower is 0.5 and the
            // normal is -axis. An index still at -1 means no face was entered.
            for (int k = 0; k < 4 && !miss; ++k) {
                const int axisIndex = k & 1;
                const float sign = k < 2 ? 1.0f : -1.0f;
                const float numerator = s.half[axisIndex] - sign * p[axisIndex];
                const float denominator = sign * v[axisIndex];
                if (denominator == 0.0f) {
                    miss = numerator < 0.0f;
                } else if (denominator < 0.0f && numerator < lower * denominator) {
                    lower = numerator / denominator;
                    index = k;
                } else if (denominator > 0.0f && numerator < upper * denominator) {
                    upper = numerator / denominator;
                }
                miss = miss || upper < lower;
            }
            if (miss || index < 0) continue;
            fraction = lower;
            const float sign = index < 2 ? 1.0f : -1.0f;
            normal = (index & 1) == 0 ? s.axis * sign : n * sign;
        }
        // On equal fractions the collider with the lower id wins, whatever the order of the
        // shapes. The enabled test leaves out a solid that was switched off after the build.
        if (fraction > nearest ||
            (fraction == nearest && best.collider && best.collider->id() < shape.collider->id()) ||
            !shape.collider->isActiveAndEnabled())
            continue;
        nearest = fraction;
        best.collider = const_cast<engine::Collider2D*>(shape.collider);
        best.rigidbody = best.collider->attachedRigidbody();
        best.point = origin + d * fraction;
        best.normal = normal;
        best.centroid = best.point;
        best.fraction = fraction;
        best.distance = fraction * length;
    }
    return best;
}

}  // namespace minigames
