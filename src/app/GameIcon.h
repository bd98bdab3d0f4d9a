#pragma once
#include <string>
#include <vector>

#include "engine/render/ShapeRecipe.h"

namespace app {

// The game's icon, drawn with our shape art: four seat-coloured heads around a gold star on a
// rounded tile. size is the edge in pixels; small sizes leave out the faces and highlights,
// which would only blur at that scale.
engine::ShapeRecipe GameIconRecipe(int size);

// The edges the desktop's icon theme wants.
const std::vector<int>& GameIconSizes();

// Writes the icon into dir (made if missing) as the icon theme lays it out:
// <size>x<size>/apps/partygame.png for every size of GameIconSizes() and
// scalable/apps/partygame.svg. Returns the process exit code.
int RunExportIcon(const std::string& dir);

}  // namespace app
