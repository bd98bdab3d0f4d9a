#pragma once
#include <optional>
#include <string>

#include "engine/render/ShapeRecipe.h"

namespace engine {

// Writes a shape recipe as an SVG document of the same size, so a picture drawn by our art can
// also be shipped where a scalable file is wanted (the desktop icon). Covers fills, vertical
// gradients, inward outlines of single-shape layers, offsets and soft edges (as a blur).
// Gives nothing for what SVG cannot say the same way: cuts, erasing, inflating, or an outline
// around a union of shapes (outlining each shape would draw lines inside the union).
std::optional<std::string> RecipeToSvg(const ShapeRecipe& recipe);

}  // namespace engine
