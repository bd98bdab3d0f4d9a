/*
 * Turns a list of cubic control points into a polyline with a running arc length, then answers
 * questions about position, heading and nearest point by distance along that polyline. Smooth and
 * FromPoints both end in SetPoints, which trims the list, calls Sample to rebuild the polyline and
 * then raises OnChanged. Sample fills vertices_ and distances_ in step, one distance for each
 * vertex, and length_ with the total. The distance queries read only those three: Fold brings a
 * distance into 0..length_, VertexBefore finds the sampled piece, and the caller interpolates
 * inside it.
 */
#include "engine/path/BezierPath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
glm::vec2 Cubic(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float t) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}
constexpr float RAD_TO_DEG = 57.29578f;
}  // namespace

BezierPath BezierPath::Smooth(const std::vector<glm::vec2>& anchors, bool closed, float spacing) {
    std::vector<glm::vec2> pts;
    const std::size_t n = anchors.size();
    if (n == 1) pts.push_back(anchors[0]);
    if (n >= 2) {
        // Closing takes three anchors; with two, the path is built open and the flag is cleared
        // below.
        const bool loop = closed && n >= 3;
        const std::size_t segments = loop ? n : n - 1;
        auto anchor = [&](std::ptrdiff_t i) {
            // Adding n before the second modulo brings -1 back into range: with four anchors it
            // gives index 3.
            if (loop) return anchors[static_cast<std::size_t>((i % static_cast<std::ptrdiff_t>(n) + n) % n)];
            // Past an open end the end anchor is repeated, so anchors (0,0) and (6,0) get controls
            // (1,0) and (5,0).
            return anchors[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, n - 1))];
        };
        pts.push_back(anchors[0]);
        for (std::size_t s = 0; s < segments; ++s) {
            const auto i = static_cast<std::ptrdiff_t>(s);
            const glm::vec2 p0 = anchor(i - 1), p1 = anchor(i), p2 = anchor(i + 1), p3 = anchor(i + 2);
            // The previous segment placed its last control at p1 - (p2 - p0) / 6, the mirror image
            // of this one, so the curve passes through p1 without a kink.
            pts.push_back(p1 + (p2 - p0) / 6.0f);
            pts.push_back(p2 - (p3 - p1) / 6.0f);
            pts.push_back(p2);
        }
        closed = loop;
    } else {
        closed = false;
    }
    return FromPoints(std::move(pts), closed, spacing);
}

BezierPath BezierPath::FromPoints(std::vector<glm::vec2> points, bool closed, float spacing) {
    BezierPath path;
    // Sample divides by spacing_, so it has to be set before SetPoints. Zero, negative, tiny and
    // NaN values all fail the comparison and become 0.05.
    path.spacing_ = spacing > 0.001f ? spacing : 0.05f;
    path.SetPoints(std::move(points), closed);
    return path;
}

// Six points are cut to four, and two or three to a single point; an empty list skips the cut,
// where size() - 1 would wrap. Listeners are called last, so they already see the new vertices and
// length.
void BezierPath::SetPoints(std::vector<glm::vec2> points, bool closed) {
    // Whole segments only: 3 n + 1 points.
    if (points.size() > 1) points.resize(1 + (points.size() - 1) / 3 * 3);
    points_ = std::move(points);
    closed_ = closed;
    Sample();
    OnChanged.Raise();
}

int BezierPath::SegmentCount() const {
    return points_.size() < 4 ? 0 : static_cast<int>((points_.size() - 1) / 3);
}

glm::vec2 BezierPath::Evaluate(int segment, float t) const {
    if (points_.empty()) return glm::vec2(0.0f);
    const int n = SegmentCount();
    if (n == 0) return points_[0];
    const auto s = static_cast<std::size_t>(std::clamp(segment, 0, n - 1));
    return Cubic(points_[s * 3], points_[s * 3 + 1], points_[s * 3 + 2], points_[s * 3 + 3],
                 std::clamp(t, 0.0f, 1.0f));
}

glm::vec2 BezierPath::FirstPoint() const { return points_.empty() ? glm::vec2(0.0f) : points_[0]; }

void BezierPath::Sample() {
    vertices_.clear();
    distances_.clear();
    length_ = 0.0f;
    if (points_.empty()) return;
    vertices_.push_back(points_[0]);
    distances_.push_back(0.0f);
    // Walk each segment finely, dropping a vertex every `spacing` of arc length, so a walker at a
    // constant distance rate moves at a constant speed however the controls bunch up.
    const int n = SegmentCount();
    float since = 0.0f;
    glm::vec2 prev = points_[0];
    for (int s = 0; s < n; ++s) {
        const std::size_t b = static_cast<std::size_t>(s) * 3;
        const float rough = glm::distance(points_[b], points_[b + 1]) +
                            glm::distance(points_[b + 1], points_[b + 2]) +
                            glm::distance(points_[b + 2], points_[b + 3]);
        // The control polygon is never shorter than its curve, so the average step is at most an
        // eighth of the spacing: a polygon of 3 with spacing 0.5 takes 48 steps.
        const int steps = std::max(8, static_cast<int>(std::ceil(rough / spacing_ * 8.0f)));
        for (int k = 1; k <= steps; ++k) {
            const glm::vec2 p = Evaluate(s, static_cast<float>(k) / static_cast<float>(steps));
            const float d = glm::distance(prev, p);
            since += d;
            length_ += d;
            prev = p;
            // The final point is kept even when its gap is shorter than the spacing, so the
            // polyline ends exactly on the last anchor.
            const bool last = s == n - 1 && k == steps;
            if (since >= spacing_ || last) {
                vertices_.push_back(p);
                distances_.push_back(length_);
                since = 0.0f;
            }
        }
    }
}

float BezierPath::Fold(float distance, EndOfPath rule, bool* backward) const {
    if (backward) *backward = false;
    if (length_ <= 0.0f) return 0.0f;
    if (closed_ || rule == EndOfPath::Loop) {
        const float m = std::fmod(distance, length_);
        // fmod keeps the sign of the distance: -1 on a path of length 4 gives -1, which becomes 3.
        return m < 0.0f ? m + length_ : m;
    }
    if (rule == EndOfPath::Stop) return std::clamp(distance, 0.0f, length_);
    // Reverse: there and back again.
    const float period = length_ * 2.0f;
    float m = std::fmod(distance, period);
    if (m < 0.0f) m += period;
    // With length 4 the period is 8: distance 5 lies on the way back and becomes 3, with backward
    // set.
    if (m <= length_) return m;
    if (backward) *backward = true;
    return period - m;
}

std::size_t BezierPath::VertexBefore(float d) const {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    const std::size_t k =
        it == distances_.begin() ? 0 : static_cast<std::size_t>(it - distances_.begin()) - 1;
    // The cap keeps k + 1 a valid vertex when d equals length_; callers make sure there are at
    // least two vertices.
    return std::min(k, vertices_.size() >= 2 ? vertices_.size() - 2 : 0);
}

glm::vec2 BezierPath::PointAtDistance(float distance, EndOfPath rule) const {
    if (vertices_.empty()) return glm::vec2(0.0f);
    if (vertices_.size() == 1) return vertices_[0];
    const float d = Fold(distance, rule, nullptr);
    const std::size_t k = VertexBefore(d);
    const float span = distances_[k + 1] - distances_[k];
    const float t = span > 0.0f ? (d - distances_[k]) / span : 0.0f;
    return vertices_[k] + (vertices_[k + 1] - vertices_[k]) * std::clamp(t, 0.0f, 1.0f);
}

float BezierPath::RotationAtDistance(float distance, EndOfPath rule) const {
    if (vertices_.size() < 2) return 0.0f;
    bool backward = false;
    const float d = Fold(distance, rule, &backward);
    const std::size_t k = VertexBefore(d);
    glm::vec2 dir = vertices_[k + 1] - vertices_[k];
    if (backward) dir = -dir;
    return std::atan2(dir.y, dir.x) * RAD_TO_DEG;
}

float BezierPath::ClosestDistance(glm::vec2 p) const {
    if (vertices_.size() < 2) return 0.0f;
    float best = -1.0f, bestDistance = 0.0f;
    for (std::size_t k = 0; k + 1 < vertices_.size(); ++k) {
        const glm::vec2 a = vertices_[k], ab = vertices_[k + 1] - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 q = a + ab * t;
        const float e = glm::dot(p - q, p - q);
        // A negative best means nothing has been measured yet. The strict comparison keeps the
        // earliest of equally near pieces.
        if (best < 0.0f || e < best) {
            best = e;
            bestDistance = distances_[k] + (distances_[k + 1] - distances_[k]) * t;
        }
    }
    return bestDistance;
}

glm::vec2 BezierPath::ClosestPoint(glm::vec2 p) const {
    // Under Loop, the far end of an open path would fold from length_ to 0 and return the start.
    return PointAtDistance(ClosestDistance(p), EndOfPath::Stop);
}

}  // namespace engine
