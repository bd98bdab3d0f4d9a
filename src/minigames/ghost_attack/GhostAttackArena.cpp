// Builds Ghost Attack's scene content: the controller, its three arena layouts (floors and walls
// baked into single pictures, colliders beside them), the ghost and the players' template.
#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Figure.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/ghost_attack/GhostAI.h"
#include "minigames/ghost_attack/GhostAttackController.h"
#include "minigames/ghost_attack/GhostAttackGame.h"
#include "minigames/ghost_attack/GhostAttackLight.h"
#include "minigames/ghost_attack/GhostPlayer.h"
#include "minigames/shared/ArenaArt.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// The drawing code below works either in world units times PPU or directly in picture pixels, so
// changing this value scales the former but not the latter, such as the decorations, outline
// widths and shadow offsets.
constexpr float PPU = 64.0f;     // pixels per world unit of the baked arena pictures
constexpr float MARGIN = 0.35f;  // picture margin around the outer walls (shadow room)
constexpr float PLAYER_RADIUS = 0.42f;
constexpr float GHOST_RADIUS = 0.45f;
constexpr int WAVE_ORDER = -90;
// A higher order is drawn in front: a caught player's ghost look uses GHOST_ORDER - 1 = 39, the
// hunting ghost 40, the eyes 45 and the darkness 50.
constexpr int GHOST_ORDER = 40;
constexpr int DARKNESS_ORDER = 50;
// Under the darkness: on the dark layout a ghost is seen only where a light or the lightning shows.
constexpr int EYES_ORDER = 45;

// World units to the picture's pixels (origin top-left, y down).
struct Frame {
    glm::vec2 half;  // half size of the picture in world units
    // Rounds up so that a fractional size loses no edge: a half width of 7.1 gives 14.2 * 64 =
    // 908.8, so 909 pixels.
    int width() const { return static_cast<int>(std::ceil(half.x * 2.0f * PPU)); }
    int height() const { return static_cast<int>(std::ceil(half.y * 2.0f * PPU)); }
    // The world origin lands on the middle of the rounded picture. In one 909 pixels wide, x = 1
    // becomes 454.5 + 64 = 518.5; y is subtracted because pixel rows count downwards.
    glm::vec2 Px(glm::vec2 w) const { return {width() * 0.5f + w.x * PPU, height() * 0.5f - w.y * PPU}; }
};

// The pictures cover at least the whole view, so the floor picture carries the backdrop too and a
// frame paints the view's pixels once, not a backdrop and then a floor over most of it.
Frame FrameOf(const GhostArena& a) {
    // The larger value is taken on each axis separately. The default arena needs a half size of
    // 6.3 + 0.45 + 0.35 = 7.1 by 4.2 + 0.8 = 5.0, and the view's half size replaces whichever of
    // these is smaller.
    return {glm::max(a.halfSize + glm::vec2(a.wallThickness + MARGIN), glm::vec2(VIEW_W, VIEW_H) * 0.5f)};
}

// The colours around the arena, top and bottom of the view.
std::pair<Color, Color> BackdropOf(const GhostMapLayout& m) {
    // A dark layout gets a fixed night blue, while the others derive theirs from the wall colour.
    // BuildGhostAttack passes the same pair to BackdropUnder, so the floor picture and what lies
    // under it agree.
    const Color top = m.dark ? Color{0.07f, 0.07f, 0.14f, 1.0f} : Mix(m.wall, OUTLINE, 0.55f);
    return {top, Mix(top, OUTLINE, 0.6f)};
}

// The arena's outline grown by `grow` world units, as a polygon in picture pixels.
ShapePrimitive Outline(const GhostArena& a, const Frame& f, float grow) {
    const glm::vec2 h = a.halfSize + glm::vec2(grow);
    const float c = a.corner + grow * (std::sqrt(2.0f) - 1.0f);
    // The corners run clockwise from the left end of the top side, and each side is shortened by c
    // at both ends. With the default arena and no growth, the top side spans x from -3.8 to 3.8
    // and the right side y from -1.7 to 1.7.
    std::vector<glm::vec2> v = {{-h.x + c, h.y}, {h.x - c, h.y},   {h.x, h.y - c},   {h.x, -h.y + c},
                                {h.x - c, -h.y}, {-h.x + c, -h.y}, {-h.x, -h.y + c}, {-h.x, h.y - c}};
    for (auto& p : v) p = f.Px(p);
    return ShapePrimitive::Polygon(std::move(v));
}

// Tells whether p lies inside the outline and at least `margin` away from its edges. The first
// test handles the straight sides. The second handles all four cut corners at once by symmetry: a
// cut is a line of constant |x| + |y|, and moving it inwards by margin lowers that sum by margin
// times the square root of 2. With the default arena and margin 0.77, the point (4, 3) passes the
// first test (limits 5.53 and 3.43) but fails the second, as 7.0 exceeds about 6.91.
bool Inside(const GhostArena& a, glm::vec2 p, float margin) {
    const glm::vec2 h = a.halfSize - glm::vec2(margin);
    if (std::fabs(p.x) > h.x || std::fabs(p.y) > h.y) return false;
    return std::fabs(p.x) + std::fabs(p.y) <= a.halfSize.x + a.halfSize.y - a.corner - margin * 1.41f;
}

// Turns a wall into a picture shape. `grow` is added on both sides of each axis, hence the
// doubling, and `corner` is in world units too. The rotation changes sign because the picture's y
// axis points the other way; without this, a slanted wall would be drawn mirrored against its
// collider.
ShapePrimitive Box(const Frame& f, const GhostWall& w, float grow, float corner) {
    return ShapePrimitive::RoundedBox(f.Px(w.pos), (w.size + glm::vec2(grow * 2.0f)) * PPU, corner * PPU,
                                      -w.rot);
}

// Draws one decoration at each decor point: flowers on layout 0, gravestones on the others. The
// offsets around p are in pixels with y down, so a positive y lies lower in the picture. An empty
// list adds nothing.
void AddDecor(ShapeRecipe& r, const Frame& f, const GhostMapLayout& m, int mapIndex) {
    for (std::size_t k = 0; k < m.decor.size(); ++k) {
        const glm::vec2 p = f.Px(m.decor[k]);
        if (mapIndex == 0) {
            // A flower of five round petals on two leaves.
            engine::ShapeLayer& leaves = r.Add(
                ShapePrimitive::Ellipse(p + glm::vec2(-11, 7), {12, 6}, -25.0f), Mix(m.floor, OUTLINE, 0.3f));
            leaves.shapes.push_back(ShapePrimitive::Ellipse(p + glm::vec2(11, 8), {12, 6}, 25.0f));
            const Color petals[3] = {
                {1.0f, 0.62f, 0.74f, 1.0f}, {0.98f, 0.98f, 1.0f, 1.0f}, {0.72f, 0.62f, 1.0f, 1.0f}};
            // The five petals share one layer: the first creates it and the rest join its shapes,
            // so they are outlined as one flower and not as five separate circles.
            engine::ShapeLayer* petal = nullptr;
            for (int q = 0; q < 5; ++q) {
                // 1.2566 radians is a fifth of a full turn, which spaces the petals evenly. Adding
                // k turns each flower a little differently from the one before, and k % 3 cycles
                // the petal colours.
                const float a = q * 1.2566f + static_cast<float>(k);
                const ShapePrimitive c =
                    ShapePrimitive::Circle(p + glm::vec2(std::cos(a), std::sin(a)) * 7.0f, 6.0f);
                if (!petal) petal = &r.Add(c, petals[k % 3], 2.0f, OUTLINE);
                else petal->shapes.push_back(c);
            }
            r.Add(ShapePrimitive::Circle(p, 4.5f), {1.0f, 0.80f, 0.25f, 1.0f}, 1.5f, OUTLINE);
        } else {
            // A little gravestone with its shadow.
            r.Add(ShapePrimitive::Ellipse(p + glm::vec2(0, 20), {22, 8}), SHADOW).softness = 4.0f;
            engine::ShapeLayer& stone =
                r.Add(ShapePrimitive::RoundedBox(p + glm::vec2(0, 4), {30, 34}, 13.0f),
                      Mix(m.wallTop, engine::colors::White, 0.35f), 3.0f, OUTLINE);
            stone.gradient = true;
            stone.fillBottom = Mix(m.wallTop, OUTLINE, 0.1f);
            engine::ShapeLayer& cross = r.Add(ShapePrimitive::RoundedBox(p + glm::vec2(0, 2), {4, 16}, 1.5f),
                                              Mix(m.wall, OUTLINE, 0.3f));
            cross.shapes.push_back(ShapePrimitive::RoundedBox(p + glm::vec2(0, -1), {12, 4}, 1.5f));
        }
    }
}

// The floor, the decorations and the outer walls of one layout, as one picture.
ShapeRecipe FloorRecipe(const GhostArena& a, const GhostMapLayout& m, int mapIndex) {
    // Layers are added from back to front, so their order matters: backdrop, arena shadow, floor,
    // tiles, decorations and last the wall ring. Each layer returned by Add is finished before the
    // next Add, so nothing here depends on those references staying valid afterwards.
    const Frame f = FrameOf(a);
    ShapeRecipe r;
    r.width = f.width();
    r.height = f.height();
    r.pixelsPerUnit = PPU;
    const float t = a.wallThickness;
    // The backdrop over the whole picture.
    const auto [top, bottom] = BackdropOf(m);
    engine::ShapeLayer& back = r.Add(ShapePrimitive::RoundedBox({r.width * 0.5f, r.height * 0.5f},
                                                                {float(r.width), float(r.height)}, 0.0f),
                                     top);
    back.gradient = true;
    back.fillBottom = bottom;
    // Drop shadow of the whole arena, then the floor with a checker of big tiles.
    engine::ShapeLayer& shadow = r.Add(Outline(a, f, t + 0.05f), SHADOW);
    // The shadow outgrows the wall by 0.05 units (3.2 pixels) and drops 8 more, so it reaches 11.2
    // pixels below the wall before its soft edge. MARGIN leaves 0.35 * 64 = 22.4 pixels for it.
    shadow.offset = {0.0f, 8.0f};
    shadow.softness = 8.0f;
    engine::ShapeLayer& floor = r.Add(Outline(a, f, 0.02f), m.floor);
    floor.gradient = true;
    floor.fillBottom = Mix(m.floor, OUTLINE, 0.12f);
    const float tile = 1.4f;
    engine::ShapeLayer* tiles = nullptr;
    // The tile centres reach 5 * 1.4 = 7.0 units sideways and 3 * 1.4 = 4.2 up and down, enough
    // for the default arena. A much larger one would need wider ranges, or its outer floor would
    // stay without tiles.
    for (int ix = -5; ix <= 5; ++ix)
        for (int iy = -3; iy <= 3; ++iy) {
            // Keeps every other cell, which makes the checker. A negative odd sum gives -1 in C++,
            // so the test compares with 0 and not with 1.
            if ((ix + iy) % 2 != 0) continue;
            const glm::vec2 c(ix * tile, iy * tile);
            // The margin is slightly more than half a tile (0.77 against 0.70), so a tile that
            // would touch a straight wall is left out whole and not clipped.
            if (!Inside(a, c, tile * 0.55f)) continue;
            const ShapePrimitive s =
                ShapePrimitive::RoundedBox(f.Px(c), glm::vec2(tile - 0.12f) * PPU, 10.0f);
            if (!tiles) tiles = &r.Add(s, m.floorAlt);
            else tiles->shapes.push_back(s);
        }
    AddDecor(r, f, m, mapIndex);
    // The walls: a ring around the floor, lighter on top, with a thin inner shade on the floor.
    engine::ShapeLayer& inner = r.Add(Outline(a, f, 0.18f), Mix(m.floor, OUTLINE, 0.35f));
    inner.cuts.push_back(Outline(a, f, 0.0f));
    inner.softness = 6.0f;
    engine::ShapeLayer& wall = r.Add(Outline(a, f, t), m.wallTop, 4.0f, OUTLINE);
    // Cutting out the ungrown outline leaves only the ring between the floor's edge and the wall's
    // outer edge; without the cut the wall layer would cover the floor, tiles and decorations.
    wall.cuts.push_back(Outline(a, f, 0.0f));
    wall.gradient = true;
    wall.fillBottom = m.wall;
    return r;
}

// One set of inner walls, drawn in the same frame as the floor so both sit at the arena's centre.
ShapeRecipe WaveRecipe(const GhostArena& a, const GhostMapLayout& m, const std::vector<GhostWall>& walls) {
    const Frame f = FrameOf(a);
    // No backdrop layer is added here, so the picture stays clear between the walls and the floor
    // picture shows through.
    ShapeRecipe r;
    r.width = f.width();
    r.height = f.height();
    r.pixelsPerUnit = PPU;
    // All shadows go in before any wall. In a single loop, the shadow of a later wall would darken
    // the top of an earlier one standing close to it.
    for (const GhostWall& w : walls) {
        engine::ShapeLayer& s = r.Add(Box(f, w, 0.04f, 0.16f), SHADOW);
        s.offset = {0.0f, 7.0f};
        s.softness = 6.0f;
    }
    for (const GhostWall& w : walls) {
        engine::ShapeLayer& s = r.Add(Box(f, w, 0.0f, 0.14f), m.wallTop, 4.0f, OUTLINE);
        s.gradient = true;
        s.fillBottom = m.wall;
    }
    return r;
}

// Draws the body on a 128 pixel square at 128 pixels per unit, so one unit wide; GhostLook passes
// the size wanted in the arena. The eyes are a separate picture because they use a different
// sorting order.
ShapeRecipe GhostBodyRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // A dome with a wavy hem, facing up (its heading).
    engine::ShapeLayer& body =
        r.Add(ShapePrimitive::Circle({64, 52}, 40), {1.0f, 1.0f, 1.0f, 0.96f}, 5.0f, OUTLINE);
    // The box is 80 pixels wide around x = 64, so it spans 24 to 104, the same as the dome of
    // radius 40 above it, and the sides run on straight.
    body.shapes.push_back(ShapePrimitive::RoundedBox({64, 78}, {80, 48}, 6.0f));
    // The four hem circles of radius 10 sit at x = 34, 54, 74 and 94, filling 24 to 104 exactly.
    // The cuts sit between them at 44, 64 and 84 and carve the notches of the wavy edge.
    for (int k = 0; k < 4; ++k) body.shapes.push_back(ShapePrimitive::Circle({34.0f + k * 20.0f, 102}, 10));
    for (int k = 0; k < 3; ++k) body.cuts.push_back(ShapePrimitive::Circle({44.0f + k * 20.0f, 114}, 8));
    engine::ShapeLayer& shade =
        r.Add(ShapePrimitive::Ellipse({80, 70}, {14, 28}, -10.0f), {0.80f, 0.84f, 0.95f, 0.8f});
    shade.softness = 6.0f;
    return r;
}

// Uses the same 128 pixel square as the body, so the eyes fall on the right spot when both
// pictures are centred on the same point and given the same size. Change the dimensions of both
// together.
ShapeRecipe GhostEyesRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // Pale glowing eyes.
    engine::ShapeLayer& glow =
        r.Add(ShapePrimitive::Ellipse({48, 46}, {14, 17}), {1.0f, 0.95f, 0.55f, 0.35f});
    glow.shapes.push_back(ShapePrimitive::Ellipse({80, 46}, {14, 17}));
    glow.softness = 8.0f;
    engine::ShapeLayer& eye =
        r.Add(ShapePrimitive::Ellipse({48, 46}, {9, 12}), {1.0f, 0.97f, 0.72f, 1.0f}, 3.0f, OUTLINE);
    eye.shapes.push_back(ShapePrimitive::Ellipse({80, 46}, {9, 12}));
    engine::ShapeLayer& pupil = r.Add(ShapePrimitive::Circle({49, 49}, 4.5f), OUTLINE);
    pupil.shapes.push_back(ShapePrimitive::Circle({81, 49}, 4.5f));
    r.Add(ShapePrimitive::Ellipse({64, 72}, {6, 8}), OUTLINE);
    return r;
}

// The map screen's picture of a layout: a small view of the arena.
ShapeRecipe MapIconRecipe(const GhostArena& a, const GhostMapLayout& m) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& sky =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f),
              m.dark ? Color{0.10f, 0.11f, 0.20f, 1.0f} : Color{0.30f, 0.24f, 0.42f, 1.0f}, 5.0f, OUTLINE);
    sky.gradient = true;
    sky.fillBottom = Mix(sky.fill, OUTLINE, 0.4f);
    // Scales the arena with its walls to 280 of the 320 pixels. By default that is 280 / 13.5,
    // about 20.7 pixels per unit, which makes the height about 193 and still fits into 200. An
    // arena much taller for its width would overflow the icon.
    const float s = 280.0f / ((a.halfSize.x + a.wallThickness) * 2.0f);
    auto px = [s](glm::vec2 w) { return glm::vec2(160.0f + w.x * s, 100.0f - w.y * s); };
    auto poly = [&](float grow) {
        const glm::vec2 h = a.halfSize + glm::vec2(grow);
        const float c = a.corner + grow * 0.41f;
        return ShapePrimitive::Polygon({px({-h.x + c, h.y}), px({h.x - c, h.y}), px({h.x, h.y - c}),
                                        px({h.x, -h.y + c}), px({h.x - c, -h.y}), px({-h.x + c, -h.y}),
                                        px({-h.x, -h.y + c}), px({-h.x, h.y - c})});
    };
    engine::ShapeLayer& wall = r.Add(poly(a.wallThickness), m.wallTop, 3.0f, OUTLINE);
    wall.cuts.push_back(poly(0.0f));
    r.Add(poly(0.0f), m.floor);
    if (!m.waves.empty())
        for (const GhostWall& w : m.waves.front())
            r.Add(ShapePrimitive::RoundedBox(px(w.pos), w.size * s, 4.0f, -w.rot), m.wallTop, 2.0f, OUTLINE);
    if (m.dark) {
        // The night tint goes over the floor and walls drawn so far, but before the ghost and the
        // players, so those keep their full colours on a dark layout.
        r.Add(poly(0.0f), {0.0f, 0.0f, 0.08f, 0.7f});
        engine::ShapeLayer& lights =
            r.Add(ShapePrimitive::Circle(px(a.spawn[0]), 22), {1.0f, 0.95f, 0.7f, 0.35f});
        for (int k = 1; k < 4; ++k)
            lights.shapes.push_back(ShapePrimitive::Circle(px(a.spawn[static_cast<std::size_t>(k)]), 22));
        lights.softness = 10.0f;
        r.Add(ShapePrimitive::Polygon(
                  {{228, 14}, {204, 62}, {220, 62}, {200, 104}, {240, 52}, {224, 52}, {244, 14}}),
              {1.0f, 0.93f, 0.45f, 1.0f}, 2.5f, OUTLINE);
    }
    // The ghost in the middle, and four little players.
    r.Add(ShapePrimitive::Circle({160, 92}, 20), engine::colors::White, 3.0f, OUTLINE)
        .shapes.push_back(ShapePrimitive::RoundedBox({160, 106}, {40, 22}, 4.0f));
    engine::ShapeLayer& eyes = r.Add(ShapePrimitive::Circle({153, 92}, 3.5f), OUTLINE);
    eyes.shapes.push_back(ShapePrimitive::Circle({167, 92}, 3.5f));
    // The seats' first colours: blue, orange, yellow and pink.
    const Color seats[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                            {0.98f, 0.56f, 0.12f, 1.0f},
                            {1.0f, 0.86f, 0.20f, 1.0f},
                            {0.93f, 0.36f, 0.62f, 1.0f}};
    for (int k = 0; k < 4; ++k)
        r.Add(ShapePrimitive::Circle(px(a.spawn[static_cast<std::size_t>(k)]), 11), seats[k], 3.0f, OUTLINE);
    return r;
}

// Makes a collider with the wall tag and no picture of its own; what the player sees is baked into
// the floor or wave picture. Position and rotation are local to the parent, so the parent has to
// stay at the picture's centre for the two to match. The rotation is used as authored here, while
// Box negates it for the picture.
engine::GameObject& WallObject(engine::Scene& scene, engine::GameObject& parent, const GhostWall& w,
                               const char* name) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(w.pos);
    o.transform().SetLocalRotation(w.rot);
    o.SetTag(framework::ObjectTags::Tags().wall);
    o.AddComponent<engine::BoxCollider2D>().SetSize(w.size);
    return o;
}

// Keeps a ghost's look upright whichever way its body heads, floating gently up and down.
class GhostFloat : public engine::Behaviour {
public:
    float phase = 0.0f;
    void LateUpdate() override {
        // At 3.2 radians per second one bob takes about 2 seconds, and the sine moves the look by
        // at most 0.06 units either way.
        phase += time().deltaTime * 3.2f;
        transform().SetRotation(0.0f);
        // Returns to the body's centre before adding this frame's offset. Without the reset the
        // offsets would add up from frame to frame and the look would drift off its body.
        transform().SetLocalPosition({0.0f, 0.0f});
        // The offset is added in world space, so the ghost bobs up and down on the screen even
        // when its body is turned.
        transform().SetPosition(transform().position() + glm::vec2(0.0f, std::sin(phase) * 0.06f));
    }
};

// The look of a ghost: its body and its eyes.
engine::GameObject& GhostLook(engine::Scene& scene, engine::GameObject& parent, engine::Graphics* g,
                              float size, int order) {
    engine::GameObject& look = scene.CreateObject("Ghost Asset", &parent);
    Baked(look, Picture(g, "ghost/body", GhostBodyRecipe), glm::vec2(size), order);
    // The eyes hang under the look, so switching the look on or off and its floating carry them
    // along. Their order is fixed and ignores `order`, which keeps them in front of the body of
    // any ghost.
    engine::GameObject& eyes = scene.CreateObject("Eyes", &look);
    Baked(eyes, Picture(g, "ghost/eyes", GhostEyesRecipe), glm::vec2(size), EYES_ORDER);
    look.AddComponent<GhostFloat>();
    return look;
}

// Owns the players' template for as long as the controller lives (the pool keys lists by it).
class GhostAttackContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
};

}  // namespace

// Builds everything under one root object and leaves every layout switched off; LoadLevel later
// shows the chosen one. The ghost's AI and the lightning keep the address of `context`, so it must
// outlive the arena. `arena` may go away after the call, since the picture and template functions
// hold copies of what they need.
GhostAttackController& BuildGhostAttack(const framework::MatchContext& context, engine::GameObject& parent,
                                        const GhostArena& arena) {
    engine::Scene& scene = parent.scene();
    // A scene that already has a physics world keeps it. This comes before any collider or body is
    // created below.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const Frame frame = FrameOf(arena);
    const glm::vec2 pictureSize = frame.half * 2.0f;

    engine::GameObject& root = scene.CreateObject("GhostAttack", &parent);
    auto& controller = root.AddComponent<GhostAttackController>();
    controller.Attach(context, GHOST_ATTACK);
    auto& content = root.AddComponent<GhostAttackContent>();
    for (std::size_t i = 0; i < 4; ++i) controller.Pos[i] = glm::vec3(arena.spawn[i], 0.0f);

    // The arena is seen whole from above; the camera goes with the arena so it shows only in play.
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    const std::vector<GhostWall> outer = arena.OuterWalls();
    for (std::size_t i = 0; i < arena.maps.size(); ++i) {
        const GhostMapLayout& m = arena.maps[i];
        const int index = static_cast<int>(i);
        engine::GameObject& map = scene.CreateObject(fmt::format("Map {}", i), &root);
        const auto [top, bottom] = BackdropOf(m);
        BackdropUnder(map, camera, pictureSize, top, bottom);
        engine::GameObject& floor = scene.CreateObject("Floor", &map);
        // The lambda captures copies, although m is a reference here. MakeGhostAttack passes a
        // local arena that is gone once it returns, so a captured reference would not survive a
        // later call.
        Baked(floor,
              Picture(g, fmt::format("ghost/floor_{}", i),
                      [arena, m, index] { return FloorRecipe(arena, m, index); }),
              pictureSize, FLOOR_ORDER);
        engine::GameObject& walls = scene.CreateObject("Walls", &map);
        for (const GhostWall& w : outer) WallObject(scene, walls, w, "Wall");
        // Inner walls are built for layout 1 alone, and the controller's FixedUpdate tests for the
        // same index. Moving the changing walls to another layout means changing both places; wave
        // sets authored elsewhere get no colliders.
        if (index == 1) {
            for (std::size_t k = 0; k < m.waves.size(); ++k) {
                engine::GameObject& wave = scene.CreateObject(fmt::format("Wave {}", k + 1), &map);
                const auto& set = m.waves[k];
                Baked(wave,
                      Picture(g, fmt::format("ghost/wave_{}", k),
                              [arena, m, set] { return WaveRecipe(arena, m, set); }),
                      pictureSize, WAVE_ORDER);
                for (const GhostWall& w : set) WallObject(scene, wave, w, "Inner Wall");
                wave.SetActive(false);
                // The sets are added in authored order because SetWave uses the number of its
                // WaveType as an index into this list.
                controller.waves.push_back(&wave);
            }
        }
        GhostAttackLight* flashes = nullptr;
        if (m.dark) {
            engine::GameObject& dark = scene.CreateObject("Darkness", &map);
            dark.AddComponent<engine::DarknessLayer>().sortingOrder = DARKNESS_ORDER;
            engine::GameObject& flash = scene.CreateObject("Lightning", &map);
            auto& light = flash.AddComponent<engine::Light2D>();
            // The farthest corner is at most about 1.42 times the longer half side from the
            // centre, so a factor of 2.2 reaches the whole picture with room for the light to
            // fade.
            light.radius = std::max(frame.half.x, frame.half.y) * 2.2f;
            light.intensity = 0.0f;
            auto& lightning = flash.AddComponent<GhostAttackLight>();
            lightning.light = &light;
            lightning.context = &context;
            flashes = &lightning;
            lightning.maxIntensity = m.maxIntensity;
            lightning.timeLightShow = m.timeLightShow;
        }
        map.SetActive(false);
        // These three lists grow together, once per layout, so that one index fits them all. A
        // layout without darkness adds a null lightning to keep the places aligned.
        controller.maps.push_back(&map);
        controller.darkMaps.push_back(m.dark);
        controller.lightnings.push_back(flashes);
    }

    // The ghost: not pooled, one per arena, drifting after its target.
    engine::GameObject& ghost = scene.CreateObject("Ghost", &root);
    ghost.SetTag(framework::ObjectTags::Tags().ghost);
    ghost.SetLayer(framework::Layers::GHOST_LAYER);
    // The arena is seen from above, so gravity is off and only the mover and collisions drive the
    // ghost. Rotation is frozen so that hitting a wall does not spin it, and it may not sleep,
    // which keeps the body simulated even while it stands still.
    auto& grb = engine::AddBody(ghost, {.drag = arena.ghostDrag,
                                        .gravityScale = 0.0f,
                                        .freezeRotation = true,
                                        .sleepingAllowed = false,
                                        .colliders = {engine::ColliderDef::Circle(GHOST_RADIUS)}});
    auto& mover = ghost.AddComponent<framework::MoveItem>();
    mover.rb = &grb;
    mover.speed = arena.ghostSpeed;
    mover.typeControl = framework::TypeControl::AIControl;
    auto& ai = ghost.AddComponent<GhostAI>();
    ai.moveTest = &mover;
    ai.context = &context;
    GhostLook(scene, ghost, g, 1.15f, GHOST_ORDER);
    controller.ghostAi = &ai;

    // One template serves all layouts, so there is one light radius for the players: that of the
    // first dark layout, or 2.1 when none is dark.
    float lightRadius = 2.1f;
    for (const GhostMapLayout& m : arena.maps)
        if (m.dark) {
            lightRadius = m.lightRadius;
            break;
        }
    controller.lightRadius = lightRadius;
    // The function equips an object made from the template with its body, its ghost look and its
    // lamp. Look and lamp both start switched off, and GhostPlayer gets pointers to them. It
    // captures a pointer and a number by value, so it can run long after this function has
    // returned.
    content.playerTemplate =
        engine::Prefab{"Ghost Player", [g, lightRadius](engine::GameObject& o) {
                           engine::Scene& s = o.scene();
                           auto& p = o.AddComponent<GhostPlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = PLAYER_RADIUS;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.skeleton = body.parts.root;
                           p.anim = body.parts.anim;
                           // Slightly smaller than the hunting ghost (1.05 against 1.15) and one
                           // order behind it, so the hunter stays on top where they overlap.
                           engine::GameObject& look = GhostLook(s, o, g, 1.05f, GHOST_ORDER - 1);
                           look.SetActive(false);
                           p.ghostAsset = &look;
                           p.ghostBody = look.GetComponent<engine::SpriteRenderer>();
                           engine::GameObject& lamp = s.CreateObject("Light Holder", &o);
                           lamp.AddComponent<engine::Light2D>().radius = lightRadius;
                           lamp.SetActive(false);
                           p.lightHolder = &lamp.transform();
                       }};
    // The controller stores only a pointer, so the template has to live in the component on the
    // same root object and not in a local variable.
    controller.player = &content.playerTemplate;
    return controller;
}

// Load falls back to the default arena when the file cannot be read, so a playable arena is built
// either way.
core::GamePlay& MakeGhostAttack(const framework::MatchContext& context, engine::GameObject& parent) {
    const GhostArena arena = GhostArena::Load(core::content_json::ResolveContentDir(""));
    return BuildGhostAttack(context, parent, arena);
}

// Loads the arena again on each call, so it needs no running match. An index outside the layouts
// gives an empty recipe.
engine::ShapeRecipe GhostAttackMapIcon(int map) {
    const GhostArena arena = GhostArena::Load(core::content_json::ResolveContentDir(""));
    if (map < 0 || map >= static_cast<int>(arena.maps.size())) return {};
    return MapIconRecipe(arena, arena.maps[static_cast<std::size_t>(map)]);
}

}  // namespace minigames
