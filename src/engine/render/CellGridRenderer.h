#pragma once
#include <glm/vec2.hpp>

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer2D.h"

namespace engine {

struct Sprite;

// A grid of cells drawn as one batched mesh: each cell is a copy of `sprite` (or a plain square
// without one) tinted by the cell's own colour. A painted floor of hundreds of tiles is one run
// of triangles in the frame, not one draw per tile, and recolouring a cell is a store.
//
// The grid is centred on its object, rows from the top (row 0) down and columns from the left:
// cell (row, column) sits at x = size.x * (column - (columns - 1) / 2), y = size.y * ((rows - 1) / 2
// - row), in the object's frame (its pose and scale apply). A cell whose colour is fully
// transparent is skipped.
class CellGridRenderer : public Renderer2D {
public:
    const Sprite* sprite = nullptr;
    // One cell's size in world units, and the gap left round each drawn cell.
    glm::vec2 cellSize{1.0f, 1.0f};
    float inset = 0.0f;

    // Sets the grid's shape; every cell starts as `fill`. Negative counts give an empty grid.
    void Resize(int rows, int columns, Color fill = colors::White);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Out-of-range cells are ignored (Set) or read as transparent (Get).
    void SetColor(int row, int column, Color c);
    Color GetColor(int row, int column) const;
    void Fill(Color c);
    // The centre of a cell in the object's frame.
    glm::vec2 CellCenter(int row, int column) const;

    void Emit(FrameContext& ctx) override;

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<Color> colors_;
    std::vector<int> indices_;  // six per drawn cell, relative to the cell run's first vertex
};

}  // namespace engine
