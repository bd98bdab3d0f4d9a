#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A line through the points (a chain of two-sided segments), closed back to the first point when
// `loop` is set. Edges have no area: two edge colliders never collide with each other.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    void BuildShapes(physics_detail::ShapeBuilder& out) const override;

private:
    std::vector<glm::vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
};

}  // namespace engine
