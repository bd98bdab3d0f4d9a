/*
 * Runs a scene frame by frame, either in a window in real time or in memory with a fixed step, and
 * can write the last frame as a PNG. Both ways fill a Session through Build and then repeat one
 * order: events, interface input, scene tick, drawing. RunWindowLoop makes the platform and hands
 * over to RunWindowLoopOn, whose callbacks are driven by RunWindowFrames. SaveFrame reads the
 * picture back once the frames are done.
 */
#include "app/WindowLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/backend/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/PhysicsDebugRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/UiSystem.h"

namespace app {

using namespace engine;

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Members are destroyed in reverse order, so the scene, whose RenderWorld was given the graphics,
// goes before the graphics. world and ui point at systems of the scene and own nothing.
struct Session {
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<Scene> scene;
    RenderWorld* world = nullptr;
    UiSystem* ui = nullptr;
    Input input;
};

// The order matters: the recipes are registered before the atlas is built, and the systems and
// screen size are in place before the caller's builder fills the scene. The physics overlay comes
// last because it looks for a PhysicsWorld, which the builder may have added.
void Build(Session& s, Platform& platform, const WindowLoopOptions& options, const SceneBuilder& build) {
    const uint64_t seed = options.seed;
    s.graphics = std::make_unique<Graphics>(platform.MakeGlyphRasterizer());
    RegisterDefaultArt(s.graphics->recipes());
    s.graphics->BuildAtlas();
    s.scene = std::make_unique<Scene>(seed);
    s.world = &s.scene->AddSystem<RenderWorld>(*s.graphics);
    s.world->SetScreen(platform.screen());
    s.ui = &UiSystem::Of(*s.scene);
    s.ui->InstallPointerQuery(s.input);
    build(*s.scene, *s.graphics);
    if (options.physicsDebug) {
        if (const PhysicsWorld* physics = s.scene->GetSystem<PhysicsWorld>()) {
            auto& overlay = s.scene->CreateObject("Physics Debug").AddComponent<PhysicsDebugRenderer>();
            overlay.source = [physics](PhysicsDebugDraw& d) { physics->DrawDebug(d); };
        } else {
            Log::Warning("The scene has no physics to show");
        }
    }
}

}  // namespace

bool SaveFrame(RenderDevice& device, const std::string& path) {
    const Bitmap frame = device.ReadPixels();
    // A width of zero is how a failed read shows itself here.
    if (frame.width == 0) {
        Log::Warning("Could not read the frame back for {}", path);
        return false;
    }
    if (!WritePng(frame, path)) return false;
    fmt::print("Wrote {} ({} x {})\n", path, frame.width, frame.height);
    return true;
}

int RunWindowLoop(const WindowLoopOptions& options, const SceneBuilder& build) {
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.fullscreen = options.fullscreen;
    wo.vsync = options.vsync;
    wo.safeInsets = options.safeInsets;
    auto platform = CreateWindowPlatform(wo);
    if (!platform) return 1;
    return RunWindowLoopOn(*platform, options, build);
}

int RunWindowLoopOn(Platform& platform, const WindowLoopOptions& options, const SceneBuilder& build) {
    Session s;
    Build(s, platform, options, build);
    RunWindowFrames(
        platform, s.input, options,
        [&s, &platform](float dt) {
            // The size is read anew each frame, so a resized window takes effect before input is
            // routed.
            s.world->SetScreen(platform.screen());
            s.ui->ProcessInput(*s.scene, s.input);
            s.scene->Tick(dt);
        },
        [&s, &platform] { s.world->Render(platform.device()); },
        // A viewer (the gallery, a preview) has nothing else for Escape to do: it closes.
        [&s] { return s.input.GetKeyDown(Key::Escape); });
    if (!options.screenshot.empty() && !SaveFrame(platform.device(), options.screenshot)) return 1;
    return 0;
}

void RunWindowFrames(Platform& platform, Input& input, const WindowLoopOptions& options,
                     const std::function<void(float)>& step, const std::function<void()>& draw,
                     const std::function<bool()>& finished) {
    // A window screenshot without a frame count is taken after one second of frames.
    const int frames = options.frames < 0 && !options.screenshot.empty() ? 60 : options.frames;
    double last = platform.Now();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!platform.PollEvents(input)) break;
        if (finished && finished()) break;
        const double now = platform.Now();
        // A stall of 2 s becomes a step of 0.25 s, so the scene does not leap ahead.
        step(static_cast<float>(std::clamp(now - last, 0.0, 0.25)));
        last = now;
        // The request has to come before the draw it applies to; with 60 frames that is frame 59.
        if (!options.screenshot.empty() && frame == frames - 1) platform.device().KeepNextFrame();
        draw();
        // Without vsync (the software renderer, or vsync turned off) hold the frame rate at 60
        // instead of spinning a core at full speed.
        if (!platform.device().waitsForDisplay()) {
            // Measured from the start of the frame: after 5 ms of work about 11.7 ms are left to
            // sleep, and a frame slower than 16.7 ms does not sleep.
            const double spare = FRAME_SECONDS - (platform.Now() - now);
            if (spare > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    }
}

int RunOffscreenScreenshot(const WindowLoopOptions& options, const SceneBuilder& build) {
    auto platform = CreateOffscreenPlatform(options.width, options.height, options.safeInsets);
    if (!platform) return 1;
    Session s;
    Build(s, *platform, options, build);
    const int frames = std::max(1, options.frames < 0 ? 60 : options.frames);
    for (int frame = 0; frame < frames; ++frame) {
        platform->PollEvents(s.input);
        s.ui->ProcessInput(*s.scene, s.input);
        // The step ignores the clock, so 60 frames are one second of scene time however long they
        // take.
        s.scene->Tick(1.0f / 60.0f);
        // Only the last frame is kept; drawing the others would only cost time.
        if (frame == frames - 1) s.world->Render(platform->device());
    }
    // The || binds tighter than the ?:, so the result is 0 when no picture was asked for or when
    // it was saved.
    return options.screenshot.empty() || SaveFrame(platform->device(), options.screenshot) ? 0 : 1;
}

}  // namespace app
