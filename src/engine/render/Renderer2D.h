#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

struct FrameContext;
class RenderWorld;

// A rectangle of device pixels, x0 <= x < x1, y0 <= y < y1 (y down).
struct DeviceRect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0.0f; }
    bool Contains(const DeviceRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
};

// Base of everything drawn in the world (sprites, lines, particles, the darkness layer).
// Draw order: sortingLayer, then sortingOrder, then creation order. A renderer draws while it is
// enabled and its object active; it finds its scene's RenderWorld when enabled (none: not drawn).
class Renderer2D : public Component {
public:
    Renderer2D();
    int sortingLayer = 0;
    int sortingOrder = 0;

    uint64_t serial() const { return serial_; }
    void OnEnable() override;
    void OnDisable() override;
    virtual void Emit(FrameContext& ctx) = 0;
    // Where this frame's Emit may draw; false when the renderer cannot say (it is then always
    // drawn whole).
    virtual bool DrawnArea(const FrameContext&, DeviceRect&) const { return false; }
    // Up to MAX_OPAQUE parts of the screen this frame's Emit paints fully opaque, and how many:
    // what sorts under them never shows there, so the frame leaves it out (an arena's backdrop
    // under its floor).
    static constexpr int MAX_OPAQUE = 2;
    virtual int OpaqueArea(const FrameContext&, DeviceRect* /*out: MAX_OPAQUE*/) const { return 0; }

private:
    friend class RenderWorld;
    uint64_t serial_;
    RenderWorld* world_ = nullptr;
    // Kept by the RenderWorld to find the bottom layers that stay the same from frame to frame.
    struct Stillness {
        uint64_t hash = 0;     // of what the last frame's Emit wrote
        int64_t seen = -1;     // that frame's number (-1: never drawn since enabled)
        int64_t changed = 0;   // the frame it last wrote something new
        float changeRate = 1;  // changes per frame lately
        float fill = 0;        // screens of pixels it filled
        bool baked = false;    // in the baked layer last frame
        bool live = false;     // draws a picture redrawn while the game runs
    } still_;
};

}  // namespace engine
