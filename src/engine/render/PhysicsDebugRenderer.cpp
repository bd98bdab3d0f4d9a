/*
 * Draws physics shapes as tinted fills with outlines of constant pixel width. Emit publishes the
 * frame in ctx_ and calls source, which calls back into the Draw methods; outside that call ctx_
 * is null and they do nothing. The Draw methods convert world points to device pixels first, and
 * Line and Fill work only in those, which keeps line width independent of zoom. Polygons and
 * circles share work_ as their buffer of converted points.
 */
#include "engine/render/PhysicsDebugRenderer.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr int CIRCLE_SEGMENTS = 24;

// The middle of the white sprite is used for every vertex, so the vertex colour alone decides the
// result and filtering cannot pull in neighbouring atlas pixels.
glm::vec2 WhiteUv(Graphics& g) {
    const Sprite& w = *g.atlas().white();
    return {(w.uv.x + w.uv.z) * 0.5f, (w.uv.y + w.uv.w) * 0.5f};
}
}  // namespace

Color PhysicsDebugRenderer::ColorOf(Style style) {
    switch (style) {
        case Style::Static: return {0.62f, 0.66f, 0.70f, 1.0f};
        case Style::Dynamic: return {0.96f, 0.45f, 0.62f, 1.0f};
        case Style::Kinematic: return {0.40f, 0.62f, 0.98f, 1.0f};
        case Style::Sleeping: return {0.55f, 0.50f, 0.58f, 1.0f};
        case Style::Trigger: return {1.00f, 0.85f, 0.25f, 1.0f};
        case Style::Contact: return {1.00f, 0.25f, 0.20f, 1.0f};
        case Style::Joint: return {0.35f, 0.90f, 0.55f, 1.0f};
    }
    // Reached only by a value outside the listed styles.
    return colors::White;
}

void PhysicsDebugRenderer::Emit(FrameContext& ctx) {
    if (!source) return;
    ctx_ = &ctx;
    source(*this);
    ctx_ = nullptr;
}

void PhysicsDebugRenderer::Line(glm::vec2 a, glm::vec2 b, Color c) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d);
    const float half = lineWidthPixels * ctx_->screen.pixelScale * 0.5f;
    const glm::vec2 n = len > 1e-4f ? glm::vec2(-d.y, d.x) / len * half : glm::vec2(0.0f, half);
    // Each end is pushed out by half the width, so outline segments overlap at corners instead of
    // leaving notches. A line from (0,0) to (10,0) with half 1 covers x from -1 to 11; one without
    // length becomes a square.
    const glm::vec2 ext = len > 1e-4f ? d / len * half : glm::vec2(half, 0.0f);
    const glm::vec2 corners[4] = {a - ext + n, b + ext + n, b + ext - n, a - ext - n};
    const glm::vec2 uv = WhiteUv(ctx_->graphics);
    const glm::vec2 uvs[4] = {uv, uv, uv, uv};
    const Color cs[4] = {c, c, c, c};
    ctx_->list.AddQuad(ctx_->graphics.atlas().white()->DrawnPage(), corners, uvs, cs);
}

void PhysicsDebugRenderer::Fill(std::span<const glm::vec2> pts, Color c) {
    if (pts.size() < 3 || c.a <= 0.0f) return;
    indices_.clear();
    // A fan around point 0, which fits convex outlines. Five points give the triangles 0-1-2,
    // 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < int(pts.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    DrawVertex* v = ctx_->list.AddMesh(ctx_->graphics.atlas().white()->DrawnPage(), int(pts.size()),
                                       indices_.data(), int(indices_.size()));
    const glm::vec2 uv = WhiteUv(ctx_->graphics);
    for (std::size_t i = 0; i < pts.size(); ++i) v[i] = DrawList::MakeVertex(pts[i], c, uv);
}

void PhysicsDebugRenderer::DrawPolygon(std::span<const glm::vec2> points, Style style) {
    if (!ctx_ || points.empty()) return;
    work_.clear();
    for (glm::vec2 p : points) work_.push_back(ctx_->worldToDevice.Apply(p));
    const Color c = ColorOf(style);
    // With fillAlpha 0, Fill returns early and just the outline remains.
    Fill(work_, {c.r, c.g, c.b, c.a * fillAlpha});
    // The modulo joins the last point to the first. Two points have no fill but still show as a
    // line.
    for (std::size_t i = 0; i < work_.size(); ++i) Line(work_[i], work_[(i + 1) % work_.size()], c);
}

void PhysicsDebugRenderer::DrawCircle(glm::vec2 center, float radius, float rotation, Style style) {
    if (!ctx_) return;
    work_.clear();
    for (int i = 0; i < CIRCLE_SEGMENTS; ++i) {
        const float a = float(i) / CIRCLE_SEGMENTS * 6.2831853f;
        // Rim points are converted one by one, so the circle follows any stretch or skew in the
        // transform.
        work_.push_back(ctx_->worldToDevice.Apply(center + glm::vec2(std::cos(a), std::sin(a)) * radius));
    }
    const Color c = ColorOf(style);
    Fill(work_, {c.r, c.g, c.b, c.a * fillAlpha});
    for (std::size_t i = 0; i < work_.size(); ++i) Line(work_[i], work_[(i + 1) % work_.size()], c);
    // A spoke shows how the body turns.
    const float r = rotation * 0.0174532925f;
    Line(ctx_->worldToDevice.Apply(center),
         ctx_->worldToDevice.Apply(center + glm::vec2(std::cos(r), std::sin(r)) * radius), c);
}

void PhysicsDebugRenderer::DrawSegment(glm::vec2 a, glm::vec2 b, Style style) {
    if (!ctx_) return;
    Line(ctx_->worldToDevice.Apply(a), ctx_->worldToDevice.Apply(b), ColorOf(style));
}

void PhysicsDebugRenderer::DrawPoint(glm::vec2 p, Style style) {
    if (!ctx_) return;
    const glm::vec2 d = ctx_->worldToDevice.Apply(p);
    // The half side is two line widths, so the box is four widths across at any zoom.
    const float h = lineWidthPixels * 2.0f * ctx_->screen.pixelScale;
    const glm::vec2 box[4] = {d + glm::vec2(-h, -h), d + glm::vec2(h, -h), d + glm::vec2(h, h),
                              d + glm::vec2(-h, h)};
    Fill(box, ColorOf(style));
}

}  // namespace engine
