#pragma once
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Screen.h"

namespace engine {

class GlyphRasterizer;
class Input;
class RenderDevice;

struct WindowOptions {
    std::string title = "Party Game";
    int width = 1280;  // window pixels (logical); 16:9 by default
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    // Insets (left, top, right, bottom) in window pixels kept clear of the interface, to try
    // notched layouts on a desktop; desktops report no insets of their own.
    glm::vec4 safeInsets{0.0f};
    // A player's own game pad mappings (SDL's text format), read over SDL's built-in ones when
    // the file exists; see SdlInput.
    std::filesystem::path padMappingsFile;
};

// The edge of the program: where frames go and where input comes from. The window platform
// (SDL), the offscreen platform (software rendering into memory, for screenshots without a
// display) and the headless one (draws nothing, reads no devices) share this interface, so the
// game loop is the same for all three.
class Platform {
public:
    virtual ~Platform() = default;
    virtual RenderDevice& device() = 0;
    virtual ScreenInfo screen() const = 0;
    // Feeds this frame's input (BeginFrame .. EndFeed) and handles window requests (resize,
    // F11 / Alt+Enter fullscreen). Gives false once the window was asked to close.
    virtual bool PollEvents(Input& input) = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // Seconds from a monotonic clock, for frame timing.
    virtual double Now() const = 0;
    // Font glyphs for the game's Graphics (null when the fonts cannot be opened).
    virtual std::unique_ptr<GlyphRasterizer> MakeGlyphRasterizer() = 0;
};

// A resizable, HiDPI-aware window with vsync. Null (and a warning) when no window can be made.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options);
// Renders into a w x h picture in memory with the software renderer; needs no display.
// safeInsets (left, top, right, bottom pixels) pretend a notched screen, as WindowOptions does.
std::unique_ptr<Platform> CreateOffscreenPlatform(int width, int height,
                                                  glm::vec4 safeInsets = glm::vec4(0.0f));
// Draws nothing and reads nothing; the screen is reported as w x h.
std::unique_ptr<Platform> CreateHeadlessPlatform(int width, int height);

}  // namespace engine
