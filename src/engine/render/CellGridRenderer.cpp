/*
 * Holds a row-by-row array of cell colours and turns the visible ones into one mesh each time Emit
 * runs. Resize sets the shape and must come before SetColor has any effect, since a new grid has
 * no cells. Emit counts the visible cells, extends a reusable index pattern to fit, then writes
 * four vertices for each of them.
 */
#include "engine/render/CellGridRenderer.h"

#include <glm/common.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"

namespace engine {

void CellGridRenderer::Resize(int rows, int columns, Color fill) {
    rows_ = std::max(0, rows);
    // If either count is zero both end up zero, so rows() and columns() agree that the grid is
    // empty.
    columns_ = rows_ > 0 ? std::max(0, columns) : 0;
    if (columns_ == 0) rows_ = 0;
    colors_.assign(static_cast<std::size_t>(rows_ * columns_), fill);
    indices_.clear();
    // Six indices for each cell is the most Emit can need, so its push_backs do not reallocate.
    indices_.reserve(colors_.size() * 6);
}

void CellGridRenderer::SetColor(int row, int column, Color c) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
    colors_[static_cast<std::size_t>(row * columns_ + column)] = c;
}

Color CellGridRenderer::GetColor(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {0.0f, 0.0f, 0.0f, 0.0f};
    return colors_[static_cast<std::size_t>(row * columns_ + column)];
}

void CellGridRenderer::Fill(Color c) { std::fill(colors_.begin(), colors_.end(), c); }

glm::vec2 CellGridRenderer::CellCenter(int row, int column) const {
    // With 3 columns of width 1 the centres fall at x = -1, 0 and 1; row 0 gets the largest y.
    return {cellSize.x * (static_cast<float>(column) - (static_cast<float>(columns_) - 1.0f) * 0.5f),
            cellSize.y * ((static_cast<float>(rows_) - 1.0f) * 0.5f - static_cast<float>(row))};
}

void CellGridRenderer::Emit(FrameContext& ctx) {
    int drawn = 0;
    // The count sizes the mesh reserved below, so it must pick the same cells as the alpha test in
    // the drawing loop.
    for (const Color& c : colors_) drawn += c.a > 0.0f ? 1 : 0;
    if (drawn == 0) return;
    // The index pattern only grows: a frame with as many cells as before writes nothing new.
    for (int k = static_cast<int>(indices_.size()) / 6; k < drawn; ++k) {
        const int b = k * 4;
        // Two triangles to a quad: k = 1 gives 4, 5, 6 and 4, 6, 7.
        for (int i : {b, b + 1, b + 2, b, b + 2, b + 3}) indices_.push_back(i);
    }
    const Transform& t = transform();
    const Affine2 m = ctx.worldToDevice * Affine2::TRS(t.position(), t.rotation(), t.lossyScale());
    const int page = sprite ? sprite->DrawnPage() : -1;
    const glm::vec4 uv = sprite ? sprite->uv : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    // An inset above half the cell size gives a quad of no area instead of one turned inside out.
    const glm::vec2 half = glm::max(cellSize * 0.5f - glm::vec2(inset), glm::vec2(0.0f));
    DrawVertex* v = ctx.list.AddMesh(page, drawn * 4, indices_.data(), drawn * 6);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const Color& col = colors_[static_cast<std::size_t>(r * columns_ + c)];
            if (col.a <= 0.0f) continue;
            const glm::vec2 p = CellCenter(r, c);
            // Top-left, top-right, bottom-right, bottom-left, as a sprite's quad.
            const glm::vec2 corners[4] = {
                m.Apply({p.x - half.x, p.y + half.y}), m.Apply({p.x + half.x, p.y + half.y}),
                m.Apply({p.x + half.x, p.y - half.y}), m.Apply({p.x - half.x, p.y - half.y})};
            for (int i = 0; i < 4; ++i) *v++ = DrawList::MakeVertex(corners[i], col, uvs[i]);
        }
}

}  // namespace engine
