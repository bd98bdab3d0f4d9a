#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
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

// A device whose new textures hold junk until sent, as a driver's may: it keeps what it was sent
// and how many pixels that was.
class TextureKeeper : public engine::RenderDevice {
public:
    int pixelWidth() const override { return 64; }
    int pixelHeight() const override { return 64; }
    void UploadPage(int page, const Bitmap& pixels, int x, int y, int w, int h) override {
        Bitmap& t = textures[page];
        if (t.width != pixels.width || t.height != pixels.height) {
            t = Bitmap(pixels.width, pixels.height);
            std::fill(t.pixels.begin(), t.pixels.end(), uint8_t{0xCD});
        }
        if (w <= 0) x = y = 0, w = pixels.width, h = pixels.height;
        for (int row = y; row < y + h; ++row) std::copy_n(pixels.Row(row) + x * 4, w * 4, t.Row(row) + x * 4);
        sent += long(w) * h;
    }
    void BeginFrame(engine::Color) override {}
    void Draw(const engine::DrawList&) override {}
    void EndFrame() override {}
    Bitmap ReadPixels() override { return {}; }
    int lastDrawCalls() const override { return 0; }
    std::map<int, Bitmap> textures;
    long sent = 0;
};

// A shared page is sent only as far down as its shelves reach, yet the device holds every picture
// and the clear padding round it (what filtering samples), however the pictures arrive: on the
// first sync, on a new shelf later, beside one already sent, or to a second device.
TEST(SpriteAtlas, SyncSendsThePlacedRowsWithTheirPadding) {
    SpriteAtlas atlas;
    const auto solid = [](int w, int h, uint8_t v) {
        Bitmap b(w, h);
        std::fill(b.pixels.begin(), b.pixels.end(), v);
        return b;
    };
    atlas.Prefetch(atlas.white());
    std::vector<const engine::Sprite*> placed{atlas.white(), atlas.Add("a", solid(300, 120, 40))};
    const auto holds = [&](TextureKeeper& device) {
        for (const engine::Sprite* s : placed) {
            const Bitmap& page = atlas.pagePixels(s->page);
            const Bitmap& texture = device.textures[s->page];
            const int p = SpriteAtlas::PADDING;
            for (int y = std::max(0, s->y - p); y < std::min(page.height, s->y + s->h + p); ++y)
                for (int x = std::max(0, s->x - p); x < std::min(page.width, s->x + s->w + p); ++x)
                    for (int c = 0; c < 4; ++c)
                        if (texture.Row(y)[x * 4 + c] != page.Row(y)[x * 4 + c]) return false;
        }
        return true;
    };
    TextureKeeper device;
    atlas.Sync(device);
    EXPECT_TRUE(holds(device));
    EXPECT_LT(device.sent, long(SpriteAtlas::PAGE_SIZE) * SpriteAtlas::PAGE_SIZE / 8);
    // Beside what was sent, then a new shelf below (too wide for the rest of the first).
    placed.push_back(atlas.Add("beside", solid(1000, 60, 150)));
    placed.push_back(atlas.Add("below", solid(1000, 90, 90)));
    ASSERT_EQ(placed[2]->y, placed[1]->y);
    ASSERT_GT(placed[3]->y, placed[1]->y);
    const long before = device.sent;
    atlas.Sync(device);
    EXPECT_TRUE(holds(device));
    placed.push_back(atlas.AddLater("later", 30, 30, [&solid] { return solid(30, 30, 220); }));
    ASSERT_EQ(placed.back()->DrawnPage(), placed[1]->page);
    atlas.Sync(device);
    EXPECT_TRUE(holds(device));
    EXPECT_LT(device.sent - before, 2048L * 250);
    // A device that has seen nothing gets it all.
    TextureKeeper second;
    atlas.Sync(second);
    EXPECT_TRUE(holds(second));
}

}  // namespace
