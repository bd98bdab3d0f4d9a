#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The output as the game sees it. Sizes in window pixels (logical, as touches are reported);
// pixelScale is device pixels per window pixel (above 1 on HiDPI screens). The safe area is the
// part not covered by notches or rounded corners: x, y (top-left, y down), width, height.
struct ScreenInfo {
    int width = 1280;
    int height = 720;
    float pixelScale = 1.0f;
    glm::vec4 safeArea{0.0f, 0.0f, 1280.0f, 720.0f};

    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
    static ScreenInfo Of(int w, int h, float pixelScale = 1.0f) {
        return ScreenInfo{w, h, pixelScale, {0.0f, 0.0f, float(w), float(h)}};
    }
};

}  // namespace engine
