#pragma once
#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace minigames {

// The z of the cross product of two plane vectors: > 0 when b turns left of a.
inline float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The centre line of a race track: a closed, smoothed polyline measured by distance along it from
// the finish line (distance 0). The road, its walls, the waypoints, the computer players' line
// and the race order all come from it.
class RacingTrack {
public:
    // Rounds the corners of the closed control polygon (corner cutting, `rounds` times) and starts
    // the line at the point nearest `finish`. Fewer than three control points give an empty track.
    static RacingTrack FromControlPoints(const std::vector<glm::vec2>& controls, glm::vec2 finish,
                                         int rounds = 3);

    bool empty() const { return points_.size() < 3; }
    float length() const { return length_; }
    const std::vector<glm::vec2>& points() const { return points_; }
    int segmentCount() const { return static_cast<int>(points_.size()); }
    // Distance from the finish to the start of segment i (segment i runs from point i to i + 1).
    float SegmentStart(int i) const;

    // The point and the unit direction of travel at a distance along the line (any distance: it
    // wraps round the lap).
    glm::vec2 PointAt(float s) const;
    glm::vec2 DirectionAt(float s) const;
    // The turn, in degrees, between the direction at s and the direction `ahead` further on.
    float TurnAhead(float s, float ahead) const;
    // Wraps a distance into [0, length).
    float Wrap(float s) const;

    struct Projection {
        int segment = 0;
        float s = 0.0f;         // distance along the line of the nearest point
        float offset = 0.0f;    // signed distance from the line (left of travel is positive)
        float distance = 0.0f;  // unsigned
    };
    // The nearest point of the line to `p` among the segments within `window` of `hint` (window < 0:
    // the whole line). Near a crossing the hint keeps a car on its own pass.
    Projection Project(glm::vec2 p, int hint = 0, int window = -1) const;

    // Where the line crosses itself: the two distances (the first pass first), if it does.
    struct Crossing {
        glm::vec2 point{0.0f};
        float first = 0.0f;
        float second = 0.0f;
    };
    std::optional<Crossing> FindCrossing() const;

    // The line moved sideways by `offset` (left of travel positive): a wall or road edge.
    std::vector<glm::vec2> Offset(float offset) const;

private:
    std::vector<glm::vec2> points_;
    std::vector<float> starts_;
    float length_ = 0.0f;
};

}  // namespace minigames
