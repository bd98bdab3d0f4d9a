#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// An RGBA8 picture in memory, straight alpha, rows top to bottom. Pixel bytes are R, G, B, A.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    Color GetPixel(int x, int y) const {
        const uint8_t* p = Row(y) + x * 4;
        return ColorFromRGBA8(p[0], p[1], p[2], p[3]);
    }
    // Copies src into this picture with its top-left corner at (x, y); clipped to the bounds.
    void Blit(const Bitmap& src, int x, int y);
};

}  // namespace engine
