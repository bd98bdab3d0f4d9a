#pragma once
#include <string>

#include "engine/render/ShapeRecipe.h"

namespace adventure {

// The eight items' pictures (the panels' chips, the placing cards, the floating label), one
// 128 x 128 icon per item type, drawn in the board's flat, outlined look ("adv/item_<type>").
engine::ShapeRecipe ItemRecipe(int itemType);
std::string ItemPictureName(int itemType);

// What the items put on the board while they act, all seen from above: the placing marker, the
// bomber plane (nose up), its bomb, a shotgun pellet, the rocket (nose up), the blast, the swap
// portal's swirl and the health pack's sparkle.
engine::ShapeRecipe TargetRecipe();
engine::ShapeRecipe PlaneRecipe();
engine::ShapeRecipe BombRecipe();
engine::ShapeRecipe PelletRecipe();
engine::ShapeRecipe RocketRecipe();
engine::ShapeRecipe BlastRecipe();
engine::ShapeRecipe SwirlRecipe();
engine::ShapeRecipe SparkleRecipe();

}  // namespace adventure
