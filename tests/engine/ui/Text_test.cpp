#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace engine {
namespace {

// Every glyph a solid block on the baseline; at size 16 it is 8 x 12 with 10 pixels of advance.
class BlockGlyphs : public GlyphRasterizer {
public:
    bool Metrics(FontStyle, int px, FaceMetrics& out) override {
        out = {px * 3 / 4, px / 4, px * 9 / 8};
        return true;
    }
    bool Render(FontStyle, int px, int outline, char32_t cp, GlyphImage& out) override {
        out.advance = px * 5 / 8;
        if (cp == U' ') {
            out.pixels = Bitmap(1, 1);
            return true;
        }
        out.pixels = Bitmap(px / 2 + 2 * outline, px * 3 / 4 + 2 * outline);
        std::fill(out.pixels.pixels.begin(), out.pixels.pixels.end(), uint8_t{255});
        out.offset = {-outline, -px * 3 / 4 - outline};
        return true;
    }
    int Kerning(FontStyle, int, char32_t, char32_t) override { return 0; }
};

struct Quad {
    glm::vec2 corner0;  // the glyph's own top-left
    glm::vec2 lo, hi;
};

struct TextRig {
    explicit TextRig(ScreenInfo screen = ScreenInfo::Of(1920, 1080))  // canvas units are pixels
        : graphics(std::make_unique<BlockGlyphs>()), factory(graphics) {
        world = &scene.AddSystem<RenderWorld>(graphics);
        world->SetScreen(screen);
        canvas = &factory.CreateCanvas(scene, "Canvas");
        page = &factory.Group(canvas->gameObject(), "Page");
    }
    std::vector<Quad> Glyphs() {
        world->BuildFrame(list);
        std::vector<Quad> out;
        const auto& v = list.vertices();
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
            Quad q{v[i].pos, v[i].pos, v[i].pos};
            for (std::size_t k = i; k < i + 4; ++k) {
                q.lo = glm::min(q.lo, v[k].pos);
                q.hi = glm::max(q.hi, v[k].pos);
            }
            out.push_back(q);
        }
        return out;
    }
    Graphics graphics;
    UiFactory factory;
    Scene scene;
    RenderWorld* world = nullptr;
    Canvas* canvas = nullptr;
    GameObject* page = nullptr;
    DrawList list;
};

TEST(TextLayout, AlignsInItsRect) {
    TextRig rig;
    // The rect spans x 860..1060 and y (down) 490..590 in window pixels.
    Text& t = rig.factory.CreateText(*rig.page, "Score", "abc", {0.5f, 0.5f}, {0, 0}, {200, 100}, 16);
    auto glyphs = rig.Glyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].lo.x, 945.0f);  // 30 wide, centred
    EXPECT_EQ(glyphs[0].lo.y, 532.0f);  // 16 high (ascent + descent), centred
    t.align = TextAlign::Left;
    t.valign = TextVAlign::Top;
    glyphs = rig.Glyphs();
    EXPECT_EQ(glyphs[0].lo.x, 860.0f);
    EXPECT_EQ(glyphs[0].lo.y, 490.0f);
    t.align = TextAlign::Right;
    EXPECT_EQ(rig.Glyphs()[2].hi.x, 1058.0f);  // the last advance leaves 2 pixels
}

TEST(TextLayout, WrapsWordsAtTheRectWidth) {
    TextRig rig;
    Text& t = rig.factory.CreateText(*rig.page, "Story", "aaa bbb ccc", {0.5f, 0.5f}, {0, 0}, {75, 200}, 16);
    t.wrap = true;
    rig.Glyphs();
    EXPECT_EQ(t.layout().lines, 2);  // "aaa bbb" is 70 wide, "ccc" goes below
}

TEST(TextLayout, BestFitShrinksALongLabelIntoItsRect) {
    TextRig rig;
    Text& t = rig.factory.CreateText(*rig.page, "Label", "TOURNAMENT", {0.5f, 0.5f}, {0, 0}, {60, 40}, 16);
    rig.Glyphs();
    EXPECT_EQ(t.layout().size.x, 100.0f);  // spills over without best fit
    t.bestFit = true;
    const std::vector<Quad> fitted = rig.Glyphs();
    EXPECT_LE(t.layout().size.x, 60.0f);
    EXPECT_GT(t.layout().size.x, 45.0f);  // not smaller than it needs to be
    for (const Quad& q : fitted) {
        EXPECT_GE(q.lo.x, 930.0f);
        EXPECT_LE(q.hi.x, 990.0f);
    }
    t.minFontSize = 14.0f;
    rig.Glyphs();
    EXPECT_EQ(t.layout().size.x, 80.0f);  // held at the smallest size allowed
}

// A far seat's label turned by 180 degrees is the same label seen from the other edge: the box
// is mirrored through the rect's middle, the first letter is on the right, and every glyph is
// upside down (its own top-left corner is now its bottom-right).
TEST(TextLayout, TurnedHalfWayForTheFarSeats) {
    TextRig rig;
    Text& t = rig.factory.CreateText(*rig.page, "Name", "Player 2", {0.5f, 0.5f}, {0, 0}, {300, 60}, 16);
    t.align = TextAlign::Left;
    const std::vector<Quad> upright = rig.Glyphs();
    UiFactory::FaceSeat(t.gameObject(), 1);
    const std::vector<Quad> turned = rig.Glyphs();
    ASSERT_EQ(upright.size(), turned.size());
    ASSERT_EQ(upright.size(), 7u);
    const glm::vec2 middle{960, 540};
    for (std::size_t i = 0; i < upright.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(turned[i].lo.x, 2 * middle.x - upright[i].hi.x, 0.51f);
        EXPECT_NEAR(turned[i].lo.y, 2 * middle.y - upright[i].hi.y, 0.51f);
        EXPECT_EQ(turned[i].corner0.x, turned[i].hi.x);
        EXPECT_EQ(turned[i].corner0.y, turned[i].hi.y);
        EXPECT_EQ(upright[i].corner0, upright[i].lo);
    }
    EXPECT_GT(turned.front().lo.x, turned.back().lo.x);
    // Whole pixels both ways, so the glyphs stay crisp.
    for (const Quad& q : turned) EXPECT_EQ(q.lo, glm::round(q.lo));
    UiFactory::FaceSeat(t.gameObject(), 3);
    EXPECT_EQ(rig.Glyphs()[0].lo, upright[0].lo);
}

// On a HiDPI screen glyphs are made at the size they have in device pixels: a 960 x 540 window
// at two device pixels per window pixel draws exactly what a 1920 x 1080 one does.
TEST(TextLayout, HiDpiDrawsInDevicePixels) {
    TextRig plain;
    TextRig hidpi(ScreenInfo::Of(960, 540, 2.0f));
    for (TextRig* rig : {&plain, &hidpi})
        rig->factory.CreateText(*rig->page, "Score", "12:34", {1, 1}, {-40, -40}, {300, 60}, 16);
    const std::vector<Quad> a = plain.Glyphs(), b = hidpi.Glyphs();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].lo, b[i].lo);
        EXPECT_EQ(a[i].hi, b[i].hi);
    }
}

TEST(TextLayout, OutlinesAreDrawnBeneathEveryFill) {
    TextRig rig;
    Text& t = rig.factory.CreateText(*rig.page, "Title", "ab", {0.5f, 0.5f}, {0, 0}, {300, 60}, 16);
    t.outlineWidth = 2.0f;
    t.color = ColorFromRGBA8(255, 255, 255);
    t.outlineColor = ColorFromRGBA8(0, 0, 0);
    rig.Glyphs();
    const auto& v = rig.list.vertices();
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(v[0].r, 0);
    EXPECT_EQ(v[4].r, 0);
    EXPECT_EQ(v[8].r, 255);
    EXPECT_EQ(v[12].r, 255);
}

}  // namespace
}  // namespace engine
