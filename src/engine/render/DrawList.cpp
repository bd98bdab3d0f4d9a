/*
 * Collects a frame's triangles into shared vertex and index arrays, cut into commands by texture
 * page, clip and blend. Quads go through AddMesh, which calls Begin to extend the last command or
 * open a new one under the current clip and blend. The append methods copy geometry from another
 * list and shift its indices to the new place. SameAs lets a caller tell whether two lists hold
 * the same drawing.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128; values outside 0 to 1 are clamped
// first.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

DrawVertex DrawList::MakeVertex(glm::vec2 pos, Color c, glm::vec2 uv) {
    return {pos, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), uv};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_ = {};
    blend_ = BlendMode::Alpha;
}

// Must run before the indices are appended, since a new command takes the current index count as
// its start. Only the last command is extended, which keeps the drawing order.
void DrawList::Begin(int page, int indexCount) {
    if (commands_.empty() || commands_.back().page != page || !(commands_.back().clip == clip_) ||
        commands_.back().blend != blend_) {
        DrawCommand cmd;
        cmd.page = page;
        cmd.clip = clip_;
        cmd.blend = blend_;
        cmd.firstIndex = static_cast<int>(indices_.size());
        commands_.push_back(cmd);
    }
    commands_.back().indexCount += indexCount;
}

void DrawList::AddQuad(int page, const glm::vec2 corners[4], glm::vec4 uv, Color color) {
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    const Color cs[4] = {color, color, color, color};
    AddQuad(page, corners, uvs, cs);
}

void DrawList::AddQuad(int page, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color colors[4]) {
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    DrawVertex* v = AddMesh(page, 4, QUAD, 6);
    for (int i = 0; i < 4; ++i) v[i] = MakeVertex(corners[i], colors[i], uvs[i]);
}

DrawVertex* DrawList::AddMesh(int page, int vertexCount, const int* indices, int indexCount) {
    Begin(page, indexCount);
    const int base = static_cast<int>(vertices_.size());
    // With 8 vertices already stored, a mesh index of 2 is stored as 10.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    vertices_.resize(vertices_.size() + static_cast<std::size_t>(vertexCount));
    // The pointer is good until the next call that adds vertices, because growth can move the
    // array. The caller fills in exactly vertexCount vertices.
    return vertices_.data() + base;
}

void DrawList::AddBakedLayer(float w, float h) {
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    // The layer is drawn unclipped with plain blending, and the caller's clip and blend are put
    // back for whatever comes next.
    const ClipRect clip = clip_;
    const BlendMode blend = blend_;
    clip_ = {};
    blend_ = BlendMode::Alpha;
    AddQuad(DrawCommand::BAKED_LAYER, corners, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), colors::White);
    clip_ = clip;
    blend_ = blend;
}

void DrawList::AddLowerLayer(float w, float h) {
    const glm::vec2 corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    // The clip is left in force here, unlike in AddBakedLayer; just the blend is swapped and
    // restored.
    const BlendMode blend = blend_;
    blend_ = BlendMode::Alpha;
    AddQuad(DrawCommand::LOWER_LAYER, corners, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), colors::White);
    blend_ = blend;
}

void DrawList::AppendRange(const DrawList& other, std::size_t firstVertex, std::size_t firstIndex,
                           std::size_t endIndex, ClipRect clip) {
    // Can be negative, hence the signed type. With 10 vertices here and firstVertex 4 it is 6, so
    // the other list's index 5 becomes 11, the second copied vertex.
    const int base = static_cast<int>(vertices_.size()) - static_cast<int>(firstVertex);
    bool copied = false;
    for (const DrawCommand& cmd : other.commands_) {
        // The part of this command that lies inside the wanted range: a command over indices 6 to
        // 18 and a range of 12 to 30 give 12 to 18.
        const std::size_t a = std::max(firstIndex, std::size_t(cmd.firstIndex));
        const std::size_t b = std::min(endIndex, std::size_t(cmd.firstIndex + cmd.indexCount));
        if (a >= b) continue;
        ClipRect c = cmd.clip;
        if (clip.enabled) {
            if (!c.enabled) c = clip;
            else {
                const int x0 = std::max(c.x, clip.x), y0 = std::max(c.y, clip.y);
                const int x1 = std::min(c.x + c.w, clip.x + clip.w),
                          y1 = std::min(c.y + c.h, clip.y + clip.h);
                // Clips that only touch or lie apart leave nothing to draw, so the command is
                // dropped before any vertices are copied for it.
                if (x1 <= x0 || y1 <= y0) continue;
                c = {x0, y0, x1 - x0, y1 - y0, true};
            }
        }
        if (!copied) {  // the vertices once, on the first command that draws
            // Copies through to the end of the other list's vertices, not just those the range
            // uses, so the single offset in base fits every index.
            vertices_.insert(vertices_.end(), other.vertices_.begin() + std::ptrdiff_t(firstVertex),
                             other.vertices_.end());
            copied = true;
        }
        // A command of its own for each one there, even where two now share a clip: the device
        // then sees the same runs of triangles as there (the software renderer pairs triangles
        // into rectangles within a run).
        commands_.push_back({cmd.page, c, cmd.blend, static_cast<int>(indices_.size()), int(b - a)});
        for (std::size_t i = a; i < b; ++i) indices_.push_back(other.indices_[i] + base);
    }
}

// `other` must be a different list, since its arrays are read while this one's grow. A first
// command that carries on with the same page, clip and blend is merged into the last one here.
void DrawList::Append(const DrawList& other) {
    const int base = static_cast<int>(vertices_.size());
    const int firstIndex = static_cast<int>(indices_.size());
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int i : other.indices_) indices_.push_back(base + i);
    for (DrawCommand cmd : other.commands_) {
        cmd.firstIndex += firstIndex;
        const DrawCommand* last = commands_.empty() ? nullptr : &commands_.back();
        if (last && last->page == cmd.page && last->clip == cmd.clip && last->blend == cmd.blend &&
            last->firstIndex + last->indexCount == cmd.firstIndex)
            commands_.back().indexCount += cmd.indexCount;
        else commands_.push_back(cmd);
    }
}

// Sizes are checked first, so the byte comparison at the end stays within both arrays. Comparing
// bytes is stricter than comparing numbers: 0.0 and -0.0 count as different.
bool DrawList::SameAs(const DrawList& other) const {
    if (vertices_.size() != other.vertices_.size() || indices_ != other.indices_ ||
        commands_.size() != other.commands_.size())
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const DrawCommand &a = commands_[i], &b = other.commands_[i];
        if (a.page != b.page || !(a.clip == b.clip) || a.blend != b.blend || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount)
            return false;
    }
    // DrawVertex has no padding (20 bytes of data): comparing bytes compares every field.
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(DrawVertex)) == 0;
}

}  // namespace engine
