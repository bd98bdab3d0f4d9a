/*
 * Supplies two Platform implementations on SDL, one with a real window and one that draws into
 * memory. The factories at the end load the SDL library, build the object and call its Open; any
 * failure gives a null pointer. The window version owns the window, the render device and the
 * input translator, sends events through SdlInput and acts on fullscreen requests itself. The
 * offscreen version has a fixed screen and takes no events, but keeps the same frame calls on
 * Input.
 */
#include <SDL.h>

#include <algorithm>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/backend/Platform.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/backend/sdl/TtfGlyphRasterizer.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

namespace {

// Ticks divided by ticks per second: 25,000,000 ticks at 10,000,000 a second give 2.5. The
// starting point is arbitrary, so only differences between two readings mean anything.
double SdlNow() {
    return double(sdl::Video().GetPerformanceCounter()) / double(sdl::Video().GetPerformanceFrequency());
}

class SdlWindowPlatform : public Platform {
public:
    // The order matters: the renderer draws into the window and must go before it, and the video
    // subsystem goes last. This also runs after a failed Open, when some of the parts were never
    // made.
    ~SdlWindowPlatform() override {
        input_.reset();
        device_.reset();
        if (window_) sdl::Video().DestroyWindow(window_);
        sdl::Video().QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const WindowOptions& o) {
        options_ = o;
        // SDL reads this hint when a texture is made, so it is set before the renderer exists.
        sdl::Video().SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Touches stay touches and the mouse stays the mouse; the input module merges them.
        sdl::Video().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        sdl::Video().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (sdl::Video().InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Warning("Could not start the video system: {}", sdl::Video().GetError());
            return false;
        }
        // High DPI lets the drawing area have more pixels than the window's logical size; screen()
        // works out the ratio. Desktop fullscreen keeps the display's current mode.
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = sdl::Video().CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            o.width, o.height, flags);
        if (!window_) {
            Log::Warning("Could not open a window: {}", sdl::Video().GetError());
            return false;
        }
        sdl::Video().SetWindowMinimumSize(window_, 320, 180);
        device_ = SdlRenderDevice::CreateForWindow(window_, o.vsync);
        // CreateForWindow returns an object even when no renderer could be made, so ok() has to be
        // asked.
        if (!device_->ok()) return false;
        fullscreen_ = o.fullscreen;
        input_ = std::make_unique<SdlInput>(o.padMappingsFile);
        // The real size is read back because it can differ from the one requested, for example in
        // fullscreen, and touches need it before any resize event has arrived.
        int w = 0, h = 0;
        sdl::Video().GetWindowSize(window_, &w, &h);
        input_->SetWindowSize(w, h);
        return true;
    }

    RenderDevice& device() override { return *device_; }

    // Asks the window each time, so it is current after a resize. A 1280 x 720 window with a 2560
    // pixel wide output has pixelScale 2. Insets run left, top, right, bottom: (20, 10, 20, 30)
    // leaves a safe area at (20, 10) of 1240 x 680. Width and height never fall below 1.
    ScreenInfo screen() const override {
        int w = 0, h = 0;
        sdl::Video().GetWindowSize(window_, &w, &h);
        ScreenInfo s = ScreenInfo::Of(std::max(1, w), std::max(1, h));
        const int pw = device_->pixelWidth();
        if (pw > 0 && w > 0) s.pixelScale = float(pw) / float(w);
        const glm::vec4 in = options_.safeInsets;
        s.safeArea = {in.x, in.y, std::max(1.0f, w - in.x - in.z), std::max(1.0f, h - in.y - in.w)};
        return s;
    }

    // The switch waits until the whole queue is handled, so the window does not change in the
    // middle of a round. False means the program should end.
    bool PollEvents(Input& input) override {
        const SdlPollResult r = input_->PollEvents(input);
        if (r.toggleFullscreen) SetFullscreen(!fullscreen_);
        return !r.quitRequested;
    }

    void SetFullscreen(bool on) override {
        if (on == fullscreen_) return;
        // Under X11 SDL asks the window manager for fullscreen; with none running the window
        // keeps its size and place while SDL reports the desktop's size, so the screen would be
        // laid out for a size it does not have (and leaving fullscreen keeps the wrong size). Then
        // the window is made to cover the display, and put back, by hand.
        if (on) byHand_ = !HasWindowManager();
        // byHand_ is decided only on entering, so leaving undoes the same method. A window opened
        // in fullscreen starts with it false and leaves through SDL. If SDL refuses, fullscreen_
        // keeps its old value.
        if (byHand_) {
            CoverDisplay(on);
            fullscreen_ = on;
        } else if (sdl::Video().SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            fullscreen_ = on;
        }
        // The resize event would come only with the next poll; touches must scale correctly before
        // that.
        int w = 0, h = 0;
        sdl::Video().GetWindowSize(window_, &w, &h);
        input_->SetWindowSize(w, h);
    }
    bool fullscreen() const override { return fullscreen_; }
    double Now() const override { return SdlNow(); }
    std::unique_ptr<GlyphRasterizer> MakeGlyphRasterizer() override {
        return TtfGlyphRasterizer::Open(DefaultFontDir());
    }

private:
    // Only X11 runs without a window manager in practice. A managed window is framed (the window
    // manager reports the frame's size); a bare X server frames nothing.
    bool HasWindowManager() const {
        const char* driver = sdl::Video().GetCurrentVideoDriver();
        if (!driver || std::string_view(driver) != "x11") return true;
        // Such windows have no frame even under a window manager, so the border test below would
        // prove nothing.
        if (sdl::Video().GetWindowFlags(window_) & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN))
            return true;
        int top = 0, left = 0, bottom = 0, right = 0;
        // Borders that cannot be read count as managed, which leaves the change to SDL.
        if (sdl::Video().GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;
        return top + left + bottom + right > 0;
    }

    // Place and size are saved before anything moves, since leaving depends on them. The display
    // rectangle starts as the window's own size, as a fallback if the bounds cannot be read, and a
    // failed display index of -1 becomes display 0.
    void CoverDisplay(bool on) {
        if (on) {
            sdl::Video().GetWindowPosition(window_, &windowedPos_.x, &windowedPos_.y);
            sdl::Video().GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
            SDL_Rect display{0, 0, windowedSize_.x, windowedSize_.y};
            sdl::Video().GetDisplayBounds(std::max(0, sdl::Video().GetWindowDisplayIndex(window_)), &display);
            sdl::Video().SetWindowBordered(window_, SDL_FALSE);
            sdl::Video().SetWindowPosition(window_, display.x, display.y);
            sdl::Video().SetWindowSize(window_, display.w, display.h);
        } else {
            sdl::Video().SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
            sdl::Video().SetWindowPosition(window_, windowedPos_.x, windowedPos_.y);
            sdl::Video().SetWindowBordered(window_, SDL_TRUE);
        }
        sdl::Video().RaiseWindow(window_);
    }

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SdlInput> input_;
    bool fullscreen_ = false;
    bool byHand_ = false;  // fullscreen is a window covering the display (no window manager)
    glm::ivec2 windowedPos_{0, 0};
    glm::ivec2 windowedSize_{0, 0};
};

// Needs no window and starts no video subsystem; its size and safe area are set once in Open.
class SdlOffscreenPlatform : public Platform {
public:
    bool Open(int w, int h, glm::vec4 in) {
        device_ = SdlRenderDevice::CreateOffscreen(w, h);
        screen_ = ScreenInfo::Of(w, h);
        screen_.safeArea = {in.x, in.y, std::max(1.0f, w - in.x - in.z), std::max(1.0f, h - in.y - in.w)};
        return device_->ok();
    }
    RenderDevice& device() override { return *device_; }
    ScreenInfo screen() const override { return screen_; }
    // Input still gets its two calls per frame, so it moves on as it would with a window, just
    // with nothing fed between them.
    bool PollEvents(Input& input) override {
        input.BeginFrame();
        input.EndFeed();
        return true;
    }
    void SetFullscreen(bool) override {}
    bool fullscreen() const override { return false; }
    double Now() const override { return SdlNow(); }
    std::unique_ptr<GlyphRasterizer> MakeGlyphRasterizer() override {
        return TtfGlyphRasterizer::Open(DefaultFontDir());
    }

private:
    std::unique_ptr<SdlRenderDevice> device_;
    ScreenInfo screen_;
};

}  // namespace

// LoadVideo comes first because Open and the destructor both reach SDL through sdl::Video(). When
// Open fails, the unique_ptr cleans up whatever was already made.
std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options) {
    std::string error;
    if (!sdl::LoadVideo(&error)) {
        Log::Warning("{}", error);
        return nullptr;
    }
    auto p = std::make_unique<SdlWindowPlatform>();
    if (!p->Open(options)) return nullptr;
    return p;
}

// Sizes are raised to at least 1 here, so a zero or negative request still gives a surface with a
// pixel in it.
std::unique_ptr<Platform> CreateOffscreenPlatform(int width, int height, glm::vec4 safeInsets) {
    std::string error;
    if (!sdl::LoadVideo(&error)) {
        Log::Warning("{}", error);
        return nullptr;
    }
    auto p = std::make_unique<SdlOffscreenPlatform>();
    if (!p->Open(std::max(1, width), std::max(1, height), safeInsets)) return nullptr;
    return p;
}

}  // namespace engine
