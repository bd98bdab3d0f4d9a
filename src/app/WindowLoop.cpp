#include "app/WindowLoop.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"

namespace app {

using namespace engine;

namespace {

struct Session {
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Scene> scene;
    RenderWorld* world = nullptr;
    UiSystem* ui = nullptr;
    Input input;
};

void Build(Session& s, Platform& platform, uint64_t seed, const SceneBuilder& build) {
    s.graphics = std::make_unique<Graphics>(platform.MakeGlyphRasterizer());
    RegisterDefaultArt(s.graphics->recipes());
    s.graphics->BuildAtlas();
    s.scene = std::make_unique<Scene>(seed);
    s.world = &s.scene->AddSystem<RenderWorld>(*s.graphics);
    s.world->SetScreen(platform.screen());
    s.ui = &UiSystem::Of(*s.scene);
    s.ui->InstallPointerQuery(s.input);
    build(*s.scene, *s.graphics);
}

bool Save(RenderDevice& device, const std::string& path) {
    const Bitmap frame = device.ReadPixels();
    if (frame.width == 0) {
        Log::Warning("Could not read the frame back for {}", path);
        return false;
    }
    if (!WritePng(frame, path)) return false;
    fmt::print("Wrote {} ({} x {})\n", path, frame.width, frame.height);
    return true;
}

}  // namespace

int RunWindowLoop(const WindowLoopOptions& options, const SceneBuilder& build) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    auto platform = CreateWindowPlatform(wo);
    if (!platform) return 1;
    Session s;
    Build(s, *platform, options.seed, build);
    double last = platform->Now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!platform->PollEvents(s.input)) break;
        s.world->SetScreen(platform->screen());
        s.ui->ProcessInput(*s.scene, s.input);
        const double now = platform->Now();
        s.scene->Tick(static_cast<float>(std::clamp(now - last, 0.0, 0.25)));
        last = now;
        s.world->Render(platform->device());
    }
    if (!options.screenshot.empty() && !Save(platform->device(), options.screenshot)) return 1;
    return 0;
}

int RunOffscreenScreenshot(const WindowLoopOptions& options, const SceneBuilder& build) {
    auto platform = CreateOffscreenPlatform(options.width, options.height);
    if (!platform) return 1;
    Session s;
    Build(s, *platform, options.seed, build);
    const int frames = std::max(1, options.frames < 0 ? 60 : options.frames);
    for (int frame = 0; frame < frames; ++frame) {
        platform->PollEvents(s.input);
        s.ui->ProcessInput(*s.scene, s.input);
        s.scene->Tick(1.0f / 60.0f);
        // Only the last frame is kept; drawing the others would only cost time.
        if (frame == frames - 1) s.world->Render(platform->device());
    }
    return options.screenshot.empty() || Save(platform->device(), options.screenshot) ? 0 : 1;
}

}  // namespace app
