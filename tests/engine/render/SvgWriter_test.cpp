/*
 * Builds small shape recipes in memory, turns them into SVG text with RecipeToSvg and searches
 * that text for exact attribute strings, so number formatting and attribute order are part of what
 * is checked. One test covers what can be written. The other changes a plain one-circle recipe in
 * one way at a time and expects no text back.
 */
#include "engine/render/SvgWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using P = ShapePrimitive;

// Moves on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SvgWriter, WritesEachLayerWithItsFillGradientAndInwardOutline) {
    ShapeRecipe r;
    r.width = 80;
    r.height = 40;
    // Centre 20 and radius 16 put the disc on rows 4 to 36, the gradient's ends below; the outline
    // of 3 becomes a stroke of 6.
    ShapeLayer& disc = r.Add(P::Circle({20, 20}, 16), {1, 0, 0, 1}, 3.0f, {0, 0, 1, 1});
    disc.gradient = true;
    disc.fillBottom = {0, 1, 0, 0.5f};
    ShapeLayer& eyes = r.Add(P::Ellipse({50, 20}, {6, 4}, 30.0f), {0, 0, 0, 0.25f});
    eyes.shapes.push_back(P::RoundedBox({70, 20}, {10, 20}, 4.0f));
    eyes.offset = {1, 2};
    eyes.softness = 6.0f;
    const auto svg = RecipeToSvg(r);
    ASSERT_TRUE(svg);
    const std::string& s = *svg;
    EXPECT_NE(s.find("viewBox=\"0 0 80 40\""), std::string::npos) << s;
    // The tag is left unfinished so that groups with attributes count too: one group for each
    // layer.
    EXPECT_EQ(Count(s, "<g"), 2) << s;
    // The gradient spans the disc's rows, from the fill to the bottom colour.
    EXPECT_NE(s.find("y1=\"4\" x2=\"0\" y2=\"36\""), std::string::npos) << s;
    EXPECT_NE(s.find("stop-color=\"#ff0000\""), std::string::npos) << s;
    EXPECT_NE(s.find("stop-color=\"#00ff00\" stop-opacity=\"0.5\""), std::string::npos) << s;
    // The outline: twice as wide, clipped to the disc, so only its inner half shows.
    EXPECT_NE(s.find("stroke=\"#0000ff\" stroke-width=\"6\" clip-path=\"url(#c1)\""), std::string::npos) << s;
    EXPECT_NE(s.find("<clipPath id=\"c1\"><circle cx=\"20\" cy=\"20\" r=\"16\"/></clipPath>"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("rotate(30 50 20)"), std::string::npos) << s;
    // The box is given by centre and full size: 70 - 10/2 = 65 and 20 - 20/2 = 10.
    EXPECT_NE(s.find("<rect x=\"65\" y=\"10\" width=\"10\" height=\"20\" rx=\"4\""), std::string::npos) << s;
    EXPECT_NE(s.find("translate(1 2)"), std::string::npos) << s;
    // The deviation is a third of the layer's softness: 6 gives 2.
    EXPECT_NE(s.find("feGaussianBlur stdDeviation=\"2\""), std::string::npos) << s;
    // The layer's alpha is repeated on both of its shapes.
    EXPECT_EQ(Count(s, "fill-opacity=\"0.25\""), 2) << s;
}

TEST(SvgWriter, RefusesWhatSvgCannotShowTheSameWay) {
    struct Case {
        const char* name;
        void (*change)(ShapeLayer&);
    };
    const Case cases[] = {
        {"cut",
         [](ShapeLayer& l) {
             l.cuts.push_back(P::Circle({10, 10}, 3));
         }},
        {"erase", [](ShapeLayer& l) { l.erase = true; }},
        {"inflate", [](ShapeLayer& l) { l.inflate = 2.0f; }},
        {"outline around a union",
         [](ShapeLayer& l) {
             // An outline alone and several shapes alone can both be written, as the test above
             // shows; only the two together are refused.
             l.outlineWidth = 2.0f;
             l.shapes.push_back(P::Circle({20, 10}, 5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRecipe r;
        r.Add(P::Circle({10, 10}, 5), colors::White);
        c.change(r.layers.back());
        EXPECT_FALSE(RecipeToSvg(r));
    }
}

}  // namespace
}  // namespace engine
