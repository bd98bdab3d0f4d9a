/*
 * Describes the pictures of the items and of the board's effects as recipes, which are lists of
 * plain shapes with colours; no pixels are drawn here. Layers are added from back to front, so
 * shadows, flames and fuses come before the bodies that cover them. Positions are in pixels with y
 * growing downward, so a smaller y is nearer the top. Shapes put in one layer share its fill and
 * outline, and cuts take pieces out of it. The plane and bomb helpers serve both an item icon and
 * a picture of their own, so a change to one shows in both.
 */
#include "adventure/ItemArt.h"

#include <fmt/format.h>

#include <cmath>

#include "framework/FrameworkTypes.h"

namespace adventure {

namespace {

using engine::Color;
using engine::ShapeLayer;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

const Color OUTLINE{0.13f, 0.10f, 0.18f, 1.0f};
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.25f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
const Color RED{0.93f, 0.27f, 0.27f, 1.0f};
const Color GOLD{1.0f, 0.80f, 0.22f, 1.0f};
const Color STEEL{0.58f, 0.62f, 0.70f, 1.0f};
const Color DARK{0.25f, 0.25f, 0.30f, 1.0f};

// Multiplies the colour by 1 - t and keeps alpha: 0.25 leaves three quarters of the brightness,
// while a negative t brightens, as -0.15 turns 0.66 into 0.759. Nothing is clamped, so a light
// colour with a negative t can pass 1.
Color Shade(Color c, float t) { return {c.r * (1.0f - t), c.g * (1.0f - t), c.b * (1.0f - t), c.a}; }

ShapeRecipe Square(int size, float ppu = 128.0f) {
    ShapeRecipe r;
    r.width = r.height = size;
    r.pixelsPerUnit = ppu;
    return r;
}

ShapeLayer& Graded(ShapeRecipe& r, ShapePrimitive p, Color fill, float outline = 4.0f) {
    // The reference points into the recipe. Callers here finish with such a reference before
    // adding another layer, so nothing depends on it staying valid after that.
    ShapeLayer& l = r.Add(std::move(p), fill, outline, OUTLINE);
    l.gradient = true;
    l.fillBottom = Shade(fill, 0.25f);
    return l;
}

// Because y grows downward, positive degrees turn clockwise as seen: at 90, a point straight above
// the centre moves to its right.
glm::vec2 Turn(glm::vec2 p, glm::vec2 about, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const glm::vec2 d = p - about;
    return about + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// A small plane from above, nose toward the top of the picture, centred on `c`, `k` times the
// 128-pixel icon's size.
void Plane(ShapeRecipe& r, glm::vec2 c, float k, Color body) {
    // Offsets are written for a 128-pixel icon and scaled here. Sizes, radii and outlines need the
    // same k by hand, or the parts would lose their proportions.
    auto P = [&](float x, float y) { return c + glm::vec2(x, y) * k; };
    r.Add(ShapePrimitive::Ellipse(P(6, 8), glm::vec2(54, 14) * k), SHADOW).softness = 5.0f;
    Graded(r, ShapePrimitive::RoundedBox(P(0, -4), glm::vec2(116, 24) * k, 10 * k), body, 4.0f * k);
    Graded(r, ShapePrimitive::RoundedBox(P(0, 38), glm::vec2(50, 14) * k, 6 * k), body, 4.0f * k);
    Graded(r, ShapePrimitive::Capsule(P(0, -44), P(0, 44), 13 * k), Shade(body, -0.15f), 4.0f * k);
    r.Add(ShapePrimitive::Ellipse(P(0, -24), glm::vec2(7, 12) * k), {0.55f, 0.85f, 1.0f, 1.0f}, 2.5f * k,
          OUTLINE);
    r.Add(ShapePrimitive::RoundedBox(P(0, -58), glm::vec2(36, 6) * k, 3 * k), DARK);
    r.Add(ShapePrimitive::Circle(P(-34, -4), 5 * k), RED);
    r.Add(ShapePrimitive::Circle(P(34, -4), 5 * k), RED);
}

void BombBall(ShapeRecipe& r, glm::vec2 c, float radius) {
    // Parts are placed in multiples of the radius, so they keep together at any size, but outline
    // widths stay fixed. The fuse starts about 0.96 of the radius from the centre, just inside the
    // edge, and is added first so that the ball hides its end.
    r.Add(ShapePrimitive::Capsule(c + glm::vec2(radius * 0.45f, -radius * 0.85f),
                                  c + glm::vec2(radius * 0.85f, -radius * 1.25f), radius * 0.16f),
          {0.76f, 0.58f, 0.36f, 1.0f}, 2.5f, OUTLINE);
    r.Add(ShapePrimitive::Star(c + glm::vec2(radius * 0.95f, -radius * 1.35f), 6, radius * 0.34f,
                               radius * 0.14f),
          GOLD);
    Graded(r, ShapePrimitive::Circle(c, radius), DARK);
    r.Add(ShapePrimitive::Ellipse(c + glm::vec2(-radius * 0.35f, -radius * 0.38f),
                                  glm::vec2(radius * 0.30f, radius * 0.18f), -35.0f),
          {1, 1, 1, 0.55f});
}

}  // namespace

// The number is the AdventureItemType value that ItemRecipe takes, so 3 gives "adv/item_3".
std::string ItemPictureName(int itemType) { return fmt::format("adv/item_{}", itemType); }

ShapeRecipe ItemRecipe(int itemType) {
    using T = framework::AdventureItemType;
    ShapeRecipe r = Square(128);
    // A number that matches no case gives a 128 by 128 recipe with no layers.
    switch (static_cast<T>(itemType)) {
        case T::Bomb:
            Plane(r, {60, 54}, 0.78f, {0.42f, 0.66f, 0.52f, 1.0f});
            BombBall(r, {96, 98}, 18.0f);
            break;
        case T::HealthRestore: {
            r.Add(ShapePrimitive::RoundedBox({64, 72}, {104, 84}, 16), SHADOW).softness = 5.0f;
            Graded(r, ShapePrimitive::RoundedBox({64, 40}, {40, 24}, 8), WHITE);
            r.Add(ShapePrimitive::RoundedBox({64, 40}, {22, 12}, 4), WHITE).erase = true;
            Graded(r, ShapePrimitive::RoundedBox({64, 70}, {104, 80}, 16), WHITE);
            ShapeLayer& cross = r.Add(ShapePrimitive::RoundedBox({64, 70}, {50, 16}, 4), RED, 3.0f, OUTLINE);
            cross.shapes.push_back(ShapePrimitive::RoundedBox({64, 70}, {16, 50}, 4));
            break;
        }
        case T::ShortGun: {
            const glm::vec2 o{64, 64};
            const float a = -40.0f;
            // The box takes its angle directly and its centre is given as it stands, while a
            // capsule has only end points, so Turn must move those. The long barrel's far end, 52
            // right and 6 down of the centre, lands near (108, 35), by the pellets.
            Graded(r, ShapePrimitive::RoundedBox(o + glm::vec2(-26, 18), {58, 22}, 8, a),
                   {0.66f, 0.42f, 0.22f, 1.0f});
            Graded(r,
                   ShapePrimitive::Capsule(Turn(o + glm::vec2(-6, 6), o, a), Turn(o + glm::vec2(52, 6), o, a),
                                           8),
                   STEEL);
            Graded(r,
                   ShapePrimitive::Capsule(Turn(o + glm::vec2(-6, -8), o, a),
                                           Turn(o + glm::vec2(46, -8), o, a), 6),
                   STEEL, 3.0f);
            ShapeLayer& pellets = r.Add(ShapePrimitive::Circle({100, 22}, 6), GOLD, 2.5f, OUTLINE);
            pellets.shapes.push_back(ShapePrimitive::Circle({114, 38}, 5));
            pellets.shapes.push_back(ShapePrimitive::Circle({88, 10}, 5));
            break;
        }
        case T::Magnet: {
            ShapeLayer& u = r.Add(ShapePrimitive::Ring({64, 70}, 38, 24), RED, 4.0f, OUTLINE);
            // The cut covers y from -10 to 70 and removes the ring's upper half, leaving the bend
            // of the U. The arms reach down to 72, just past the cut, so they join the bend, and
            // their outer edges at x 26 and 102 lie 38 either side of the ring's centre, matching
            // its radius.
            u.cuts.push_back(ShapePrimitive::RoundedBox({64, 30}, {128, 80}, 0));
            ShapeLayer& arms = r.Add(ShapePrimitive::RoundedBox({38, 50}, {24, 44}, 3), RED, 4.0f, OUTLINE);
            arms.shapes.push_back(ShapePrimitive::RoundedBox({90, 50}, {24, 44}, 3));
            ShapeLayer& tips = r.Add(ShapePrimitive::RoundedBox({38, 24}, {24, 16}, 2), STEEL, 4.0f, OUTLINE);
            tips.shapes.push_back(ShapePrimitive::RoundedBox({90, 24}, {24, 16}, 2));
            ShapeLayer& sparks = r.Add(ShapePrimitive::Capsule({28, 6}, {22, -4}, 3), GOLD);
            sparks.shapes.push_back(ShapePrimitive::Capsule({100, 6}, {106, -4}, 3));
            sparks.shapes.push_back(ShapePrimitive::Capsule({64, 8}, {64, -2}, 3));
            break;
        }
        case T::SwapPortal: {
            const Color violet{0.62f, 0.40f, 0.95f, 1.0f};
            r.Add(ShapePrimitive::Circle({64, 64}, 50), {0.30f, 0.16f, 0.55f, 1.0f}, 4.0f, OUTLINE);
            // The cut, 16 high across the centre, splits the ring into an upper and a lower arc.
            // The two triangles stand at the gaps, the left one pointing down and the right one
            // up.
            r.Add(ShapePrimitive::Ring({64, 64}, 34, 12), violet, 3.0f, OUTLINE)
                .cuts.push_back(ShapePrimitive::RoundedBox({64, 64}, {128, 16}, 0));
            r.Add(ShapePrimitive::Polygon({{20, 58}, {44, 58}, {32, 76}}), WHITE, 3.0f, OUTLINE);
            r.Add(ShapePrimitive::Polygon({{84, 70}, {108, 70}, {96, 52}}), WHITE, 3.0f, OUTLINE);
            r.Add(ShapePrimitive::Star({64, 64}, 4, 12, 4), WHITE);
            break;
        }
        case T::Shield: {
            const Color blue{0.35f, 0.66f, 1.0f, 1.0f};
            r.Add(ShapePrimitive::Polygon({{64, 14}, {112, 30}, {104, 80}, {64, 118}, {24, 80}, {16, 30}}),
                  SHADOW)
                .offset = {4, 5};
            Graded(r,
                   ShapePrimitive::Polygon({{64, 10}, {110, 26}, {102, 78}, {64, 114}, {26, 78}, {18, 26}}),
                   blue);
            r.Add(ShapePrimitive::Polygon({{64, 24}, {96, 36}, {90, 74}, {64, 100}}), {1, 1, 1, 0.35f});
            r.Add(ShapePrimitive::Star({64, 58}, 5, 20, 9), WHITE, 2.5f, OUTLINE);
            break;
        }
        case T::ToxicSmoke: {
            const Color green{0.50f, 0.82f, 0.30f, 1.0f};
            ShapeLayer& cloud = Graded(r, ShapePrimitive::Circle({64, 72}, 30), green);
            for (const glm::vec2 c :
                 {glm::vec2(34, 78), glm::vec2(94, 78), glm::vec2(50, 50), glm::vec2(80, 48)})
                cloud.shapes.push_back(ShapePrimitive::Circle(c, 24));
            ShapeLayer& eyes = r.Add(ShapePrimitive::Circle({52, 70}, 8), OUTLINE);
            eyes.shapes.push_back(ShapePrimitive::Circle({76, 70}, 8));
            r.Add(ShapePrimitive::Capsule({54, 90}, {74, 90}, 4), OUTLINE);
            r.Add(ShapePrimitive::Circle({98, 26}, 8), {0.50f, 0.82f, 0.30f, 0.7f}, 2.0f, OUTLINE);
            r.Add(ShapePrimitive::Circle({112, 12}, 5), {0.50f, 0.82f, 0.30f, 0.7f}, 2.0f, OUTLINE);
            break;
        }
        case T::Rocket: {
            const glm::vec2 o{64, 64};
            const float a = 45.0f;
            // The rocket is laid out upright and each point is turned 45 degrees: the nose tip, 56
            // above the centre, ends near (104, 24), toward the upper right corner.
            auto R = [&](float x, float y) { return Turn(o + glm::vec2(x, y), o, a); };
            // The flame starts at offset 40, inside the body that ends at 49, so the body added
            // later hides its root.
            ShapeLayer& flame = r.Add(ShapePrimitive::Polygon({R(-12, 40), R(12, 40), R(0, 68)}), GOLD);
            flame.shapes.push_back(ShapePrimitive::Polygon({R(-6, 40), R(6, 40), R(0, 58)}));
            r.Add(ShapePrimitive::Polygon({R(-12, 18), R(-30, 44), R(-12, 38)}), RED, 3.0f, OUTLINE);
            r.Add(ShapePrimitive::Polygon({R(12, 18), R(30, 44), R(12, 38)}), RED, 3.0f, OUTLINE);
            Graded(r, ShapePrimitive::Capsule(R(0, -30), R(0, 34), 15), WHITE);
            r.Add(ShapePrimitive::Polygon({R(-13, -32), R(13, -32), R(0, -56)}), RED, 3.0f, OUTLINE);
            r.Add(ShapePrimitive::Circle(R(0, -6), 7), {0.55f, 0.85f, 1.0f, 1.0f}, 3.0f, OUTLINE);
            break;
        }
    }
    return r;
}

ShapeRecipe TargetRecipe() {
    ShapeRecipe r = Square(128);
    const Color red{1.0f, 0.25f, 0.22f, 1.0f};
    r.Add(ShapePrimitive::Circle({64, 64}, 58), {1.0f, 0.25f, 0.22f, 0.18f});
    r.Add(ShapePrimitive::Ring({64, 64}, 52, 9), red, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Ring({64, 64}, 26, 6), red, 2.5f, OUTLINE);
    ShapeLayer& ticks = r.Add(ShapePrimitive::RoundedBox({64, 14}, {8, 26}, 3), WHITE, 2.5f, OUTLINE);
    ticks.shapes.push_back(ShapePrimitive::RoundedBox({64, 114}, {8, 26}, 3));
    ticks.shapes.push_back(ShapePrimitive::RoundedBox({14, 64}, {26, 8}, 3));
    ticks.shapes.push_back(ShapePrimitive::RoundedBox({114, 64}, {26, 8}, 3));
    r.Add(ShapePrimitive::Circle({64, 64}, 7), WHITE, 2.5f, OUTLINE);
    return r;
}

ShapeRecipe PlaneRecipe() {
    // At 1.4 times the icon's size the wings are 162 pixels wide, too wide for a 128-pixel
    // picture; 192 pixels at 96 per unit make it two units across.
    ShapeRecipe r = Square(192, 96.0f);
    Plane(r, {96, 96}, 1.4f, {0.42f, 0.66f, 0.52f, 1.0f});
    return r;
}

ShapeRecipe BombRecipe() {
    ShapeRecipe r = Square(96, 96.0f);
    // Centred left of and below the middle to leave room for the fuse: the spark sits near (71,
    // 16).
    BombBall(r, {44, 54}, 28.0f);
    return r;
}

ShapeRecipe PelletRecipe() {
    ShapeRecipe r = Square(32, 100.0f);
    r.Add(ShapePrimitive::Circle({16, 16}, 12), GOLD, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({12, 12}, 4), {1, 1, 1, 0.7f});
    return r;
}

ShapeRecipe RocketRecipe() {
    ShapeRecipe r;
    r.width = 64;
    r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // Unlike the item's rocket this one stays upright, with the nose tip at y 6 and the flame tip
    // at 126, so its unturned direction is up the picture.
    ShapeLayer& flame = r.Add(ShapePrimitive::Polygon({{22, 96}, {42, 96}, {32, 126}}), GOLD);
    flame.softness = 3.0f;
    r.Add(ShapePrimitive::Polygon({{20, 66}, {4, 100}, {20, 92}}), RED, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Polygon({{44, 66}, {60, 100}, {44, 92}}), RED, 3.0f, OUTLINE);
    Graded(r, ShapePrimitive::Capsule({32, 34}, {32, 94}, 13), WHITE);
    r.Add(ShapePrimitive::Polygon({{19, 34}, {45, 34}, {32, 6}}), RED, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({32, 54}, 6), {0.55f, 0.85f, 1.0f, 1.0f}, 2.5f, OUTLINE);
    return r;
}

ShapeRecipe BlastRecipe() {
    ShapeRecipe r = Square(128);
    ShapeLayer& outer =
        r.Add(ShapePrimitive::Star({64, 64}, 12, 62, 40, 8.0f), {1.0f, 0.46f, 0.16f, 1.0f}, 4.0f, OUTLINE);
    outer.gradient = true;
    outer.fillBottom = {0.90f, 0.25f, 0.12f, 1.0f};
    // The different point count and opposite turn keep the inner star's tips from lining up with
    // the outer one's.
    r.Add(ShapePrimitive::Star({64, 64}, 10, 40, 26, -6.0f), GOLD);
    r.Add(ShapePrimitive::Circle({64, 64}, 18), {1.0f, 0.97f, 0.80f, 1.0f});
    return r;
}

ShapeRecipe SwirlRecipe() {
    ShapeRecipe r = Square(128);
    r.Add(ShapePrimitive::Circle({64, 64}, 58), {0.55f, 0.35f, 0.95f, 0.35f}).softness = 6.0f;
    for (int k = 0; k < 3; ++k) {
        ShapeLayer& arm = r.Add(ShapePrimitive::Ring({64, 64}, 46.0f - k * 14.0f, 7.0f),
                                {0.80f, 0.66f, 1.0f, 1.0f}, 2.5f, OUTLINE);
        // Each bar passes through the centre and opens two opposite gaps. Radii 46, 32 and 18 get
        // angles 30, 80 and 130, so the gaps step round from ring to ring like a spiral.
        arm.cuts.push_back(ShapePrimitive::RoundedBox({64, 64}, {128, 20}, 0, 30.0f + k * 50.0f));
    }
    r.Add(ShapePrimitive::Star({64, 64}, 4, 14, 5), WHITE);
    return r;
}

ShapeRecipe SparkleRecipe() {
    ShapeRecipe r = Square(128);
    r.Add(ShapePrimitive::Circle({64, 64}, 56), {0.45f, 1.0f, 0.55f, 0.25f}).softness = 8.0f;
    ShapeLayer& plus =
        r.Add(ShapePrimitive::RoundedBox({64, 64}, {56, 18}, 6), {0.40f, 0.90f, 0.45f, 1.0f}, 3.0f, OUTLINE);
    plus.shapes.push_back(ShapePrimitive::RoundedBox({64, 64}, {18, 56}, 6));
    // Sizes from 9 to 12 and uneven places keep the four stars from reading as a regular pattern.
    ShapeLayer& stars = r.Add(ShapePrimitive::Star({24, 28}, 4, 12, 4), WHITE);
    stars.shapes.push_back(ShapePrimitive::Star({104, 34}, 4, 10, 3));
    stars.shapes.push_back(ShapePrimitive::Star({100, 102}, 4, 12, 4));
    stars.shapes.push_back(ShapePrimitive::Star({28, 98}, 4, 9, 3));
    return r;
}

}  // namespace adventure
