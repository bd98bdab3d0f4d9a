#pragma once
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer2D.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

// A polyline of a given width (world units), coloured from startColor to endColor along its
// length. Points are in world space, or local to the object with useWorldSpace = false.
// Corners are mitred (the mitre is clamped so sharp turns do not spike).
class LineRenderer : public Renderer2D, public ITweenColor {
public:
    std::vector<glm::vec2> positions;
    float width = 0.1f;
    Color startColor = colors::White;
    Color endColor = colors::White;
    bool loop = false;
    bool useWorldSpace = true;

    void SetPositions(const std::vector<glm::vec2>& p) { positions = p; }
    void SetColor(Color c) { startColor = endColor = c; }
    void Emit(FrameContext& ctx) override;
    Color TweenColor() const override { return startColor; }
    void SetTweenColor(Color c) override { SetColor(c); }

private:
    std::vector<glm::vec2> work_;
    std::vector<int> indices_;
};

}  // namespace engine
