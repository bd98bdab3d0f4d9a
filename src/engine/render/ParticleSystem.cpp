/*
 * Draws particles, the darkness with its light circles, and a gradient over the whole view. A
 * particle system packs its live particles into the first alive_ slots: Emit(int) appends there,
 * Simulate ages, moves and removes them, and Emit(FrameContext&) only reads them. Light2D adds
 * itself to the scene's RenderWorld while enabled, and DarknessLayer goes through the frame's
 * lights to compute an alpha map, which it uploads to the atlas and draws as one quad.
 */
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
#include "engine/render/SpriteAtlas.h"

namespace engine {

void ParticleSystem::Awake() {
    particles_.resize(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
}

// Sizes the storage itself when needed, so a burst may come before Awake. Once the slots are full,
// the rest of the burst is dropped.
void ParticleSystem::Emit(int count) {
    if (particles_.size() != static_cast<std::size_t>(std::max(1, settings.maxParticles)))
        particles_.resize(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
    Random& rng = cosmeticRandom();
    const glm::vec2 origin = transform().position();
    const float baseAngle = transform().rotation() + 90.0f;
    for (int i = 0; i < count && alive_ < int(particles_.size()); ++i) {
        Particle& p = particles_[alive_++];
        // With spreadDegrees 60, directions fall within 30 degrees on either side of the up axis.
        const float ang = baseAngle + rng.Range(-0.5f, 0.5f) * settings.spreadDegrees;
        const float speed = rng.Range(settings.speedMin, settings.speedMax);
        p.pos = origin +
                (settings.emitRadius > 0.0f ? rng.InsideUnitCircle() * settings.emitRadius : glm::vec2(0.0f));
        p.vel = math::Direction(ang) * speed;
        p.age = 0.0f;
        // The floor keeps life above zero even when lifetimeRandom exceeds lifetime, since drawing
        // divides age by it.
        p.life =
            std::max(0.01f, settings.lifetime + rng.Range(-settings.lifetimeRandom, settings.lifetimeRandom));
        p.rotation = rng.Range(0.0f, 360.0f);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (playing && settings.rateOverTime > 0.0f) {
        // The fraction of a particle is carried over, so slow rates work at high frame rates. Rate
        // 10 with dt 0.25 gives 2.5: two are emitted and 0.5 waits for the next step.
        emitDebt_ += settings.rateOverTime * dt;
        const int n = int(emitDebt_);
        emitDebt_ -= float(n);
        if (n > 0) Emit(n);
    }
    // Clamped at zero so that strong drag or a long step stops a particle instead of reversing it:
    // drag 5 with dt 0.3 would give -0.5.
    const float dragK = std::max(0.0f, 1.0f - settings.drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_[--alive_];  // swap-remove keeps the live ones packed
            // i stays put, because the slot now holds a particle that this step has not handled
            // yet.
            continue;
        }
        // Velocity changes before position, so gravity already acts on this step's movement, and
        // drag also damps the speed gravity just added.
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
    // The soft dot is looked up once, not by name every frame.
    if (!sprite && !defaultSprite_) {
        defaultSprite_ = ctx.graphics.atlas().Find("particle");
        // Once white is taken as the fallback it stays, even if a "particle" sprite is added
        // later.
        if (!defaultSprite_) defaultSprite_ = ctx.graphics.atlas().white();
    }
    const Sprite* s = sprite ? sprite : defaultSprite_;
    ctx.list.SetBlend(settings.additive ? BlendMode::Additive : BlendMode::Alpha);
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        // Simulate removes particles as soon as age reaches life, so f stays below 1 for those it
        // leaves.
        const float f = p.age / p.life;
        const float size = settings.startSize + (settings.endSize - settings.startSize) * f;
        if (size <= 0.0f) continue;
        const Color c = settings.startColor + (settings.endColor - settings.startColor) * f;
        const Affine2 m = ctx.worldToDevice * Affine2::TRS(p.pos, p.rotation, glm::vec2(size));
        EmitSpriteRect(ctx.list, *s, m, {-0.5f, -0.5f}, {0.5f, 0.5f}, c);
    }
    // The blend mode belongs to the shared draw list, so it is put back for whatever is drawn
    // next.
    ctx.list.SetBlend(BlendMode::Alpha);
}

void Light2D::OnEnable() {
    // The world is remembered so OnDisable leaves the same one; it is null in a scene without a
    // RenderWorld.
    world_ = scene().GetSystem<RenderWorld>();
    if (world_) world_->Add(this);
}

void Light2D::OnDisable() {
    if (world_) world_->Remove(this);
}

void DarknessLayer::Emit(FrameContext& ctx) {
    if (!ctx.camera) return;
    const float dw = ctx.screen.width * ctx.screen.pixelScale, dh = ctx.screen.height * ctx.screen.pixelScale;
    cell_ = std::max(4.0f, cellPixels * ctx.screen.pixelScale);
    // The extra point puts the last column and row on or past the screen edge: 100 pixels with
    // cell 16 give 8 points, the last at 112.
    const int gw = int(std::ceil(dw / cell_)) + 1, gh = int(std::ceil(dh / cell_)) + 1;
    if (pixels_.width != gw || pixels_.height != gh) pixels_ = Bitmap(gw, gh);
    // Lights in device pixels.
    const Affine2& m = ctx.worldToDevice;
    // The square root of the area scale gives one factor for the radius, so lights stay round even
    // under an uneven transform.
    const float pxPerUnit = std::sqrt(std::abs(m.Determinant()));
    const uint8_t r = uint8_t(std::clamp(color.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    const uint8_t g = uint8_t(std::clamp(color.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    const uint8_t b = uint8_t(std::clamp(color.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = 0; y < gh; ++y) {
        uint8_t* row = pixels_.Row(y);
        for (int x = 0; x < gw; ++x) {
            const glm::vec2 p{x * cell_, y * cell_};
            float lit = 0.0f;
            for (const Light2D* l : ctx.lights) {
                if (l->intensity <= 0.0f || l->radius <= 0.0f) continue;
                const glm::vec2 c = m.Apply(l->transform().position());
                const float rr = l->radius * pxPerUnit;
                const glm::vec2 d = p - c;
                const float d2 = glm::dot(d, d) / (rr * rr);
                if (d2 >= 1.0f) continue;
                // Smooth fall-off; intensity above 1 saturates the middle.
                lit += (1.0f - d2) * (1.0f - d2) * l->intensity;
            }
            uint8_t* px = row + x * 4;
            px[0] = r;
            px[1] = g;
            px[2] = b;
            px[3] = uint8_t(a * (1.0f - std::min(1.0f, lit)) * 255.0f + 0.5f);
        }
    }
    SpriteAtlas& atlas = ctx.graphics.atlas();
    // map_ follows the new picture whenever there is none yet or the old one could not be updated.
    if (!map_ || !atlas.UpdateDynamic(map_, pixels_)) map_ = atlas.AddDynamic(pixels_);
    // Texel centres on the grid points: the picture reaches half a cell past them.
    const float x0 = -cell_ * 0.5f, y0 = -cell_ * 0.5f, x1 = (gw - 0.5f) * cell_, y1 = (gh - 0.5f) * cell_;
    const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    ctx.list.AddQuad(map_->DrawnPage(), corners, map_->uv, colors::White);
}

bool GradientBackdrop::DrawnArea(const FrameContext& ctx, DeviceRect& out) const {
    // Has to match the rectangle that Emit fills; the object's own transform plays no part in
    // either.
    out = {0.0f, 0.0f, ctx.screen.width * ctx.screen.pixelScale, ctx.screen.height * ctx.screen.pixelScale};
    return true;
}

void GradientBackdrop::Emit(FrameContext& ctx) {
    const float dw = ctx.screen.width * ctx.screen.pixelScale, dh = ctx.screen.height * ctx.screen.pixelScale;
    const Sprite& white = *ctx.graphics.atlas().white();
    const glm::vec2 corners[4] = {{0, 0}, {dw, 0}, {dw, dh}, {0, dh}};
    const glm::vec2 c{(white.uv.x + white.uv.z) * 0.5f, (white.uv.y + white.uv.w) * 0.5f};
    const glm::vec2 uvs[4] = {c, c, c, c};
    // The first two corners lie on the top edge, so the colour varies only from top to bottom.
    const Color cols[4] = {top, top, bottom, bottom};
    ctx.list.AddQuad(white.DrawnPage(), corners, uvs, cols);
}

}  // namespace engine
