#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// One vertex in device pixels (origin top-left, y down); laid out like the GPU-side vertex the
// SDL backend hands over without copying (position, RGBA8 colour, texture coordinate).
struct DrawVertex {
    glm::vec2 pos;
    uint8_t r, g, b, a;
    glm::vec2 uv;
};
static_assert(sizeof(DrawVertex) == 20);

enum class BlendMode : uint8_t { Alpha, Additive };

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool enabled = false;
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

// A run of triangles that share a texture (atlas page, -1 = untextured), clip rectangle and blend.
// The page BAKED_LAYER stands for the device's baked layer (see RenderWorld): the command's quad
// covers the screen and is copied from that picture pixel for pixel, without blending.
// LOWER_LAYER likewise stands for the baked layer's lower part (RenderDevice::BakeLower), copied
// pixel for pixel inside the command's clip rectangle.
struct DrawCommand {
    static constexpr int BAKED_LAYER = -2;
    static constexpr int LOWER_LAYER = -3;
    int page = -1;
    ClipRect clip;
    BlendMode blend = BlendMode::Alpha;
    int firstIndex = 0;
    int indexCount = 0;
};

// Everything drawn in a frame, in order: a vertex and index list cut into as few commands as
// the texture changes allow. Cleared and refilled each frame; its storage is kept, so a frame
// in steady state allocates nothing.
class DrawList {
public:
    void Clear();
    void SetClip(ClipRect clip) { clip_ = clip; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    const ClipRect& clip() const { return clip_; }

    // A quad with corners in order top-left, top-right, bottom-right, bottom-left (as seen
    // upright); uv = u0, v0, u1, v1 spans the same corners.
    void AddQuad(int page, const glm::vec2 corners[4], glm::vec4 uv, Color color);
    void AddQuad(int page, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color colors[4]);
    // Reserves n vertices and m indices in one run and gives where to write them; indices are
    // relative to the first reserved vertex.
    DrawVertex* AddMesh(int page, int vertexCount, const int* indices, int indexCount);
    // The baked layer over the whole w x h device-pixel screen, in a command of its own.
    void AddBakedLayer(float w, float h);
    // The baked layer's lower part over the w x h screen, inside the current clip rectangle.
    void AddLowerLayer(float w, float h);
    // Appends `other`'s triangles and commands (clips and blends as they were there).
    void Append(const DrawList& other);
    // Appends `other`'s triangles from index `firstIndex` to `endIndex` (a whole number of
    // triangles that use only vertices from `firstVertex` on), with their textures and blends;
    // with `clip` enabled, each command's clip is cut down to it (commands left with nothing to
    // draw are dropped). Each of its commands stays a command of its own.
    void AppendRange(const DrawList& other, std::size_t firstVertex, std::size_t firstIndex,
                     std::size_t endIndex, ClipRect clip = {});
    // Same triangles, textures, clips and blends, in the same order.
    bool SameAs(const DrawList& other) const;

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }

    static DrawVertex MakeVertex(glm::vec2 pos, Color c, glm::vec2 uv);

private:
    void Begin(int page, int indexCount);

    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawCommand> commands_;
    ClipRect clip_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
