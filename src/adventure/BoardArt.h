#pragma once
#include <string>

#include "adventure/AdventureTypes.h"
#include "engine/render/ShapeRecipe.h"

namespace adventure {

struct BoardLayout;
struct BoardsContent;

// The board's pictures, drawn from shape recipes in the game's flat, outlined look.
inline constexpr float BOARD_PPU = 56.0f;

// The island of a board: ripples, shore, ground, paths, start pad and decorations, as one picture
// covering the board's whole size.
engine::ShapeRecipe BoardRecipe(const BoardsContent& content, const BoardLayout& board);
// The open sea around a board, lighter at the top and deeper at the bottom, drawn stretched to
// SEA_SIZE x SEA_SIZE world units behind the island so that no screen shape shows its edge.
inline constexpr float SEA_SIZE = 120.0f;
engine::ShapeRecipe SeaRecipe(const BoardLayout& board);
// The map picker's picture of a board (320 x 200).
engine::ShapeRecipe BoardIconRecipe(const BoardsContent& content, const BoardLayout& board);
// One box kind: a rounded tile with its mark ("adv/box_<Kind>").
engine::ShapeRecipe BoxRecipe(AdventureBoxType type);
// A land once claimed: the land tile in white, tinted with its owner's colour where it is drawn
// ("adv/land_owned").
engine::ShapeRecipe OwnedLandRecipe();
std::string BoxPictureName(AdventureBoxType type);
// The light rim of a free box, the chest (closed, open with its cup), the die face, the shield
// bubble, the poison cloud and the three held weapons.
engine::ShapeRecipe BoxEdgeRecipe();
engine::ShapeRecipe ChestRecipe(bool open);
engine::ShapeRecipe DieRecipe();
engine::ShapeRecipe ShieldRecipe();
engine::ShapeRecipe SmokeRecipe();
engine::ShapeRecipe ShotgunRecipe();
engine::ShapeRecipe RocketLauncherRecipe();
engine::ShapeRecipe MagnetRecipe();

}  // namespace adventure
