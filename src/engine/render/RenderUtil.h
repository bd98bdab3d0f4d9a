#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

// Writes the sprite stretched over the local rectangle [min, max] (y up), mapped by `m`.
inline void EmitSpriteRect(DrawList& list, const Sprite& s, const Affine2& m, glm::vec2 min, glm::vec2 max,
                           Color c, bool flipX = false, bool flipY = false) {
    const glm::vec2 corners[4] = {m.Apply({min.x, max.y}), m.Apply({max.x, max.y}), m.Apply({max.x, min.y}),
                                  m.Apply({min.x, min.y})};
    const int page = s.DrawnPage();  // places the picture: its coordinates follow
    glm::vec4 uv = s.uv;
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    list.AddQuad(page, corners, uv, c);
}

// The part [u0,v0]..[u1,v1] (0..1 within the sprite, v down) of a sprite's texture rectangle
// (of a drawn sprite: ask for DrawnPage first).
inline glm::vec4 SubUV(const Sprite& s, float u0, float v0, float u1, float v1) {
    return {s.uv.x + (s.uv.z - s.uv.x) * u0, s.uv.y + (s.uv.w - s.uv.y) * v0, s.uv.x + (s.uv.z - s.uv.x) * u1,
            s.uv.y + (s.uv.w - s.uv.y) * v1};
}

}  // namespace engine
