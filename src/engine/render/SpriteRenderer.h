#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer2D.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

struct Sprite;

// Draws a sprite at its object's pose: size = sprite pixels / pixelsPerUnit x the object's scale,
// placed by the sprite's pivot, tinted by `color` (multiplied), optionally mirrored.
class SpriteRenderer : public Renderer2D, public ITweenColor {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(const Sprite* s, Color c = colors::White) : sprite(s), color(c) {}

    const Sprite* sprite = nullptr;
    Color color = colors::White;
    bool flipX = false;
    bool flipY = false;
    // When above zero, the drawn size in world units instead of the sprite's own.
    glm::vec2 size{0.0f};

    void Emit(FrameContext& ctx) override;
    bool DrawnArea(const FrameContext& ctx, DeviceRect& out) const override;
    int OpaqueArea(const FrameContext& ctx, DeviceRect* out) const override;
    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
};

}  // namespace engine
