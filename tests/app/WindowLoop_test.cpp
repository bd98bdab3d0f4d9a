#include "app/WindowLoop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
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

}  // namespace
}  // namespace app
