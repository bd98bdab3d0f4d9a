/*
 * Checks how Graphics is found from a scene and how it makes named pictures from recipes. Picture
 * runs a builder for a new name and afterwards answers from what it stored, so the recipe registry
 * and the atlas both know the picture. These tests pass a null pointer to Graphics, which leaves
 * it without fonts.
 */
#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

ShapeRecipe Dot() {
    ShapeRecipe r;
    r.width = 24;
    r.height = 16;
    r.pixelsPerUnit = 40.0f;
    r.pivot = {0.25f, 0.75f};
    r.Add(ShapePrimitive::Circle({12, 8}, 6), colors::White);
    return r;
}

TEST(GraphicsTest, OfFindsTheScenesGraphicsOnlyWhenItDraws) {
    Graphics graphics(nullptr);
    Scene drawn;
    drawn.AddSystem<RenderWorld>(graphics);
    Scene silent;
    EXPECT_EQ(Graphics::Of(drawn), &graphics);
    EXPECT_EQ(Graphics::Of(silent), nullptr);
}

TEST(GraphicsTest, PictureIsBuiltOnceAndKeepsItsRecipe) {
    Graphics graphics(nullptr);
    int builds = 0;
    // Counts its calls, so a second request for the same name that built again would show.
    const RecipeRegistry::Builder build = [&builds] {
        ++builds;
        return Dot();
    };
    const Sprite* first = graphics.Picture("test/dot", build);
    const Sprite* again = graphics.Picture("test/dot", build);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(graphics.recipes().Has("test/dot"));
    EXPECT_EQ(graphics.atlas().Find("test/dot"), first);
}

// Without fonts nothing is shown: the picture keeps the recipe's size, pivot and scale, but no
// pixel is painted.
TEST(GraphicsTest, PictureWithoutFontsIsBlankButSized) {
    Graphics graphics(nullptr);
    ASSERT_FALSE(graphics.fonts().available());
    const Sprite* s = graphics.Picture("test/dot", Dot);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 24);
    EXPECT_EQ(s->h, 16);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 40.0f);
    EXPECT_FLOAT_EQ(s->pivot.x, 0.25f);
    // DrawnPage comes before x and y are read, because a picture added for later gets its place
    // only when it is first drawn.
    const Bitmap& page = graphics.atlas().pagePixels(s->DrawnPage());
    // A pixel is four bytes with alpha at offset 3; the first painted pixel ends the test.
    for (int y = s->y; y < s->y + s->h; ++y)
        for (int x = s->x; x < s->x + s->w; ++x)
            ASSERT_EQ(page.pixels[(static_cast<std::size_t>(y) * page.width + x) * 4 + 3], 0)
                << x << "," << y;
}

}  // namespace
}  // namespace engine
