/*
 * Turns lists of simple shapes into RGBA pixels. A shape answers with a signed distance, negative
 * inside, and a layer joins its shapes by the smallest distance, takes its cuts away and turns the
 * result into edge coverage. Rasterize paints layers in list order, so a later one goes over, or
 * erases, what earlier ones left. LayerBounds limits the measuring to the pixels a layer can
 * reach. OpaqueArea works from the recipe alone, without painting, so its idea of full coverage
 * has to stay in step with PaintLayer's.
 */
#include "engine/render/ShapeRecipe.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEG = 0.0174532925f;

// Turns a point, taken relative to a shape's centre, back by the shape's rotation, so that the
// distance formulas can treat the shape as lying along the axes.
glm::vec2 RotateInv(glm::vec2 p, float degrees) {
    if (degrees == 0.0f) return p;
    const float r = -degrees * DEG;
    const float c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Keeps the smallest squared distance to an edge and takes a single square root at the end. The
// sign flips at each edge that a horizontal ray from p crosses, so an odd count means inside.
// Fewer than three vertices measure as far away.
float PolygonDistance(const std::vector<glm::vec2>& v, glm::vec2 p) {
    const std::size_t n = v.size();
    if (n < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // A vertex level with p is put on the same side by both edges that share it, so a ray
        // through a vertex does not flip the sign once too often.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace

float ShapePrimitive::Distance(glm::vec2 p) const {
    switch (kind) {
        case Kind::Circle: return glm::length(p - center) - radius;
        case Kind::Ellipse: {
            const glm::vec2 q = RotateInv(p - center, rotation);
            const glm::vec2 r = glm::max(size, glm::vec2(0.01f));
            const float k0 = glm::length(q / r);
            // k1 falls to zero at the centre, so this returns before the division below; the depth
            // there is the shorter radius.
            if (k0 < 1e-4f) return -std::min(r.x, r.y);
            const float k1 = glm::length(q / (r * r));
            // Exact on the axes: with radii 4 and 2 and q = (6, 0), k0 is 1.5 and k1 is 0.375,
            // which gives 2. Elsewhere it is an estimate.
            return k0 * (k0 - 1.0f) / k1;
        }
        case Kind::RoundedBox: {
            // Here size is the full width and height, while the ellipse keeps radii in it. The
            // first term measures outside the box, the second inside: a 20 by 10 box with radius 2
            // has q = (-8, -3) at its centre, so the distance is -3 - 2 = -5.
            const glm::vec2 q = glm::abs(RotateInv(p - center, rotation)) - size * 0.5f + glm::vec2(radius);
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        }
        case Kind::Capsule: {
            const glm::vec2 pa = p - a, ba = b - a;
            const float len2 = glm::dot(ba, ba);
            // Position of the nearest point along the segment, 0 at a and 1 at b. When both ends
            // coincide it stays 0 and the capsule measures as a circle.
            const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
        }
        // radius is the middle of the band and radius2 its full thickness: 10 and 4 cover
        // distances 8 to 12 from the centre.
        case Kind::Ring: return std::abs(glm::length(p - center) - radius) - radius2 * 0.5f;
        case Kind::Star: return Prepared().Distance(p);
        case Kind::Polygon: return PolygonDistance(vertices, p);
    }
    return 1e9f;
}

// Works out a star's corners once, as a polygon with centre and rotation already applied; other
// kinds come back as a plain copy. Measuring an unprepared star rebuilds the corners on each call,
// so prepare before measuring many points.
ShapePrimitive ShapePrimitive::Prepared() const {
    if (kind != Kind::Star) return *this;
    std::vector<glm::vec2> v;
    v.reserve(points * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, and with no rotation the first tip points towards negative
        // y. Five points give ten corners 36 degrees apart, at -90, -54, -18 and so on.
        const float ang = (rotation - 90.0f + 180.0f * i / points) * DEG;
        const float r = (i % 2 == 0) ? radius : radius2;
        v.push_back(center + glm::vec2(std::cos(ang), std::sin(ang)) * r);
    }
    return Polygon(std::move(v));
}

ShapePrimitive ShapePrimitive::Circle(glm::vec2 c, float r) {
    ShapePrimitive s;
    s.kind = Kind::Circle;
    s.center = c;
    s.radius = r;
    return s;
}
ShapePrimitive ShapePrimitive::Ellipse(glm::vec2 c, glm::vec2 radii, float rotation) {
    ShapePrimitive s;
    s.kind = Kind::Ellipse;
    s.center = c;
    s.size = radii;
    s.rotation = rotation;
    return s;
}
ShapePrimitive ShapePrimitive::RoundedBox(glm::vec2 c, glm::vec2 size, float cornerRadius, float rotation) {
    ShapePrimitive s;
    s.kind = Kind::RoundedBox;
    s.center = c;
    s.size = size;
    // An arc cannot be larger than half the shorter side, or the distance formula no longer
    // describes the box: a 20 by 10 box asked for radius 8 gets 5.
    s.radius = std::min(cornerRadius, std::min(size.x, size.y) * 0.5f);
    s.rotation = rotation;
    return s;
}
ShapePrimitive ShapePrimitive::Capsule(glm::vec2 a, glm::vec2 b, float r) {
    ShapePrimitive s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = r;
    return s;
}
ShapePrimitive ShapePrimitive::Ring(glm::vec2 c, float r, float thickness) {
    ShapePrimitive s;
    s.kind = Kind::Ring;
    s.center = c;
    s.radius = r;
    s.radius2 = thickness;
    return s;
}
ShapePrimitive ShapePrimitive::Star(glm::vec2 c, int points, float outer, float inner, float rotation) {
    ShapePrimitive s;
    s.kind = Kind::Star;
    s.center = c;
    // Two points still make four corners, enough for a polygon, and zero would divide by zero in
    // Prepared.
    s.points = std::max(points, 2);
    s.radius = outer;
    s.radius2 = inner;
    s.rotation = rotation;
    return s;
}
ShapePrimitive ShapePrimitive::Polygon(std::vector<glm::vec2> vertices) {
    ShapePrimitive s;
    s.kind = Kind::Polygon;
    s.vertices = std::move(vertices);
    return s;
}

// Returns the stored layer itself, so the caller can go on to set its cuts, offset, gradient or
// softness in place.
ShapeLayer& ShapeRecipe::Add(ShapePrimitive p, Color fill, float outlineWidth, Color outline) {
    ShapeLayer layer;
    layer.shapes.push_back(std::move(p));
    layer.fill = fill;
    layer.outlineWidth = outlineWidth;
    layer.outline = outline;
    layers.push_back(std::move(layer));
    return layers.back();
}

// Returns a box with exclusive right and bottom ends, clamped to the picture, or an empty one when
// nothing can be painted. It may be larger than the layer but must not be smaller, since
// PaintLayer does not look outside it.
PixelRect LayerBounds(const ShapeLayer& layer, int width, int height) {
    if (layer.shapes.empty()) return {};
    // Every shape's extent, grown by how far the coverage ramp and the inflation reach. Cuts only
    // take pixels away. The ellipse's distance is an estimate that can fall short of the true one
    // by up to its axis ratio, so its reach grows by that ratio.
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Negative inflation counts as zero, which only leaves the box roomier. A plain layer with
    // softness 1 reaches 0.5 + 1 = 1.5 pixels past its shapes.
    const float reach = std::max(layer.inflate, 0.0f) + 0.5f * std::max(1.0f, layer.softness) + 1.0f;
    auto grow = [&](glm::vec2 a, glm::vec2 b, float margin) {
        lo = glm::min(lo, a - glm::vec2(margin));
        hi = glm::max(hi, b + glm::vec2(margin));
    };
    for (const ShapePrimitive& s : layer.shapes) {
        switch (s.kind) {
            case ShapePrimitive::Kind::Circle: grow(s.center, s.center, s.radius + reach); break;
            case ShapePrimitive::Kind::Ellipse: {
                const glm::vec2 r = glm::max(s.size, glm::vec2(0.01f));
                const float ratio = std::max(r.x, r.y) / std::min(r.x, r.y);
                grow(s.center, s.center, std::max(r.x, r.y) + reach * ratio);
                break;
            }
            case ShapePrimitive::Kind::RoundedBox:
                // Half the diagonal reaches the corners at any angle, so the rotation need not be
                // worked out.
                grow(s.center, s.center, glm::length(s.size) * 0.5f + reach);
                break;
            case ShapePrimitive::Kind::Capsule:
                grow(glm::min(s.a, s.b), glm::max(s.a, s.b), s.radius + reach);
                break;
            case ShapePrimitive::Kind::Ring:
                grow(s.center, s.center, s.radius + s.radius2 * 0.5f + reach);
                break;
            case ShapePrimitive::Kind::Star:
            case ShapePrimitive::Kind::Polygon: {
                const ShapePrimitive p = s.Prepared();
                if (p.vertices.size() < 3) break;  // measures as far away: paints nothing
                glm::vec2 a(1e30f), b(-1e30f);
                for (glm::vec2 v : p.vertices) {
                    a = glm::min(a, v);
                    b = glm::max(b, v);
                }
                grow(a, b, reach);
                break;
            }
        }
    }
    // No shape grew the box, as when the layer holds only polygons with too few vertices.
    if (lo.x > hi.x) return {};
    lo += layer.offset;
    hi += layer.offset;
    // Pixel x is measured at x + 0.5.
    PixelRect r;
    // A circle at x = 10 with radius 3 and reach 1.5 spans 5.5 to 14.5, so x0 = 5 and x1 = 16, and
    // the last column measured is 15.
    r.x0 = std::clamp(static_cast<int>(std::floor(lo.x - 0.5f)), 0, width);
    r.y0 = std::clamp(static_cast<int>(std::floor(lo.y - 0.5f)), 0, height);
    r.x1 = std::clamp(static_cast<int>(std::ceil(hi.x)) + 1, 0, width);
    r.y1 = std::clamp(static_cast<int>(std::ceil(hi.y)) + 1, 0, height);
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return {};
    return r;
}

void PaintLayer(Bitmap& target, const ShapeLayer& layer) {
    PaintLayer(target, layer, LayerBounds(layer, target.width, target.height));
}

void PaintLayer(Bitmap& target, const ShapeLayer& layer, PixelRect area) {
    if (layer.shapes.empty()) return;
    // Only the pixels inside the layer's bounds can change; distances (the star and polygon ones
    // above all) are costly, so the rest of the picture is never measured.
    const int x0 = std::max(area.x0, 0), y0 = std::max(area.y0, 0);
    const int x1 = std::min(area.x1, target.width), y1 = std::min(area.y1, target.height);
    if (x0 >= x1 || y0 >= y1) return;
    auto prepare = [](const std::vector<ShapePrimitive>& in) {
        std::vector<ShapePrimitive> out = in;
        for (auto& s : out) s = s.Prepared();
        return out;
    };
    // Stars become polygons here, before the pixel loops, so their corners are not rebuilt for
    // each pixel.
    const std::vector<ShapePrimitive> shapes = prepare(layer.shapes), cuts = prepare(layer.cuts);
    // Shapes and cuts move together with the offset. Inflation comes after the cuts, so it narrows
    // holes as it widens the outside: with inflate 2, a hole of radius 5 is left with radius 3.
    auto distance = [&](glm::vec2 p) {
        p -= layer.offset;
        float d = 1e9f;
        for (const auto& s : shapes) d = std::min(d, s.Distance(p));
        for (const auto& c : cuts) d = std::max(d, -c.Distance(p));
        return d - layer.inflate;
    };
    // These start the wrong way round, so when no sample lands inside the layer, bottom stays
    // below top and the plain fill is used. Clearing the lowest bit starts the grid on an even
    // pixel: 5 becomes 4.
    float top = 1e9f, bottom = -1e9f;
    if (layer.gradient) {
        // The gradient runs over the rows the layer covers, found on a grid of every other
        // pixel of the whole picture (so the rows do not depend on the area).
        for (int y = y0 & ~1; y < y1; y += 2)
            for (int x = x0 & ~1; x < x1; x += 2)
                if (distance({x + 0.5f, y + 0.5f}) < 0.0f) {
                    top = std::min(top, float(y));
                    // Each sampled row stands for two, hence the + 2.
                    bottom = std::max(bottom, float(y + 2));
                }
    }
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = target.Row(y);
        for (int x = x0; x < x1; ++x) {
            const float d = distance({x + 0.5f, y + 0.5f});
            // Coverage is one half on the edge itself. With softness 4 it falls from 1 at d = -2
            // to 0 at d = 2; a softness below 1 still gives a ramp one pixel wide.
            const float cover = std::clamp(0.5f - d / std::max(1.0f, layer.softness), 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            uint8_t* px = row + x * 4;
            if (layer.erase) {
                // Only alpha fades and the colour bytes stay: alpha 200 under a coverage of 0.25
                // becomes 150.
                px[3] = static_cast<uint8_t>(px[3] * (1.0f - cover) + 0.5f);
                continue;
            }
            Color fill = layer.fill;
            if (layer.gradient && bottom > top) {
                const float t = std::clamp((y + 0.5f - top) / (bottom - top), 0.0f, 1.0f);
                fill = layer.fill + (layer.fillBottom - layer.fill) * t;
            }
            Color c = fill;
            if (layer.outlineWidth > 0.0f) {
                // The outline lies inside the shape's edge. With width 3 it is pure outline down
                // to d = -2.5 and pure fill from d = -3.5, a one-pixel blend whatever the
                // softness.
                const float inner = std::clamp(0.5f - (d + layer.outlineWidth), 0.0f, 1.0f);
                c = layer.outline + (fill - layer.outline) * inner;
            }
            // Straight-alpha "over".
            const float sa = c.a * cover;
            const float da = px[3] / 255.0f;
            // The colour sum below is divided by this alpha because the bytes hold colour not
            // multiplied by alpha. Over an empty pixel the new colour then comes out unchanged
            // instead of darkened.
            const float oa = sa + da * (1.0f - sa);
            // A clear colour over a clear pixel would otherwise divide by zero.
            if (oa <= 0.0f) continue;
            for (int k = 0; k < 3; ++k) {
                const float dc = px[k] / 255.0f;
                const float oc = (c[k] * sa + dc * da * (1.0f - sa)) / oa;
                px[k] = static_cast<uint8_t>(std::clamp(oc, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            px[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
        }
    }
}

namespace {
// Checks that the outline turns the same way at each corner, in either winding. Corners on a
// straight line or repeated points give a zero turn and are passed over; an outline with no turn
// at all is refused.
bool IsConvex(const std::vector<glm::vec2>& v) {
    if (v.size() < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const glm::vec2 a = v[i], b = v[(i + 1) % v.size()], c = v[(i + 2) % v.size()];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross == 0.0f) continue;
        const int s = cross > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}
}  // namespace

// Finds up to two boxes, in the picture's own pixels, that end up fully opaque. Only unrotated
// boxes and convex polygons are considered, so it may miss opaque pixels. Ordinary layers above
// need no check, since painting over alpha 1 leaves alpha 1; only erasing undoes a box.
std::array<PixelRect, 2> OpaqueArea(const ShapeRecipe& recipe) {
    const int w = std::max(1, recipe.width), h = std::max(1, recipe.height);
    auto area = [](const PixelRect& r) {
        return r.x1 > r.x0 && r.y1 > r.y0 ? (r.x1 - r.x0) * (r.y1 - r.y0) : 0;
    };
    // Only big pictures (floors) hide enough to be worth it, and only by their big shapes: so
    // the many small pictures of a start-up cost nothing here.
    std::vector<PixelRect> found;
    if (w < MIN_COVER_SIDE || h < MIN_COVER_SIDE) return {};
    // A twentieth of the picture: 30000 pixels for one of 1000 by 600.
    const float smallest = 0.05f * float(w) * float(h);
    for (const ShapeLayer& layer : recipe.layers) {
        if (layer.erase) {
            found.clear();  // it may punch through anywhere inside its bounds: start again above it
            continue;
        }
        // Each colour a pixel may take has to be opaque: both ends of the gradient, and the
        // outline if there is one.
        const bool opaqueColour = layer.fill.a >= 1.0f && (!layer.gradient || layer.fillBottom.a >= 1.0f) &&
                                  (layer.outlineWidth <= 0.0f || layer.outline.a >= 1.0f);
        if (!opaqueColour || !layer.cuts.empty()) continue;
        // A pixel is painted whole where its centre lies half the edge ramp inside the shape.
        const float ramp = 0.5f * std::max(1.0f, layer.softness) - layer.inflate;
        // Pixel centres from lo to hi, as whole pixels of the picture.
        auto pixels = [&](glm::vec2 lo, glm::vec2 hi) {
            lo += layer.offset;
            hi += layer.offset;
            // Bounds 3.44 to 96.56 give 3 to 97: the first centre is 3.5 and the last 96.5. A box
            // off the picture comes out reversed, and area counts that as 0.
            return PixelRect{
                std::max(0, int(std::ceil(lo.x - 0.5f))), std::max(0, int(std::ceil(lo.y - 0.5f))),
                std::min(w, int(std::floor(hi.x - 0.5f)) + 1), std::min(h, int(std::floor(hi.y - 0.5f)) + 1)};
        };
        for (const ShapePrimitive& s : layer.shapes) {
            if (s.kind == ShapePrimitive::Kind::RoundedBox && s.rotation == 0.0f) {
                if (s.size.x * s.size.y < smallest) continue;
                // The corners' arcs, shrunk by the ramp, pass through the box's corners at 45 degrees.
                const float arc = std::max(0.0f, s.radius - ramp);
                // With radius 10.5 and ramp 0.5 the arc is 10, so the inset is 0.5 + 2.93 + 0.01 =
                // 3.44; the last hundredth keeps the corner just inside the arc.
                const float inset = ramp + (arc > 0.0f ? arc * (1.0f - 0.70710678f) + 0.01f : 0.0f);
                const glm::vec2 half = s.size * 0.5f - glm::vec2(inset);
                if (half.x > 0.0f && half.y > 0.0f) found.push_back(pixels(s.center - half, s.center + half));
            } else if (s.kind == ShapePrimitive::Kind::Polygon && IsConvex(s.vertices)) {
                // Boxes round the middle whose corners lie inside: the polygon is convex, so the
                // whole box does.
                glm::vec2 lo = s.vertices.front(), hi = lo;
                for (const glm::vec2& v : s.vertices) {
                    lo = glm::min(lo, v);
                    hi = glm::max(hi, v);
                }
                const glm::vec2 mid = (lo + hi) * 0.5f, reach = (hi - lo) * 0.5f;
                if (4.0f * reach.x * reach.y < smallest) continue;
                const ShapePrimitive prepared = s.Prepared();
                // For each width, the tallest box that fits (halving the step down to a pixel).
                for (int i = 8; i <= 40; ++i) {
                    // Tries half-widths from a fifth of the polygon's reach up to all of it, as a
                    // narrow box may be tall and a wide one flat.
                    const float hx = reach.x * (i / 40.0f);
                    // Each corner has to lie at least the ramp's depth inside, so the box is
                    // painted whole and not just touched by the soft edge.
                    auto fits = [&](float hy) {
                        const glm::vec2 half(hx, hy);
                        const glm::vec2 corners[4] = {mid - half,
                                                      mid + half,
                                                      {mid.x - half.x, mid.y + half.y},
                                                      {mid.x + half.x, mid.y - half.y}};
                        for (const glm::vec2& c : corners)
                            if (prepared.Distance(c) > -ramp) return false;
                        return true;
                    };
                    // in is a half-height known to fit, out the upper limit of the search. Only in
                    // is used afterwards, so stopping within a pixel errs towards the smaller box.
                    // A reach of 100 takes seven halvings.
                    float in = 0.0f, out = reach.y + 1.0f;
                    if (!fits(in)) continue;
                    while (out - in > 1.0f) {
                        const float m = (in + out) * 0.5f;
                        (fits(m) ? in : out) = m;
                    }
                    if (in > 0.0f) found.push_back(pixels(mid - glm::vec2(hx, in), mid + glm::vec2(hx, in)));
                }
            }
        }
    }
    // The biggest box, then the one that adds most beside it (the two arms of a cross in an
    // octagon).
    std::array<PixelRect, 2> best{};
    for (const PixelRect& r : found)
        if (area(r) > area(best[0])) best[0] = r;
    // Two arms of 100 by 40 and 40 by 100 overlap in 1600 pixels, so the second adds 4000 - 1600 =
    // 2400. The first box and any box within it add 0 and are not picked.
    int bestGain = 0;
    for (const PixelRect& r : found) {
        const PixelRect both{std::max(r.x0, best[0].x0), std::max(r.y0, best[0].y0),
                             std::min(r.x1, best[0].x1), std::min(r.y1, best[0].y1)};
        const int gain = area(r) - area(both);
        if (gain > bestGain) {
            bestGain = gain;
            best[1] = r;
        }
    }
    for (PixelRect& r : best)
        if (area(r) == 0) r = {};
    return best;
}

// Gives the same corners as floats in the order x0, y0, x1, y1; an unused entry stays all zero, a
// box without area.
std::array<glm::vec4, 2> OpaqueParts(const std::array<PixelRect, 2>& rects) {
    std::array<glm::vec4, 2> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i] = glm::vec4(rects[i].x0, rects[i].y0, rects[i].x1, rects[i].y1);
    return parts;
}

// A recipe with no width or height still gives a picture of at least one pixel, the same minimum
// OpaqueArea uses.
Bitmap Rasterize(const ShapeRecipe& recipe) {
    Bitmap bmp(std::max(1, recipe.width), std::max(1, recipe.height));
    for (const auto& layer : recipe.layers) PaintLayer(bmp, layer);
    return bmp;
}

// Registering a name again replaces its earlier builder.
void RecipeRegistry::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

}  // namespace engine
