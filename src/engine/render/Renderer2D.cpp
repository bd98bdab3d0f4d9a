/*
 * Gives each renderer a serial from one shared counter, adds it to its scene's RenderWorld on
 * enable and removes it on disable.
 */
#include "engine/render/Renderer2D.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
uint64_t nextSerial = 1;
}

Renderer2D::Renderer2D() : serial_(nextSerial++) {}

void Renderer2D::OnEnable() {
    world_ = scene().GetSystem<RenderWorld>();
    if (world_) world_->Add(this);
}

void Renderer2D::OnDisable() {
    if (world_) world_->Remove(this);
}

}  // namespace engine
