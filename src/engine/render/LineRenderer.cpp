/*
 * Builds a polyline as one strip-shaped mesh in the frame's draw list. Points are first brought to
 * world space in work_, then each gives two vertices, one on either side, which neighbouring
 * segments share. The triangle indices depend only on the point count, so they are made before
 * AddMesh hands back the vertices to fill in.
 */
#include "engine/render/LineRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void LineRenderer::Emit(FrameContext& ctx) {
    if (positions.size() < 2 || width <= 0.0f) return;
    work_.clear();
    const Transform& t = transform();
    for (glm::vec2 p : positions) work_.push_back(useWorldSpace ? p : t.TransformPoint(p));
    // Repeating the first point makes the closing segment an ordinary one; n then counts that
    // copy.
    if (loop) work_.push_back(work_.front());
    const std::size_t n = work_.size();
    const Sprite& white = *ctx.graphics.atlas().white();
    const glm::vec2 uv{(white.uv.x + white.uv.z) * 0.5f, (white.uv.y + white.uv.w) * 0.5f};

    indices_.clear();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int a = int(i * 2);
        // Point i owns vertices 2i and 2i + 1. Segment 1 has a = 2 and uses triangles 2, 3, 5 and
        // 2, 5, 4.
        indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    DrawVertex* v = ctx.list.AddMesh(white.DrawnPage(), int(n * 2), indices_.data(), int(indices_.size()));
    const float half = width * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
        auto dirOf = [&](std::size_t a, std::size_t b) {
            const glm::vec2 d = work_[b] - work_[a];
            const float len = glm::length(d);
            return len > 1e-6f ? d / len : glm::vec2(1.0f, 0.0f);
        };
        glm::vec2 normal;
        float scale = 1.0f;
        const bool closed = loop && (i == 0 || i == n - 1);
        if (i == 0 && !closed) {
            const glm::vec2 d = dirOf(0, 1);
            normal = {-d.y, d.x};
        } else if (i == n - 1 && !closed) {
            const glm::vec2 d = dirOf(n - 2, n - 1);
            normal = {-d.y, d.x};
        } else {
            // In a loop, points 0 and n - 1 coincide, so each skips the other when picking
            // neighbours. Both ends then get the same offset and the seam closes.
            const std::size_t prev = i == 0 ? n - 2 : i - 1, next = i == n - 1 ? 1 : i + 1;
            const glm::vec2 d0 = dirOf(prev, i == 0 ? n - 1 : i), d1 = dirOf(i, next);
            const glm::vec2 n0{-d0.y, d0.x}, n1{-d1.y, d1.x};
            glm::vec2 m = n0 + n1;
            const float ml = glm::length(m);
            m = ml > 1e-4f ? m / ml : n1;
            const float c = glm::dot(m, n1);
            // Dividing by the cosine keeps the width constant through a corner: a 90 degree turn
            // gives c = 0.707 and scale 1.41.
            scale = c > 0.25f ? 1.0f / c : 4.0f;
            normal = m;
        }
        const float f = n > 1 ? float(i) / float(n - 1) : 0.0f;
        const Color col = startColor + (endColor - startColor) * f;
        const glm::vec2 off = normal * half * scale;
        v[i * 2] = DrawList::MakeVertex(ctx.worldToDevice.Apply(work_[i] + off), col, uv);
        v[i * 2 + 1] = DrawList::MakeVertex(ctx.worldToDevice.Apply(work_[i] - off), col, uv);
    }
}

}  // namespace engine
