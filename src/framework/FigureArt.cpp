/*
 * Describes the figure, particle, tab and hat pictures as layered shapes, and assembles characters
 * that show them. RegisterFigureArt hands the drawing functions to a registry under fixed names;
 * SceneSprite later looks the pictures up by those names in the scene's atlas. ShopLooks turns
 * shop indices into sprites and tints, while BuildCharacter and BuildNinja create the bones, fill
 * a Figure's default and "base" skins, and attach the components that drive it. Both builders
 * follow one order: slots from back to front, then the sorting order, then the hat and effect
 * holder, and a Refresh at the end.
 */
#include "framework/FigureArt.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/common.hpp>

#include "core/GameHelper.h"
#include "core/JsonPlayerData.h"
#include "core/ShopData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Figure.h"
#include "framework/HatAnchors.h"
#include "framework/PlayerAnimController.h"

namespace framework {

using engine::Color;
using P = engine::ShapePrimitive;

namespace {

// At this density a 128-pixel head spans 0.64 units and a 160-pixel hat 0.8, so shapes in
// different pictures can be compared pixel for pixel.
constexpr float PPU = 200.0f;
const Color INK{engine::OUTLINE_R, engine::OUTLINE_G, engine::OUTLINE_B, 1.0f};
const Color WHITE = engine::colors::White;
const Color SHADE{0.86f, 0.87f, 0.90f, 1.0f};
const Color DARK{0.25f, 0.25f, 0.30f, 1.0f};
const Color GOLD{1.0f, 0.80f, 0.22f, 1.0f};
const Color PINK{1.0f, 0.62f, 0.74f, 1.0f};
const Color RED{0.90f, 0.25f, 0.25f, 1.0f};
const Color IVORY{0.98f, 0.94f, 0.82f, 1.0f};

// Starts a recipe with no layers. Pictures that need another density overwrite pixelsPerUnit
// afterwards, as the two tab pictures do.
engine::ShapeRecipe Sized(int w, int h) {
    engine::ShapeRecipe r;
    r.width = w;
    r.height = h;
    r.pixelsPerUnit = PPU;
    return r;
}

// Appends a layer over those already there, so the order of calls is the order from back to front.
// The shapes of one call form one silhouette with a single outline. The result refers to the layer
// inside the recipe; callers finish adjusting it before they add the next one.
engine::ShapeLayer& Layer(engine::ShapeRecipe& r, std::initializer_list<P> shapes, Color fill,
                          float outline = 6.0f) {
    engine::ShapeLayer l;
    l.shapes = shapes;
    l.fill = fill;
    l.outlineWidth = outline;
    l.outline = INK;
    r.layers.push_back(std::move(l));
    return r.layers.back();
}

// Replaces the flat fill that Layer set with a gradient from top to bottom, in place, and passes
// the same layer on so that further settings can follow.
engine::ShapeLayer& Shaded(engine::ShapeLayer& l, Color top, Color bottom) {
    l.fill = top;
    l.gradient = true;
    l.fillBottom = bottom;
    return l;
}

// Drawn in white and light grey so that a tint can give it the seat's colour while the shading
// stays visible.
engine::ShapeRecipe Head() {
    auto r = Sized(128, 128);
    Shaded(Layer(r, {P::Circle({64, 64}, 58)}, WHITE, 7.0f), WHITE, SHADE);
    Layer(r, {P::Ellipse({46, 34}, {14, 8}, -20.0f)}, {1, 1, 1, 0.7f}, 0.0f);
    return r;
}

// Kept apart from the head so that the head's tint does not colour the eyes and cheeks. The canvas
// is the same size as the head's, so both line up when their bones share an origin.
engine::ShapeRecipe Face() {
    auto r = Sized(128, 128);
    Layer(r, {P::Ellipse({44, 44}, {11, 14}), P::Ellipse({84, 44}, {11, 14})}, WHITE, 4.0f);
    Layer(r, {P::Circle({45, 40}, 6), P::Circle({83, 40}, 6)}, INK, 0.0f);
    Layer(r, {P::Circle({30, 66}, 8), P::Circle({98, 66}, 8)}, {1.0f, 0.45f, 0.55f, 0.45f}, 0.0f);
    return r;
}

// The two small circles at x = 12 and x = 116 lie in the same layer as the skull, so no outline
// runs between them and the head.
engine::ShapeRecipe BackHead() {
    auto r = Sized(128, 128);
    Shaded(
        Layer(r, {P::Circle({64, 66}, 56), P::Circle({12, 66}, 12), P::Circle({116, 66}, 12)}, WHITE, 7.0f),
        WHITE, SHADE);
    Layer(r, {P::Ellipse({64, 40}, {30, 14})}, {1, 1, 1, 0.5f}, 0.0f);
    return r;
}

engine::ShapeRecipe Hand() {
    auto r = Sized(48, 48);
    Shaded(Layer(r, {P::Circle({24, 24}, 19)}, WHITE, 6.0f), WHITE, SHADE);
    return r;
}

engine::ShapeRecipe Shadow() {
    auto r = Sized(176, 128);
    // The ellipse leaves 18 pixels free at the sides and 12 above and below, more than the
    // softness of 10, which gives the blurred edge room inside the canvas.
    auto& l = Layer(r, {P::Ellipse({88, 64}, {70, 52})}, {0, 0, 0, 0.28f}, 0.0f);
    l.softness = 10.0f;
    return r;
}

engine::ShapeRecipe Tank() {
    auto r = Sized(220, 260);
    // The tracks come first so that the hull, which spans x = 50 to 170, covers their inner edges,
    // which reach to x = 60 on the left and from x = 160 on the right.
    Layer(r, {P::RoundedBox({36, 150}, {48, 200}, 16), P::RoundedBox({184, 150}, {48, 200}, 16)}, DARK, 7.0f);
    // The six bars lie at y = 70, 102, 134, 166, 198 and 230, all within the tracks, which run
    // from y = 50 to 250.
    for (int i = 0; i < 6; ++i)
        Layer(r,
              {P::Capsule({20, 70.0f + i * 32}, {52, 70.0f + i * 32}, 3),
               P::Capsule({168, 70.0f + i * 32}, {200, 70.0f + i * 32}, 3)},
              {0.45f, 0.45f, 0.5f, 1.0f}, 0.0f);
    Shaded(Layer(r, {P::RoundedBox({110, 150}, {120, 180}, 24)}, WHITE, 7.0f), WHITE, SHADE);
    Shaded(Layer(r, {P::RoundedBox({110, 44}, {26, 90}, 10)}, WHITE, 7.0f), WHITE, SHADE);
    Layer(r, {P::Circle({110, 150}, 40)}, SHADE, 6.0f);
    return r;
}

engine::ShapeRecipe Car() {
    auto r = Sized(180, 250);
    // All four wheels go under the body: the front left one ends at x = 37, while the body begins
    // at x = 30 and hides the rest.
    Layer(r,
          {P::RoundedBox({22, 64}, {30, 52}, 10), P::RoundedBox({158, 64}, {30, 52}, 10),
           P::RoundedBox({22, 190}, {34, 62}, 10), P::RoundedBox({158, 190}, {34, 62}, 10)},
          DARK, 6.0f);
    Shaded(Layer(r, {P::RoundedBox({90, 130}, {120, 210}, 40)}, WHITE, 7.0f), WHITE, SHADE);
    Layer(r, {P::RoundedBox({90, 34}, {130, 22}, 10)}, WHITE, 6.0f);
    Layer(r, {P::Capsule({60, 210}, {120, 210}, 8)}, DARK, 0.0f);
    return r;
}

engine::ShapeRecipe NinjaHead() {
    auto r = Sized(128, 128);
    Shaded(Layer(r, {P::Circle({64, 64}, 54)}, WHITE, 7.0f), WHITE, SHADE);
    Layer(r, {P::RoundedBox({74, 62}, {76, 26}, 12)}, IVORY, 5.0f);
    // The single eye sits right of the centre at x = 64, so the head looks right at a positive x
    // scale, and Figure::SetFacing mirrors it for the left.
    Layer(r, {P::Circle({86, 62}, 6)}, INK, 0.0f);
    return r;
}

engine::ShapeRecipe NinjaBody() {
    auto r = Sized(110, 150);
    Shaded(Layer(r, {P::RoundedBox({55, 75}, {86, 130}, 34)}, WHITE, 7.0f), WHITE, SHADE);
    Layer(r, {P::RoundedBox({55, 92}, {86, 16}, 6)}, DARK, 0.0f);
    return r;
}

// One picture serves all eight arm and leg segments of the ninja, and also stands in for its hands
// in ninjaBodyDatas.
engine::ShapeRecipe NinjaLimb() {
    auto r = Sized(48, 110);
    Shaded(Layer(r, {P::Capsule({24, 22}, {24, 88}, 18)}, WHITE, 6.0f), WHITE, SHADE);
    // The pivot counts from the bottom: 0.8 of 110 is 88 pixels up, or 22 from the top, which is
    // the centre of the capsule's upper end. A bone's rotation therefore swings the limb about
    // that rounded end.
    r.pivot = {0.5f, 0.8f};  // the joint sits near the top
    return r;
}

engine::ShapeRecipe NinjaBand() {
    auto r = Sized(96, 64);
    // The point at (70, 40) lies inside the two corners next to it and cuts the notch that forks
    // the end of the ribbon.
    Layer(r, {P::Polygon({{10, 20}, {90, 26}, {70, 40}, {84, 58}, {8, 34}})}, RED, 5.0f);
    return r;
}

// The kind is the position of the picture's name in PARTICLES in RegisterFigureArt, so the two
// lists must stay in step; any kind without a case of its own gets the snowflake. The shapes are
// plain white and have no outline, which leaves their colour to a tint.
engine::ShapeRecipe Particle(int kind) {
    auto r = Sized(48, 48);
    switch (kind) {
        case 0: Layer(r, {P::Star({24, 24}, 4, 22, 6)}, WHITE, 0.0f); break;  // spark
        case 1:                                                               // heart
            // Two circles make the lobes and a triangle the point; being in one layer, they merge
            // without seams.
            Layer(
                r,
                {P::Circle({16, 18}, 10), P::Circle({32, 18}, 10), P::Polygon({{7, 22}, {41, 22}, {24, 42}})},
                WHITE, 0.0f);
            break;
        case 2: Layer(r, {P::Star({24, 25}, 5, 21, 9)}, WHITE, 0.0f); break;                  // star
        case 3: Layer(r, {P::Ring({24, 24}, 18, 4)}, WHITE, 0.0f); break;                     // bubble
        case 4: Layer(r, {P::RoundedBox({24, 24}, {14, 26}, 3, 20.0f)}, WHITE, 0.0f); break;  // confetti
        case 5: {                                                                             // flame
            auto& l =
                Layer(r, {P::Circle({24, 30}, 13), P::Polygon({{12, 27}, {36, 27}, {24, 4}})}, WHITE, 0.0f);
            l.softness = 3.0f;
            break;
        }
        default: Layer(r, {P::Star({24, 24}, 6, 21, 5)}, WHITE, 0.0f); break;  // snowflake
    }
    return r;
}

engine::ShapeRecipe TabBase() {
    auto r = Sized(256, 256);
    r.pixelsPerUnit = 100.0f;
    // The dark disc sits 8 pixels lower than the white one and is 2 pixels larger, so it shows as
    // a shadow along the lower edge. It reaches y = 254 and just fits the canvas.
    Layer(r, {P::Circle({128, 136}, 118)}, {0, 0, 0, 0.3f}, 0.0f);
    Shaded(Layer(r, {P::Circle({128, 128}, 116)}, WHITE, 9.0f), WHITE, SHADE);
    return r;
}

// Has the canvas, centre and density of the tab base, so the ring lies concentric on it when both
// are placed at one point.
engine::ShapeRecipe TabRing() {
    auto r = Sized(256, 256);
    r.pixelsPerUnit = 100.0f;
    Layer(r, {P::Ring({128, 128}, 104, 14)}, {1, 1, 1, 0.85f}, 0.0f);
    return r;
}

// One hat, centred on its picture. `main` is the colour the seat tints in game (white there).
engine::ShapeRecipe Hat(int i, bool inGame) {
    // The position in this table is the hat number used in the switch below, so a new hat needs an
    // entry here as well as a case. The lookup has no range check: i must be from 0 to 24.
    static const std::array<Color, 25> STORE = {Color{0.2f, 0.5f, 0.95f, 1},
                                                Color{0.9f, 0.3f, 0.3f, 1},
                                                Color{0.2f, 0.2f, 0.25f, 1},
                                                Color{0.6f, 0.4f, 0.2f, 1},
                                                GOLD,
                                                Color{0.95f, 0.4f, 0.8f, 1},
                                                Color{0.4f, 0.3f, 0.8f, 1},
                                                WHITE,
                                                Color{0.2f, 0.2f, 0.25f, 1},
                                                Color{0.6f, 0.6f, 0.65f, 1},
                                                Color{0.8f, 0.2f, 0.3f, 1},
                                                WHITE,
                                                Color{0.95f, 0.6f, 0.2f, 1},
                                                Color{0.3f, 0.3f, 0.35f, 1},
                                                Color{0.3f, 0.7f, 0.9f, 1},
                                                Color{0.5f, 0.85f, 0.4f, 1},
                                                GOLD,
                                                Color{0.85f, 0.15f, 0.15f, 1},
                                                RED,
                                                Color{0.95f, 0.75f, 0.3f, 1},
                                                Color{0.7f, 0.72f, 0.78f, 1},
                                                Color{0.85f, 0.9f, 1.0f, 1},
                                                Color{0.2f, 0.2f, 0.25f, 1},
                                                Color{1.0f, 0.8f, 0.95f, 1},
                                                Color{0.2f, 0.2f, 0.25f, 1}};
    // In game the main colour is white, and m * SHADE is then plain SHADE, leaving the hue to the
    // tint. In the store the product darkens the hat's own colour: the cap's 0.2, 0.5, 0.95
    // becomes about 0.17, 0.44, 0.86 at the lower end of the gradient.
    const Color m = inGame ? WHITE : STORE[static_cast<std::size_t>(i)];
    auto r = Sized(160, 160);
    switch (i) {
        case 0:  // cap
            Layer(r, {P::Capsule({60, 104}, {138, 104}, 9)}, m);
            Shaded(Layer(r, {P::Ellipse({72, 96}, {48, 38})}, m), m, m * SHADE);
            // The cut belongs to the layer just added, so it has to be set before the next Layer
            // call. The box covers y = 105 to 155, and of the ellipse, which runs from 58 to 134,
            // only the dome above 105 remains.
            r.layers.back().cuts = {P::RoundedBox({80, 130}, {160, 50}, 0)};
            Layer(r, {P::Circle({72, 58}, 7)}, m);
            break;
        case 1:  // beanie
            Shaded(Layer(r, {P::Ellipse({80, 96}, {52, 46})}, m), m, m * SHADE);
            r.layers.back().cuts = {P::RoundedBox({80, 132}, {160, 40}, 0)};
            // The rim spans y = 95 to 121 and so hides the straight edge that the cut leaves at
            // 112.
            Layer(r, {P::RoundedBox({80, 108}, {112, 26}, 12)}, m * SHADE);
            Layer(r, {P::Circle({80, 48}, 14)}, WHITE);
            break;
        case 2:  // top hat
            Layer(r, {P::RoundedBox({80, 76}, {70, 76}, 8)}, m);
            Layer(r, {P::RoundedBox({80, 100}, {70, 14}, 2)}, RED, 0.0f);
            // The brim comes last because it has to cover the crown's lower edge at y = 114.
            Layer(r, {P::Capsule({34, 116}, {126, 116}, 9)}, m);
            break;
        case 3:  // cowboy hat
            Layer(r, {P::Ellipse({80, 104}, {74, 18})}, m);
            Shaded(Layer(r, {P::RoundedBox({80, 80}, {70, 50}, 20)}, m), m, m * SHADE);
            Layer(r, {P::RoundedBox({80, 96}, {70, 10}, 2)}, DARK, 0.0f);
            break;
        case 4:  // crown
            Layer(r,
                  {P::Polygon({{36, 110}, {36, 60}, {58, 84}, {80, 50}, {102, 84}, {124, 60}, {124, 110}})},
                  m);
            Layer(r, {P::Circle({58, 98}, 7), P::Circle({102, 98}, 7)}, RED, 3.0f);
            Layer(r, {P::Circle({80, 96}, 8)}, {0.3f, 0.6f, 1, 1}, 3.0f);
            break;
        case 5:  // party hat
            Layer(r, {P::Polygon({{46, 118}, {80, 36}, {114, 118}})}, m);
            Layer(r, {P::Capsule({62, 84}, {98, 84}, 5), P::Capsule({54, 104}, {106, 104}, 5)}, PINK, 0.0f);
            Layer(r, {P::Circle({80, 34}, 11)}, GOLD);
            break;
        case 6:  // wizard hat
            Layer(r, {P::Ellipse({80, 120}, {66, 14})}, m);
            // Here the cone goes over the brim, not under it, so its foot at y = 118 is seen in
            // front of the brim's middle.
            Layer(r, {P::Polygon({{48, 118}, {92, 22}, {112, 118}})}, m);
            Layer(r, {P::Star({84, 86}, 5, 14, 6)}, GOLD, 3.0f);
            break;
        case 7:  // chef hat
            // The three puffs and the box share one layer, so the outline follows the whole cloud
            // and no ink lines cross its inside.
            Layer(r,
                  {P::Circle({56, 64}, 26), P::Circle({80, 52}, 30), P::Circle({104, 64}, 26),
                   P::RoundedBox({80, 96}, {64, 50}, 6)},
                  m);
            Layer(r, {P::RoundedBox({80, 114}, {66, 16}, 4)}, SHADE);
            break;
        case 8:  // pirate hat
            Layer(r, {P::Polygon({{22, 112}, {50, 62}, {80, 54}, {110, 62}, {138, 112}, {80, 98}})}, m);
            Layer(r, {P::Circle({80, 76}, 10)}, WHITE, 3.0f);
            Layer(r, {P::Capsule({70, 92}, {90, 92}, 3)}, WHITE, 0.0f);
            break;
        case 9:  // viking helmet
            // The horns are drawn before the dome so that it covers their roots; the gold band
            // then hides the cut at y = 114.
            Layer(r,
                  {P::Polygon({{44, 92}, {24, 40}, {36, 38}, {60, 82}}),
                   P::Polygon({{116, 92}, {136, 40}, {124, 38}, {100, 82}})},
                  IVORY);
            Shaded(Layer(r, {P::Ellipse({80, 104}, {46, 40})}, m), m, m * SHADE);
            r.layers.back().cuts = {P::RoundedBox({80, 136}, {160, 44}, 0)};
            Layer(r, {P::RoundedBox({80, 108}, {96, 14}, 6)}, GOLD);
            break;
        case 10:  // beret
            Layer(r, {P::Ellipse({80, 92}, {56, 24}, -8.0f)}, m);
            Layer(r, {P::Capsule({80, 68}, {84, 58}, 5)}, m);
            break;
        case 11:  // bunny ears
            // The ears mirror each other about x = 80 with opposite tilts; the pink insides repeat
            // the same tilts so that they stay centred in them.
            Layer(r, {P::Ellipse({58, 70}, {16, 52}, -10.0f), P::Ellipse({102, 70}, {16, 52}, 10.0f)}, m);
            Layer(r, {P::Ellipse({58, 74}, {7, 38}, -10.0f), P::Ellipse({102, 74}, {7, 38}, 10.0f)}, PINK,
                  0.0f);
            break;
        case 12:  // cat ears
            Layer(
                r,
                {P::Polygon({{30, 110}, {42, 50}, {76, 96}}), P::Polygon({{130, 110}, {118, 50}, {84, 96}})},
                m);
            Layer(
                r,
                {P::Polygon({{42, 100}, {46, 66}, {66, 94}}), P::Polygon({{118, 100}, {114, 66}, {94, 94}})},
                PINK, 0.0f);
            break;
        case 13:  // headphones
            Layer(r, {P::Ring({80, 100}, 64, 12)}, m);
            // Removes the ring below y = 105 and leaves the headband; the ear cups, from y = 88 to
            // 132, cover its two cut ends.
            r.layers.back().cuts = {P::RoundedBox({80, 140}, {160, 70}, 0)};
            Layer(r, {P::RoundedBox({20, 110}, {26, 44}, 10), P::RoundedBox({140, 110}, {26, 44}, 10)}, DARK);
            break;
        case 14:  // propeller cap
            Shaded(Layer(r, {P::Ellipse({80, 106}, {50, 36})}, m), m, m * SHADE);
            r.layers.back().cuts = {P::RoundedBox({80, 136}, {160, 44}, 0)};
            Layer(r, {P::Capsule({80, 74}, {80, 54}, 4)}, DARK);
            Layer(r, {P::Ellipse({54, 52}, {26, 8}), P::Ellipse({106, 52}, {26, 8})}, RED);
            Layer(r, {P::Circle({80, 52}, 7)}, GOLD);
            break;
        case 15:  // flower crown
            for (int k = 0; k < 5; ++k) {
                // The flowers stand at x = 36, 58, 80, 102 and 124 with y = 96, 91, 88, 91 and 96,
                // an arch that peaks in the middle. The even ones take the main colour, the odd
                // ones pink.
                const float x = 36.0f + k * 22.0f, y = 96.0f - (k == 2 ? 8.0f : (k % 4 == 0 ? 0.0f : 5.0f));
                Layer(r, {P::Circle({x, y}, 12)}, k % 2 ? PINK : m, 4.0f);
                Layer(r, {P::Circle({x, y}, 4)}, GOLD, 0.0f);
            }
            break;
        case 16:  // halo
            Layer(r, {P::Ellipse({80, 80}, {52, 16})}, m, 5.0f);
            // A smaller ellipse at the same centre makes the hole, leaving a band 16 pixels wide
            // at the sides and 9 at the top and bottom, which looks like a ring seen at a slant.
            r.layers.back().cuts = {P::Ellipse({80, 80}, {36, 7})};
            break;
        case 17:  // devil horns
            Layer(r,
                  {P::Polygon({{46, 110}, {34, 56}, {70, 100}}),
                   P::Polygon({{114, 110}, {126, 56}, {90, 100}})},
                  m);
            break;
        case 18:  // santa hat
            Layer(r, {P::Polygon({{40, 106}, {96, 38}, {128, 60}, {120, 106}})}, m);
            Layer(r, {P::Capsule({40, 108}, {120, 108}, 12)}, WHITE);
            // The bobble sits on the drooping tip of the cloth, whose corner is at (128, 60).
            Layer(r, {P::Circle({128, 62}, 12)}, WHITE);
            break;
        case 19:  // sombrero
            Layer(r, {P::Ellipse({80, 108}, {78, 22})}, m);
            // The crown is cut flat at y = 108, the centre line of the brim, so it seems to rise
            // out of the brim.
            Shaded(Layer(r, {P::Ellipse({80, 84}, {34, 32})}, m), m, m * SHADE);
            r.layers.back().cuts = {P::RoundedBox({80, 130}, {160, 44}, 0)};
            Layer(r, {P::Capsule({48, 100}, {112, 100}, 4)}, RED, 0.0f);
            break;
        case 20:  // knight helmet: covers the head
            // At 132 by 138 pixels the helmet is larger than the round head, which is 116 across
            // at the same density, so it hides the head when centred on it.
            Shaded(Layer(r, {P::RoundedBox({80, 80}, {132, 138}, 56)}, m), m, m * SHADE);
            Layer(r, {P::RoundedBox({80, 70}, {96, 14}, 6)}, DARK, 0.0f);
            Layer(r, {P::Capsule({80, 92}, {80, 134}, 4)}, DARK, 0.0f);
            break;
        case 21: {  // astronaut helmet
            // The low alpha lets the face show through the glass. Only the collar below uses the
            // main colour, so the glass looks the same in the store and in game.
            auto& glass = Layer(r, {P::Circle({80, 80}, 74)}, {0.7f, 0.9f, 1.0f, 0.28f}, 8.0f);
            glass.outline = INK;
            Layer(r, {P::Ellipse({54, 44}, {18, 9}, -30.0f)}, {1, 1, 1, 0.7f}, 0.0f);
            Layer(r, {P::RoundedBox({80, 150}, {100, 16}, 6)}, m);
            break;
        }
        case 22:  // ninja band
            // The two ribbon ends start at x = 118, under the band that reaches to x = 140, so
            // they are drawn first and seem to come from behind it.
            Layer(r,
                  {P::Polygon({{118, 84}, {150, 70}, {146, 90}}),
                   P::Polygon({{118, 88}, {148, 104}, {132, 112}})},
                  m);
            Layer(r, {P::RoundedBox({80, 86}, {120, 22}, 10)}, m);
            Layer(r, {P::Circle({80, 86}, 7)}, SHADE, 3.0f);
            break;
        case 23:  // unicorn horn
            Layer(r, {P::Polygon({{64, 112}, {80, 24}, {96, 112}})}, m);
            Layer(r, {P::Capsule({68, 92}, {92, 84}, 3), P::Capsule({71, 72}, {89, 66}, 3)}, PINK, 0.0f);
            break;
        default:  // graduation cap
            Layer(r, {P::RoundedBox({80, 96}, {70, 30}, 8)}, m);
            Layer(r, {P::Polygon({{16, 72}, {80, 50}, {144, 72}, {80, 94}})}, m);
            // The tassel's cord starts at (80, 72), the middle of the board above, and hangs over
            // its right edge.
            Layer(r, {P::Capsule({80, 72}, {124, 96}, 3), P::Circle({124, 104}, 7)}, GOLD, 0.0f);
            break;
    }
    return r;
}

}  // namespace

// These names are the contract with the lookups further down, so a renamed picture has to be
// renamed in both places. What is registered are functions that build a recipe, not finished
// recipes.
void RegisterFigureArt(engine::RecipeRegistry& registry) {
    registry.Register("fig_head", Head);
    registry.Register("fig_face", Face);
    registry.Register("fig_back_head", BackHead);
    registry.Register("fig_hand", Hand);
    registry.Register("fig_shadow", Shadow);
    registry.Register("fig_tank", Tank);
    registry.Register("fig_car", Car);
    registry.Register("ninja_head", NinjaHead);
    registry.Register("ninja_body", NinjaBody);
    registry.Register("ninja_limb", NinjaLimb);
    registry.Register("ninja_band", NinjaBand);
    registry.Register("tab_base", TabBase);
    registry.Register("tab_ring", TabRing);
    static const char* const PARTICLES[] = {"fx_spark",    "fx_heart", "fx_star", "fx_bubble",
                                            "fx_confetti", "fx_flame", "fx_snow"};
    // The loop counter is captured by value because the function may be called after the loop has
    // ended; a reference would dangle.
    for (int k = 0; k < 7; ++k) registry.Register(PARTICLES[k], [k] { return Particle(k); });
    for (int i = 0; i < HatAnchors::HAT_COUNT; ++i) {
        // Each hat gets two pictures: one in its store colours and one whose main colour is white
        // for the seat's tint. ShopLooks::spriteHats chooses between them by index.
        registry.Register(fmt::format("hat_store_{}", i), [i] { return Hat(i, false); });
        registry.Register(fmt::format("hat_{}", i), [i] { return Hat(i, true); });
    }
}

// A scene without graphics gives null, and SceneSprite passes that on, so characters can still be
// built there: their slots just stay disabled because they have no sprite.
const engine::SpriteAtlas* SceneAtlas(engine::Scene& scene) {
    engine::Graphics* graphics = engine::Graphics::Of(scene);
    return graphics ? &graphics->atlas() : nullptr;
}

const engine::Sprite* SceneSprite(engine::Scene& scene, const std::string& name) {
    const engine::SpriteAtlas* atlas = SceneAtlas(scene);
    return atlas ? atlas->Find(name) : nullptr;
}

// Fills in only the colour index of a temporary seat, so shop previews and seats in play get their
// colour by the same rule. The index is not checked here; the ShopLooks methods below check it
// before they call.
Color ShopLooks::ColorOf(const core::ShopData& shop, int colorIndex) {
    core::JsonPlayerData seat;
    seat.colorIndex = colorIndex;
    return core::GameHelper::GetSeatColor(shop, seat);
}

BodyData ShopLooks::bodyDatas(engine::Scene& scene, const core::ShopData& shop, int colorIndex) {
    BodyData b;
    if (colorIndex < 0 || colorIndex >= static_cast<int>(shop.colorDatas.size())) return b;
    b.head = SceneSprite(scene, "fig_head");
    b.hand_R = SceneSprite(scene, "fig_hand");
    // Both hands use one picture, so a single lookup is enough.
    b.hand_L = b.hand_R;
    b.color = ColorOf(shop, colorIndex);
    return b;
}

// The range check and the colour come from bodyDatas; only the pictures are swapped. Without a
// head there is nothing to swap, and the result is returned as it came.
BodyData ShopLooks::ninjaBodyDatas(engine::Scene& scene, const core::ShopData& shop, int colorIndex) {
    BodyData b = bodyDatas(scene, shop, colorIndex);
    if (!b.head) return b;
    b.head = SceneSprite(scene, "ninja_head");
    b.hand_R = b.hand_L = SceneSprite(scene, "ninja_limb");
    return b;
}

HatLook ShopLooks::spriteHats(engine::Scene& scene, const core::ShopData& shop, int colorIndex, int index) {
    HatLook h;
    if (colorIndex < 0 || colorIndex >= static_cast<int>(shop.colorDatas.size())) return h;
    // The index runs over two blocks of HAT_COUNT entries: first the store pictures, then the
    // in-game ones. HAT_COUNT + 3 therefore means "hat_3" with a tint, while 3 means "hat_store_3"
    // with the default colour.
    if (index < 0 || index >= 2 * HatAnchors::HAT_COUNT) return h;
    if (index < HatAnchors::HAT_COUNT) {
        h.sprite = SceneSprite(scene, fmt::format("hat_store_{}", index));
    } else {
        h.sprite = SceneSprite(scene, fmt::format("hat_{}", index - HatAnchors::HAT_COUNT));
        // A lighter shade of the seat colour, so the hat stands out from a head of the same colour.
        const Color seat = ColorOf(shop, colorIndex);
        // Halfway to white: a channel of 0.2 becomes 0.6 and one of 1 stays 1. The mix moves alpha
        // as well, from 0.5 to 0.75 for example, so the next line puts the seat's own alpha back.
        h.color = glm::mix(seat, Color(1.0f), 0.5f);
        h.color.a = seat.a;
    }
    return h;
}

HatLook ShopLooks::adventureBackHeadDatas(engine::Scene& scene, const core::ShopData& shop, int colorIndex) {
    HatLook h;
    if (colorIndex < 0 || colorIndex >= static_cast<int>(shop.colorDatas.size())) return h;
    h.sprite = SceneSprite(scene, "fig_back_head");
    h.color = ColorOf(shop, colorIndex);
    return h;
}

namespace {

struct Bone {
    engine::GameObject* object;
    engine::SpriteRenderer* renderer;
};

// Sets the pose before the bone is handed on, because Figure::AddSlot records the current local
// pose as the set-up pose. The position is relative to the parent, so a child of the head follows
// the head.
Bone MakeBone(engine::GameObject& parent, const char* name, glm::vec2 pos, float rotation = 0.0f) {
    engine::GameObject& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalRotation(rotation);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    return {&o, &r};
}

void AddPart(Figure& f, FigureSkin& base, const Bone& b, const char* slot, FigurePart part, const char* key,
             const engine::Sprite* sprite, bool shown, bool inTemplate, Color tint = WHITE) {
    // A part that is not shown starts with an empty attachment name, but its picture is still
    // stored under the key below. Setting the slot's attachment to that key is then enough to make
    // it appear.
    const int index = f.AddSlot(slot, part, *b.object, *b.renderer, shown ? key : "");
    f.defaultSkin().SetAttachment(index, key, {sprite, tint});
    // The template skin uses the same slot index and key as the default skin. Parts left out of
    // it, such as the face, are found through the fallback to the default skin.
    if (inTemplate) base.SetAttachment(index, key, {sprite, tint});
}

// The ninja's suit; its head and hands take the seat colour.
const Color SUIT{0.27f, 0.27f, 0.34f, 1.0f};

}  // namespace

// Builds the round figure seen from above, on foot or with a vehicle. The options decide only
// which slots start out visible; the car and tank slots exist in every figure, so the slot indices
// do not depend on them.
CharacterParts BuildCharacter(engine::GameObject& parent, const CharacterOptions& options) {
    engine::Scene& scene = parent.scene();
    CharacterParts c;
    engine::GameObject& root = scene.CreateObject("Figure", &parent);
    root.transform().SetLocalScale({options.scale, options.scale});
    c.root = &root;
    Figure& f = root.AddComponent<Figure>();
    // This reference stays good while the parts are added, since Figure keeps its skins in a
    // deque.
    FigureSkin& base = f.AddSkin("base");
    const auto S = [&](const char* n) { return SceneSprite(scene, n); };

    AddPart(f, base, MakeBone(root, "Car", {0.0f, -0.05f}), "car", FigurePart::Car, "th", S("fig_car"),
            options.car, true);
    AddPart(f, base, MakeBone(root, "Tank", {0.0f, -0.1f}), "tank", FigurePart::Tank, "1.1", S("fig_tank"),
            options.tank, true);
    // The shadow fills the "body" slot and is hidden as soon as a car or a tank is shown.
    AddPart(f, base, MakeBone(root, "Shadow", {0.0f, -0.06f}), "body", FigurePart::Body, "than",
            S("fig_shadow"), !options.car && !options.tank, false);
    AddPart(f, base, MakeBone(root, "HandL", {-0.34f, 0.1f}), "hand_L", FigurePart::HandLeft, "t2",
            S("fig_hand"), true, true);
    AddPart(f, base, MakeBone(root, "HandR", {0.34f, 0.1f}), "hand_R", FigurePart::HandRight, "t1",
            S("fig_hand"), true, true);
    // The bone is kept in a variable because the face and the hat are created as its children and
    // have to move with it.
    const Bone head = MakeBone(root, "Head", {0.0f, 0.0f});
    AddPart(f, base, head, "head", FigurePart::Head, "dau", S("fig_head"), true, true);
    AddPart(f, base, MakeBone(*head.object, "Face", {0.0f, 0.0f}), "mat", FigurePart::Face, "mat",
            S("fig_face"), true, false);
    // Must follow the last AddPart, as it numbers only the slots that exist by now.
    f.SetSortingOrder(options.sortingOrder);

    engine::GameObject& hat = scene.CreateObject("Hat", head.object);
    c.hat = &hat.AddComponent<engine::SpriteRenderer>();
    // One above the topmost slot: with seven slots and a sorting order of 10, the parts take 10 to
    // 16 and the hat 17.
    c.hat->sortingOrder = options.sortingOrder + static_cast<int>(f.slots().size());
    // The hat is not a slot of the figure, so no skin controls it; it stays hidden until its
    // object is made active.
    hat.SetActive(false);

    engine::GameObject& holder = scene.CreateObject("EffectHolder", &root);
    holder.transform().SetLocalPosition({0.0f, -0.2f});
    c.effectHolder = &holder.transform();

    c.figure = &f;
    c.mixAndMatch = &root.AddComponent<MixAndMatch>();
    c.mixAndMatch->skeletonFigure = &f;
    c.anim = &root.AddComponent<PlayerAnimController>();
    c.anim->skeleton = &f;
    // Puts the sprites and tints into the renderers. Figure::Update only poses the bones, so
    // without this call the pictures would wait for the next change of skin, attachment or
    // animation.
    f.Refresh();
    return c;
}

// Builds the side-view figure with jointed limbs. The slots go from the far side to the near side:
// left leg and arm, body, right leg, head and band, right arm. The left limbs are therefore drawn
// behind the body and the right ones in front.
CharacterParts BuildNinja(engine::GameObject& parent, int sortingOrder) {
    engine::Scene& scene = parent.scene();
    CharacterParts c;
    engine::GameObject& root = scene.CreateObject("Ninja", &parent);
    c.root = &root;
    Figure& f = root.AddComponent<Figure>();
    FigureSkin& base = f.AddSkin("base");
    const auto* limb = SceneSprite(scene, "ninja_limb");
    // Returns the bone so that a lower segment can be created as a child of its upper one; turning
    // the shoulder or hip then carries the whole limb.
    const auto Limb = [&](engine::GameObject& p, const char* name, glm::vec2 pos, const char* slot,
                          FigurePart part, const char* key) {
        Bone b = MakeBone(p, name, pos);
        AddPart(f, base, b, slot, part, key, limb, true, true, SUIT);
        return b;
    };
    const Bone legUL =
        Limb(root, "LegUpperL", {-0.1f, -0.2f}, "leg_upper_L", FigurePart::LegUpperLeft, "dui_t");
    // The drop of 0.3 units is 60 pixels, while the capsule's ends are 66 pixels apart, so the
    // lower segment overlaps the end of the upper one and the joint shows no gap.
    Limb(*legUL.object, "LegLowerL", {0.0f, -0.3f}, "leg_lower_L", FigurePart::LegLowerLeft, "chan_t");
    const Bone armUL =
        Limb(root, "ArmUpperL", {-0.16f, 0.24f}, "arm_upper_L", FigurePart::ArmUpperLeft, "vai_t");
    // The lower arms use the keys "t2" and "t1", the same as the hands in BuildCharacter, although
    // their slots have other names.
    Limb(*armUL.object, "ArmLowerL", {0.0f, -0.3f}, "arm_lower_L", FigurePart::ArmLowerLeft, "t2");
    AddPart(f, base, MakeBone(root, "Body", {0.0f, 0.1f}), "body", FigurePart::Body, "than",
            SceneSprite(scene, "ninja_body"), true, true, SUIT);
    const Bone legUR =
        Limb(root, "LegUpperR", {0.1f, -0.2f}, "leg_upper_R", FigurePart::LegUpperRight, "dui_p");
    Limb(*legUR.object, "LegLowerR", {0.0f, -0.3f}, "leg_lower_R", FigurePart::LegLowerRight, "chan_p");
    const Bone head = MakeBone(root, "Head", {0.0f, 0.58f});
    AddPart(f, base, head, "head", FigurePart::Head, "dau", SceneSprite(scene, "ninja_head"), true, true);
    // Hangs from the back of the head and goes only into the default skin, as the face of the
    // round figure does.
    AddPart(f, base, MakeBone(*head.object, "Band", {-0.3f, 0.04f}), "band", FigurePart::Band, "bang",
            SceneSprite(scene, "ninja_band"), true, false);
    const Bone armUR =
        Limb(root, "ArmUpperR", {0.16f, 0.24f}, "arm_upper_R", FigurePart::ArmUpperRight, "vai_p");
    Limb(*armUR.object, "ArmLowerR", {0.0f, -0.3f}, "arm_lower_R", FigurePart::ArmLowerRight, "t1");
    f.SetSortingOrder(sortingOrder);

    engine::GameObject& hat = scene.CreateObject("Hat", head.object);
    c.hat = &hat.AddComponent<engine::SpriteRenderer>();
    // The ninja has eleven slots, so with a sorting order of 0 the hat is drawn at 11, above the
    // right arm too.
    c.hat->sortingOrder = sortingOrder + static_cast<int>(f.slots().size());
    hat.SetActive(false);
    engine::GameObject& holder = scene.CreateObject("EffectHolder", &root);
    holder.transform().SetLocalPosition({0.0f, -0.6f});
    c.effectHolder = &holder.transform();

    c.figure = &f;
    c.mixAndMatch = &root.AddComponent<MixAndMatch>();
    c.mixAndMatch->skeletonFigure = &f;
    // This figure has no "hand_R" or "hand_L" slot; its lower arms take that role, so their names
    // have to be given here and must match those passed to Limb above.
    c.mixAndMatch->handRightSlot = "arm_lower_R";
    c.mixAndMatch->handLeftSlot = "arm_lower_L";
    c.anim = &root.AddComponent<PlayerAnimController>();
    c.anim->skeleton = &f;
    f.Refresh();
    return c;
}

}  // namespace framework
