#pragma once
#include <cstdint>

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
    // Sends a page's pixels in the rect (the whole page when w == 0), first making its texture
    // (the bitmap's size) when it has none or its size changed. A new texture's pixels outside
    // the rect are not defined until they are sent.
    virtual void UploadPage(int page, const Bitmap& pixels, int x, int y, int w, int h) = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Reads the last drawn frame back (offscreen and window devices; empty where unsupported).
    virtual Bitmap ReadPixels() = 0;
    // Asks to keep a copy of the next frame before it is shown: a window's picture is not
    // reliably readable after it was presented, so call this before the frame to screenshot.
    virtual void KeepNextFrame() {}
    // True when showing a frame waits for the display (vsync): the loop then needs no pacing
    // of its own.
    virtual bool waitsForDisplay() const { return false; }
    // The baked layer: a picture of the output's size that keeps a frame's bottom layers from
    // frame to frame (see RenderWorld), copied whole where a frame has a DrawCommand::BAKED_LAYER.
    // BakeLayer clears it to `clear` (opaque), draws `list` into it as Draw would draw it on the
    // output, and returns a number naming what it now holds; 0 when the device keeps no such
    // picture (then a frame draws those layers itself).
    virtual bool canBake() const { return false; }
    virtual uint64_t BakeLayer(const DrawList& /*list*/, Color /*clear*/) { return 0; }
    // What the baked layer holds now (the number BakeLayer gave; 0: nothing, or it was lost).
    virtual uint64_t bakedLayer() const { return 0; }
    // The layer's lower part: a second picture of the output's size holding only the layer's
    // bottom renderers (those that never change), drawn by BakeLower (cleared to `clear` first)
    // and copied pixel for pixel where a list has a DrawCommand::LOWER_LAYER, inside that
    // command's clip. PatchLayer draws `list` over the baked layer as it stands (typically: the
    // lower part copied into a few rectangles, then what lies over them drawn clipped to them)
    // and returns the layer's new number, or 0 when it cannot (the layer must then be baked
    // whole). BakeLower must come before a BakeLayer that copies the lower part.
    virtual bool BakeLower(const DrawList& /*list*/, Color /*clear*/) { return false; }
    virtual uint64_t PatchLayer(const DrawList& /*list*/) { return 0; }
    // Number of device draw calls issued by the last Draw (for tests and the benchmark).
    virtual int lastDrawCalls() const = 0;
};

}  // namespace engine
