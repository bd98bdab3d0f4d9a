#pragma once
#include <memory>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The one SDL_Renderer path: on a window (GPU where SDL finds one, software otherwise) or
// offscreen on a memory surface with SDL's software renderer (no display needed; works with
// SDL_VIDEODRIVER=dummy). Each DrawCommand becomes one SDL_RenderGeometryRaw call.
class SdlRenderDevice : public RenderDevice {
public:
    // The fewest rows a page's texture is made with (see UploadPage).
    static constexpr int MIN_TEXTURE_ROWS = 256;
    // Offscreen, w x h device pixels. Check ok() afterwards.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int w, int h);
    // On a window; vsync when asked. Check ok() afterwards.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool vsync);
    SdlRenderDevice() = default;  // empty; use the factories
    ~SdlRenderDevice() override;

    bool ok() const { return renderer_ != nullptr; }
    int pixelWidth() const override;
    int pixelHeight() const override;
    void UploadPage(int page, const Bitmap& pixels, int x, int y, int w, int h) override;
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    Bitmap ReadPixels() override;
    void KeepNextFrame() override { keepNext_ = true; }
    bool waitsForDisplay() const override;
    int lastDrawCalls() const override { return lastCalls_; }
    bool canBake() const override;
    uint64_t BakeLayer(const DrawList& list, Color clear) override;
    bool BakeLower(const DrawList& list, Color clear) override;
    uint64_t PatchLayer(const DrawList& list) override;
    uint64_t bakedLayer() const override { return baked_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    bool present_ = false;
    // Each page's texture, the page's height in rows, and how much shorter the texture is.
    std::vector<SDL_Texture*> pages_;
    std::vector<int> pageHeights_;
    std::vector<float> vScale_;
    std::vector<float> scaledUv_;  // reused each frame
    int lastCalls_ = 0;
    bool keepNext_ = false;
    Bitmap kept_;  // a window frame read back before it was presented
    // The baked layer: a target texture of the output's size (none until first baked).
    SDL_Texture* bake_ = nullptr;
    SDL_Texture* lower_ = nullptr;  // the baked layer's lower part alone (BakeLower)
    int bakeW_ = 0, bakeH_ = 0;
    uint64_t baked_ = 0, bakeSerial_ = 0;
    bool bakeFailed_ = false;
    void DrawCommands(const DrawList& list);
    // Makes `tex` a target texture of the output's size if it is not one, then draws `list` into
    // it (cleared to `clear` first when `clearFirst`). False when the device cannot.
    bool DrawInto(SDL_Texture*& tex, const DrawList& list, Color clear, bool clearFirst);
};

}  // namespace engine
