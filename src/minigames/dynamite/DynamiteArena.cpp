// Builds Dynamite's scene content: the controller, the town square with its road baked into one
// picture, the fence, the cars on their lanes, and the templates of the players, the stick and
// its blast.
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/PoolItem.h"
#include "minigames/dynamite/Dynamite.h"
#include "minigames/dynamite/DynamiteAI.h"
#include "minigames/dynamite/DynamiteCar.h"
#include "minigames/dynamite/DynamiteController.h"
#include "minigames/dynamite/DynamiteGame.h"
#include "minigames/dynamite/DynamitePlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// World units become picture pixels at this rate, both in VIEW and in the field recipe, so the
// 0.45 fence is 21.6 pixels wide. Sizes given to a shape in world units must be multiplied by it;
// VIEW.Px does so for positions only.
constexpr float PPU = 48.0f;
constexpr float FENCE = 0.45f;
// The gaps between these orders are used: the stick's glow goes at 29, its fuse pips at 31 and the
// stun stars at 35, so all of them stay below the cars at 40. An order added around the stick has
// to stay within that gap.
constexpr int RING_ORDER = 5;
constexpr int STICK_ORDER = 30;
constexpr int CAR_ORDER = 40;
constexpr int FX_ORDER = 50;

// One car's lane. These values also stand in for whatever an entry of the arena file leaves out,
// and MakeDynamite builds exactly one car from each lane.
struct Lane {
    float y = 0.0f;
    float direction = 1.0f;
    float speed = 3.5f;
    float firstGap = 1.0f;
    Color body{0.9f, 0.3f, 0.3f, 1.0f};
};

// The defaults make a complete arena on their own. LoadArena starts from them and replaces only
// what the arena data gives, so a partial file still leads to a playable square.
struct SquareArena {
    glm::vec2 halfSize{7.2f, 4.2f};
    // The index is the seat. From seat 0 at the lower left the order runs clockwise: upper left,
    // upper right, lower right. MakeDynamite and the map icon both read it by that index.
    std::array<glm::vec2, 4> spawn{glm::vec2(-6.0f, -3.0f), glm::vec2(-6.0f, 3.0f), glm::vec2(6.0f, 3.0f),
                                   glm::vec2(6.0f, -3.0f)};
    float playerRadius = 0.4f;
    float roadWidth = 1.4f;
    float gapMin = 1.5f, gapMax = 4.0f;
    // With a road 1.4 wide these lanes cover y from 0.9 to 2.3 and from -2.3 to -0.9. A player of
    // radius 0.4 starting at y = 3 reaches down to 2.6, so no seat starts on the road.
    std::vector<Lane> lanes{Lane{1.6f, -1.0f, 3.6f, 1.5f, {0.95f, 0.35f, 0.32f, 1.0f}},
                            Lane{-1.6f, 1.0f, 3.2f, 3.5f, {0.25f, 0.62f, 0.95f, 1.0f}}};
    Color paving{0.86f, 0.80f, 0.70f, 1.0f};
    Color pavingAlt{0.80f, 0.73f, 0.62f, 1.0f};
    Color road{0.36f, 0.37f, 0.42f, 1.0f};
    Color grass{0.45f, 0.72f, 0.40f, 1.0f};
    Color fence{0.55f, 0.40f, 0.28f, 1.0f};
};

// Reads the arena data over the defaults and forces each number into a range the rest of the code
// can build with. The order matters: halfSize is settled before the lanes are clamped against it,
// and gapMin before gapMax.
SquareArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    SquareArena a;
    const auto j = arena::Load("dynamite");
    if (!j) return a;
    // The upper limit leaves room for the fence's thickness, so the whole fence stays within the
    // view however large a square is asked for.
    a.halfSize = glm::clamp(arena::Vec2(*j, "halfSize", a.halfSize), glm::vec2(3.0f),
                            glm::vec2(VIEW_W * 0.5f - FENCE, VIEW_H * 0.5f - FENCE));
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    a.playerRadius = std::clamp(Float(*j, "playerRadius", a.playerRadius), 0.2f, 0.6f);
    a.roadWidth = std::clamp(Float(*j, "roadWidth", a.roadWidth), 0.8f, 2.5f);
    a.gapMin = std::max(0.2f, Float(*j, "gapMin", a.gapMin));
    // Keeps the pair ordered by raising the maximum, not by lowering the minimum: gapMin 5 with
    // gapMax 4 gives 5 and 5.
    a.gapMax = std::max(a.gapMin, Float(*j, "gapMax", a.gapMax));
    // A list of lanes replaces the default ones as a whole; it is not merged with them. A missing,
    // empty or non-array value leaves the default pair in place.
    if (j->contains("lanes") && (*j)["lanes"].is_array() && !(*j)["lanes"].empty()) {
        std::vector<Lane> lanes;
        for (const auto& l : (*j)["lanes"]) {
            if (!l.is_object()) continue;
            Lane lane;
            // Keeps the lane's centre 0.8 inside the square's edge, more than half the default
            // road width. With the default half height of 4.2, a y of 5 becomes 3.4.
            lane.y = std::clamp(Float(l, "y", 0.0f), -a.halfSize.y + 0.8f, a.halfSize.y - 0.8f);
            // Only the sign counts, and zero means rightwards. The result is always -1 or 1, so a
            // value such as 3 cannot scale the arrow's size or the car's place on the icon; pace
            // comes from speed alone.
            lane.direction = Float(l, "direction", 1.0f) < 0.0f ? -1.0f : 1.0f;
            lane.speed = std::clamp(Float(l, "speed", lane.speed), 0.5f, 10.0f);
            lane.firstGap = std::max(0.0f, Float(l, "firstGap", lane.firstGap));
            lane.body = ColorOf(l, "color", lane.body);
            lanes.push_back(lane);
        }
        // When each entry was skipped as a non-object the list is still empty, and the default
        // lanes stay.
        if (!lanes.empty()) a.lanes = lanes;
    }
    a.paving = ColorOf(*j, "paving", a.paving);
    a.pavingAlt = ColorOf(*j, "pavingAlt", a.pavingAlt);
    a.road = ColorOf(*j, "road", a.road);
    a.grass = ColorOf(*j, "grass", a.grass);
    a.fence = ColorOf(*j, "fence", a.fence);
    return a;
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};

// Works in picture pixels, where y grows downwards: the shadow falls to the lower right and the
// highlight sits at the upper left. All sizes and offsets scale with s, except the outline and the
// shadow's softness.
void Tree(ShapeRecipe& r, glm::vec2 p, float s, Color leaf) {
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::Circle(p + glm::vec2(5, 7) * s, 24 * s), SHADOW);
    shadow.softness = 6.0f;
    engine::ShapeLayer& crown = r.Add(ShapePrimitive::Circle(p, 22 * s), leaf, 3.0f, OUTLINE);
    crown.gradient = true;
    crown.fillBottom = Mix(leaf, OUTLINE, 0.25f);
    r.Add(ShapePrimitive::Circle(p + glm::vec2(-7, -7) * s, 8 * s), Mix(leaf, engine::colors::White, 0.3f));
}

// Paints from the ground up, since later layers cover earlier ones: grass, paving, road, fence,
// barriers, trees, fountain. Moving a block changes what hides what; the fence, for example, must
// follow the road to cover it at the gates.
ShapeRecipe FieldRecipe(const SquareArena& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    r.Add(ShapePrimitive::RoundedBox(VIEW.Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), a.grass);
    // The square's paving: big slabs in two shades.
    const glm::vec2 h = a.halfSize;
    r.Add(ShapePrimitive::RoundedBox(VIEW.Px({0, 0}), h * 2.0f * PPU, 0.0f), a.paving);
    // The first darker slab creates the layer and the others are appended to it, so the whole
    // pattern is one layer. The pointer refers to a layer held by the recipe, so no other layer
    // should be added while the loop still uses it. The dashes and arrows below work the same way.
    engine::ShapeLayer* alt = nullptr;
    // Slabs are laid one unit apart from the lower left corner while their centres are inside the
    // square. At the default half width of 7.2 the centres run from -6.7 to 6.3, giving 14
    // columns, and the last 0.4 on the right shows plain paving.
    for (float x = -h.x + 0.5f; x < h.x; x += 1.0f)
        for (float y = -h.y + 0.5f; y < h.y; y += 1.0f) {
            const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
            // Makes a checkerboard, and the bit test also holds for negative sums. The first slab,
            // at (-6.7, -3.7), floors to -7 and -4; the sum -11 is odd, so it gets the darker
            // shade. Even slabs are left as the paving beneath.
            if (((ix + iy) & 1) == 0) continue;
            const ShapePrimitive s =
                ShapePrimitive::RoundedBox(VIEW.Px({x, y}), glm::vec2(0.92f * PPU), 4.0f);
            if (!alt) alt = &r.Add(s, a.pavingAlt);
            else alt->shapes.push_back(s);
        }
    // The road: its lanes edge to edge past both fences, with a kerb, a dashed centre line on each
    // lane and arrows showing which way the cars come.
    for (const Lane& l : a.lanes) {
        const glm::vec2 c = VIEW.Px({0.0f, l.y});
        // The extra 40 pixels push both ends 20 pixels beyond the picture, so the outline never
        // closes across the road at the edge. The kerb is 0.2 wider than the road drawn on it and
        // shows as a strip of 0.1 on each side.
        r.Add(ShapePrimitive::RoundedBox(c, {VIEW_W * PPU + 40, (a.roadWidth + 0.2f) * PPU}, 0.0f),
              {0.93f, 0.93f, 0.90f, 1.0f}, 3.0f, OUTLINE);
        engine::ShapeLayer& road =
            r.Add(ShapePrimitive::RoundedBox(c, {VIEW_W * PPU + 40, a.roadWidth * PPU}, 0.0f), a.road);
        road.gradient = true;
        road.fillBottom = Mix(a.road, OUTLINE, 0.2f);
        engine::ShapeLayer* dash = nullptr;
        for (float x = -VIEW_W * 0.5f; x < VIEW_W * 0.5f; x += 1.2f) {
            const ShapePrimitive s =
                ShapePrimitive::RoundedBox(VIEW.Px({x, l.y}), {0.6f * PPU, 0.09f * PPU}, 2.0f);
            if (!dash) dash = &r.Add(s, {1.0f, 0.92f, 0.45f, 0.9f});
            else dash->shapes.push_back(s);
        }
        engine::ShapeLayer* arrows = nullptr;
        for (float x : {-4.5f, 0.0f, 4.5f}) {
            const glm::vec2 p = VIEW.Px({x, l.y});
            // The sign carries the direction: the tip lies d ahead of the centre and the base 0.4
            // d behind it. At 48 pixels per unit d is 16.8, so a lane with direction -1 has its
            // tip 16.8 pixels to the left.
            const float d = l.direction * 0.35f * PPU;
            const ShapePrimitive s = ShapePrimitive::Polygon(
                {{p.x + d, p.y}, {p.x - d * 0.4f, p.y - 0.32f * PPU}, {p.x - d * 0.4f, p.y + 0.32f * PPU}});
            if (!arrows) arrows = &r.Add(s, {1.0f, 1.0f, 1.0f, 0.35f});
            else arrows->shapes.push_back(s);
        }
    }
    // The fence round the square, with its shadow; the road runs under it through gates.
    const glm::vec2 c = VIEW.Px({0, 0});
    const glm::vec2 outer = (h + glm::vec2(FENCE)) * 2.0f * PPU;
    const glm::vec2 inner = h * 2.0f * PPU;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::RoundedBox(c, outer, 24.0f), SHADOW);
    // Cutting the inner box out of the outer one leaves only the fence's band. Without the cut the
    // layer would cover the paving and road already painted inside the square.
    shadow.cuts.push_back(ShapePrimitive::RoundedBox(c, inner, 14.0f));
    shadow.offset = {0.0f, 8.0f};
    shadow.softness = 6.0f;
    engine::ShapeLayer& rail = r.Add(ShapePrimitive::RoundedBox(c, outer, 24.0f), a.fence, 4.0f, OUTLINE);
    rail.cuts.push_back(ShapePrimitive::RoundedBox(c, inner, 14.0f));
    rail.gradient = true;
    rail.fillBottom = Mix(a.fence, OUTLINE, 0.25f);
    // Striped barriers where the road passes the fence.
    for (const Lane& l : a.lanes)
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec2 p = VIEW.Px({side * (h.x + FENCE * 0.5f), l.y});
            // Centred on the fence's band and 1.3 times as wide, so it sticks out a little on both
            // sides and hides the rail where the road goes through.
            r.Add(ShapePrimitive::RoundedBox(p, {FENCE * 1.3f * PPU, a.roadWidth * PPU}, 5.0f),
                  {0.98f, 0.82f, 0.22f, 1.0f}, 3.0f, OUTLINE);
            for (int k = -1; k <= 1; ++k)
                r.Add(ShapePrimitive::RoundedBox(p + glm::vec2(0, k * 0.42f * PPU),
                                                 {FENCE * 1.3f * PPU, 0.14f * PPU}, 0.0f, 0.0f),
                      OUTLINE);
        }
    // Trees on the grass outside, clear of the seats' corners and the road.
    const Color leaf{0.27f, 0.58f, 0.33f, 1.0f};
    for (float x : {-3.8f, 0.0f, 3.8f}) {
        Tree(r, VIEW.Px({x, h.y + 0.55f}), 0.7f, leaf);
        Tree(r, VIEW.Px({x, -h.y - 0.55f}), 0.7f, leaf);
    }
    // A fountain in the middle of the plaza, flat on the ground (nothing to bump into).
    r.Add(ShapePrimitive::Circle(VIEW.Px({0, 0}), 0.75f * PPU), {0.72f, 0.70f, 0.66f, 1.0f}, 3.0f, OUTLINE);
    engine::ShapeLayer& water =
        r.Add(ShapePrimitive::Circle(VIEW.Px({0, 0}), 0.58f * PPU), {0.45f, 0.75f, 0.95f, 1.0f});
    water.gradient = true;
    water.fillBottom = {0.30f, 0.58f, 0.88f, 1.0f};
    r.Add(ShapePrimitive::Circle(VIEW.Px({0, 0}), 0.16f * PPU), {0.85f, 0.95f, 1.0f, 1.0f});
    return r;
}

// A car from above, facing up; white where its colour tints it.
ShapeRecipe CarRecipe() {
    ShapeRecipe r;
    r.width = 96;
    r.height = 176;
    // Makes the 96 by 176 picture 0.9 by 1.65 units, the size the car's sprite is given in
    // MakeDynamite. A change to either needs the other to follow, or the car is stretched.
    r.pixelsPerUnit = 96.0f / 0.9f;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::RoundedBox({52, 92}, {80, 160}, 24), SHADOW);
    shadow.softness = 6.0f;
    // Wheels.
    engine::ShapeLayer& wheels = r.Add(ShapePrimitive::RoundedBox({12, 44}, {14, 30}, 5), OUTLINE);
    for (glm::vec2 w : {glm::vec2(84, 44), glm::vec2(12, 132), glm::vec2(84, 132)})
        wheels.shapes.push_back(ShapePrimitive::RoundedBox(w, {14, 30}, 5));
    engine::ShapeLayer& body =
        r.Add(ShapePrimitive::RoundedBox({48, 88}, {78, 160}, 26), engine::colors::White, 6.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.82f, 0.82f, 0.86f, 1.0f};
    // Windscreen, roof and rear window.
    r.Add(ShapePrimitive::RoundedBox({48, 58}, {58, 26}, 8), {0.35f, 0.55f, 0.75f, 1.0f}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({48, 100}, {56, 44}, 10), {0.92f, 0.92f, 0.95f, 1.0f}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({48, 136}, {52, 16}, 6), {0.35f, 0.55f, 0.75f, 1.0f}, 3.0f, OUTLINE);
    // Headlights.
    engine::ShapeLayer& lights =
        r.Add(ShapePrimitive::Circle({24, 18}, 7), {1.0f, 0.95f, 0.6f, 1.0f}, 2.0f, OUTLINE);
    lights.shapes.push_back(ShapePrimitive::Circle({72, 18}, 7));
    return r;
}

// Three red sticks bound together, with a fuse and its spark on top; facing up.
ShapeRecipe StickRecipe() {
    ShapeRecipe r;
    r.width = 80;
    r.height = 120;
    r.pixelsPerUnit = 80.0f / 0.5f;
    const Color red{0.90f, 0.22f, 0.20f, 1.0f};
    r.Add(ShapePrimitive::Capsule({40, 34}, {52, 12}, 3.5f), {0.35f, 0.25f, 0.18f, 1.0f});
    r.Add(ShapePrimitive::Star({54, 10}, 6, 10, 4), {1.0f, 0.85f, 0.25f, 1.0f}, 2.0f, OUTLINE);
    // The middle stick comes last on purpose. The sticks are 22 wide at centres 22, 40 and 58, so
    // it overlaps each neighbour by 4 pixels and has to be painted over them to look in front.
    for (float x : {22.0f, 58.0f, 40.0f}) {
        engine::ShapeLayer& s = r.Add(ShapePrimitive::RoundedBox({x, 72}, {22, 72}, 8), red, 4.0f, OUTLINE);
        s.gradient = true;
        s.fillBottom = Mix(red, OUTLINE, 0.3f);
    }
    r.Add(ShapePrimitive::RoundedBox({40, 60}, {64, 10}, 2), {0.95f, 0.85f, 0.45f, 1.0f}, 2.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({40, 86}, {64, 10}, 2), {0.95f, 0.85f, 0.45f, 1.0f}, 2.0f, OUTLINE);
    return r;
}

ShapeRecipe GlowRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f;
    engine::ShapeLayer& g = r.Add(ShapePrimitive::Circle({48, 48}, 40), {1.0f, 0.25f, 0.15f, 0.8f});
    g.softness = 18.0f;
    return r;
}

ShapeRecipe PipRecipe() {
    ShapeRecipe r;
    r.width = r.height = 32;
    r.pixelsPerUnit = 32.0f / 0.2f;
    r.Add(ShapePrimitive::Star({16, 16}, 4, 14, 6), engine::colors::White, 2.5f, OUTLINE);
    return r;
}

ShapeRecipe BlastRecipe() {
    ShapeRecipe r;
    r.width = r.height = 160;
    r.pixelsPerUnit = 160.0f / 2.4f;
    r.Add(ShapePrimitive::Star({80, 80}, 12, 76, 46), {1.0f, 0.55f, 0.15f, 1.0f}, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::Star({80, 80}, 10, 50, 30, 15.0f), {1.0f, 0.85f, 0.25f, 1.0f});
    engine::ShapeLayer& core = r.Add(ShapePrimitive::Circle({80, 80}, 24), {1.0f, 1.0f, 0.9f, 1.0f});
    core.softness = 8.0f;
    return r;
}

ShapeRecipe StunRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.9f;
    for (int k = 0; k < 4; ++k) {
        // Places the stars at 20, 110, 200 and 290 degrees on a circle about the picture's centre.
        // Spin turns the object, so the group has to stay centred or it would wobble.
        const float ang = glm::radians(90.0f * static_cast<float>(k) + 20.0f);
        r.Add(ShapePrimitive::Star({48 + std::cos(ang) * 34, 48 + std::sin(ang) * 34}, 5, 12, 5),
              {1.0f, 0.9f, 0.3f, 1.0f}, 2.5f, OUTLINE);
    }
    return r;
}

// The seat's ring under its figure, with its emblem at the back: white, tinted in the seat colour.
ShapeRecipe SeatRingRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 1.1f;
    r.Add(ShapePrimitive::Ring({48, 48}, 40, 9), engine::colors::White, 3.0f, OUTLINE);
    // Pixel y grows downwards, so 86 puts the emblem on the lower part of the ring.
    r.Add(SeatEmblem(seat, {48, 86}, 8.0f), engine::colors::White, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe MapIconRecipe(const SquareArena& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.grass, 5.0f, OUTLINE);
    // Icon pixels per world unit. World y points up and pixel y down, hence the subtraction from
    // 100 in the positions below: seat 0 at (-6, -3) lands at (52, 154), the lower left.
    const float k = 18.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, a.halfSize * 2.0f * k, 10.0f), a.paving, 4.0f, a.fence);
    for (const Lane& l : a.lanes) {
        r.Add(ShapePrimitive::RoundedBox({160, 100 - l.y * k}, {300, a.roadWidth * k}, 0.0f), a.road);
        // The car is drawn 60 pixels back from the middle against its direction, so it looks about
        // to drive in: direction -1 puts it at x = 220, on the right.
        r.Add(ShapePrimitive::RoundedBox({160 - l.direction * 60.0f, 100 - l.y * k}, {34, 18}, 6.0f), l.body,
              2.5f, OUTLINE);
    }
    const Color seats[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                            {0.98f, 0.56f, 0.12f, 1.0f},
                            {1.0f, 0.86f, 0.20f, 1.0f},
                            {0.93f, 0.36f, 0.62f, 1.0f}};
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 p = a.spawn[static_cast<std::size_t>(s)];
        r.Add(ShapePrimitive::Circle({160 + p.x * k, 100 - p.y * k}, 10), seats[s], 3.0f, OUTLINE);
    }
    // The stick between them.
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {16, 30}, 5.0f), {0.9f, 0.22f, 0.2f, 1.0f}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Star({166, 80}, 6, 9, 4), {1.0f, 0.85f, 0.25f, 1.0f}, 2.0f, OUTLINE);
    return r;
}

// Adds one invisible wall of the square, tagged as a wall. The friction is zero so that a player
// pushed against it slides along instead of sticking.
void Solid(engine::Scene& scene, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject& o = scene.CreateObject("Fence", &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    c.SetFriction(0.0f);
}

// Turns its object at a steady rate (the stun stars).
class Spin : public engine::Behaviour {
public:
    float degreesPerSecond = 240.0f;
    void Update() override {
        // Scaling by the frame's time keeps the turn the same at any frame rate: at 240 degrees
        // per second a frame of 1/60 s adds 4 degrees, and a full turn takes 1.5 s.
        transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * time().deltaTime);
    }
};

// Owns the templates for as long as the arena's root exists. The controller and the sticks keep
// plain pointers to them, so they must live here and not in locals of MakeDynamite.
class DynamiteContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
    engine::Prefab stickTemplate;
    engine::Prefab blastTemplate;
};

}  // namespace

// Builds everything under one hidden root: the controller first, then the static field and walls,
// the cars, and last the templates, which the controller receives as pointers. The blast template
// is filled before the stick's, which refers to it.
core::GamePlay& MakeDynamite(const framework::MatchContext& context, engine::GameObject& parent) {
    const SquareArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "Dynamite");
    auto& controller = root.AddComponent<DynamiteController>();
    controller.Attach(context, DYNAMITE);
    auto& content = root.AddComponent<DynamiteContent>();
    for (std::size_t i = 0; i < 4; ++i) controller.posSpawnPlayers[i] = glm::vec3(a.spawn[i], 0.0f);
    controller.fieldHalf = a.halfSize;
    engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);
    BackdropUnder(root, camera, {VIEW_W, VIEW_H}, a.grass, Mix(a.grass, OUTLINE, 0.3f));
    engine::GameObject& field = scene.CreateObject("Field", &root);
    // The recipe function holds its own copy of the arena, so it does not depend on the local one
    // still existing when it runs.
    Baked(field, Picture(g, "dynamite/field", [a] { return FieldRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    const glm::vec2 h = a.halfSize;
    // The walls are thicker than the drawn fence and grow outwards, so their inner faces lie
    // exactly on the square's edge: at the default 4.2 the top wall spans y from 4.2 to 5.2. The
    // top and bottom walls are longer by t at each end and close the corners.
    const float t = 1.0f;
    Solid(scene, root, {0.0f, h.y + t * 0.5f}, {h.x * 2.0f + t * 2.0f, t});
    Solid(scene, root, {0.0f, -h.y - t * 0.5f}, {h.x * 2.0f + t * 2.0f, t});
    Solid(scene, root, {h.x + t * 0.5f, 0.0f}, {t, h.y * 2.0f});
    Solid(scene, root, {-h.x - t * 0.5f, 0.0f}, {t, h.y * 2.0f});

    // The cars: kinematic, so the fence does not stop them and they push whoever is in the way.
    const engine::Sprite* carArt = Picture(g, "dynamite/car", CarRecipe);
    for (std::size_t i = 0; i < a.lanes.size(); ++i) {
        const Lane& l = a.lanes[i];
        engine::GameObject& o = scene.CreateObject(fmt::format("Car {}", i + 1), &root);
        o.SetTag(tags.car);
        auto& car = o.AddComponent<DynamiteCar>();
        // The same box as the collider below with its axes swapped: the collider is 0.76 by 1.6
        // for a car facing up, while this is half of it for a car lying along x. Change both
        // together.
        car.halfSize = {0.8f, 0.38f};
        car.rb = &engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                                      .gravityScale = 0.0f,
                                      .sleepingAllowed = false,
                                      .colliders = {engine::ColliderDef::Box({0.76f, 1.6f})}});
        car.laneY = l.y;
        car.direction = l.direction;
        car.speed = l.speed;
        car.firstGap = l.firstGap;
        car.gapMin = a.gapMin;
        car.gapMax = a.gapMax;
        // Where the car's centre is out of sight: 1.5 past the view's edge, against a drawn half
        // length of about 0.83.
        car.edgeX = VIEW_W * 0.5f + 1.5f;
        auto& sr = Baked(o, carArt, {0.9f, 1.65f}, CAR_ORDER);
        sr.color = l.body;
        // Comes after all the lane's settings are written, so that it starts from them and not
        // from the component's defaults.
        car.Restart();
        controller.cars.push_back(&car);
    }

    const engine::Sprite* blast = Picture(g, "dynamite/blast", BlastRecipe);
    content.blastTemplate = engine::Prefab{"Dynamite Blast", [blast](engine::GameObject& o) {
                                               auto& e = o.AddComponent<FadingBurst>();
                                               e.life = 0.6f;
                                               e.fromScale = 0.4f;
                                               e.growth = 1.2f;
                                               e.sr = &Baked(o, blast, {2.4f, 2.4f}, FX_ORDER);
                                           }};
    const engine::Sprite* stickArt = Picture(g, "dynamite/stick", StickRecipe);
    const engine::Sprite* glowArt = Picture(g, "dynamite/glow", GlowRecipe);
    const engine::Sprite* pipArt = Picture(g, "dynamite/pip", PipRecipe);
    content.stickTemplate = engine::Prefab{
        "Dynamite", [stickArt, glowArt, pipArt, tags, &content, r = a.playerRadius](engine::GameObject& o) {
            o.SetTag(tags.dynamite);
            auto& d = o.AddComponent<Dynamite>();
            auto& c = o.AddComponent<engine::BoxCollider2D>();
            // Big enough to overlap its holder where it sits, so it is taken at once.
            c.SetSize({0.42f, 0.5f});
            // As a trigger it detects overlap without pushing. A solid box would shove its own
            // holder, since it sits inside the player's circle.
            c.SetTrigger(true);
            engine::GameObject& glow = o.scene().CreateObject("Glow", &o);
            d.glow = &Baked(glow, glowArt, {1.2f, 1.2f}, STICK_ORDER - 1);
            glow.SetActive(false);
            engine::GameObject& look = o.scene().CreateObject("Look", &o);
            d.stick = &Baked(look, stickArt, {0.5f, 0.75f}, STICK_ORDER);
            // The fuse ring round the holder: one spark a second, starting at the top.
            for (int i = 0; i < Dynamite::FUSE_PIPS; ++i) {
                engine::GameObject& pip = o.scene().CreateObject(fmt::format("Fuse {}", i + 1), &o);
                const float ang = glm::radians(360.0f * static_cast<float>(i) / Dynamite::FUSE_PIPS);
                // Sine for x and cosine for y start at the top and go clockwise. The stick hangs
                // 0.45 above the player's centre, so the same amount is taken off to centre the
                // ring on the player: with radius 0.4 the first pip is at (0, 0.3) from the stick.
                // The 0.45 must match the Dynamite Holder's offset in the player template.
                pip.transform().SetLocalPosition(glm::vec2(std::sin(ang), std::cos(ang)) * (r + 0.35f) -
                                                 glm::vec2(0.0f, 0.45f));
                d.pips[static_cast<std::size_t>(i)] = &Baked(pip, pipArt, {0.32f, 0.32f}, STICK_ORDER + 1);
            }
            d.explosionFx = &content.blastTemplate;
        }};
    controller.dynamite = &content.stickTemplate;

    const engine::Sprite* stunArt = Picture(g, "dynamite/stun", StunRecipe);
    std::array<const engine::Sprite*, 4> rings{};
    for (int s = 0; s < 4; ++s)
        rings[static_cast<std::size_t>(s)] =
            Picture(g, fmt::format("dynamite/ring_{}", s), [s] { return SeatRingRecipe(s); });
    content.playerTemplate =
        engine::Prefab{"Dynamite Player", [a, stunArt, rings](engine::GameObject& o) {
                           auto& p = o.AddComponent<DynamitePlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = a.playerRadius;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.playerAnim = body.parts.anim;
                           p.radius = a.playerRadius;
                           engine::GameObject& holder = o.scene().CreateObject("Dynamite Holder", &o);
                           holder.transform().SetLocalPosition({0.0f, 0.45f});
                           p.dynamiteHolder = &holder.transform();
                           engine::GameObject& ring = o.scene().CreateObject("Seat Ring", &o);
                           // Seat 0's ring is only a starting picture, as the template is shared
                           // by all seats; the full set is handed over in seatRings so the right
                           // one can be put in.
                           p.seatRing = &Baked(ring, rings[0], {1.1f, 1.1f}, RING_ORDER);
                           p.seatRings = rings;
                           engine::GameObject& stun = o.scene().CreateObject("Stun", &o);
                           Baked(stun, stunArt, {0.9f, 0.9f}, STICK_ORDER + 5);
                           stun.AddComponent<Spin>().degreesPerSecond = 240.0f;
                           stun.SetActive(false);
                           p.stunFx = &stun;
                           auto& ai = o.AddComponent<DynamiteAI>();
                           // Each player carries the computer's component, but it starts switched
                           // off, so a seat is not played by the computer until something enables
                           // it.
                           ai.SetEnabled(false);
                           p.bot = &ai;
                       }};
    controller.player = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.stickTemplate, 4);
    controller.ReserveInPool(content.blastTemplate, 4);
    return controller;
}

engine::ShapeRecipe DynamiteMapIcon(int map) {
    // There is just one map, number 0; any other number gets an empty recipe. The arena is loaded
    // afresh, so the icon shows the same lanes, seats and colours as the arena data.
    if (map != 0) return {};
    return MapIconRecipe(LoadArena());
}

}  // namespace minigames
