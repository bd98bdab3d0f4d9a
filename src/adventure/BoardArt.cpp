/*
 * Builds shape recipes for the board, its sea, its icon, the box tiles and the props, without
 * drawing anything itself. A builder sets the picture's size and pixels per unit, then stacks
 * layers from back to front, so the order of the Add calls decides what covers what. Board
 * positions come in as world units with y up and are turned into pixels with y down, while tiles
 * and props are laid out straight in pixels. The shared palette and Mix keep outlines, shades and
 * highlights alike across the pictures.
 */
#include "adventure/BoardArt.h"

#include <cmath>
#include <optional>

#include "adventure/BoardContent.h"

namespace adventure {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Other colours are mixed towards this one for darker edges and gradient bottoms, so a change here
// shifts those shades as well.
const Color OUTLINE{0.13f, 0.10f, 0.18f, 1.0f};
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.25f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Blends all four channels in a straight line, alpha included: t = 0 gives a, t = 1 gives b. t is
// not clamped, so callers keep it within that range.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// World units to the picture's pixels (origin top-left, y down), centred on the board.
struct Frame {
    // Half the board's size in world units. Doubled and multiplied by ppu it gives the picture's
    // size, rounded up so that a part of a pixel at the edge still gets a whole one.
    glm::vec2 half;
    float ppu;
    int width() const { return static_cast<int>(std::ceil(half.x * 2.0f * ppu)); }
    int height() const { return static_cast<int>(std::ceil(half.y * 2.0f * ppu)); }
    // The world's origin lands in the middle and y is flipped. At 56 pixels per unit in a 1120 x
    // 672 picture, (1, 2) becomes (560 + 56, 336 - 112) = (616, 224).
    glm::vec2 Px(glm::vec2 w) const { return {width() * 0.5f + w.x * ppu, height() * 0.5f - w.y * ppu}; }
};

// The island's outline: a rounded box with a few bays and capes so it reads as land, not a card.
void Island(engine::ShapeLayer& layer, const BoardLayout& b, const Frame& f, float grow) {
    // grow widens the box, its corners and the capes together, so the same coastline can be laid
    // down several times at different sizes, each smaller one leaving a rim of the larger in
    // sight.
    const glm::vec2 h = b.islandHalfSize + glm::vec2(grow);
    layer.shapes.push_back(
        ShapePrimitive::RoundedBox(f.Px({0, 0}), h * 2.0f * f.ppu, (b.islandCorner + grow) * f.ppu));
    // Factors of the half size after 1.6 units are taken off it. With grow at 0 the radius is 1.8,
    // so a cape whose factor is 1 bulges 0.2 units past the straight edge, whatever the island's
    // size. grow counts twice there, once in h and once in the radius.
    const glm::vec2 capes[] = {{-0.55f, 1.0f}, {0.35f, 1.0f},  {1.0f, 0.3f},
                               {0.6f, -1.0f},  {-0.3f, -1.0f}, {-1.0f, -0.4f}};
    for (const glm::vec2 c : capes)
        layer.shapes.push_back(
            ShapePrimitive::Circle(f.Px(c * (h - glm::vec2(1.6f))), (1.8f + grow) * f.ppu));
}

// p is the tree's middle in pixels and s scales the offsets and sizes around it. Outline widths
// and the shadow's softness are not scaled, so they keep their pixel width on a larger tree.
void Palm(ShapeRecipe& r, glm::vec2 p, float s) {
    r.Add(ShapePrimitive::Ellipse(p + glm::vec2(6, 30) * s, glm::vec2(30, 10) * s), SHADOW).softness = 5.0f;
    r.Add(ShapePrimitive::Capsule(p + glm::vec2(0, 28) * s, p + glm::vec2(6, -6) * s, 6.0f * s),
          {0.62f, 0.42f, 0.24f, 1.0f}, 3.0f, OUTLINE);
    const Color leaf{0.24f, 0.66f, 0.30f, 1.0f};
    // The five fronds share one layer so that they read as one outlined crown. The small circle
    // added after them covers the spot where they meet.
    engine::ShapeLayer& leaves =
        r.Add(ShapePrimitive::Ellipse(p + glm::vec2(-16, -10) * s, glm::vec2(22, 8) * s, 20.0f), leaf, 3.0f,
              OUTLINE);
    leaves.shapes.push_back(ShapePrimitive::Ellipse(p + glm::vec2(26, -8) * s, glm::vec2(22, 8) * s, -25.0f));
    leaves.shapes.push_back(ShapePrimitive::Ellipse(p + glm::vec2(4, -26) * s, glm::vec2(8, 20) * s, 10.0f));
    leaves.shapes.push_back(ShapePrimitive::Ellipse(p + glm::vec2(-8, 4) * s, glm::vec2(18, 7) * s, -40.0f));
    leaves.shapes.push_back(ShapePrimitive::Ellipse(p + glm::vec2(20, 8) * s, glm::vec2(18, 7) * s, 40.0f));
    r.Add(ShapePrimitive::Circle(p + glm::vec2(4, -8) * s, 6.0f * s), {0.55f, 0.34f, 0.18f, 1.0f}, 2.0f,
          OUTLINE);
}

void Pine(ShapeRecipe& r, glm::vec2 p, float s) {
    r.Add(ShapePrimitive::Ellipse(p + glm::vec2(4, 34) * s, glm::vec2(28, 9) * s), SHADOW).softness = 5.0f;
    r.Add(ShapePrimitive::RoundedBox(p + glm::vec2(0, 28) * s, glm::vec2(10, 16) * s, 2.0f * s),
          {0.50f, 0.34f, 0.22f, 1.0f}, 2.5f, OUTLINE);
    const Color green{0.20f, 0.52f, 0.42f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        // Tiers go from the bottom up: baselines at 16, 0 and -16, half widths of 30, 23 and 16.
        // Each is 30 high, so a tier reaches 14 past the next baseline and is overlapped by the
        // one added after it.
        const float y = 16.0f - k * 16.0f, w = 30.0f - k * 7.0f;
        engine::ShapeLayer& tier =
            r.Add(ShapePrimitive::Polygon(
                      {p + glm::vec2(-w, y) * s, p + glm::vec2(w, y) * s, p + glm::vec2(0, y - 30.0f) * s}),
                  green, 3.0f, OUTLINE);
        tier.gradient = true;
        tier.fillBottom = Mix(green, OUTLINE, 0.25f);
        // Snow on every tier.
        r.Add(ShapePrimitive::Polygon({p + glm::vec2(-w * 0.45f, y - 17.0f) * s,
                                       p + glm::vec2(w * 0.45f, y - 17.0f) * s,
                                       p + glm::vec2(0, y - 29.0f) * s}),
              WHITE);
    }
}

}  // namespace

// From back to front the layers are ripples, foam, shore, ground, patches, path edges, path walks,
// start pad, spots and decorations. Fixed formulas place them, with no random numbers, so the same
// board gives the same picture each time.
ShapeRecipe BoardRecipe(const BoardsContent& content, const BoardLayout& b) {
    const Frame f{b.size * 0.5f, BOARD_PPU};
    ShapeRecipe r;
    r.width = f.width();
    r.height = f.height();
    r.pixelsPerUnit = BOARD_PPU;
    // The sea itself is the open-sea picture behind this one (it fills any screen shape); here
    // only a few ripples around the island.
    engine::ShapeLayer* ripples = nullptr;
    for (int k = 0; k < 26; ++k) {
        // An uneven step wrapped at the board's size scatters the ripples. On a board 20 units
        // wide, k = 3 gives 21.93, which wraps to 1.93 and ends up at -8.07 from the centre.
        const float x = std::fmod(k * 7.31f, b.size.x) - b.size.x * 0.5f;
        const float y = std::fmod(k * 3.77f, b.size.y) - b.size.y * 0.5f;
        const ShapePrimitive w = ShapePrimitive::Capsule(f.Px({x, y}), f.Px({x + 0.8f, y}), 3.0f);
        // The first ripple creates the layer and the others join it, so they all share one fill.
        if (!ripples) ripples = &r.Add(w, Mix(b.water, WHITE, 0.35f));
        else ripples->shapes.push_back(w);
    }
    // Foam, shore, ground.
    engine::ShapeLayer& foam = r.Add(ShapePrimitive::Circle({0, 0}, 0), Mix(b.water, WHITE, 0.55f));
    // Add takes a first shape, so a zero-size circle stands in until Island supplies the real
    // ones. It sits at pixel (0, 0), the picture's corner, and is removed so that it cannot leave
    // a mark there. The shore, ground, edge and walk layers start the same way.
    foam.shapes.clear();
    // Foam, shore and ground trace the same outline with grow at 0.75, 0.45 and 0. Along a
    // straight edge this leaves 0.3 units of foam and 0.45 units of shore in sight. The order must
    // run from largest to smallest, or a larger shape would hide a smaller one.
    Island(foam, b, f, 0.75f);
    foam.softness = 6.0f;
    engine::ShapeLayer& shore =
        r.Add(ShapePrimitive::Circle({0, 0}, 0), b.shore, 4.0f, Mix(b.shore, OUTLINE, 0.4f));
    shore.shapes.clear();
    Island(shore, b, f, 0.45f);
    engine::ShapeLayer& ground =
        r.Add(ShapePrimitive::Circle({0, 0}, 0), b.ground, 4.0f, Mix(b.ground, OUTLINE, 0.45f));
    ground.shapes.clear();
    Island(ground, b, f, 0.0f);
    ground.gradient = true;
    ground.fillBottom = Mix(b.ground, b.groundAlt, 0.8f);
    // Soft patches of the other green (or snow) for texture.
    engine::ShapeLayer* patches = nullptr;
    for (int k = 0; k < 14; ++k) {
        // Wrapped like the ripples, but the centres stay within 80% of the island's half size on
        // each axis. The ellipses have a fixed size in pixels, so a larger island shows more bare
        // ground between them.
        const glm::vec2 c{std::fmod(k * 5.3f, b.islandHalfSize.x * 1.6f) - b.islandHalfSize.x * 0.8f,
                          std::fmod(k * 2.9f, b.islandHalfSize.y * 1.6f) - b.islandHalfSize.y * 0.8f};
        const ShapePrimitive s = ShapePrimitive::Ellipse(f.Px(c), glm::vec2(70.0f, 40.0f), k * 23.0f);
        if (!patches) patches = &r.Add(s, b.groundAlt);
        else patches->shapes.push_back(s);
    }
    if (patches) patches->softness = 18.0f;

    // The paths: an edge, then the walk, between the boxes' centres.
    const float hw = content.pathHalfWidth * BOARD_PPU;
    // Both layers are added before either gets a path, which puts every edge below every walk.
    // With an edge and a walk added path by path, a later path's edge would cut across an earlier
    // walk where they meet.
    engine::ShapeLayer& edge = r.Add(ShapePrimitive::Circle({0, 0}, 0), b.pathEdge);
    engine::ShapeLayer& walk = r.Add(ShapePrimitive::Circle({0, 0}, 0), b.path);
    edge.shapes.clear();
    walk.shapes.clear();
    for (const PathLayout& p : b.paths) {
        // One capsule from the first box to the last covers the whole path, because ParseBoard
        // sets the boxes between them on the straight line joining the two nodes. front and back
        // need a list that is not empty; a parsed path holds at least its two nodes.
        const glm::vec2 a = b.boxes[static_cast<std::size_t>(p.boxes.front())].pos;
        const glm::vec2 z = b.boxes[static_cast<std::size_t>(p.boxes.back())].pos;
        // The edge is 5 pixels wider than the path's half width and the walk 3 narrower, which
        // leaves a rim of 8 pixels on each side before the edge layer's offset is applied.
        edge.shapes.push_back(ShapePrimitive::Capsule(f.Px(a), f.Px(z), hw + 5.0f));
        walk.shapes.push_back(ShapePrimitive::Capsule(f.Px(a), f.Px(z), hw - 3.0f));
    }
    // The start pad goes into the paths' own layers with the same margins, so it runs into the
    // paths without a seam. Its lighter surface follows as a separate layer, inset by 10 pixels.
    edge.shapes.push_back(ShapePrimitive::Capsule(f.Px(b.startPadFrom), f.Px(b.startPadTo),
                                                  b.startPadHalfWidth * BOARD_PPU + 5.0f));
    walk.shapes.push_back(ShapePrimitive::Capsule(f.Px(b.startPadFrom), f.Px(b.startPadTo),
                                                  b.startPadHalfWidth * BOARD_PPU - 3.0f));
    edge.offset = {0.0f, 3.0f};
    // The start pad's chequered band and its four spots.
    const glm::vec2 padMid = (b.startPadFrom + b.startPadTo) * 0.5f;
    engine::ShapeLayer& pad = r.Add(ShapePrimitive::Capsule(f.Px(b.startPadFrom), f.Px(b.startPadTo),
                                                            b.startPadHalfWidth * BOARD_PPU - 10.0f),
                                    Mix(b.path, WHITE, 0.45f), 3.0f, Mix(b.pathEdge, OUTLINE, 0.2f));
    (void)pad;
    engine::ShapeLayer* spots = nullptr;
    // Each start position gets a ring of 0.36 * 56, about 20 pixels, in radius.
    for (const glm::vec2 s : b.start) {
        const ShapePrimitive c = ShapePrimitive::Ring(f.Px(s), 0.36f * BOARD_PPU, 4.0f);
        if (!spots) spots = &r.Add(c, Mix(b.pathEdge, OUTLINE, 0.1f));
        else spots->shapes.push_back(c);
    }
    (void)padMid;
    // Decorations on the grass.
    for (const glm::vec2 d : b.decorations) {
        // Only the exact name "pine" gives pines; any other decor value falls back to palms.
        if (b.decor == "pine") Pine(r, f.Px(d), 1.25f);
        else Palm(r, f.Px(d), 1.25f);
    }
    return r;
}

ShapeRecipe SeaRecipe(const BoardLayout& b) {
    // A narrow strip stretched over the whole open sea: only its colour down the height matters.
    ShapeRecipe r;
    r.width = 8;
    r.height = 256;
    // 256 rows for 120 world units make about 2.13 pixels per unit. The ratio follows from
    // SEA_SIZE, so the strip's height keeps matching the sea if that constant changes.
    r.pixelsPerUnit = static_cast<float>(r.height) / SEA_SIZE;
    engine::ShapeLayer& sea = r.Add(ShapePrimitive::RoundedBox({r.width * 0.5f, r.height * 0.5f},
                                                               {float(r.width), float(r.height)}, 0.0f),
                                    Mix(b.water, WHITE, 0.12f));
    sea.gradient = true;
    sea.fillBottom = Mix(b.waterDeep, OUTLINE, 0.2f);
    return r;
}

// A reduced BoardRecipe: the island is a plain rounded box without capes or foam, trees are dots,
// and the boxes themselves are left out except for the cups.
ShapeRecipe BoardIconRecipe(const BoardsContent& content, const BoardLayout& b) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& sea =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), b.water, 5.0f, OUTLINE);
    sea.gradient = true;
    sea.fillBottom = b.waterDeep;
    // The board's width is fitted to 290 of the 320 pixels and the height takes the same scale,
    // which keeps the proportions. A board 20 units wide gets 14.5 pixels per unit.
    const float s = 290.0f / b.size.x;
    auto px = [s](glm::vec2 w) { return glm::vec2(160.0f + w.x * s, 100.0f - w.y * s); };
    engine::ShapeLayer& land =
        r.Add(ShapePrimitive::RoundedBox(px({0, 0}), b.islandHalfSize * 2.0f * s, b.islandCorner * s),
              b.ground, 3.0f, Mix(b.ground, OUTLINE, 0.5f));
    (void)land;
    engine::ShapeLayer& walk = r.Add(ShapePrimitive::Circle({0, 0}, 0), b.path);
    walk.shapes.clear();
    for (const PathLayout& p : b.paths)
        walk.shapes.push_back(ShapePrimitive::Capsule(
            px(b.boxes[static_cast<std::size_t>(p.boxes.front())].pos),
            px(b.boxes[static_cast<std::size_t>(p.boxes.back())].pos), content.pathHalfWidth * s));
    engine::ShapeLayer* cups = nullptr;
    // The dots come from the cups list and not from the box types, so a cup box that the list does
    // not name gets no dot. Their radius is in pixels, so they stay readable on a large board.
    for (int c : b.cups) {
        const ShapePrimitive dot = ShapePrimitive::Circle(px(b.boxes[static_cast<std::size_t>(c)].pos), 7.0f);
        if (!cups) cups = &r.Add(dot, {1.0f, 0.80f, 0.20f, 1.0f}, 2.0f, OUTLINE);
        else cups->shapes.push_back(dot);
    }
    for (const glm::vec2 d : b.decorations)
        r.Add(ShapePrimitive::Circle(px(d), 6.0f),
              b.decor == "pine" ? Color{0.2f, 0.5f, 0.4f, 1} : Color{0.2f, 0.6f, 0.3f, 1}, 2.0f, OUTLINE);
    return r;
}

// The enum value is the index into the name table, so Cup gives "adv/box_Cup". It must be one of
// the declared kinds.
std::string BoxPictureName(AdventureBoxType type) {
    return "adv/box_" + std::string(ADVENTURE_BOX_TYPE_NAMES[static_cast<std::size_t>(type)]);
}

// A box kind's tile in its own colour, or in `tileColor`.
ShapeRecipe BoxRecipe(AdventureBoxType type, std::optional<Color> tileColor);

ShapeRecipe BoxRecipe(AdventureBoxType type) { return BoxRecipe(type, std::nullopt); }

// Uses the land tile, flag included, so a claimed land keeps its shape. The fill is nearly white
// so that a tint laid over it stays close to the owner's colour.
ShapeRecipe OwnedLandRecipe() { return BoxRecipe(AdventureBoxType::Attack, Color{0.97f, 0.97f, 0.97f, 1}); }

ShapeRecipe BoxRecipe(AdventureBoxType type, std::optional<Color> tileColor) {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // Indexed by AdventureBoxType, so the rows must keep the enum's order: entry 2, the violet,
    // belongs to Star. A new kind needs a row here and a case in the switch below; without a case
    // its tile would carry no mark.
    static const Color FILL[ADVENTURE_BOX_TYPE_COUNT] = {{1.00f, 0.78f, 0.22f, 1}, {0.55f, 0.62f, 0.72f, 1},
                                                         {0.62f, 0.42f, 0.95f, 1}, {0.30f, 0.26f, 0.34f, 1},
                                                         {0.85f, 0.36f, 0.30f, 1}, {0.96f, 0.42f, 0.56f, 1},
                                                         {0.22f, 0.72f, 0.92f, 1}};
    const Color fill = tileColor.value_or(FILL[static_cast<std::size_t>(type)]);
    // The shadow has the tile's size but sits 8 pixels lower, so a strip of it shows underneath.
    // The tile spans y 4 to 120 and the shadow ends at 128, the picture's last row, which leaves
    // no room to lower it further.
    r.Add(ShapePrimitive::RoundedBox({64, 70}, {116, 116}, 22.0f), SHADOW).softness = 4.0f;
    engine::ShapeLayer& tile =
        r.Add(ShapePrimitive::RoundedBox({64, 62}, {116, 116}, 22.0f), fill, 5.0f, OUTLINE);
    tile.gradient = true;
    tile.fillBottom = Mix(fill, OUTLINE, 0.25f);
    r.Add(ShapePrimitive::RoundedBox({64, 46}, {92, 40}, 14.0f), {1, 1, 1, 0.18f});
    const glm::vec2 c{64, 62};
    switch (type) {
        case AdventureBoxType::Cup: {
            // Bowl, stem and foot overlap in one layer to form a single outlined piece, while the
            // handles are rings of their own at its sides.
            engine::ShapeLayer& cup = r.Add(ShapePrimitive::Polygon({{38, 36}, {90, 36}, {82, 66}, {46, 66}}),
                                            WHITE, 3.0f, OUTLINE);
            cup.shapes.push_back(ShapePrimitive::Circle({64, 62}, 18));
            cup.shapes.push_back(ShapePrimitive::RoundedBox({64, 84}, {10, 18}, 2));
            cup.shapes.push_back(ShapePrimitive::RoundedBox({64, 94}, {36, 10}, 4));
            r.Add(ShapePrimitive::Ring({36, 50}, 10, 5), WHITE, 2.0f, OUTLINE);
            r.Add(ShapePrimitive::Ring({92, 50}, 10, 5), WHITE, 2.0f, OUTLINE);
            break;
        }
        case AdventureBoxType::Arrow:
            r.Add(ShapePrimitive::Polygon(
                      {{64, 30}, {94, 62}, {76, 62}, {76, 94}, {52, 94}, {52, 62}, {34, 62}}),
                  WHITE, 3.0f, OUTLINE);
            break;
        case AdventureBoxType::Star:
            r.Add(ShapePrimitive::Star(c, 5, 34, 15, -90.0f), {1.0f, 0.92f, 0.4f, 1}, 3.0f, OUTLINE);
            break;
        case AdventureBoxType::Skullcap: {
            engine::ShapeLayer& skull = r.Add(ShapePrimitive::Circle({64, 56}, 26), WHITE, 3.0f, OUTLINE);
            skull.shapes.push_back(ShapePrimitive::RoundedBox({64, 80}, {30, 22}, 6));
            // Eyes and nose are painted over the skull in the outline colour and not cut out of
            // it, so the tile's fill does not show through them.
            engine::ShapeLayer& eyes = r.Add(ShapePrimitive::Circle({54, 56}, 7), OUTLINE);
            eyes.shapes.push_back(ShapePrimitive::Circle({74, 56}, 7));
            eyes.shapes.push_back(ShapePrimitive::Polygon({{64, 64}, {68, 72}, {60, 72}}));
            break;
        }
        case AdventureBoxType::Attack: {
            // A flag on a pole: the land's marker.
            r.Add(ShapePrimitive::RoundedBox({46, 64}, {8, 66}, 3), {0.85f, 0.80f, 0.74f, 1}, 2.5f, OUTLINE);
            r.Add(ShapePrimitive::Polygon({{50, 32}, {92, 44}, {50, 58}}), WHITE, 3.0f, OUTLINE);
            // The mound at the pole's foot is mixed from fill, so it follows tileColor, while the
            // pole and the flag look the same on every land tile.
            r.Add(ShapePrimitive::Ellipse({46, 98}, {18, 6}), Mix(fill, OUTLINE, 0.4f));
            break;
        }
        case AdventureBoxType::Health: {
            engine::ShapeLayer& cross =
                r.Add(ShapePrimitive::RoundedBox(c, {22, 62}, 5), WHITE, 3.0f, OUTLINE);
            cross.shapes.push_back(ShapePrimitive::RoundedBox(c, {62, 22}, 5));
            break;
        }
        case AdventureBoxType::Key: {
            engine::ShapeLayer& key =
                r.Add(ShapePrimitive::Ring({50, 52}, 15, 8), {1.0f, 0.86f, 0.30f, 1}, 3.0f, OUTLINE);
            // The shaft starts at the ring and runs down the diagonal. Both teeth go 8 pixels
            // right and 8 up, at a right angle to it.
            key.shapes.push_back(ShapePrimitive::Capsule({62, 62}, {92, 92}, 5));
            key.shapes.push_back(ShapePrimitive::Capsule({80, 80}, {88, 72}, 4));
            key.shapes.push_back(ShapePrimitive::Capsule({86, 86}, {94, 78}, 4));
            break;
        }
    }
    return r;
}

ShapeRecipe BoxEdgeRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // Shares its centre (64, 62) with the tile in BoxRecipe. Cutting 112 out of 124 leaves a band
    // 6 pixels wide: 4 outside the tile's 116 pixels and 2 over its edge.
    r.Add(ShapePrimitive::RoundedBox({64, 62}, {124, 124}, 26.0f), {1, 1, 1, 0.85f})
        .cuts.push_back(ShapePrimitive::RoundedBox({64, 62}, {112, 112}, 22.0f));
    return r;
}

ShapeRecipe ChestRecipe(bool open) {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    const Color wood{0.70f, 0.42f, 0.20f, 1}, gold{1.0f, 0.80f, 0.22f, 1};
    r.Add(ShapePrimitive::Ellipse({64, 108}, {48, 12}), SHADOW).softness = 5.0f;
    if (open) {
        // The lid up behind, the cup rising out of the box.
        r.Add(ShapePrimitive::RoundedBox({64, 36}, {92, 34}, 10), Mix(wood, OUTLINE, 0.2f), 4.0f, OUTLINE);
        // The bowl reaches down to y 62 while the box added later starts at y 60, so the cup's
        // lower end is hidden and it seems to stand inside.
        engine::ShapeLayer& cup =
            r.Add(ShapePrimitive::Polygon({{44, 26}, {84, 26}, {78, 52}, {50, 52}}), gold, 3.0f, OUTLINE);
        cup.shapes.push_back(ShapePrimitive::Circle({64, 48}, 14));
        r.Add(ShapePrimitive::Star({64, 18}, 4, 10, 4, 0.0f), WHITE);
    } else {
        engine::ShapeLayer& lid =
            r.Add(ShapePrimitive::RoundedBox({64, 54}, {96, 40}, 16), wood, 4.0f, OUTLINE);
        lid.gradient = true;
        lid.fillBottom = Mix(wood, OUTLINE, 0.2f);
    }
    // The box, band and lock are the same for both states and come last, so they cover the lower
    // part of the lid, and the chest stays in place when one picture replaces the other.
    engine::ShapeLayer& box = r.Add(ShapePrimitive::RoundedBox({64, 84}, {96, 48}, 8), wood, 4.0f, OUTLINE);
    box.gradient = true;
    box.fillBottom = Mix(wood, OUTLINE, 0.3f);
    r.Add(ShapePrimitive::RoundedBox({64, 76}, {100, 10}, 3), gold, 2.5f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({64, 80}, {18, 22}, 4), gold, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe DieRecipe() {
    ShapeRecipe r;
    r.width = r.height = 160;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({80, 88}, {148, 148}, 34), SHADOW).softness = 6.0f;
    engine::ShapeLayer& face =
        r.Add(ShapePrimitive::RoundedBox({80, 78}, {146, 146}, 34), WHITE, 6.0f, OUTLINE);
    face.gradient = true;
    face.fillBottom = {0.80f, 0.80f, 0.84f, 1};
    r.Add(ShapePrimitive::RoundedBox({80, 50}, {112, 50}, 20), {1, 1, 1, 0.3f});
    // Four small dots, each 50 pixels across and 50 up or down from the face's centre at (80, 78),
    // leave the middle of the face empty.
    engine::ShapeLayer& pips = r.Add(ShapePrimitive::Circle({30, 28}, 7), {1, 1, 1, 0.85f}, 2.0f, OUTLINE);
    pips.shapes.push_back(ShapePrimitive::Circle({130, 28}, 7));
    pips.shapes.push_back(ShapePrimitive::Circle({30, 128}, 7));
    pips.shapes.push_back(ShapePrimitive::Circle({130, 128}, 7));
    return r;
}

ShapeRecipe ShieldRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // The fill is only 28% opaque, so what lies beneath the bubble stays visible, and the rim at
    // 90% carries its shape.
    r.Add(ShapePrimitive::Circle({64, 64}, 60), {0.45f, 0.80f, 1.0f, 0.28f}, 5.0f,
          {0.55f, 0.88f, 1.0f, 0.9f});
    r.Add(ShapePrimitive::Ellipse({46, 40}, {16, 9}, -30.0f), {1, 1, 1, 0.5f});
    return r;
}

ShapeRecipe SmokeRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // All five puffs belong to one layer, so the half-clear green is laid down once. As separate
    // layers, their overlaps would show as darker patches.
    engine::ShapeLayer& cloud = r.Add(ShapePrimitive::Circle({64, 70}, 30), {0.45f, 0.85f, 0.30f, 0.55f});
    for (const glm::vec2 c : {glm::vec2(36, 60), glm::vec2(92, 62), glm::vec2(52, 40), glm::vec2(80, 42)})
        cloud.shapes.push_back(ShapePrimitive::Circle(c, 24));
    cloud.softness = 8.0f;
    return r;
}

ShapeRecipe ShotgunRecipe() {
    ShapeRecipe r;
    r.width = 64;
    r.height = 128;
    r.pixelsPerUnit = 128.0f;
    r.Add(ShapePrimitive::RoundedBox({32, 40}, {16, 70}, 5), {0.35f, 0.35f, 0.40f, 1}, 3.0f, OUTLINE);
    // The stock starts at y 70 and the barrel ends at y 75, so it covers the joint. The barrel
    // points to the top of the picture.
    r.Add(ShapePrimitive::RoundedBox({32, 92}, {24, 44}, 8), {0.62f, 0.40f, 0.22f, 1}, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe RocketLauncherRecipe() {
    ShapeRecipe r;
    r.width = 64;
    r.height = 128;
    r.pixelsPerUnit = 128.0f;
    r.Add(ShapePrimitive::RoundedBox({32, 60}, {30, 100}, 8), {0.36f, 0.52f, 0.32f, 1}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Polygon({{20, 12}, {44, 12}, {32, -4}}), {0.9f, 0.3f, 0.2f, 1}, 3.0f, OUTLINE);
    // This band spans y 9 to 19 and is added last, hiding the seam at y 12 where the warhead's
    // base meets the tube.
    r.Add(ShapePrimitive::RoundedBox({32, 14}, {26, 10}, 3), {0.9f, 0.3f, 0.2f, 1}, 2.0f, OUTLINE);
    return r;
}

ShapeRecipe MagnetRecipe() {
    ShapeRecipe r;
    r.width = 96;
    r.height = 128;
    r.pixelsPerUnit = 128.0f;
    engine::ShapeLayer& u =
        r.Add(ShapePrimitive::Ring({48, 76}, 34, 20), {0.90f, 0.25f, 0.25f, 1}, 3.0f, OUTLINE);
    // The cut removes the ring from y 5 to 75, and with its centre at y 76 only the lower half
    // remains as the bend of the magnet.
    u.cuts.push_back(ShapePrimitive::RoundedBox({48, 40}, {96, 70}, 0));
    // The arms span 14 to 34 pixels either side of the centre line at x = 48, ending at the ring's
    // own radius of 34. They run down to y 78, just past the cut, so no gap opens between arm and
    // bend.
    engine::ShapeLayer& arms =
        r.Add(ShapePrimitive::RoundedBox({24, 50}, {20, 56}, 3), {0.90f, 0.25f, 0.25f, 1}, 3.0f, OUTLINE);
    arms.shapes.push_back(ShapePrimitive::RoundedBox({72, 50}, {20, 56}, 3));
    engine::ShapeLayer& tips =
        r.Add(ShapePrimitive::RoundedBox({24, 26}, {20, 14}, 2), {0.85f, 0.87f, 0.92f, 1}, 3.0f, OUTLINE);
    tips.shapes.push_back(ShapePrimitive::RoundedBox({72, 26}, {20, 14}, 2));
    return r;
}

}  // namespace adventure
