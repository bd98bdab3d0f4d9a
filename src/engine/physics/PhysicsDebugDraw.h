#pragma once
#include <glm/vec2.hpp>

#include <span>

namespace engine {

// What the physics world draws for debugging, to be implemented by the renderer (which picks the
// colours). Everything is in world units; PhysicsWorld::DrawDebug calls it synchronously.
class PhysicsDebugDraw {
public:
    enum class Style { Static, Dynamic, Kinematic, Sleeping, Trigger, Contact, Joint };
    virtual ~PhysicsDebugDraw() = default;
    // A closed convex outline.
    virtual void DrawPolygon(std::span<const glm::vec2> points, Style style) = 0;
    // rotation in degrees, to show how a circle turns.
    virtual void DrawCircle(glm::vec2 center, float radius, float rotation, Style style) = 0;
    virtual void DrawSegment(glm::vec2 a, glm::vec2 b, Style style) = 0;
    virtual void DrawPoint(glm::vec2 p, Style style) = 0;
};

}  // namespace engine
