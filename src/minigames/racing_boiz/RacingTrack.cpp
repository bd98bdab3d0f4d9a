/*
 * Builds a closed line from control points and converts between positions in the plane and
 * distances along it. FromControlPoints fills the points, their start distances and the total
 * length together, and the queries only read them. They rely on the start distances rising from 0
 * in step with the points, and on indices wrapping so that the last segment joins the first point.
 */
#include "minigames/racing_boiz/RacingTrack.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace minigames {

namespace {
// A quarter turn anticlockwise: (0, 1) becomes (-1, 0).
glm::vec2 Left(glm::vec2 d) { return {-d.y, d.x}; }
}  // namespace

RacingTrack RacingTrack::FromControlPoints(const std::vector<glm::vec2>& controls, glm::vec2 finish,
                                           int rounds) {
    RacingTrack t;
    if (controls.size() < 3) return t;
    std::vector<glm::vec2> pts = controls;
    // Each round doubles the points, so eight controls become 64 after three rounds.
    for (int r = 0; r < rounds; ++r) {
        std::vector<glm::vec2> next;
        next.reserve(pts.size() * 2);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // Replaces each edge's ends with points a quarter and three quarters along it: an edge
            // from 0 to 4 gives 1 and 3. The old corners are dropped.
            next.push_back(a * 0.75f + b * 0.25f);
            next.push_back(a * 0.25f + b * 0.75f);
        }
        pts = std::move(next);
    }
    // Start at the point nearest the finish line.
    std::size_t first = 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float d = glm::distance(pts[i], finish);
        if (d < best) {
            best = d;
            first = i;
        }
    }
    // Must come before the distances are summed, or distance 0 would not lie at the finish.
    std::rotate(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(first), pts.end());
    t.points_ = std::move(pts);
    t.starts_.resize(t.points_.size());
    float s = 0.0f;
    for (std::size_t i = 0; i < t.points_.size(); ++i) {
        t.starts_[i] = s;
        // The last turn adds the closing segment, so the final sum is the whole lap, not the start
        // of the last segment.
        s += glm::distance(t.points_[i], t.points_[(i + 1) % t.points_.size()]);
    }
    t.length_ = s;
    return t;
}

float RacingTrack::SegmentStart(int i) const {
    if (empty()) return 0.0f;
    const int n = segmentCount();
    // The second modulo handles negative indices: with 64 segments, -1 gives 63.
    return starts_[static_cast<std::size_t>(((i % n) + n) % n)];
}

float RacingTrack::Wrap(float s) const {
    if (length_ <= 0.0f) return 0.0f;
    // fmod keeps the sign, so on a lap of 60 a distance of -2 stays -2 here and becomes 58 below.
    s = std::fmod(s, length_);
    return s < 0.0f ? s + length_ : s;
}

glm::vec2 RacingTrack::PointAt(float s) const {
    if (empty()) return glm::vec2(0.0f);
    s = Wrap(s);
    // Finds the first start beyond s; the segment before it holds s. With starts 0, 4 and 9, a
    // distance of 5 falls in segment 1.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), s);
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (it - starts_.begin()) - 1));
    const glm::vec2 a = points_[i], b = points_[(i + 1) % points_.size()];
    const float len = glm::distance(a, b);
    return len > 1e-6f ? a + (b - a) * ((s - starts_[i]) / len) : a;
}

glm::vec2 RacingTrack::DirectionAt(float s) const {
    if (empty()) return {0.0f, 1.0f};
    // Measures across half a unit of line, so the heading turns gradually at a corner instead of
    // jumping from one segment to the next.
    const glm::vec2 d = PointAt(s + 0.25f) - PointAt(s - 0.25f);
    return glm::length(d) > 1e-6f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
}

float RacingTrack::TurnAhead(float s, float ahead) const {
    const glm::vec2 a = DirectionAt(s), b = DirectionAt(s + ahead);
    // The angle has no sign: left and right bends of the same sharpness give the same value, from
    // 0 to 180.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

RacingTrack::Projection RacingTrack::Project(glm::vec2 p, int hint, int window) const {
    Projection out;
    if (empty()) return out;
    const int n = segmentCount();
    // The range may run below 0 or past the end, and the modulo in the loop brings it back: hint 2
    // with window 8 starts at -6, which is the sixth segment from the end.
    const int from = window < 0 ? 0 : hint - window;
    const int to = window < 0 ? n - 1 : hint + window;
    float best = std::numeric_limits<float>::infinity();
    for (int k = from; k <= to; ++k) {
        const int i = ((k % n) + n) % n;
        const glm::vec2 a = points_[static_cast<std::size_t>(i)];
        const glm::vec2 b = points_[static_cast<std::size_t>((i + 1) % n)];
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float u = len2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 q = a + ab * u;
        const float d = glm::distance(p, q);
        if (d < best) {
            best = d;
            out.segment = i;
            out.s = starts_[static_cast<std::size_t>(i)] + std::sqrt(len2) * u;
            out.distance = d;
            // Measured from the segment's extended line, whereas distance is taken to the clamped
            // point. Beyond a segment's end the offset can therefore be smaller than the distance.
            out.offset = len2 > 1e-9f ? Cross(ab, p - a) / std::sqrt(len2) : 0.0f;
        }
    }
    return out;
}

std::optional<RacingTrack::Crossing> RacingTrack::FindCrossing() const {
    const int n = segmentCount();
    for (int i = 0; i < n; ++i) {
        const glm::vec2 a = points_[static_cast<std::size_t>(i)],
                        b = points_[static_cast<std::size_t>((i + 1) % n)];
        // Neighbouring segments share an end point and would count as crossing, so the search
        // starts two further on; the check below skips the last and first pair for the same
        // reason.
        for (int j = i + 2; j < n; ++j) {
            if ((j + 1) % n == i) continue;
            const glm::vec2 c = points_[static_cast<std::size_t>(j)],
                            d = points_[static_cast<std::size_t>((j + 1) % n)];
            const float den = Cross(b - a, d - c);
            if (std::abs(den) < 1e-9f) continue;
            const float u = Cross(c - a, d - c) / den;
            const float v = Cross(c - a, b - a) / den;
            if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
            Crossing x;
            x.point = a + (b - a) * u;
            x.first = starts_[static_cast<std::size_t>(i)] + glm::distance(a, b) * u;
            x.second = starts_[static_cast<std::size_t>(j)] + glm::distance(c, d) * v;
            // The first crossing found is returned and later ones are not looked for. Since i is
            // below j, the distances come out in lap order.
            return x;
        }
    }
    return std::nullopt;
}

std::vector<glm::vec2> RacingTrack::Offset(float offset) const {
    std::vector<glm::vec2> out;
    const int n = segmentCount();
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const glm::vec2 prev = points_[static_cast<std::size_t>((i + n - 1) % n)];
        const glm::vec2 here = points_[static_cast<std::size_t>(i)];
        const glm::vec2 next = points_[static_cast<std::size_t>((i + 1) % n)];
        // Neighbouring points must differ, since normalizing a zero vector gives NaN.
        const glm::vec2 d1 = glm::normalize(here - prev), d2 = glm::normalize(next - here);
        glm::vec2 miter = Left(d1) + Left(d2);
        const float m = glm::length(miter);
        miter = m > 1e-6f ? miter / m : Left(d2);
        // Keep the corner's width: the miter grows as the turn sharpens (capped for safety).
        const float scale = std::min(2.0f, 1.0f / std::max(0.5f, glm::dot(miter, Left(d2))));
        // At a right-angle corner the dot product is about 0.71 and the scale about 1.41, which
        // keeps the edge at the full offset from both segments.
        out.push_back(here + miter * offset * scale);
    }
    return out;
}

}  // namespace minigames
