#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void ParticleSystem::Awake() { particles_.resize(static_cast<std::size_t>(std::max(1, settings.maxParticles))); }

void ParticleSystem::Emit(int count) {
    if (particles_.size() != static_cast<std::size_t>(std::max(1, settings.maxParticles)))
        particles_.resize(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
    Random& rng = random();
    const glm::vec2 origin = transform().position();
    const float baseAngle = transform().rotation() + 90.0f;
    for (int i = 0; i < count && alive_ < int(particles_.size()); ++i) {
        Particle& p = particles_[alive_++];
        const float ang = baseAngle + rng.Range(-0.5f, 0.5f) * settings.spreadDegrees;
        const float speed = rng.Range(settings.speedMin, settings.speedMax);
        p.pos = origin + (settings.emitRadius > 0.0f ? rng.InsideUnitCircle() * settings.emitRadius : glm::vec2(0.0f));
        p.vel = math::Direction(ang) * speed;
        p.age = 0.0f;
        p.life = std::max(0.01f, settings.lifetime + rng.Range(-settings.lifetimeRandom, settings.lifetimeRandom));
        p.rotation = rng.Range(0.0f, 360.0f);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (playing && settings.rateOverTime > 0.0f) {
        emitDebt_ += settings.rateOverTime * dt;
        const int n = int(emitDebt_);
        emitDebt_ -= float(n);
        if (n > 0) Emit(n);
    }
    const float dragK = std::max(0.0f, 1.0f - settings.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_[--alive_];  // swap-remove keeps the live ones packed
            continue;
        }
        p.vel = (p.vel + settings.gravity * dt) * dragK;
        p.pos += p.vel * dt;
        ++i;
    }
}

void ParticleSystem::Update() {
    const Time& t = time();
    Simulate(settings.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Emit(FrameContext& ctx) {
    if (alive_ == 0) return;
    const Sprite* s = sprite ? sprite : ctx.graphics.atlas().Find("particle");
    if (!s) s = ctx.graphics.atlas().white();
    ctx.list.SetBlend(settings.additive ? BlendMode::Additive : BlendMode::Alpha);
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        const float f = p.age / p.life;
        const float size = settings.startSize + (settings.endSize - settings.startSize) * f;
        if (size <= 0.0f) continue;
        const Color c = settings.startColor + (settings.endColor - settings.startColor) * f;
        const Affine2 m = ctx.worldToDevice * Affine2::TRS(p.pos, p.rotation, glm::vec2(size));
        EmitSpriteRect(ctx.list, *s, m, {-0.5f, -0.5f}, {0.5f, 0.5f}, c);
    }
    ctx.list.SetBlend(BlendMode::Alpha);
}

void Light2D::OnEnable() {
    world_ = scene().GetSystem<RenderWorld>();
    if (world_) world_->Add(this);
}

void Light2D::OnDisable() {
    if (world_) world_->Remove(this);
}

void DarknessLayer::Emit(FrameContext& ctx) {
    if (!ctx.camera) return;
    const float dw = ctx.screen.width * ctx.screen.pixelScale, dh = ctx.screen.height * ctx.screen.pixelScale;
    const float cell = std::max(4.0f, cellPixels * ctx.screen.pixelScale);
    const int gw = int(std::ceil(dw / cell)) + 1, gh = int(std::ceil(dh / cell)) + 1;
    if (gw != gridW_ || gh != gridH_) {
        gridW_ = gw;
        gridH_ = gh;
        indices_.clear();
        for (int y = 0; y + 1 < gh; ++y)
            for (int x = 0; x + 1 < gw; ++x) {
                const int a = y * gw + x;
                indices_.insert(indices_.end(), {a, a + 1, a + gw + 1, a, a + gw + 1, a + gw});
            }
    }
    // Lights in device pixels.
    const Affine2& m = ctx.worldToDevice;
    const float pxPerUnit = std::sqrt(std::abs(m.Determinant()));
    const Sprite& white = *ctx.graphics.atlas().white();
    const glm::vec2 uv{(white.uv.x + white.uv.z) * 0.5f, (white.uv.y + white.uv.w) * 0.5f};
    DrawVertex* v = ctx.list.AddMesh(white.page, gw * gh, indices_.data(), int(indices_.size()));
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            const glm::vec2 p{std::min(x * cell, dw), std::min(y * cell, dh)};
            float lit = 0.0f;
            for (const Light2D* l : ctx.lights) {
                if (l->intensity <= 0.0f || l->radius <= 0.0f) continue;
                const glm::vec2 c = m.Apply(l->transform().position());
                const float r = l->radius * pxPerUnit;
                const float d = glm::length(p - c) / r;
                if (d >= 1.0f) continue;
                // Smooth fall-off; intensity above 1 saturates the middle.
                const float fall = (1.0f - d * d) * (1.0f - d * d);
                lit += fall * l->intensity;
            }
            Color c = color;
            c.a *= 1.0f - std::min(1.0f, lit);
            v[y * gw + x] = DrawList::MakeVertex(p, c, uv);
        }
}

void GradientBackdrop::Emit(FrameContext& ctx) {
    const float dw = ctx.screen.width * ctx.screen.pixelScale, dh = ctx.screen.height * ctx.screen.pixelScale;
    const Sprite& white = *ctx.graphics.atlas().white();
    const glm::vec2 corners[4] = {{0, 0}, {dw, 0}, {dw, dh}, {0, dh}};
    const glm::vec2 c{(white.uv.x + white.uv.z) * 0.5f, (white.uv.y + white.uv.w) * 0.5f};
    const glm::vec2 uvs[4] = {c, c, c, c};
    const Color cols[4] = {top, top, bottom, bottom};
    ctx.list.AddQuad(white.page, corners, uvs, cols);
}

}  // namespace engine
