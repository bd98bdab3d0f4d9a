#pragma once
#include "engine/core/Color.h"
#include "engine/render/Bitmap.h"

namespace engine {

class DrawList;

// Where frames go: a window, an offscreen picture, or nowhere (headless). Textures are addressed
// by atlas page number; the device keeps one texture per page.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Output size in device pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Creates or replaces the texture of a page (rect: the part that changed; whole page when w == 0).
    virtual void UploadPage(int page, const Bitmap& pixels, int x, int y, int w, int h) = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Reads the last drawn frame back (offscreen and window devices; empty where unsupported).
    virtual Bitmap ReadPixels() = 0;
    // Number of device draw calls issued by the last Draw (for tests and the benchmark).
    virtual int lastDrawCalls() const = 0;
};

}  // namespace engine
