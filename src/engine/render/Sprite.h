#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string>

namespace engine {

class SpriteAtlas;

// A picture in the sprite atlas. Sprites live as long as their atlas; components keep plain
// `const Sprite*` references (null draws nothing).
struct Sprite {
    std::string name;
    int page = 0;                    // atlas page (one texture each)
    int x = 0, y = 0, w = 0, h = 0;  // pixels on the page, y down
    glm::vec4 uv{0.0f};              // u0, v0 (top-left), u1, v1 (bottom-right)
    glm::vec4 border{0.0f};          // nine-slice border in pixels: left, bottom, right, top
    glm::vec2 pivot{0.5f, 0.5f};     // 0,0 bottom-left .. 1,1 top-right
    float pixelsPerUnit = 100.0f;
    // Parts of the picture known to be fully opaque, in its pixels (x0, y0, x1, y1; y down; empty
    // when x1 <= x0): what a frame draws under them never shows there, so it can be left out.
    std::array<glm::vec4, 2> opaque{};
    // Set while the picture waits to be drawn (see SpriteAtlas); until then it may have no place
    // yet (page -1, no coordinates), only its size.
    mutable SpriteAtlas* pendingIn = nullptr;

    // The page to draw from, drawing and placing the picture first if it still waits. Everything
    // that puts a sprite into a frame asks for the page this way before reading `uv`.
    int DrawnPage() const {
        if (pendingIn) DrawPendingSprite(*this);
        return page;
    }
    static void DrawPendingSprite(const Sprite& s);

    glm::vec2 size() const { return {float(w), float(h)}; }
    // Size in world units when drawn by a SpriteRenderer at scale 1.
    glm::vec2 worldSize() const { return size() / pixelsPerUnit; }
};

}  // namespace engine
