/*
 * Checks how a camera maps between world units, screen points and device pixels. Each test puts a
 * Camera into a Scene that has a RenderWorld with a fixed screen size, then compares the camera's
 * answers with numbers worked out by hand. The view size follows from the screen's aspect and
 * orthographicSize, and the conversions in both directions must agree with it and undo each other.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

struct CameraCase {
    ScreenInfo screen;
    glm::vec2 position;
    // Half the view's height in world units: 7.5 on a 2560 by 1080 screen gives a height of 15 and
    // a width of 15 * 2560 / 1080 = 35.5556.
    float orthographicSize;
    glm::vec2 viewSize;
};

TEST(Camera, ViewSizeCornersAndRoundTrips) {
    const std::vector<CameraCase> cases = {
        {ScreenInfo::Of(1280, 720), {0, 0}, 5.0f, {17.7778f, 10.0f}},
        {ScreenInfo::Of(1920, 1080, 2.0f), {3.5f, -2.0f}, 5.0f, {17.7778f, 10.0f}},
        {ScreenInfo::Of(1024, 768), {0, 0}, 5.0f, {13.3333f, 10.0f}},
        {ScreenInfo::Of(2560, 1080), {-10, 4}, 7.5f, {35.5556f, 15.0f}},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.screen.width);
        Graphics graphics(nullptr);
        Scene scene;
        // The screen is set before the camera is asked anything, because the view's width depends
        // on its aspect.
        scene.AddSystem<RenderWorld>(graphics).SetScreen(c.screen);
        GameObject& o = scene.CreateObject("Main Camera");
        o.transform().SetPosition(c.position);
        Camera& cam = o.AddComponent<Camera>();
        cam.orthographicSize = c.orthographicSize;

        EXPECT_NEAR(cam.viewSize().x, c.viewSize.x, 1e-3f);
        EXPECT_NEAR(cam.viewSize().y, c.viewSize.y, 1e-3f);
        // The screen's corners are the view's corners around the camera.
        EXPECT_NEAR(cam.bottomLeft().x, c.position.x - c.viewSize.x / 2, 1e-3f);
        EXPECT_NEAR(cam.bottomLeft().y, c.position.y - c.viewSize.y / 2, 1e-3f);
        EXPECT_NEAR(cam.topRight().x, c.position.x + c.viewSize.x / 2, 1e-3f);
        EXPECT_NEAR(cam.topRight().y, c.position.y + c.viewSize.y / 2, 1e-3f);
        const glm::vec2 mid = cam.WorldToScreenPoint(c.position);
        EXPECT_NEAR(mid.x, c.screen.width / 2.0f, 1e-3f);
        EXPECT_NEAR(mid.y, c.screen.height / 2.0f, 1e-3f);

        // The point (-40, 17) lies outside all four views, so the conversion must not clamp to the
        // screen.
        for (glm::vec2 w : {glm::vec2{0, 0}, glm::vec2{1.25f, -3.5f}, glm::vec2{-40, 17}}) {
            const glm::vec2 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w));
            EXPECT_NEAR(back.x, w.x, 1e-3f);
            EXPECT_NEAR(back.y, w.y, 1e-3f);
        }
        // Pixel values are far larger than world units, hence the looser tolerance.
        for (glm::vec2 p : {glm::vec2{0, 0}, glm::vec2{17, 600}}) {
            const glm::vec2 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-2f);
            EXPECT_NEAR(back.y, p.y, 1e-2f);
        }
        // Drawing lands where the screen conversion says, in device pixels (HiDPI included).
        const glm::vec2 w{1.0f, 2.0f};
        const glm::vec2 device = cam.WorldToDevice(c.screen).Apply(w);
        const glm::vec2 screen = cam.WorldToScreenPoint(w);
        EXPECT_NEAR(device.x, screen.x * c.screen.pixelScale, 1e-2f);
        EXPECT_NEAR(device.y, screen.y * c.screen.pixelScale, 1e-2f);
    }
}

TEST(Camera, ScreenYGrowsDownWorldYGrowsUp) {
    Graphics graphics(nullptr);
    Scene scene;
    scene.AddSystem<RenderWorld>(graphics).SetScreen(ScreenInfo::Of(1280, 720));
    Camera& cam = scene.CreateObject("Main Camera").AddComponent<Camera>();
    // The middle of the top edge is half the view's height above the camera: 10 / 2 = 5.
    const glm::vec2 top = cam.ScreenToWorldPoint({640, 0});
    EXPECT_NEAR(top.y, 5.0f, 1e-4f);
    EXPECT_NEAR(cam.ScreenToWorldPoint({1280, 360}).x, 8.8889f, 1e-3f);
}

}  // namespace
}  // namespace engine
