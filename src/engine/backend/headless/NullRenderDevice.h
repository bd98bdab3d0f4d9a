/*
 * Offers a fixed pixel size and three counters with no window or renderer behind them; uploads and
 * frames only grow, while the draw count is overwritten by each Draw.
 */
#pragma once
#include "engine/render/RenderDevice.h"

namespace engine {

// The headless device: accepts frames and draws nothing; counts what it was given.
class NullRenderDevice : public RenderDevice {
public:
    NullRenderDevice(int w = 1280, int h = 720) : w_(w), h_(h) {}
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    void UploadPage(int, const Bitmap&, int, int, int, int) override { ++uploads_; }
    void BeginFrame(Color) override {}
    void Draw(const DrawList& list) override;
    void EndFrame() override { ++frames_; }
    // No pixels exist here, so callers get a default-constructed bitmap whatever was drawn.
    Bitmap ReadPixels() override { return {}; }
    int lastDrawCalls() const override { return lastCalls_; }
    int frames() const { return frames_; }
    int uploads() const { return uploads_; }

private:
    int w_, h_;
    int frames_ = 0, uploads_ = 0, lastCalls_ = 0;
};

}  // namespace engine
