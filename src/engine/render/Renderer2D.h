#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

struct FrameContext;
class RenderWorld;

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

private:
    uint64_t serial_;
    RenderWorld* world_ = nullptr;
};

}  // namespace engine
