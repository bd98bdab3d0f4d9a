/*
 * Turns a sprite component into a textured rectangle for the frame, and reports which device area
 * it touches and which parts it surely covers. All three answers start from the same Place result,
 * a local rectangle and its matrix to device space, so they agree on pose and size. Each checks
 * for a null sprite first, because Place dereferences it.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
struct Placed {
    Affine2 m;
    glm::vec2 min, max;
};

// `size` counts when both sides are above zero. The pivot lands on the object's origin: a 2 x 1
// sprite with a centred pivot spans -1, -0.5 to 1, 0.5.
Placed Place(const SpriteRenderer& r, const FrameContext& ctx) {
    const Transform& t = r.transform();
    const Affine2 m = ctx.worldToDevice * Affine2::TRS(t.position(), t.rotation(), t.lossyScale());
    const glm::vec2 sz = (r.size.x > 0.0f && r.size.y > 0.0f) ? r.size : r.sprite->worldSize();
    const glm::vec2 min = -r.sprite->pivot * sz;
    return {m, min, min + sz};
}

// Takes two opposite corners in either order, so mirrored input works; all four are transformed
// because a turn can make any of them the extreme.
DeviceRect BoundsOf(const Affine2& m, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 p[4] = {m.Apply(a), m.Apply({b.x, a.y}), m.Apply(b), m.Apply({a.x, b.y})};
    DeviceRect r{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const glm::vec2& q : p) {
        r.x0 = std::min(r.x0, q.x);
        r.y0 = std::min(r.y0, q.y);
        r.x1 = std::max(r.x1, q.x);
        r.y1 = std::max(r.y1, q.y);
    }
    return r;
}
}  // namespace

void SpriteRenderer::Emit(FrameContext& ctx) {
    if (!sprite || color.a <= 0.0f) return;
    const Placed p = Place(*this, ctx);
    EmitSpriteRect(ctx.list, *sprite, p.m, p.min, p.max, color, flipX, flipY);
}

bool SpriteRenderer::DrawnArea(const FrameContext& ctx, DeviceRect& out) const {
    if (!sprite || color.a <= 0.0f) {
        out = {};
        return true;
    }
    const Placed p = Place(*this, ctx);
    out = BoundsOf(p.m, p.min, p.max);
    return true;
}

int SpriteRenderer::OpaqueArea(const FrameContext& ctx, DeviceRect* out) const {
    if (!sprite || color.a < 1.0f) return 0;
    // Testing the first part suffices, as the biggest comes first.
    if (sprite->opaque[0].z <= sprite->opaque[0].x) return 0;
    const Placed p = Place(*this, ctx);
    // Only a picture kept upright (turned by no more than a mirror) covers rectangles.
    if (std::abs(p.m.b) > 1e-4f * std::abs(p.m.a) || std::abs(p.m.c) > 1e-4f * std::abs(p.m.d)) return 0;
    const glm::vec2 size = p.max - p.min;
    auto localX = [&](float px) {
        // For a sprite 100 pixels and 2 units wide from -1, pixel 25 maps to -0.5, or to 0.5 when
        // flipped.
        const float f = px / float(sprite->w);
        return p.min.x + (flipX ? 1.0f - f : f) * size.x;
    };
    auto localY = [&](float py) {  // pixel rows run down, local y up
        const float f = py / float(sprite->h);
        return p.max.y - (flipY ? 1.0f - f : f) * size.y;
    };
    // Kept a texel and a pixel inside each edge, where filtering may mix in the pixels beside it.
    const float texel =
        std::max(std::abs(p.m.a) * size.x / float(sprite->w), std::abs(p.m.d) * size.y / float(sprite->h));
    const float margin = 1.0f + texel;
    int n = 0;
    for (const glm::vec4& o : sprite->opaque) {
        // `out` must have room for MAX_OPAQUE rectangles.
        if (o.z <= o.x || o.w <= o.y || n == MAX_OPAQUE) continue;
        const DeviceRect r = BoundsOf(p.m, {localX(o.x), localY(o.y)}, {localX(o.z), localY(o.w)});
        // Rounded inward to whole pixels: with a margin of 3, 10.4 to 50.6 becomes 14 to 47.
        const DeviceRect inner{std::ceil(r.x0 + margin), std::ceil(r.y0 + margin), std::floor(r.x1 - margin),
                               std::floor(r.y1 - margin)};
        if (inner.area() > 0.0f) out[n++] = inner;
    }
    return n;
}

}  // namespace engine
