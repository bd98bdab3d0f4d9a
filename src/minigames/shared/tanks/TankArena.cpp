/*
 * Turns an arena description (a cut-cornered shape, a set of colours and a list of walls) into a
 * layered picture and into matching colliders. The readers at the end take those descriptions from
 * JSON, field by field over a fallback. Both picture builders map world units to pixels through a
 * Frame, whose y axis points down while the world's points up, so rotations change sign on the
 * way. Layers are added from back to front, so the order of the Add calls decides what covers
 * what. BuildWalls works from the same Wall values but stays in world units.
 */
#include "minigames/shared/tanks/TankArena.h"

#include <nlohmann/json.hpp>

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/ContentJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "framework/ObjectTags.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames::tank_arena {

namespace {

using engine::Color;
using P = engine::ShapePrimitive;

// World units kept free around the outer wall. At 64 pixels per unit this is 25.6 pixels; the
// floor shadow reaches 3.2 beyond the wall and sits 8 lower, which leaves the rest for its soft
// edge.
constexpr float MARGIN = 0.4f;

// Builds the eight corners clockwise from the top left in world units, then converts them. The cut
// grows more slowly than the sides: with grow 0.4 a half width of 6.6 becomes 7.0, while a corner
// of 2.0 becomes about 2.17.
P Outline(const Shape& a, const Frame& f, float grow) {
    const glm::vec2 h = a.halfSize + glm::vec2(grow);
    const float c = a.corner + grow * (std::sqrt(2.0f) - 1.0f);
    std::vector<glm::vec2> v = {{-h.x + c, h.y}, {h.x - c, h.y},   {h.x, h.y - c},   {h.x, -h.y + c},
                                {h.x - c, -h.y}, {-h.x + c, -h.y}, {-h.x, -h.y + c}, {-h.x, h.y - c}};
    for (auto& p : v) p = f.Px(p);
    return P::Polygon(std::move(v));
}

// `grow` is added on both sides, hence the doubling. The angle is negated because Px flips y;
// without that, a slanted wall would be drawn mirrored against its collider.
P WallBox(const Frame& f, const Wall& w, float grow, float corner) {
    return P::RoundedBox(f.Px(w.pos), (w.size + glm::vec2(grow * 2.0f)) * f.ppu, corner * f.ppu, -w.rot);
}

void PaintInner(engine::ShapeRecipe& r, const Frame& f, const Look& look, const std::vector<Wall>& inner) {
    // All shadows go down before the first wall, so no shadow falls across the top of a
    // neighbouring piece.
    for (const Wall& w : inner) {
        engine::ShapeLayer& s = r.Add(WallBox(f, w, 0.04f, 0.12f), SHADOW);
        s.offset = {0.0f, f.ppu * 0.12f};
        s.softness = f.ppu * 0.1f;
    }
    for (const Wall& w : inner) {
        engine::ShapeLayer& s = r.Add(WallBox(f, w, 0.0f, 0.1f), look.wallTop, f.ppu * 0.06f, OUTLINE);
        s.gradient = true;
        s.fillBottom = look.wall;
        // Rivets at the ends of long pieces: it reads as a built wall, not a hole.
        const float len = std::max(w.size.x, w.size.y);
        if (len < 1.2f) continue;
        const float rad = glm::radians(w.rot);
        // The axis follows the longer side, turned with the wall. A piece 2 units long gets its
        // rivets 0.78 from the centre, which is 0.22 from each end.
        const glm::vec2 axis = w.size.x >= w.size.y ? glm::vec2(std::cos(rad), std::sin(rad))
                                                    : glm::vec2(-std::sin(rad), std::cos(rad));
        engine::ShapeLayer& rivets =
            r.Add(P::Circle(f.Px(w.pos + axis * (len * 0.5f - 0.22f)), f.ppu * 0.06f),
                  Mix(look.wall, OUTLINE, 0.3f));
        rivets.shapes.push_back(P::Circle(f.Px(w.pos - axis * (len * 0.5f - 0.22f)), f.ppu * 0.06f));
    }
}

}  // namespace

std::vector<Wall> Shape::OuterWalls() const { return arena::OctagonWalls(halfSize, corner, wallThickness); }

// Folds the point into one quadrant, tests the straight sides, then the diagonal cut. Moving a
// diagonal inward by `margin` lowers its x + y limit by margin times the root of two. With the
// default shape and margin 0 the limit is 8.95, so (6, 3.5) passes the box test but fails here
// with 9.5.
bool Shape::Inside(glm::vec2 p, float margin) const {
    const glm::vec2 h = halfSize - glm::vec2(margin);
    if (std::fabs(p.x) > h.x || std::fabs(p.y) > h.y) return false;
    return std::fabs(p.x) + std::fabs(p.y) <= halfSize.x + halfSize.y - corner - margin * 1.41f;
}

// Rounded up so the last partial pixel is kept: a half width of 7.4 at 64 pixels per unit gives
// 947.2, hence 948.
int Frame::width() const { return static_cast<int>(std::ceil(half.x * 2.0f * ppu)); }
int Frame::height() const { return static_cast<int>(std::ceil(half.y * 2.0f * ppu)); }
glm::vec2 Frame::Px(glm::vec2 w) const { return {width() * 0.5f + w.x * ppu, height() * 0.5f - w.y * ppu}; }

Frame FrameOf(const Shape& shape) {
    return {shape.halfSize + glm::vec2(shape.wallThickness + MARGIN), 64.0f};
}

engine::ShapeRecipe FloorRecipe(const Shape& a, const Look& look, const std::vector<Wall>& inner,
                                const Painter& paint) {
    const Frame f = FrameOf(a);
    engine::ShapeRecipe r;
    r.width = f.width();
    r.height = f.height();
    r.pixelsPerUnit = f.ppu;
    const float t = a.wallThickness;
    engine::ShapeLayer& shadow = r.Add(Outline(a, f, t + 0.05f), SHADOW);
    shadow.offset = {0.0f, 8.0f};
    shadow.softness = 8.0f;
    engine::ShapeLayer& floor = r.Add(Outline(a, f, 0.02f), look.floor);
    floor.gradient = true;
    floor.fillBottom = Mix(look.floor, OUTLINE, 0.1f);
    // Big plates in a checker, with tread marks scattered over them.
    const float tile = 1.45f;
    engine::ShapeLayer* tiles = nullptr;
    // The tile range is fixed: centres reach 7.25 units sideways and 4.35 up and down, and floor
    // beyond that stays plain.
    for (int ix = -5; ix <= 5; ++ix)
        for (int iy = -3; iy <= 3; ++iy) {
            // An odd negative sum leaves -1, so comparing with zero keeps the checker regular on
            // both sides of the centre.
            if ((ix + iy) % 2 != 0) continue;
            const glm::vec2 c(ix * tile, iy * tile);
            // The margin of 0.55 tile is a little over half a tile, so plates never cross the
            // straight sides.
            if (!a.Inside(c, tile * 0.55f)) continue;
            const P s = P::RoundedBox(f.Px(c), glm::vec2(tile - 0.1f) * f.ppu, 9.0f);
            // The first plate creates the layer and later ones join it as extra shapes. If none
            // fits, no layer is added.
            if (!tiles) tiles = &r.Add(s, look.floorAlt);
            else tiles->shapes.push_back(s);
        }
    engine::ShapeLayer* marks = nullptr;
    for (int k = 0; k < 9; ++k) {
        // Positions come from a fixed formula, not from chance, so the same shape gives the same
        // marks every time. x runs from -5.2 to 5.2.
        const glm::vec2 c(-5.2f + k * 1.3f, std::sin(k * 2.1f) * 2.6f);
        if (!a.Inside(c, 0.6f)) continue;
        const float rot = k * 37.0f;
        for (int s = -1; s <= 1; s += 2) {
            const float rad = glm::radians(rot);
            const glm::vec2 side = glm::vec2(-std::sin(rad), std::cos(rad)) * (0.16f * s);
            const P m = P::RoundedBox(f.Px(c + side), glm::vec2(0.7f, 0.08f) * f.ppu, 3.0f, -rot);
            if (!marks) marks = &r.Add(m, Mix(look.floor, OUTLINE, 0.16f));
            else marks->shapes.push_back(m);
        }
    }
    if (paint) paint(r, f);
    PaintInner(r, f, look, inner);
    // This ring spans 0 to 0.16 units outside the floor edge and is added before the wall, which
    // covers it at the default thickness of 0.4.
    engine::ShapeLayer& rim = r.Add(Outline(a, f, 0.16f), Mix(look.floor, OUTLINE, 0.35f));
    rim.cuts.push_back(Outline(a, f, 0.0f));
    rim.softness = 6.0f;
    engine::ShapeLayer& wall = r.Add(Outline(a, f, t), look.wallTop, 4.0f, OUTLINE);
    wall.cuts.push_back(Outline(a, f, 0.0f));
    wall.gradient = true;
    wall.fillBottom = look.wall;
    return r;
}

engine::ShapeRecipe MapIcon(const Shape& a, const Look& look, const std::vector<Wall>& inner,
                            const Painter& paint) {
    engine::ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& back =
        r.Add(P::RoundedBox({160, 100}, {316, 196}, 26.0f), look.backdrop, 5.0f, OUTLINE);
    back.gradient = true;
    back.fillBottom = Mix(look.backdrop, OUTLINE, 0.4f);
    // The arena's own frame, scaled down to fit the icon.
    Frame f;
    // Only the width is fitted. The default arena is 14 units wide with its walls, giving about
    // 20.7 pixels per unit and a height near 197 of the 200 pixels, so a shape taller for its
    // width would not fit.
    f.ppu = 290.0f / ((a.halfSize.x + a.wallThickness) * 2.0f);
    // Derived backwards from the icon's size, so that Px puts the arena's centre in the middle of
    // the icon.
    f.half = {160.0f / f.ppu, 100.0f / f.ppu};
    engine::ShapeLayer& wall = r.Add(Outline(a, f, a.wallThickness), look.wallTop, 3.0f, OUTLINE);
    wall.cuts.push_back(Outline(a, f, 0.0f));
    r.Add(Outline(a, f, 0.0f), look.floor);
    if (paint) paint(r, f);
    for (const Wall& w : inner) r.Add(WallBox(f, w, 0.0f, 0.08f), look.wallTop, 2.0f, OUTLINE);
    return r;
}

// Positions are local to `parent`, and the rotation keeps its sign here because the world's y axis
// points up.
void BuildWalls(engine::Scene& scene, engine::GameObject& parent, const std::vector<Wall>& walls) {
    for (const Wall& w : walls) {
        engine::GameObject& o = scene.CreateObject("Wall", &parent);
        o.transform().SetLocalPosition(w.pos);
        o.transform().SetLocalRotation(w.rot);
        o.SetTag(framework::ObjectTags::Tags().wall);
        o.AddComponent<engine::BoxCollider2D>().SetSize(w.size);
    }
}

Wall WallOf(const nlohmann::json& j) {
    Wall w;
    w.pos = arena::Vec2(j, "pos", w.pos);
    w.size = arena::Vec2(j, "size", w.size);
    w.rot = core::content_json::Float(j, "rot", 0.0f);
    return w;
}

// A missing name or a value that is not an array gives an empty list. Entries that are not objects
// are skipped, so positions in the result can differ from those in the file.
std::vector<Wall> WallsOf(const nlohmann::json& j, const char* name) {
    std::vector<Wall> out;
    if (const auto it = j.find(name); it != j.end() && it->is_array())
        for (const auto& w : *it)
            if (w.is_object()) out.push_back(WallOf(w));
    return out;
}

// Each field falls back on its own, so a file may override a single colour and keep the rest.
Look LookOf(const nlohmann::json& j, const Look& fallback) {
    Look l = fallback;
    l.backdrop = arena::ColorOf(j, "backdrop", l.backdrop);
    l.floor = arena::ColorOf(j, "floor", l.floor);
    l.floorAlt = arena::ColorOf(j, "floorAlt", l.floorAlt);
    l.wall = arena::ColorOf(j, "wall", l.wall);
    l.wallTop = arena::ColorOf(j, "wallTop", l.wallTop);
    return l;
}

Shape ShapeOf(const nlohmann::json& j, const Shape& fallback) {
    Shape s = fallback;
    s.halfSize = arena::Vec2(j, "halfSize", s.halfSize);
    s.corner = core::content_json::Float(j, "corner", s.corner);
    s.wallThickness = core::content_json::Float(j, "wallThickness", s.wallThickness);
    return s;
}

}  // namespace minigames::tank_arena
