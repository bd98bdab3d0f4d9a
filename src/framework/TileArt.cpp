/*
 * Composes icon recipes out of filled layers: Base adds the shadow, the outlined background and
 * the shine in that order, each through Layer.
 */
#include "framework/TileArt.h"

namespace framework::tile_art {

using P = engine::ShapePrimitive;

engine::ShapeLayer& Layer(engine::ShapeRecipe& r, std::initializer_list<engine::ShapePrimitive> shapes,
                          engine::Color fill, float outline) {
    engine::ShapeLayer l;
    l.shapes = shapes;
    l.fill = fill;
    l.outlineWidth = outline;
    l.outline = palette::INK;
    r.layers.push_back(std::move(l));
    // The reference is for finishing the new layer at once, before another call adds to the same
    // list.
    return r.layers.back();
}

engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

engine::ShapeRecipe Base(engine::Color bg) {
    engine::ShapeRecipe r;
    r.width = 160;
    r.height = 160;
    Layer(r, {P::RoundedBox({80, 86}, {148, 146}, 34)}, {0, 0, 0, 0.28f});
    engine::ShapeLayer& l = Layer(r, {P::RoundedBox({80, 78}, {148, 146}, 34)}, bg, OUT);
    l.gradient = true;
    // The fill runs down to 78% of the colour's brightness; Shade leaves alpha unchanged.
    l.fillBottom = Shade(bg, 0.78f);
    Layer(r, {P::Capsule({40, 22}, {120, 22}, 5)}, {1, 1, 1, 0.35f});
    return r;
}

}  // namespace framework::tile_art
