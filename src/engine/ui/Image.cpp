#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
const Sprite& SpriteOrWhite(const Sprite* s, UiDrawContext& ctx) {
    return s ? *s : *ctx.graphics.atlas().white();
}
}  // namespace

Color Image::GradientAt(float t) const {
    const float k = std::clamp(t - gradientOffset, 0.0f, 1.0f);
    return gradientTop + (gradientBottom - gradientTop) * k;
}

// One quad [mn, mx] (local, y up) showing texture part uv; the gradient runs over the whole
// rect [rectMin, rectMax]. A quad that the offset ramp bends inside is cut there, so the vertex
// colours (interpolated linearly) follow the ramp exactly.
void Image::Quad(UiDrawContext& ctx, const Affine2& m, glm::vec2 mn, glm::vec2 mx, glm::vec4 uv,
                 glm::vec2 rectMin, glm::vec2 rectMax) {
    const Color base = drawColor();
    // t along the gradient for a local point, and the quad's extent along it.
    auto tOf = [&](glm::vec2 p) {
        if (gradientHorizontal)
            return rectMax.x > rectMin.x ? (p.x - rectMin.x) / (rectMax.x - rectMin.x) : 0.0f;
        return rectMax.y > rectMin.y ? (rectMax.y - p.y) / (rectMax.y - rectMin.y) : 0.0f;
    };
    if (useGradient) {
        const float t0 = tOf(gradientHorizontal ? mn : mx), t1 = tOf(gradientHorizontal ? mx : mn);
        for (const float bend : {gradientOffset, gradientOffset + 1.0f}) {
            if (bend <= t0 + 1e-4f || bend >= t1 - 1e-4f) continue;
            const float f = (bend - t0) / (t1 - t0);
            if (gradientHorizontal) {
                const float x = mn.x + (mx.x - mn.x) * f, u = uv.x + (uv.z - uv.x) * f;
                Quad(ctx, m, mn, {x, mx.y}, {uv.x, uv.y, u, uv.w}, rectMin, rectMax);
                Quad(ctx, m, {x, mn.y}, mx, {u, uv.y, uv.z, uv.w}, rectMin, rectMax);
            } else {
                const float y = mx.y - (mx.y - mn.y) * f, v = uv.y + (uv.w - uv.y) * f;
                Quad(ctx, m, {mn.x, y}, mx, {uv.x, uv.y, uv.z, v}, rectMin, rectMax);
                Quad(ctx, m, mn, {mx.x, y}, {uv.x, v, uv.z, uv.w}, rectMin, rectMax);
            }
            return;
        }
    }
    const Sprite& s = SpriteOrWhite(sprite, ctx);
    glm::vec2 corners[4] = {m.Apply({mn.x, mx.y}), m.Apply({mx.x, mx.y}), m.Apply({mx.x, mn.y}),
                            m.Apply({mn.x, mn.y})};
    // Upright (or half-turned) quads land on whole pixels: neighbouring slices then share their
    // edges exactly, and the software renderer leaves no hairline gaps between them.
    if (std::abs(m.b) < 1e-4f && std::abs(m.c) < 1e-4f)
        for (glm::vec2& c : corners) c = {std::round(c.x), std::round(c.y)};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    Color cs[4] = {base, base, base, base};
    if (useGradient) {
        const glm::vec2 local[4] = {{mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}, {mn.x, mn.y}};
        for (int i = 0; i < 4; ++i) cs[i] = base * GradientAt(tOf(local[i]));
    }
    ctx.list.AddQuad(s.DrawnPage(), corners, uvs, cs);
}

void Image::EmitUi(UiDrawContext& ctx, const RectTransform& rect) {
    if (drawColor().a <= 0.0f) return;
    const Sprite& s = SpriteOrWhite(sprite, ctx);
    s.DrawnPage();  // placed and drawn before its coordinates are read
    const Affine2 m = ctx.canvasToDevice * rect.localToCanvas();
    glm::vec2 mn = rect.localMin(), mx = rect.localMax();
    if (preserveAspect && s.h > 0 && s.w > 0 && type != Type::Sliced) {
        const glm::vec2 size = mx - mn;
        const float aspect = float(s.w) / float(s.h);
        glm::vec2 fit = size;
        if (size.x / std::max(size.y, 1e-3f) > aspect) fit.x = size.y * aspect;
        else fit.y = size.x / aspect;
        const glm::vec2 c = (mn + mx) * 0.5f;
        mn = c - fit * 0.5f;
        mx = c + fit * 0.5f;
    }
    if (type == Type::Sliced && sprite) {
        EmitSliced(ctx, m, mn, mx);
        return;
    }
    if (type == Type::Filled) {
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360) {
            EmitRadial(ctx, m, mn, mx);
            return;
        }
        glm::vec2 a = mn, b = mx;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v down in the sprite
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                b.x = mn.x + (mx.x - mn.x) * f;
                u1 = f;
            } else {
                a.x = mx.x - (mx.x - mn.x) * f;
                u0 = 1 - f;
            }
        } else {
            if (fillOrigin == 0) {
                b.y = mn.y + (mx.y - mn.y) * f;
                v0 = 1 - f;
            } else {
                a.y = mx.y - (mx.y - mn.y) * f;
                v1 = f;
            }
        }
        // A nine-sliced picture (a rounded bar) fills as a shorter bar with both of its ends, not
        // as its first part stretched: cutting the picture would smear its left end across the fill.
        if (sprite && (s.border.x > 0.0f || s.border.y > 0.0f || s.border.z > 0.0f || s.border.w > 0.0f)) {
            EmitSliced(ctx, m, a, b);
            return;
        }
        const glm::vec4 uv{s.uv.x + (s.uv.z - s.uv.x) * u0, s.uv.y + (s.uv.w - s.uv.y) * v0,
                           s.uv.x + (s.uv.z - s.uv.x) * u1, s.uv.y + (s.uv.w - s.uv.y) * v1};
        Quad(ctx, m, a, b, uv, mn, mx);
        return;
    }
    Quad(ctx, m, mn, mx, s.uv, mn, mx);
}

void Image::EmitSliced(UiDrawContext& ctx, const Affine2& m, glm::vec2 mn, glm::vec2 mx) {
    const Sprite& s = *sprite;
    s.DrawnPage();  // placed and drawn before its coordinates are read
    // Border in canvas units, shrunk evenly when the rect is smaller than the two borders.
    float l = s.border.x * pixelsPerUnitScale, b = s.border.y * pixelsPerUnitScale;
    float r = s.border.z * pixelsPerUnitScale, t = s.border.w * pixelsPerUnitScale;
    const glm::vec2 size = mx - mn;
    if (l + r > size.x && l + r > 0) {
        const float k = size.x / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > size.y && b + t > 0) {
        const float k = size.y / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {mn.x, mn.x + l, mx.x - r, mx.x};
    const float ys[4] = {mx.y, mx.y - t, mn.y + b, mn.y};  // top to bottom
    const float us[4] = {0.0f, s.border.x / s.w, 1.0f - s.border.z / s.w, 1.0f};
    const float vs[4] = {0.0f, s.border.w / s.h, 1.0f - s.border.y / s.h, 1.0f};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (xs[ix + 1] <= xs[ix] || ys[iy] <= ys[iy + 1]) continue;
            const glm::vec4 uv{s.uv.x + (s.uv.z - s.uv.x) * us[ix], s.uv.y + (s.uv.w - s.uv.y) * vs[iy],
                               s.uv.x + (s.uv.z - s.uv.x) * us[ix + 1],
                               s.uv.y + (s.uv.w - s.uv.y) * vs[iy + 1]};
            Quad(ctx, m, {xs[ix], ys[iy + 1]}, {xs[ix + 1], ys[iy]}, uv, mn, mx);
        }
}

void Image::EmitRadial(UiDrawContext& ctx, const Affine2& m, glm::vec2 mn, glm::vec2 mx) {
    const Sprite& s = SpriteOrWhite(sprite, ctx);
    s.DrawnPage();  // placed and drawn before its coordinates are read
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    const glm::vec2 c = (mn + mx) * 0.5f, half = (mx - mn) * 0.5f;
    // Start angle (degrees, counter-clockwise from +x) by origin: bottom, right, top, left.
    static const float START[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = START[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * f * (fillClockwise ? -1.0f : 1.0f);
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / 6.0f)));
    auto edgePoint = [&](float deg) {
        const float r = deg * 0.0174532925f;
        const glm::vec2 d{std::cos(r), std::sin(r)};
        // Where the ray from the middle leaves the rect.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    auto uvOf = [&](glm::vec2 p) {
        const float u = (p.x - mn.x) / std::max(1e-6f, mx.x - mn.x);
        const float v = 1.0f - (p.y - mn.y) / std::max(1e-6f, mx.y - mn.y);
        return glm::vec2(s.uv.x + (s.uv.z - s.uv.x) * u, s.uv.y + (s.uv.w - s.uv.y) * v);
    };
    auto colorOf = [&](glm::vec2 p) {
        if (!useGradient) return drawColor();
        const float t = gradientHorizontal ? (p.x - mn.x) / std::max(1e-6f, mx.x - mn.x)
                                           : (mx.y - p.y) / std::max(1e-6f, mx.y - mn.y);
        return drawColor() * GradientAt(t);
    };
    // A fan from the middle; the rect's corners are crossed in small steps, which is exact
    // enough at 6 degrees for icons and timers.
    const int vertexCount = steps + 2;
    const int indexCount = steps * 3;
    static thread_local std::vector<int> idx;
    idx.clear();
    for (int i = 0; i < steps; ++i) idx.insert(idx.end(), {0, i + 1, i + 2});
    DrawVertex* v = ctx.list.AddMesh(s.DrawnPage(), vertexCount, idx.data(), indexCount);
    v[0] = DrawList::MakeVertex(m.Apply(c), colorOf(c), uvOf(c));
    for (int i = 0; i <= steps; ++i) {
        const glm::vec2 p = edgePoint(start + sweep * float(i) / float(steps));
        v[i + 1] = DrawList::MakeVertex(m.Apply(p), colorOf(p), uvOf(p));
    }
}

}  // namespace engine
