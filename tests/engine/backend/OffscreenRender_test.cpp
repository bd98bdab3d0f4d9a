/*
 * Draws small scenes into memory through the SDL platform and checks the pixels read back. A
 * scene's RenderWorld needs the platform's screen and a camera object; Render then draws to the
 * device and ReadPixels returns the frame as a bitmap. Some cases compare chosen pixels with
 * colours worked out by hand, while the static-layer cases draw one frame in two ways and demand
 * identical bytes. The closing cases cover the headless platform, which yields no pixels, and the
 * font rasterizer by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/Platform.h"
#include "engine/backend/headless/NullRenderDevice.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CellGridRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr int SdlTextureRowsAtLeast = SdlRenderDevice::MIN_TEXTURE_ROWS;

// Alpha is not compared, so a caller that cares about it must check it separately. The default
// tolerance of 0.02 allows about 5 steps out of 255.
bool Near(Color a, Color b, float tol = 0.02f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

TEST(OffscreenPlatform, DrawsTheFrameIntoMemory) {
    auto platform = CreateOffscreenPlatform(320, 180);
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->screen().width, 320);
    EXPECT_EQ(platform->device().pixelWidth(), 320);
    EXPECT_EQ(platform->device().pixelHeight(), 180);

    Graphics graphics(platform->MakeGlyphRasterizer());
    Scene scene;
    RenderWorld& world = scene.AddSystem<RenderWorld>(graphics);
    // The pixel positions below follow from this screen size: at 18 pixels per unit, red covers x
    // 142 to 178 and green, centred one unit to the right, x 169 to 187.
    world.SetScreen(platform->screen());
    world.clearColor = ColorFromRGBA8(0, 0, 255);
    scene.CreateObject("Main Camera").AddComponent<Camera>();
    // A 2 x 2 unit red square in the middle (18 pixels per unit at 180 high), a green one on top
    // of its right half, drawn additively (a second draw call).
    auto& red = scene.CreateObject("Red").AddComponent<SpriteRenderer>(graphics.atlas().white(),
                                                                       ColorFromRGBA8(255, 0, 0));
    red.size = {2, 2};
    GameObject& greenObj = scene.CreateObject("Green");
    greenObj.transform().SetPosition({1, 0});
    auto& green =
        greenObj.AddComponent<SpriteRenderer>(graphics.atlas().white(), ColorFromRGBA8(0, 255, 0, 128));
    green.size = {1, 2};
    // Green must come after red, since the blended pixel checked below depends on which one lies
    // on top.
    green.sortingOrder = 1;

    world.Render(platform->device());
    const Bitmap frame = platform->device().ReadPixels();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 180);
    EXPECT_TRUE(Near(frame.GetPixel(5, 5), ColorFromRGBA8(0, 0, 255)));
    EXPECT_TRUE(Near(frame.GetPixel(150, 90), ColorFromRGBA8(255, 0, 0)));
    const Color mixed = frame.GetPixel(170, 90);
    // Pixel 170 lies in both squares. Green at alpha 128 covers 128/255 of the red, which leaves
    // 255 - 128 = 127 red and adds 128 green.
    EXPECT_TRUE(Near(mixed, ColorFromRGBA8(127, 128, 0), 0.03f))
        << mixed.r << " " << mixed.g << " " << mixed.b;                          // half green over red
    EXPECT_TRUE(Near(frame.GetPixel(160 + 30, 90), ColorFromRGBA8(0, 0, 255)));  // past the squares
    EXPECT_EQ(frame.GetPixel(0, 0).a, 1.0f);
    // Both squares use the atlas's white sprite, so they can share a single draw call.
    EXPECT_EQ(platform->device().lastDrawCalls(), 1);
}

TEST(OffscreenPlatform, DarknessWithALightAndItsPictureRemadeAtANewSize) {
    auto platform = CreateOffscreenPlatform(320, 180);
    ASSERT_NE(platform, nullptr);
    Graphics graphics(nullptr);
    Scene scene;
    RenderWorld& world = scene.AddSystem<RenderWorld>(graphics);
    world.SetScreen(platform->screen());
    world.clearColor = ColorFromRGBA8(200, 200, 200);
    scene.CreateObject("Main Camera").AddComponent<Camera>();
    auto& dark = scene.CreateObject("Darkness").AddComponent<DarknessLayer>();
    dark.color = ColorFromRGBA8(0, 0, 0);
    GameObject& lamp = scene.CreateObject("Lamp");
    Light2D& light = lamp.AddComponent<Light2D>();
    // Three units are 54 pixels here. The check 40 pixels from the centre therefore falls inside
    // the light but away from its core.
    light.radius = 3.0f;
    light.intensity = 2.0f;  // a fully lit core

    // Halving the cell size means more cells across the same screen, so the picture kept from the
    // first pass no longer fits and has to be replaced.
    for (float cell : {16.0f, 8.0f}) {  // the second frame needs a picture of another size
        SCOPED_TRACE(cell);
        dark.cellPixels = cell;
        world.Render(platform->device());
        const Bitmap frame = platform->device().ReadPixels();
        const Color mid = frame.GetPixel(160, 90);
        EXPECT_TRUE(Near(mid, ColorFromRGBA8(200, 200, 200))) << mid.r << " " << mid.a;  // lit
        EXPECT_TRUE(Near(frame.GetPixel(10, 10), ColorFromRGBA8(0, 0, 0)));              // dark
        const float edge = frame.GetPixel(160 + 40, 90).r;                               // soft in between
        // The unshaded background has a red of 200/255, about 0.78, so a value under 0.75 proves
        // some darkening and one over 0.05 proves some light.
        EXPECT_GT(edge, 0.05f);
        EXPECT_LT(edge, 0.75f);
    }
}

// A 320 x 180 offscreen window with fonts, a scene drawing into it and its camera.
struct OffscreenScene {
    // The order of these members matters: graphics is built from the platform and world from scene
    // and graphics, and destruction runs the other way round. A null platform is tolerated here so
    // that the test's own assertion can report it.
    std::unique_ptr<Platform> platform = CreateOffscreenPlatform(320, 180);
    Graphics graphics{platform ? platform->MakeGlyphRasterizer() : nullptr};
    Scene scene;
    RenderWorld& world = scene.AddSystem<RenderWorld>(graphics);

    OffscreenScene() {
        if (platform) world.SetScreen(platform->screen());
        scene.CreateObject("Main Camera").AddComponent<Camera>();
    }
};

// Draws the frame with the baked layer (then calls `afterLayer`, which may read what the layer
// did) and again layer by layer; true when both give the same pixels.
template <typename AfterLayer>
bool SameWithTheLayerAsWithout(RenderWorld& world, RenderDevice& device, AfterLayer afterLayer) {
    world.bakeStaticLayers = true;
    world.Render(device);
    // This has to run before the second Render, which draws without the layer and would replace
    // the state the callback wants to see.
    afterLayer();
    const Bitmap withLayer = device.ReadPixels();
    world.bakeStaticLayers = false;
    world.Render(device);
    // The bytes are compared exactly, without tolerance, so even a rounding difference of one step
    // fails. The flag stays off afterwards, and the next call turns it on again.
    return withLayer.pixels == device.ReadPixels().pixels;
}

TEST(OffscreenPlatform, TheBakedLayerGivesTheSamePixelsAsDrawingEveryLayer) {
    OffscreenScene s;
    ASSERT_NE(s.platform, nullptr);
    auto& platform = s.platform;
    Graphics& graphics = s.graphics;
    Scene& scene = s.scene;
    RenderWorld& world = s.world;
    // Without baking, both renders would take the same path and the comparison would prove
    // nothing.
    ASSERT_TRUE(platform->device().canBake());
    world.clearColor = ColorFromRGBA8(20, 30, 60);
    auto& sky = scene.CreateObject("Sky").AddComponent<GradientBackdrop>();
    sky.sortingOrder = -120;
    // Each picture has its own name and sorting order, and the component comes back by reference
    // so that the test can change it after the scene is built.
    auto picture = [&](const char* name, Color c, glm::vec2 size, int order) -> SpriteRenderer& {
        const Sprite* s = graphics.Picture(name, [c] {
            ShapeRecipe r;
            r.width = 300;
            r.height = 170;
            r.Add(ShapePrimitive::RoundedBox({150, 85}, {280, 150}, 30), c);
            r.Add(ShapePrimitive::Circle({90, 60}, 35), ColorFromRGBA8(250, 250, 250, 90));
            return r;
        });
        auto& sr = scene.CreateObject(name).AddComponent<SpriteRenderer>(s);
        sr.size = size;
        sr.sortingOrder = order;
        return sr;
    };
    // A floor drawn larger than its picture, a see-through layer over it, a glow added on top,
    // a wall that comes and goes, and a ball that moves every frame.
    picture("floor", ColorFromRGBA8(40, 120, 60), {15.0f, 8.5f}, -100);
    picture("shade", ColorFromRGBA8(10, 10, 80, 100), {9.0f, 5.0f}, -90).transform().SetRotation(12.0f);
    auto& glow = picture("glow", ColorFromRGBA8(200, 120, 20, 160), {4.0f, 3.0f}, -80);
    glow.color = {1.0f, 1.0f, 1.0f, 0.7f};
    auto& wall = picture("wall", ColorFromRGBA8(90, 60, 30), {2.0f, 6.0f}, -70);
    wall.gameObject().SetActive(false);
    // The ball keeps the default sorting order, above the negative ones of the pictures. Being
    // partly see-through, it also lets errors in the layer beneath it show.
    auto& ball = scene.CreateObject("Ball").AddComponent<SpriteRenderer>(graphics.atlas().white(),
                                                                         ColorFromRGBA8(250, 40, 40, 200));
    ball.size = {0.8f, 0.8f};

    int baked = 0;
    // The set of still objects changes at frames 40 and 90, so a layer baked earlier becomes wrong
    // twice and must not be reused. Meanwhile the ball crosses from x = -6 to about 5.99 and
    // passes over the pictures.
    for (int f = 0; f < 110; ++f) {
        if (f == 40) wall.gameObject().SetActive(true);
        if (f == 90) wall.gameObject().SetActive(false);
        ball.transform().SetPosition({-6.0f + 0.11f * float(f), 0.5f});
        ASSERT_TRUE(
            SameWithTheLayerAsWithout(world, platform->device(), [&] { baked += world.bakedCount() > 0; }))
            << "frame " << f;
    }
    // Guards against a test that passes without ever using the layer: more than 60 of the 110
    // frames must have drawn from it.
    EXPECT_GT(baked, 60);
}

TEST(OffscreenPlatform, APatchedLayerGivesTheSamePixelsAsDrawingEveryLayer) {
    OffscreenScene s;
    ASSERT_NE(s.platform, nullptr);
    auto& platform = s.platform;
    Graphics& graphics = s.graphics;
    Scene& scene = s.scene;
    RenderWorld& world = s.world;
    auto art = [&](const char* name, Color c) {
        return graphics.Picture(name, [c] {
            ShapeRecipe r;
            r.width = 60;
            r.height = 50;
            r.Add(ShapePrimitive::RoundedBox({30, 25}, {54, 44}, 9), c);
            r.Add(ShapePrimitive::Circle({20, 18}, 9), ColorFromRGBA8(250, 250, 250, 120));
            return r;
        });
    };
    auto& floor =
        scene.CreateObject("Floor").AddComponent<SpriteRenderer>(art("floor", ColorFromRGBA8(40, 120, 60)));
    floor.size = {18.0f, 10.5f};
    floor.sortingOrder = -100;
    // Tiles with gaps between them, and tiles that touch (a patch there must take in the
    // neighbours its edge would cut), scaled from their picture; cells turn one by one, sometimes
    // all at once, while a ball moves over them.
    auto grid = [&](const char* name, glm::vec2 at, float inset) -> CellGridRenderer& {
        auto& g = scene.CreateObject(name).AddComponent<CellGridRenderer>();
        g.transform().SetPosition(at);
        g.sprite = art("tile", colors::White);
        // At 18 pixels per unit a cell is 16.74 by 14.58 pixels, so cell edges fall between
        // pixels, where a carelessly cut patch would show.
        g.cellSize = {0.93f, 0.81f};
        g.inset = inset;
        g.sortingOrder = -90;
        g.Resize(5, 6, ColorFromRGBA8(200, 200, 210, 230));
        return g;
    };
    CellGridRenderer& apart = grid("Apart", {-3.4f, 0.3f}, 0.06f);
    CellGridRenderer& touching = grid("Touching", {3.6f, -0.4f}, 0.0f);
    auto& ball = scene.CreateObject("Ball").AddComponent<SpriteRenderer>(graphics.atlas().white(),
                                                                         ColorFromRGBA8(250, 40, 40, 200));
    ball.size = {0.7f, 0.7f};

    const Color turns[3] = {ColorFromRGBA8(230, 60, 60), ColorFromRGBA8(60, 90, 230, 200),
                            ColorFromRGBA8(250, 210, 40)};
    int patched = 0;
    for (int f = 0; f < 150; ++f) {
        // The first 40 frames leave the grids alone, so a layer can settle before cells change.
        // After that every third frame turns one cell: frame 42 is even and turns cell (4, 0) of
        // the spaced grid, frame 45 cell (0, 3) of the touching one.
        if (f > 40 && f % 3 == 0) {
            CellGridRenderer& g = f % 2 == 0 ? apart : touching;
            g.SetColor((f / 3) % 5, (f * 7) % 6, turns[f % 3]);
        }
        // Frame 100 is not a multiple of three, so refilling the whole grid is the only cell
        // change in that frame.
        if (f == 100) apart.Fill(turns[1]);
        ball.transform().SetPosition({-7.0f + 0.1f * float(f), 0.2f});
        ASSERT_TRUE(SameWithTheLayerAsWithout(
            world, platform->device(), [&] { patched += world.bakeIsPatch() && world.bakedCount() > 0; }))
            << "frame " << f;
    }
    // Cells are set on 36 frames, from 42 to 147, and more than 20 frames must have been served by
    // a patch; otherwise full bakes alone could satisfy the comparison.
    EXPECT_GT(patched, 20);
}

// A page's texture starts only as tall as its used rows: a picture placed lower later (the
// texture made taller) and one sent before both draw with their own colours.
TEST(OffscreenPlatform, PicturesLowOnAPageDrawAfterItsTextureGrows) {
    OffscreenScene s;
    ASSERT_NE(s.platform, nullptr);
    auto& platform = s.platform;
    Graphics& graphics = s.graphics;
    Scene& scene = s.scene;
    RenderWorld& world = s.world;
    world.clearColor = ColorFromRGBA8(0, 0, 0);
    const auto solid = [](int w, int h, Color c) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel with alpha last. Alpha is fixed at 255, so the background
                // cannot mix into the colours checked later.
                uint8_t* p = b.Row(y) + x * 4;
                p[0] = uint8_t(c.r * 255), p[1] = uint8_t(c.g * 255), p[2] = uint8_t(c.b * 255), p[3] = 255;
            }
        return b;
    };
    const Sprite* top = graphics.atlas().Add("top", solid(64, 64, ColorFromRGBA8(255, 0, 0)));
    // The rest of its shelf filled, so what comes later starts below the rows sent first.
    graphics.atlas().Add("wide", solid(1000, 64, colors::White));
    graphics.atlas().Add("wider", solid(900, 64, colors::White));
    auto& left = scene.CreateObject("Left").AddComponent<SpriteRenderer>(top, colors::White);
    left.size = {2, 2};
    left.gameObject().transform().SetPosition({-3, 0});
    // Drawing now sends the page while few rows are used. If the later pictures were added first,
    // the texture could start tall enough and would never have to grow.
    world.Render(platform->device());
    EXPECT_TRUE(Near(platform->device().ReadPixels().GetPixel(160 - 54, 90), ColorFromRGBA8(255, 0, 0)));
    // Shelves down the page, then a green picture below the first texture's rows.
    for (int i = 0; i < 20; ++i)
        graphics.atlas().Add("row" + std::to_string(i), solid(1000, 60, colors::White));
    const Sprite* low = graphics.atlas().Add("low", solid(64, 64, ColorFromRGBA8(0, 255, 0)));
    // Growth is only tested if the green picture shares the red one's page and starts well below
    // the rows the first texture had; these two checks hold the setup to that.
    ASSERT_EQ(low->page, top->page);
    ASSERT_GT(low->y, 2 * SdlTextureRowsAtLeast);
    auto& right = scene.CreateObject("Right").AddComponent<SpriteRenderer>(low, colors::White);
    right.size = {2, 2};
    right.gameObject().transform().SetPosition({3, 0});
    world.Render(platform->device());
    const Bitmap frame = platform->device().ReadPixels();
    // The red picture was sent before the growth and must survive it. The squares lie three units,
    // or 54 pixels, either side of the centre, which stays background.
    EXPECT_TRUE(Near(frame.GetPixel(160 - 54, 90), ColorFromRGBA8(255, 0, 0)));
    EXPECT_TRUE(Near(frame.GetPixel(160 + 54, 90), ColorFromRGBA8(0, 255, 0)));
    EXPECT_TRUE(Near(frame.GetPixel(160, 90), ColorFromRGBA8(0, 0, 0)));
}

TEST(HeadlessPlatform, DrawsNothingAndReadsNoDevices) {
    auto platform = CreateHeadlessPlatform(800, 600);
    Input input;
    EXPECT_TRUE(platform->PollEvents(input));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(platform->screen().width, 800);
    // No rasterizer is offered here, so code that builds Graphics from this platform has to accept
    // null.
    EXPECT_EQ(platform->MakeGlyphRasterizer(), nullptr);
    EXPECT_TRUE(platform->device().ReadPixels().pixels.empty());
}

TEST(TtfGlyphRasterizer, BundledFontsRenderGlyphsWithOutlines) {
    auto fonts = TtfGlyphRasterizer::Open(DefaultFontDir());
    ASSERT_NE(fonts, nullptr);
    FaceMetrics m;
    ASSERT_TRUE(fonts->Metrics(FontStyle::Bold, 32, m));
    EXPECT_GT(m.ascent, 20);
    EXPECT_GT(m.lineSkip, m.ascent);
    GlyphImage plain, outlined;
    ASSERT_TRUE(fonts->Render(FontStyle::Regular, 32, 0, U'A', plain));
    ASSERT_TRUE(fonts->Render(FontStyle::Regular, 32, 3, U'A', outlined));
    EXPECT_GT(plain.advance, 10);
    EXPECT_GT(outlined.pixels.width, plain.pixels.width);
    int covered = 0, partial = 0;
    // Starts at byte 3 and steps by 4 to visit only the alpha of each pixel; 255 counts as
    // covered, and anything between 0 and 255 as a soft edge.
    for (std::size_t i = 3; i < plain.pixels.pixels.size(); i += 4) {
        covered += plain.pixels.pixels[i] == 255;
        partial += plain.pixels.pixels[i] > 0 && plain.pixels.pixels[i] < 255;
    }
    EXPECT_GT(covered, 30);
    EXPECT_GT(partial, 10);  // anti-aliased edges
    // A folder that does not exist gives null, so callers must test the result before using it.
    EXPECT_EQ(TtfGlyphRasterizer::Open("/nonexistent"), nullptr);
}

}  // namespace
}  // namespace engine
