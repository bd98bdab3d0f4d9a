#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Bitmap.h"
#include "engine/render/SpriteAtlas.h"

namespace {

using engine::Bitmap;
using engine::SpriteAtlas;

// A shared page's memory is given back to the system as soon as it is cleared (only what is
// drawn on it stays in memory): it still reads as zeros round the pictures, and the pictures,
// drawn before and after each other, are all there.
TEST(SpriteAtlas, ANewPageIsClearRoundWhatIsDrawn) {
    SpriteAtlas atlas;
    Bitmap a(300, 200), b(40, 700);
    std::fill(a.pixels.begin(), a.pixels.end(), uint8_t{77});
    std::fill(b.pixels.begin(), b.pixels.end(), uint8_t{201});
    const engine::Sprite* first = atlas.Add("a", a);
    const engine::Sprite* second = atlas.AddLater("b", b.width, b.height, [b] { return b; });
    ASSERT_EQ(second->DrawnPage(), first->page);
    ASSERT_EQ(atlas.white()->page, first->page);
    const Bitmap& page = atlas.pagePixels(first->page);
    long drawn = 0, clear = 0, wrong = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) {
            const uint8_t v = page.Row(y)[x * 4];
            const auto inside = [x, y](const engine::Sprite* s) {
                return x >= s->x && x < s->x + s->w && y >= s->y && y < s->y + s->h;
            };
            const uint8_t want = inside(first) ? 77 : inside(second) ? 201 : inside(atlas.white()) ? 255 : 0;
            (want == 0 ? clear : drawn) += 1;
            wrong += v != want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(drawn, 300L * 200 + 40L * 700 + atlas.white()->w * atlas.white()->h);
    EXPECT_GT(clear, 0);
}

}  // namespace
