#include "app/WindowLoop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/backend/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "support/TempDir.h"

namespace app {
namespace {

// A scene with nothing drawn but a static box in the middle of the physics world.
void BoxScene(engine::Scene& scene, engine::Graphics&) {
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    scene.AddSystem<engine::PhysicsWorld>();
    scene.CreateObject("Wall").AddComponent<engine::BoxCollider2D>().SetSize({4.0f, 2.0f});
}

engine::Bitmap Shoot(const testing_support::TempDir& dir, bool physicsDebug) {
    WindowLoopOptions o;
    o.width = 320;
    o.height = 180;
    o.frames = 2;
    o.physicsDebug = physicsDebug;
    o.screenshot = (dir.path() / "shot.png").string();
    EXPECT_EQ(RunOffscreenScreenshot(o, BoxScene), 0);
    std::ifstream f(o.screenshot, std::ios::binary);
    return engine::DecodePng({std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()});
}

TEST(WindowLoopPhysicsDebug, DrawsTheBodiesOnlyWhenAskedFor) {
    testing_support::TempDir dir;
    const engine::Bitmap plain = Shoot(dir, false), debug = Shoot(dir, true);
    ASSERT_EQ(plain.width, 320);
    ASSERT_EQ(debug.width, 320);
    // The box spans 4 x 2 of the 17.8 x 10 view: its middle is tinted, its corner region is not.
    EXPECT_EQ(plain.GetPixel(160, 90), plain.GetPixel(5, 5));
    EXPECT_NE(debug.GetPixel(160, 90), plain.GetPixel(160, 90));
    EXPECT_EQ(debug.GetPixel(5, 5), plain.GetPixel(5, 5));
}

// The headless platform, with Escape pressed at a chosen frame and a count of the frames polled.
class ScriptedPlatform : public engine::Platform {
public:
    explicit ScriptedPlatform(int escapeAt)
        : inner_(engine::CreateHeadlessPlatform(640, 360)), escapeAt_(escapeAt) {}
    engine::RenderDevice& device() override { return inner_->device(); }
    engine::ScreenInfo screen() const override { return inner_->screen(); }
    bool PollEvents(engine::Input& input) override {
        input.BeginFrame();
        if (polls == escapeAt_) input.KeyDown(engine::Key::Escape);
        if (polls == escapeAt_ + 1) input.KeyUp(engine::Key::Escape);
        input.EndFeed();
        ++polls;
        return true;
    }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    double Now() const override { return polls / 60.0; }
    std::unique_ptr<engine::GlyphRasterizer> MakeGlyphRasterizer() override {
        return inner_->MakeGlyphRasterizer();
    }
    int polls = 0;

private:
    std::unique_ptr<engine::Platform> inner_;
    int escapeAt_;
};

// The gallery and the previews close on Escape, as a viewer should.
TEST(WindowLoop, EscapeClosesAViewer) {
    ScriptedPlatform platform(5);
    WindowLoopOptions o;
    o.frames = 600;
    o.vsync = false;
    EXPECT_EQ(RunWindowLoopOn(platform, o, [](engine::Scene&, engine::Graphics&) {}), 0);
    EXPECT_EQ(platform.polls, 6) << "the frame that saw Escape was the last";
}

}  // namespace
}  // namespace app
