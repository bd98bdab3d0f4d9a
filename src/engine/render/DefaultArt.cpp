/*
 * Builds the engine's stock pictures as layered shape recipes and binds each one to a name in a
 * registry. Small builders do the repeated work: one makes an empty canvas, one appends a filled
 * layer with an optional outline, and one turns that layer's flat fill into a vertical blend.
 * Layers are pushed from back to front, so shadows come before the faces that cover them.
 * Coordinates are canvas units with y pointing down.
 */
#include "engine/render/DefaultArt.h"

#include <cmath>

#include "engine/render/ShapeRecipe.h"

namespace engine {

namespace {

using P = ShapePrimitive;
const Color INK{OUTLINE_R, OUTLINE_G, OUTLINE_B, 1.0f};
const Color WHITE = colors::White;
const Color LIGHT_GREY{0.84f, 0.85f, 0.88f, 1.0f};
const Color GOLD_TOP{1.0f, 0.86f, 0.30f, 1.0f};
const Color GOLD_BOTTOM{0.96f, 0.63f, 0.10f, 1.0f};

// The returned reference points into r.layers, so finish changing it before adding another layer
// to the same recipe, which may move the stored layers.
ShapeLayer& Layer(ShapeRecipe& r, std::initializer_list<P> shapes, Color fill, float outline = 0.0f) {
    ShapeLayer l;
    l.shapes = shapes;
    l.fill = fill;
    l.outlineWidth = outline;
    l.outline = INK;
    r.layers.push_back(std::move(l));
    return r.layers.back();
}

// Replaces the fill that was given to Layer: where the two differ, as in "icon_heart", the top
// colour passed here is the one that stays.
ShapeLayer& Gradient(ShapeLayer& l, Color top, Color bottom) {
    l.fill = top;
    l.gradient = true;
    l.fillBottom = bottom;
    return l;
}

ShapeRecipe Sized(int w, int h) {
    ShapeRecipe r;
    r.width = w;
    r.height = h;
    return r;
}

ShapeRecipe PanelRecipe(Color fill, Color bottom) {
    ShapeRecipe r = Sized(128, 128);
    // The shadow spans y 9 to 125 and the face 4 to 118, so a strip of shadow shows along the
    // bottom edge.
    Layer(r, {P::RoundedBox({64, 67}, {118, 116}, 30)}, {0.0f, 0.0f, 0.0f, 0.30f});
    Gradient(Layer(r, {P::RoundedBox({64, 61}, {118, 114}, 30)}, fill, 7.0f), fill, bottom);
    // The face starts at x 5 and its corner radius is 30, so the curve ends at x 35, inside the
    // 44-unit border; a larger radius needs a larger border or the corners will stretch.
    r.border = {44, 44, 44, 44};
    return r;
}

ShapeRecipe ButtonRecipe(bool pressed) {
    ShapeRecipe r = Sized(128, 128);
    // The grey slab reaches y 124 while the raised face ends at 110, which gives the button its
    // visible thickness.
    if (!pressed) Layer(r, {P::RoundedBox({64, 66}, {118, 116}, 28)}, {0.62f, 0.63f, 0.68f, 1.0f}, 7.0f);
    // Pressing drops the face by 8 units and leaves the slab out. The highlight is placed from cy,
    // so it moves with the face, and the canvas and border stay the same for both states.
    const float cy = pressed ? 66.0f : 58.0f;
    Gradient(Layer(r, {P::RoundedBox({64, cy}, {118, 104}, 28)}, WHITE, 7.0f), WHITE, LIGHT_GREY);
    Layer(r, {P::Capsule({34, cy - 32}, {94, cy - 32}, 6)}, {1.0f, 1.0f, 1.0f, 0.55f});
    r.border = {40, 40, 40, 40};
    return r;
}

// An arrow pointing right, turned by `degrees` (clockwise on screen).
ShapeRecipe ArrowRecipe(float degrees) {
    ShapeRecipe r = Sized(128, 128);
    const float rad = degrees * 0.0174532925f;
    // Turns a point about the canvas centre. At 90 degrees the tip {112, 64} is 48 right of the
    // centre and becomes {64, 112}, 48 below it, because y points down.
    auto rot = [&](glm::vec2 p) {
        const glm::vec2 q = p - glm::vec2(64, 64);
        return glm::vec2(64 + q.x * std::cos(rad) - q.y * std::sin(rad),
                         64 + q.x * std::sin(rad) + q.y * std::cos(rad));
    };
    // Head and shaft overlap between x 66 and 72 before turning, so no gap opens between them at
    // any angle.
    ShapeLayer& l = Layer(r,
                          {P::Polygon({rot({112, 64}), rot({66, 20}), rot({66, 108})}),
                           P::Polygon({rot({18, 48}), rot({72, 48}), rot({72, 80}), rot({18, 80})})},
                          WHITE, 7.0f);
    l.inflate = 4.0f;
    return r;
}

}  // namespace

// The lambdas capture nothing and return a new recipe by value, so each can be called at any later
// time and repeatedly.
void RegisterDefaultArt(RecipeRegistry& reg) {
    reg.Register("panel", [] { return PanelRecipe(WHITE, {0.90f, 0.91f, 0.94f, 1.0f}); });
    reg.Register("panel_dark", [] {
        return PanelRecipe({0.23f, 0.25f, 0.36f, 1.0f}, {0.17f, 0.18f, 0.27f, 1.0f});
    });
    reg.Register("button", [] { return ButtonRecipe(false); });
    reg.Register("button_pressed", [] { return ButtonRecipe(true); });

    reg.Register("circle", [] {
        ShapeRecipe r = Sized(128, 128);
        Layer(r, {P::Circle({64, 64}, 62)}, WHITE);
        return r;
    });
    reg.Register("ring", [] {
        ShapeRecipe r = Sized(128, 128);
        Layer(r, {P::Ring({64, 64}, 54, 14)}, WHITE);
        return r;
    });
    reg.Register("rounded_box", [] {
        ShapeRecipe r = Sized(64, 64);
        Layer(r, {P::RoundedBox({32, 32}, {62, 62}, 16)}, WHITE);
        // The box starts at x 1 with radius 16, so its curve ends at 17, within the 20-unit
        // border.
        r.border = {20, 20, 20, 20};
        return r;
    });
    reg.Register("capsule", [] {
        ShapeRecipe r = Sized(128, 64);
        Layer(r, {P::Capsule({32, 32}, {96, 32}, 30)}, WHITE);
        // The 32-unit side borders end at the centres of the round caps, x 32 and 96, so only the
        // straight middle lies between them. The other pair is 0 because the caps take up the
        // whole height.
        r.border = {32, 0, 32, 0};
        return r;
    });
    reg.Register("particle", [] {
        ShapeRecipe r = Sized(64, 64);
        // Radius 16 in a 64-unit canvas leaves 16 units free on each side around the softened
        // edge.
        Layer(r, {P::Circle({32, 32}, 16)}, WHITE).softness = 30.0f;
        return r;
    });

    reg.Register("icon_coin", [] {
        ShapeRecipe r = Sized(128, 128);
        Gradient(Layer(r, {P::Circle({64, 64}, 56)}, GOLD_TOP, 7.0f), GOLD_TOP, GOLD_BOTTOM);
        Layer(r, {P::Ring({64, 64}, 36, 6)}, {0.85f, 0.52f, 0.05f, 1.0f});
        // A five-pointed star standing on two points reaches 22 above its centre but only 22 * cos
        // 36 = 17.8 below it, so y 66 instead of 64 makes it look centred.
        Layer(r, {P::Star({64, 66}, 5, 22, 10)}, {0.85f, 0.52f, 0.05f, 1.0f});
        Layer(r, {P::Ellipse({44, 36}, {12, 7}, -35)}, {1.0f, 1.0f, 1.0f, 0.6f});
        return r;
    });
    reg.Register("icon_key", [] {
        ShapeRecipe r = Sized(128, 128);
        ShapeLayer& l = Layer(r,
                              {P::Circle({38, 64}, 28), P::Capsule({56, 64}, {114, 64}, 10),
                               P::RoundedBox({92, 82}, {12, 26}, 3), P::RoundedBox({108, 80}, {12, 22}, 3)},
                              GOLD_TOP, 7.0f);
        // The hole ends at x 44 and the shaft's round end starts at 46, so the cut takes nothing
        // from the shaft.
        l.cuts = {P::Circle({34, 64}, 10)};
        Gradient(l, GOLD_TOP, GOLD_BOTTOM);
        return r;
    });
    reg.Register("icon_cup", [] {
        ShapeRecipe r = Sized(128, 128);
        // The handles go in first as full rings; the bowl pushed after them covers their inner
        // halves.
        Gradient(Layer(r, {P::Ring({28, 46}, 16, 9), P::Ring({100, 46}, 16, 9)}, GOLD_TOP, 6.0f), GOLD_TOP,
                 GOLD_BOTTOM);
        // Bowl, stem and foot overlap by a few units (the stem starts at y 73, the bowl ends at
        // 76), so they join without a seam.
        ShapeLayer& l = Layer(r,
                              {P::Polygon({{30, 18}, {98, 18}, {94, 56}, {78, 76}, {50, 76}, {34, 56}}),
                               P::RoundedBox({64, 88}, {18, 30}, 3), P::RoundedBox({64, 108}, {62, 18}, 6)},
                              GOLD_TOP, 7.0f);
        l.inflate = 3.0f;
        Gradient(l, GOLD_TOP, GOLD_BOTTOM);
        Layer(r, {P::Capsule({46, 28}, {46, 50}, 5)}, {1.0f, 1.0f, 1.0f, 0.55f});
        return r;
    });
    reg.Register("icon_heart", [] {
        ShapeRecipe r = Sized(128, 128);
        // The triangle's top edge at y 60 meets the circles' outer sides: 43 - sqrt(29 * 29 - 12 *
        // 12) is about 16.6, next to its corner at x 17. Moving a circle means moving that corner
        // too.
        ShapeLayer& l = Layer(
            r,
            {P::Circle({43, 48}, 29), P::Circle({85, 48}, 29), P::Polygon({{17, 60}, {111, 60}, {64, 112}})},
            {1.0f, 0.36f, 0.42f, 1.0f}, 7.0f);
        Gradient(l, {1.0f, 0.40f, 0.46f, 1.0f}, {0.86f, 0.16f, 0.26f, 1.0f});
        Layer(r, {P::Ellipse({40, 40}, {12, 8}, -30)}, {1.0f, 1.0f, 1.0f, 0.6f});
        return r;
    });
    reg.Register("icon_star", [] {
        ShapeRecipe r = Sized(128, 128);
        ShapeLayer& l = Layer(r, {P::Star({64, 68}, 5, 54, 25)}, GOLD_TOP, 7.0f);
        l.inflate = 3.0f;
        Gradient(l, {1.0f, 0.90f, 0.35f, 1.0f}, GOLD_BOTTOM);
        return r;
    });
    reg.Register("icon_lock", [] {
        ShapeRecipe r = Sized(128, 128);
        // The shackle is a whole ring; the body, whose top is at y 54, is pushed later and hides
        // the lower part.
        Layer(r, {P::Ring({64, 50}, 26, 13)}, {0.72f, 0.75f, 0.82f, 1.0f}, 6.0f);
        Gradient(Layer(r, {P::RoundedBox({64, 84}, {84, 60}, 12)}, GOLD_TOP, 7.0f), GOLD_TOP, GOLD_BOTTOM);
        Layer(r, {P::Circle({64, 78}, 9), P::RoundedBox({64, 92}, {8, 18}, 3)}, INK);
        return r;
    });
    reg.Register("icon_gear", [] {
        ShapeRecipe r = Sized(128, 128);
        ShapeLayer l;
        l.shapes.push_back(P::Circle({64, 64}, 38));
        // Eight teeth, one every 45 degrees. Each is centred 44 from the middle and 24 long, so it
        // runs from 32 to 56 and sinks 6 units into the disc of radius 38. The position uses
        // radians, while the box's own turn is given in degrees.
        for (int i = 0; i < 8; ++i) {
            const float a = i * 45.0f * 0.0174532925f;
            l.shapes.push_back(
                P::RoundedBox({64 + std::cos(a) * 44, 64 + std::sin(a) * 44}, {24, 22}, 5, i * 45.0f));
        }
        l.cuts = {P::Circle({64, 64}, 15)};
        l.fill = WHITE;
        l.gradient = true;
        l.fillBottom = LIGHT_GREY;
        l.outlineWidth = 7.0f;
        l.outline = INK;
        r.layers.push_back(l);
        return r;
    });
    reg.Register("icon_home", [] {
        ShapeRecipe r = Sized(128, 128);
        // The chimney's foot at y 49 lies below the roof slope, which is at about y 47 under its
        // right side, so no corner hangs free. The walls start at y 57, inside the roof that ends
        // at 62.
        ShapeLayer& l = Layer(r,
                              {P::Polygon({{64, 18}, {114, 62}, {14, 62}}),
                               P::RoundedBox({64, 84}, {72, 54}, 5), P::RoundedBox({90, 34}, {14, 30}, 2)},
                              WHITE, 7.0f);
        l.inflate = 2.0f;
        Gradient(l, WHITE, LIGHT_GREY);
        Layer(r, {P::RoundedBox({64, 94}, {22, 34}, 5)}, INK);
        return r;
    });
    // A folded map and a target ring: the board's view-map toggle, both the same either way up.
    reg.Register("icon_map", [] {
        ShapeRecipe r = Sized(128, 128);
        Layer(r,
              {P::Polygon({{14, 30}, {46, 18}, {46, 98}, {14, 110}}),
               P::Polygon({{46, 18}, {82, 30}, {82, 110}, {46, 98}}),
               P::Polygon({{82, 30}, {114, 18}, {114, 98}, {82, 110}})},
              WHITE, 7.0f);
        // Repaints the middle fold in grey using the same four corners as above; change both
        // together.
        Layer(r, {P::Polygon({{46, 18}, {82, 30}, {82, 110}, {46, 98}})}, LIGHT_GREY);
        Layer(r, {P::Circle({64, 58}, 11)}, {0.90f, 0.22f, 0.30f, 1.0f}, 4.0f);
        return r;
    });
    reg.Register("icon_follow", [] {
        ShapeRecipe r = Sized(128, 128);
        // The four ticks mirror each other about the centre at 64: 8 to 30 on one side matches 98
        // to 120 on the other.
        Layer(
            r,
            {P::Ring({64, 64}, 38, 10), P::Capsule({64, 8}, {64, 30}, 6), P::Capsule({64, 98}, {64, 120}, 6),
             P::Capsule({8, 64}, {30, 64}, 6), P::Capsule({98, 64}, {120, 64}, 6)},
            WHITE, 6.0f);
        Layer(r, {P::Circle({64, 64}, 14)}, {0.90f, 0.22f, 0.30f, 1.0f}, 4.0f);
        return r;
    });
    reg.Register("icon_back", [] {
        ShapeRecipe r = Sized(128, 128);
        // Both strokes share the end {36, 64}, so their round ends form the point of the chevron.
        Layer(r, {P::Capsule({80, 22}, {36, 64}, 14), P::Capsule({36, 64}, {80, 106}, 14)}, WHITE, 7.0f);
        return r;
    });
    reg.Register("icon_play", [] {
        ShapeRecipe r = Sized(128, 128);
        ShapeLayer& l = Layer(r, {P::Polygon({{40, 24}, {104, 64}, {40, 104}})}, WHITE, 7.0f);
        l.inflate = 8.0f;
        Gradient(l, WHITE, LIGHT_GREY);
        return r;
    });
    // One drawing serves all four directions; angles grow clockwise, so 90 points down and 270 up.
    reg.Register("icon_arrow_right", [] { return ArrowRecipe(0.0f); });
    reg.Register("icon_arrow_down", [] { return ArrowRecipe(90.0f); });
    reg.Register("icon_arrow_left", [] { return ArrowRecipe(180.0f); });
    reg.Register("icon_arrow_up", [] { return ArrowRecipe(270.0f); });
    reg.Register("icon_check", [] {
        ShapeRecipe r = Sized(128, 128);
        Layer(r, {P::Capsule({24, 66}, {52, 96}, 13), P::Capsule({52, 96}, {104, 32}, 13)}, WHITE, 7.0f);
        return r;
    });

    reg.Register("head", [] {
        ShapeRecipe r = Sized(128, 128);
        Gradient(Layer(r, {P::Circle({64, 66}, 56)}, WHITE, 7.0f), WHITE, {0.78f, 0.78f, 0.80f, 1.0f});
        Layer(r, {P::Ellipse({44, 42}, {14, 9}, -30)}, {1.0f, 1.0f, 1.0f, 0.7f});
        Layer(r, {P::Ellipse({46, 62}, {8, 12}), P::Ellipse({82, 62}, {8, 12})}, INK);
        // Both glints are shifted by the same 2 right and 5 up from their eyes, so the light seems
        // to come from one side.
        Layer(r, {P::Circle({48, 57}, 3), P::Circle({84, 57}, 3)}, WHITE);
        return r;
    });
    reg.Register("hand", [] {
        ShapeRecipe r = Sized(64, 64);
        Gradient(Layer(r, {P::Circle({32, 32}, 26)}, WHITE, 5.0f), WHITE, {0.78f, 0.78f, 0.80f, 1.0f});
        return r;
    });
    reg.Register("seat_badge", [] {
        ShapeRecipe r = Sized(96, 96);
        // Set 4 units below the face, the shadow ends at y 95, just inside the 96-unit canvas.
        Layer(r, {P::Circle({48, 51}, 44)}, {0.0f, 0.0f, 0.0f, 0.3f});
        Gradient(Layer(r, {P::Circle({48, 47}, 44)}, WHITE, 6.0f), WHITE, LIGHT_GREY);
        Layer(r, {P::Ring({48, 47}, 32, 4)}, {1.0f, 1.0f, 1.0f, 0.7f});
        return r;
    });

    reg.Register("joystick_base", [] {
        ShapeRecipe r = Sized(192, 192);
        // Layer sets an opaque outline, so the see-through one is put in through the returned
        // reference.
        Layer(r, {P::Circle({96, 96}, 92)}, {1.0f, 1.0f, 1.0f, 0.22f}, 6.0f).outline = {OUTLINE_R, OUTLINE_G,
                                                                                        OUTLINE_B, 0.7f};
        Layer(r, {P::Ring({96, 96}, 58, 4)}, {1.0f, 1.0f, 1.0f, 0.45f});
        return r;
    });
    reg.Register("joystick_handle", [] {
        ShapeRecipe r = Sized(96, 96);
        Gradient(Layer(r, {P::Circle({48, 48}, 44)}, WHITE, 6.0f), WHITE, LIGHT_GREY);
        return r;
    });
    reg.Register("slider_track", [] {
        ShapeRecipe r = Sized(128, 40);
        Layer(r, {P::Capsule({20, 20}, {108, 20}, 16)}, {0.22f, 0.24f, 0.33f, 1.0f}, 5.0f);
        r.border = {20, 0, 20, 0};
        return r;
    });
    reg.Register("slider_fill", [] {
        ShapeRecipe r = Sized(128, 40);
        // The same capsule, outline width and border as "slider_track", so the two line up when
        // stretched to the same size.
        Gradient(Layer(r, {P::Capsule({20, 20}, {108, 20}, 16)}, WHITE, 5.0f), WHITE, LIGHT_GREY);
        r.border = {20, 0, 20, 0};
        return r;
    });
    reg.Register("slider_handle", [] {
        ShapeRecipe r = Sized(64, 64);
        Gradient(Layer(r, {P::Circle({32, 32}, 28)}, WHITE, 6.0f), WHITE, LIGHT_GREY);
        return r;
    });
    reg.Register("toggle_box", [] {
        ShapeRecipe r = Sized(80, 80);
        Gradient(Layer(r, {P::RoundedBox({40, 40}, {72, 72}, 16)}, WHITE, 6.0f), WHITE, LIGHT_GREY);
        return r;
    });
    reg.Register("toggle_check", [] {
        ShapeRecipe r = Sized(80, 80);
        // Drawn on the same 80-unit canvas as "toggle_box", so it sits in the box without an
        // offset.
        Layer(r, {P::Capsule({18, 42}, {34, 58}, 8), P::Capsule({34, 58}, {62, 22}, 8)}, WHITE, 5.0f);
        return r;
    });
}

}  // namespace engine
