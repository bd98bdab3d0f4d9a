/*
 * Supplies a platform with no window, events or fonts, so the game loop can run on just a clock
 * and a fixed screen size.
 */
#include <chrono>

#include "engine/backend/Platform.h"
#include "engine/backend/headless/NullRenderDevice.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int w, int h) : device_(w, h), screen_(ScreenInfo::Of(w, h)) {}
    RenderDevice& device() override { return device_; }
    ScreenInfo screen() const override { return screen_; }
    bool PollEvents(Input& input) override {
        // Both calls are made with nothing fed between them, so the input still goes through its
        // frame steps. The result is always true, so something other than a close request has to
        // end the loop.
        input.BeginFrame();
        input.EndFeed();
        return true;
    }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    std::unique_ptr<GlyphRasterizer> MakeGlyphRasterizer() override { return nullptr; }

private:
    NullRenderDevice device_;
    ScreenInfo screen_;
};

}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height) {
    return std::make_unique<HeadlessPlatform>(width, height);
}

}  // namespace engine
