/*
 * Checks the path from shape recipes to pixels, and from pixels to atlas pages and PNG bytes.
 * Shapes give signed distances, Rasterize paints a recipe's layers in order into a Bitmap, and
 * SpriteAtlas gives named bitmaps a place on a page, at once or on first use. The shortcuts along
 * this path, opaque areas, layer bounds and late drawing, are each compared with the plain way of
 * getting the same result. The PNG tests encode bitmaps and decode them again.
 */
#include "engine/render/ShapeRecipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DefaultArt.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

// Bitmaps hold four bytes per pixel with alpha last. The result is an int so that sums and
// comparisons do not work on bytes.
int Alpha(const Bitmap& b, int x, int y) { return b.Row(y)[x * 4 + 3]; }

TEST(ShapeRecipe, EdgesAreAntiAliasedAndOutlinesDrawnInward) {
    ShapeRecipe r;
    r.width = r.height = 64;
    // The left edge is at x = 32 - 20 = 12 and the outline is 4 wide, so it covers about 12 to 16:
    // pixel 13 is outline and pixel 24 is fill.
    r.Add(ShapePrimitive::Circle({32, 32}, 20.0f), ColorFromRGBA8(255, 255, 255), 4.0f,
          ColorFromRGBA8(0, 0, 0));
    const Bitmap b = Rasterize(r);
    EXPECT_EQ(Alpha(b, 32, 32), 255);
    EXPECT_EQ(Alpha(b, 2, 2), 0);
    // Along a row through the middle the edge ramps over about one pixel, not a hard step.
    int partial = 0;
    // Adds 1 for each partly covered pixel. Stopping at the middle counts the left edge alone.
    for (int x = 0; x < 32; ++x) partial += Alpha(b, x, 32) > 0 && Alpha(b, x, 32) < 255;
    EXPECT_GE(partial, 1);
    EXPECT_LE(partial, 2);
    // The outline is the dark band just inside the edge; the fill is white inside it.
    EXPECT_LT(b.GetPixel(13, 32).r, 0.1f);
    EXPECT_GT(b.GetPixel(24, 32).r, 0.95f);
}

struct PrimitiveCase {
    const char* what;
    ShapePrimitive shape;
    // Distance is negative inside a shape and positive outside it. The points lie close to what
    // sets each shape apart: (51, 41) is within the rounded box's 40 by 20 extent but 9.9 from the
    // corner's centre at (44, 34), beyond its radius of 8. The ring's outside point is its own
    // centre.
    glm::vec2 inside, outside;
};

TEST(ShapeRecipe, EveryPrimitiveKnowsItsInside) {
    using P = ShapePrimitive;
    const std::vector<PrimitiveCase> cases = {
        {"circle", P::Circle({32, 32}, 10), {38, 32}, {44, 32}},
        {"ellipse", P::Ellipse({32, 32}, {20, 6}), {50, 32}, {32, 40}},
        {"rounded box", P::RoundedBox({32, 32}, {40, 20}, 8), {50, 32}, {51, 41}},
        {"capsule", P::Capsule({10, 32}, {54, 32}, 5), {54, 35}, {32, 39}},
        {"ring", P::Ring({32, 32}, 16, 4), {48, 32}, {32, 32}},
        {"star", P::Star({32, 32}, 5, 20, 8), {32, 16}, {44, 20}},
        {"polygon", P::Polygon({{10, 10}, {54, 10}, {32, 54}}), {32, 20}, {12, 40}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(c.shape.Distance(c.inside), 0.0f);
        EXPECT_GT(c.shape.Distance(c.outside), 0.0f);
    }
}

TEST(ShapeRecipe, CutsAndGradients) {
    ShapeRecipe r;
    r.width = r.height = 40;
    // Add returns the stored layer, so the gradient and the cut set through this reference become
    // part of r.
    ShapeLayer& l = r.Add(ShapePrimitive::RoundedBox({20, 20}, {36, 36}, 4), ColorFromRGBA8(255, 0, 0));
    l.gradient = true;
    l.fillBottom = ColorFromRGBA8(0, 0, 255);
    l.cuts.push_back(ShapePrimitive::Circle({20, 20}, 6));
    const Bitmap b = Rasterize(r);
    EXPECT_EQ(Alpha(b, 20, 20), 0);  // the hole
    // The box spans 2 to 38, so rows 3 and 36 lie near the two ends of the gradient, red at the
    // top and blue at the bottom.
    EXPECT_GT(b.GetPixel(20, 3).r, 0.9f);
    EXPECT_GT(b.GetPixel(20, 36).b, 0.9f);
}

// The opaque part a recipe claims is opaque in its painted picture, pixel for pixel, and is most
// of the shape; a shape that is not opaque everywhere it is claimed claims nothing.
TEST(ShapeRecipe, OpaqueAreaIsOpaqueWhenPainted) {
    using P = ShapePrimitive;
    const Color solid = ColorFromRGBA8(40, 120, 60);
    const std::vector<glm::vec2> octagon = {{120, 16},  {360, 16},  {464, 120}, {464, 280},
                                            {360, 384}, {120, 384}, {16, 280},  {16, 120}};
    struct Case {
        const char* name;
        // Adds the case's layers to a fresh 480 by 400 recipe.
        std::function<void(ShapeRecipe&)> paint;
        float minShare;  // of the picture; 0: nothing may be claimed
    };
    const std::vector<Case> cases = {
        {"whole box",
         [&](ShapeRecipe& r) {
             r.Add(P::RoundedBox({240, 200}, {480, 400}, 0), solid);
         },
         0.99f},
        {"rounded box with a translucent layer over it",
         [&](ShapeRecipe& r) {
             r.Add(P::RoundedBox({240, 200}, {440, 360}, 80), solid, 3.0f, ColorFromRGBA8(0, 0, 0));
             // A translucent layer over an opaque one leaves alpha at 255, so it must not reduce
             // the claim.
             r.Add(P::Circle({240, 200}, 120), Color{1, 1, 1, 0.3f});
         },
         0.6f},
        {"octagon, gradient",
         [&](ShapeRecipe& r) {
             // The largest upright rectangle in this octagon is 304 by 304, about 0.48 of the
             // picture. A share of 0.55 is therefore reached only by two rectangles that together
             // form a cross.
             ShapeLayer& l = r.Add(P::Polygon(octagon), solid);
             l.gradient = true;
             l.fillBottom = ColorFromRGBA8(10, 10, 10);
         },
         0.55f},
        {"soft edge",
         [&](ShapeRecipe& r) {
             // The soft edge fades over several pixels, so the claim has to draw back from the
             // border.
             r.Add(P::RoundedBox({240, 200}, {480, 400}, 0), solid).softness = 12.0f;
         },
         0.6f},
        {"translucent",
         [&](ShapeRecipe& r) {
             r.Add(P::RoundedBox({240, 200}, {480, 400}, 0), Color{0, 0, 0, 0.5f});
         },
         0.0f},
        {"turned box",
         [&](ShapeRecipe& r) {
             // Upright rectangles would fit inside the turned box, but a turned shape claims
             // nothing at all.
             r.Add(P::RoundedBox({240, 200}, {240, 160}, 0, 30.0f), solid);
         },
         0.0f},
        {"erased after",
         [&](ShapeRecipe& r) {
             r.Add(P::RoundedBox({240, 200}, {480, 400}, 0), solid);
             // Layers apply in order, so an erasing layer undoes what the one before it made
             // opaque. The claim is dropped whole rather than shrunk around the hole.
             r.Add(P::Circle({240, 200}, 40), solid).erase = true;
         },
         0.0f},
        {"cut",
         [&](ShapeRecipe& r) {
             r.Add(P::RoundedBox({240, 200}, {480, 400}, 0), solid).cuts.push_back(P::Circle({240, 200}, 40));
         },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRecipe r;
        r.width = 480;
        r.height = 400;
        c.paint(r);
        // At most two rectangles; when nothing is claimed they cover no pixels.
        const std::array<PixelRect, 2> parts = OpaqueArea(r);
        const Bitmap b = Rasterize(r);
        int area = 0, clear = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                bool claimed = false;
                // The rectangles may overlap. The flag counts a shared pixel once, and x1 and y1
                // are exclusive.
                for (const PixelRect& o : parts)
                    claimed = claimed || (x >= o.x0 && x < o.x1 && y >= o.y0 && y < o.y1);
                area += claimed;
                // Counts claimed pixels that are not fully opaque; a single one would let
                // something hidden wrongly behind the picture show through.
                clear += claimed && Alpha(b, x, y) != 255;
            }
        if (c.minShare == 0.0f) {
            EXPECT_EQ(area, 0);
            continue;
        }
        // For the whole box this asks for 0.99 * 480 * 400 = 190080 pixels, which guards against a
        // claim that is correct but too small to be useful.
        EXPECT_GE(area, int(c.minShare * r.width * r.height));
        EXPECT_EQ(clear, 0);
    }
}

TEST(SpriteAtlas, NamedSpritesAndReplacementKeepsTheirAddress) {
    SpriteAtlas atlas;
    RecipeRegistry reg;
    RegisterDefaultArt(reg);
    atlas.AddRecipes(reg);
    for (const char* name : {"panel",          "button",          "button_pressed",
                             "icon_coin",      "icon_key",        "icon_cup",
                             "icon_heart",     "icon_star",       "icon_lock",
                             "icon_gear",      "icon_home",       "icon_back",
                             "icon_play",      "icon_arrow_left", "icon_arrow_right",
                             "icon_arrow_up",  "icon_arrow_down", "head",
                             "hand",           "seat_badge",      "joystick_base",
                             "joystick_handle"})
        EXPECT_NE(atlas.Find(name), nullptr) << name;
    // The common art shares one page: drawing it needs one texture.
    EXPECT_EQ(atlas.Find("panel")->page, atlas.Find("icon_coin")->page);

    const Sprite* coin = atlas.Find("icon_coin");
    Bitmap red(10, 10);
    atlas.Add("icon_coin", red);
    // Adding under a known name updates the existing Sprite in place, so pointers held by callers
    // stay valid and see the new size.
    EXPECT_EQ(atlas.Find("icon_coin"), coin);
    EXPECT_EQ(coin->w, 10);
    // A picture too big for a shared page gets its own.
    const Sprite* big = atlas.Add("floor", Bitmap(1500, 900));
    EXPECT_NE(big->page, coin->page);
    // The page is exactly as wide as the picture, so nothing else shares its rows.
    EXPECT_EQ(atlas.pagePixels(big->page).width, 1500);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

// Measuring only inside a layer's bounds must leave every pixel as measuring the whole picture
// does, for every kind of shape and the settings that reach past a shape's edge.
TEST(PaintLayer, InsideItsBoundsPaintsWhatTheWholePictureWould) {
    // Wraps one shape in a layer with a translucent fill, so the result depends on the pixels
    // underneath as well.
    auto layerOf = [](ShapePrimitive p) {
        ShapeLayer l;
        l.shapes.push_back(std::move(p));
        l.fill = ColorFromRGBA8(250, 120, 30, 200);
        return l;
    };
    std::vector<ShapeLayer> layers;
    layers.push_back(layerOf(ShapePrimitive::Circle({30, 20}, 9)));
    ShapeLayer ellipse = layerOf(ShapePrimitive::Ellipse({60, 40}, {30, 4}, 35.0f));
    // Growing and softening both paint beyond the ellipse itself; bounds taken from the bare shape
    // would cut that off.
    ellipse.inflate = 3.0f;
    ellipse.softness = 6.0f;
    layers.push_back(ellipse);
    ShapeLayer box = layerOf(ShapePrimitive::RoundedBox({50, 30}, {40, 14}, 5, 20.0f));
    box.outlineWidth = 3.0f;
    box.gradient = true;
    box.fillBottom = ColorFromRGBA8(20, 40, 250);
    layers.push_back(box);
    ShapeLayer capsule = layerOf(ShapePrimitive::Capsule({10, 50}, {70, 10}, 4));
    // Moves the painted capsule, so the bounds have to move with it.
    capsule.offset = {7.5f, -3.0f};
    layers.push_back(capsule);
    ShapeLayer ring = layerOf(ShapePrimitive::Ring({95, 55}, 14, 5));  // partly outside the picture
    ring.erase = true;
    layers.push_back(ring);
    ShapeLayer star = layerOf(ShapePrimitive::Star({40, 35}, 5, 18, 8, 12.0f));
    star.cuts.push_back(ShapePrimitive::Circle({40, 35}, 5));
    star.inflate = 2.0f;
    layers.push_back(star);
    ShapeLayer shadow = layerOf(ShapePrimitive::Polygon({{5, 5}, {30, 8}, {18, 30}}));
    shadow.softness = 9.0f;
    shadow.gradient = true;
    layers.push_back(shadow);
    layers.push_back(layerOf(ShapePrimitive::Circle({-40, -40}, 10)));  // wholly outside

    Bitmap base(100, 70);
    // Fills the picture with changing bytes (0, 37, 74 and so on, wrapping at 251), alpha
    // included, so a pixel that is wrongly touched or skipped is unlikely to go unnoticed.
    for (std::size_t i = 0; i < base.pixels.size(); ++i) base.pixels[i] = static_cast<uint8_t>(i * 37 % 251);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Bitmap bounded = base, whole = base;
        // Without a rectangle PaintLayer picks the area itself; the next call forces the whole
        // picture. Both start from equal copies.
        PaintLayer(bounded, layers[i]);
        PaintLayer(whole, layers[i], PixelRect{0, 0, whole.width, whole.height});
        EXPECT_EQ(bounded.pixels, whole.pixels) << "layer " << i;
    }
    // The small circle is measured over a small part of the picture only.
    const PixelRect r = LayerBounds(layers[0], 100, 70);
    // A circle of radius 9 needs about 18 by 18 pixels plus a margin, well below the limit of
    // 1750.
    EXPECT_LT((r.x1 - r.x0) * (r.y1 - r.y0), 100 * 70 / 4);
}

TEST(SpriteAtlas, LaterPicturesAreDrawnAndPlacedWhenFirstUsed) {
    const std::vector<glm::ivec2> sizes = {{30, 20}, {700, 300}, {1500, 900}, {64, 64}, {1200, 40}, {8, 8}};
    SpriteAtlas atlas;
    int draws = 0;
    std::vector<Bitmap> pictures;
    std::vector<const Sprite*> later;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        Bitmap b(sizes[i].x, sizes[i].y);
        std::fill(b.pixels.begin(), b.pixels.end(), static_cast<uint8_t>(40 + i));
        pictures.push_back(b);
        // The callback keeps its own copy of the bitmap, since b ends with this pass of the loop,
        // but counts through a reference to draws.
        later.push_back(atlas.AddLater("p" + std::to_string(i), b.width, b.height, [b, &draws] {
            ++draws;
            return b;
        }));
        // The size is known before anything is drawn, so layout can use a waiting sprite.
        EXPECT_EQ(later.back()->w, b.width);
    }
    // Nothing drawn and no page memory yet.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(atlas.allocatedPageCount(), 0);
    // Drawn in another order than added: each is placed as it is first drawn, once, where adding
    // the finished pictures in that order puts them.
    SpriteAtlas inDrawOrder;
    for (int i : {2, 0, 3}) {
        // DrawnPage draws and places a waiting picture. Asking twice must not draw twice, which
        // the count of 3 after the loop confirms.
        EXPECT_EQ(later[i]->DrawnPage(), later[i]->page);
        EXPECT_EQ(later[i]->DrawnPage(), later[i]->page);
        // The second atlas gets the finished pictures in the same order, so page, position and uv
        // must match exactly.
        const Sprite& a = *inDrawOrder.Add("p" + std::to_string(i), pictures[i]);
        EXPECT_EQ(std::tie(a.page, a.x, a.y), std::tie(later[i]->page, later[i]->x, later[i]->y)) << i;
        EXPECT_EQ(a.uv, later[i]->uv);
    }
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(atlas.allocatedPageCount(), 2);  // the small ones share one
    // Picture i is filled with the byte 40 + i, so picture 2 reads 42 and picture 3 reads 43 at
    // its own corner of the shared page.
    EXPECT_EQ(atlas.pagePixels(later[2]->page).pixels[0], 42);
    const Bitmap& page = atlas.pagePixels(later[3]->page);
    EXPECT_EQ(page.Row(later[3]->y)[later[3]->x * 4], 43);
    // Replacing a waiting picture keeps its address and draws only the new one.
    const Sprite* replaced = atlas.AddLater("p4", 10, 10, [] { return Bitmap(10, 10); });
    EXPECT_EQ(replaced, later[4]);
    EXPECT_EQ(replaced->w, 10);
    // Draws what still waits: p1, p5 and the new p4. The new p4 does not count its drawing, so
    // draws goes from 3 to 5.
    atlas.PrefetchAll();
    EXPECT_EQ(atlas.pendingCount(), 0);
    EXPECT_EQ(draws, 5);  // p4's first drawing was dropped
}

TEST(PngWriter, EncodesAValidPngThatDecodesToTheSamePixels) {
    Bitmap b(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // Each channel follows a different rule, so swapped channels, rows or columns would
            // change the result. The largest values, 180 and 200, still fit in a byte.
            uint8_t* p = b.Row(y) + x * 4;
            p[0] = uint8_t(x * 30);
            p[1] = uint8_t(y * 50);
            p[2] = 77;
            p[3] = uint8_t(255 - x);
        }
    const std::vector<uint8_t> png = EncodePng(b);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Must stop the test when it fails, because the comparison below reads eight bytes.
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    const Bitmap back = DecodePng(png);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    EXPECT_EQ(back.pixels, b.pixels);
    // Known check values of the two checksums.
    const uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Crc32(text, 9), 0xCBF43926u);
    EXPECT_EQ(Adler32(text, 9), 0x091E01DEu);
}

TEST(PngWriter, ScreenshotsAreCompressedAndDamageIsRefused) {
    // A screen of flat panels and soft edges, as the game's frames are.
    ShapeRecipe r;
    r.width = 1280;
    r.height = 720;
    r.Add(ShapePrimitive::RoundedBox({640, 360}, {1200, 640}, 40), ColorFromRGBA8(90, 60, 140), 6.0f);
    r.Add(ShapePrimitive::Circle({400, 300}, 120), ColorFromRGBA8(250, 200, 40), 4.0f);
    const Bitmap screen = Rasterize(r);
    const std::vector<uint8_t> png = EncodePng(screen);
    // The raw picture is 1280 * 720 * 4 = 3686400 bytes, so the file must stay under 184320.
    EXPECT_LT(png.size(), screen.pixels.size() / 20);
    EXPECT_EQ(DecodePng(png).pixels, screen.pixels);
    std::vector<uint8_t> damaged = png;
    // XOR with a nonzero value always changes the byte, whatever it held.
    damaged[damaged.size() / 2] ^= 0x5A;
    // A refused file decodes to a bitmap of width 0, which is how callers can tell failure.
    EXPECT_EQ(DecodePng(damaged).width, 0);
    // Keeps the first half only, as a file cut off while being written would be.
    damaged.assign(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_EQ(DecodePng(damaged).width, 0);
}

}  // namespace
}  // namespace engine
