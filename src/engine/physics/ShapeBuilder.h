#pragma once
#include <glm/vec2.hpp>

#include <span>

namespace engine::physics_detail {

// What a collider kind uses to describe its shapes, in its object's local space (the world adds
// the collider's offset, the object's scale and its place in the body). Any polygon may be given:
// concave ones and ones of more than eight corners are split into convex pieces.
class ShapeBuilder {
public:
    virtual void AddCircle(glm::vec2 center, float radius) = 0;
    virtual void AddPolygon(std::span<const glm::vec2> points) = 0;
    // A two-sided segment.
    virtual void AddEdge(glm::vec2 a, glm::vec2 b) = 0;

protected:
    ~ShapeBuilder() = default;
};

}  // namespace engine::physics_detail
