#pragma once
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Graphics;
class Input;
class Platform;
class RenderDevice;
class Scene;
}  // namespace engine

namespace app {

struct WindowLoopOptions {
    int width = 1280;  // window (or picture) size in pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frames = -1;  // stop after this many frames (-1: until the window closes; 60 with a screenshot)
    uint64_t seed = 1;
    std::string screenshot;      // write the last frame here as a PNG
    bool physicsDebug = false;   // draw the physics world's bodies, contacts and joints on top
    glm::vec4 safeInsets{0.0f};  // left, top, right, bottom pixels kept clear, as on a notched screen
};

// Builds the scene to show (the gallery today, the game's scene later).
using SceneBuilder = std::function<void(engine::Scene&, engine::Graphics&)>;

// Opens the window and runs the loop: input, interface routing, the scene's frame, drawing.
// F11 or Alt+Enter toggles fullscreen; closing the window or Escape ends it. Gives the exit code.
int RunWindowLoop(const WindowLoopOptions& options, const SceneBuilder& build);
// The same loop on a platform the caller made (tests run it on a scripted one).
int RunWindowLoopOn(engine::Platform& platform, const WindowLoopOptions& options, const SceneBuilder& build);
// The frames of an open window: events into `input`, step(dt) with the real time since the last
// frame (at most 0.25 s), then draw(). Without vsync it holds 60 frames a second instead of
// spinning a core; with a screenshot asked for, the last frame is kept for SaveFrame. Runs
// options.frames frames (60 with a screenshot and no count; -1: until the window closes), or
// until finished() (when given) says so after a frame's events.
void RunWindowFrames(engine::Platform& platform, engine::Input& input, const WindowLoopOptions& options,
                     const std::function<void(float)>& step, const std::function<void()>& draw,
                     const std::function<bool()>& finished = {});
// Writes the device's last (kept) frame as a PNG and says so; false with a warning otherwise.
bool SaveFrame(engine::RenderDevice& device, const std::string& path);

// Renders without any display (software renderer into memory): runs `frames` frames of 1/60 s
// (at least one) and writes the last one to options.screenshot. Gives the exit code.
int RunOffscreenScreenshot(const WindowLoopOptions& options, const SceneBuilder& build);

}  // namespace app
