#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// Shows the physics world's bodies, contacts and joints over the arena, for tuning and bug
// hunts. `source` is asked every frame to draw through this renderer, typically
//   debug.source = [&world](PhysicsDebugDraw& d) { world.DrawDebug(d); };
// Shapes get a translucent fill and a thin outline in a colour per kind (static grey, dynamic
// pink, kinematic blue, sleeping dim, triggers yellow, contacts red, joints green). Lines keep
// their width in pixels whatever the zoom. Drawn on top of the world by default.
class PhysicsDebugRenderer : public Renderer2D, public PhysicsDebugDraw {
public:
    PhysicsDebugRenderer() { sortingLayer = 1000; }
    std::function<void(PhysicsDebugDraw&)> source;
    float lineWidthPixels = 2.0f;
    float fillAlpha = 0.25f;

    static Color ColorOf(Style style);

    void Emit(FrameContext& ctx) override;
    void DrawPolygon(std::span<const glm::vec2> points, Style style) override;
    void DrawCircle(glm::vec2 center, float radius, float rotation, Style style) override;
    void DrawSegment(glm::vec2 a, glm::vec2 b, Style style) override;
    void DrawPoint(glm::vec2 p, Style style) override;

private:
    void Line(glm::vec2 a, glm::vec2 b, Color c);  // device pixels
    void Fill(std::span<const glm::vec2> devicePoints, Color c);
    FrameContext* ctx_ = nullptr;
    std::vector<glm::vec2> work_;
    std::vector<int> indices_;
};

}  // namespace engine
