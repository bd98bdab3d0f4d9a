/*
 * Renders the widget gallery without a window and checks the result in two ways. The screenshot
 * tests go through RunOffscreenScreenshot, decode the PNG it wrote and look at its size and at
 * chosen pixels. The batch test builds the scene itself on a device that draws nothing, so it can
 * count vertices and draw calls.
 */
#include "app/Gallery.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/WindowLoop.h"
#include "engine/backend/headless/NullRenderDevice.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Scene.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderWorld.h"
#include "support/TempDir.h"

namespace app {
namespace {

// Writes the gallery to one fixed name in the given folder and decodes it, so a second call with
// the same folder replaces the first picture.
engine::Bitmap Shoot(const testing_support::TempDir& dir, int w, int h) {
    WindowLoopOptions o;
    o.width = w;
    o.height = h;
    o.frames = 30;
    o.screenshot = (dir.path() / "gallery.png").string();
    // EXPECT is used because gtest's ASSERT macros need a function returning void.
    EXPECT_EQ(RunOffscreenScreenshot(o, BuildGallery), 0);
    std::ifstream f(o.screenshot, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return engine::DecodePng(bytes);
}

// One point of the picture and a loose colour rule for it. Rules compare channels instead of exact
// values, which leaves room for shading and smooth edges. The lambdas capture nothing, so they
// convert to a plain function pointer.
struct Probe {
    const char* what;
    int x, y;
    bool (*looks)(int r, int g, int b);
};

TEST(GalleryScreenshot, IsAPngOfTheRequestedSizeShowingTheWidgets) {
    testing_support::TempDir dir;
    const engine::Bitmap shot = Shoot(dir, 1280, 720);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    // Positions belong to the 1280x720 layout only; moving a widget in the gallery means moving
    // its point here.
    const std::vector<Probe> probes = {
        {"night sky behind everything", 5, 5,
         [](int r, int g, int b) { return b > r + 30 && r < 80 && g < 80; }},
        {"white button panel", 40, 300, [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; }},
        {"green Play button", 250, 235, [](int r, int g, int b) { return g > r + 80 && g > b + 60; }},
        {"gold coin icon", 430, 118, [](int r, int g, int b) { return r > 190 && g > 100 && b < 70; }},
        // The seats wear the game's own colours: seat 1 blue, seat 4 pink.
        {"seat 1 blue head on its stick", 173, 621,
         [](int r, int g, int b) { return b > r + 100 && b > g + 60; }},
        {"seat 4 pink head on its stick", 1013, 621,
         [](int r, int g, int b) { return r > 170 && r > b + 30 && b > g + 40; }},
        {"white control panel", 1235, 300, [](int r, int g, int b) { return r > 225 && g > 225 && b > 225; }},
    };
    for (const Probe& p : probes) {
        // Four bytes per pixel, in the order red, green, blue, alpha.
        const uint8_t* px = shot.Row(p.y) + p.x * 4;
        EXPECT_TRUE(p.looks(px[0], px[1], px[2]))
            << p.what << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
        EXPECT_EQ(px[3], 255);
    }
}

TEST(GalleryScreenshot, OtherSizesAndShapes) {
    testing_support::TempDir dir;
    // One smaller window of the same 16:9 shape and one of 4:3.
    for (auto [w, h] : {std::pair{640, 360}, std::pair{1024, 768}}) {
        const engine::Bitmap shot = Shoot(dir, w, h);
        EXPECT_EQ(shot.width, w);
        EXPECT_EQ(shot.height, h);
    }
}

TEST(GalleryScreenshot, UnwritablePathFails) {
    WindowLoopOptions o;
    o.width = 320;
    o.height = 180;
    o.frames = 1;
    // The folder does not exist, so the picture cannot be written and the result must not be 0.
    o.screenshot = "/nonexistent-folder/x.png";
    EXPECT_NE(RunOffscreenScreenshot(o, BuildGallery), 0);
}

// Every widget, icon, text, sprite, line, particle and the darkness: a handful of draw calls
// (the atlas page, the scroll list's clip, and the glyph pages once fonts fill the first).
TEST(GalleryFrame, IsDrawnInAFewBatches) {
    engine::Graphics graphics(engine::TtfGlyphRasterizer::Open(engine::DefaultFontDir()));
    // The recipes have to be registered before the atlas is built from them.
    engine::RegisterDefaultArt(graphics.recipes());
    graphics.BuildAtlas();
    engine::Scene scene;
    auto& world = scene.AddSystem<engine::RenderWorld>(graphics);
    world.SetScreen(engine::ScreenInfo::Of(1280, 720));
    BuildGallery(scene, graphics);
    scene.RunFrames(30);
    engine::NullRenderDevice device;
    world.Render(device);
    // At four vertices a quad, 500 quads make 2000. This lower bound keeps the draw call limit
    // below from passing on an empty frame.
    EXPECT_GT(world.lastFrame().vertices().size(), 2000u);  // some 500 quads and meshes
    EXPECT_LE(device.lastDrawCalls(), 6) << graphics.atlas().pageCount() << " atlas pages";
}

}  // namespace
}  // namespace app
