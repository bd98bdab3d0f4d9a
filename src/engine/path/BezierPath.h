#pragma once
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Event.h"

namespace engine {

// What a walker does when it runs past either end of an open path. A closed path always loops.
enum class EndOfPath { Loop, Reverse, Stop };

// A chain of cubic Bezier segments in the plane, with an evenly sampled vertex path for walking it
// by distance. Points are world units; angles are degrees counter-clockwise from +x (the direction
// of travel). The path is a plain value: copy it freely; OnChanged is not copied.
//
// Storage: points_ holds anchor, control, control, anchor, ... (3 n + 1 points for n segments of an
// open path; a closed path's last segment returns to the first anchor and adds two controls).
class BezierPath {
public:
    BezierPath() = default;
    BezierPath(const BezierPath& o) : points_(o.points_), closed_(o.closed_), spacing_(o.spacing_) {
        Sample();
    }
    BezierPath& operator=(const BezierPath& o) {
        if (this != &o) {
            points_ = o.points_;
            closed_ = o.closed_;
            spacing_ = o.spacing_;
            Sample();
            OnChanged.Raise();
        }
        return *this;
    }

    // A smooth path through `anchors` in order: each anchor's two control points lie on the line
    // parallel to the chord of its neighbours, a third of the way to each neighbour (Catmull-Rom).
    // An open path's ends get straight-line controls. Fewer than two anchors make an empty path
    // (or a single point).
    static BezierPath Smooth(const std::vector<glm::vec2>& anchors, bool closed, float spacing = 0.05f);
    // From explicit points (anchor, control, control, anchor, ...); a list of another length
    // keeps the whole segments it holds.
    static BezierPath FromPoints(std::vector<glm::vec2> points, bool closed, float spacing = 0.05f);

    // Replaces the points and raises OnChanged.
    void SetPoints(std::vector<glm::vec2> points, bool closed);

    int SegmentCount() const;
    bool closed() const { return closed_; }
    const std::vector<glm::vec2>& points() const { return points_; }
    // The point at t (0..1, clamped) of segment i (clamped to the segments there are).
    glm::vec2 Evaluate(int segment, float t) const;

    // The sampled path's length and its first vertex (the first anchor).
    float length() const { return length_; }
    glm::vec2 FirstPoint() const;
    bool empty() const { return vertices_.empty(); }

    // The point and the direction of travel at `distance` along the path under `rule`; a closed
    // path loops whatever the rule.
    glm::vec2 PointAtDistance(float distance, EndOfPath rule = EndOfPath::Loop) const;
    float RotationAtDistance(float distance, EndOfPath rule = EndOfPath::Loop) const;
    // The distance along the path of the point on it closest to `p`, and that point.
    float ClosestDistance(glm::vec2 p) const;
    glm::vec2 ClosestPoint(glm::vec2 p) const;

    // Raised whenever the points change (SetPoints, assignment).
    Event<> OnChanged;

private:
    void Sample();
    // Distance folded into 0..length under the rule; `backward` is set while a Reverse walker
    // is on its way back.
    float Fold(float distance, EndOfPath rule, bool* backward) const;
    // The segment index and local fraction of sampled vertex k's neighbourhood at distance d.
    std::size_t VertexBefore(float d) const;

    std::vector<glm::vec2> points_;
    bool closed_ = false;
    float spacing_ = 0.05f;
    std::vector<glm::vec2> vertices_;
    std::vector<float> distances_;
    float length_ = 0.0f;
};

}  // namespace engine
