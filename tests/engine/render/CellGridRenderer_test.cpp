/*
 * Checks that a grid of coloured cells becomes quads in a DrawList, and that cells are laid out
 * around their object. GridRig holds a scene with a camera and one grid, and the drawing tests
 * colour cells, build a frame and read back its commands and vertices. The layout test needs no
 * scene, since cell centres depend only on the grid's own size and cell size.
 */
#include "engine/render/CellGridRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderWorld.h"

#include "support/DefaultArtStore.h"

namespace engine {
namespace {

struct GridRig {
    GridRig() {
        world = &scene.AddSystem<RenderWorld>(DefaultArtForTests());
        world->SetScreen(ScreenInfo::Of(1280, 720));
        scene.CreateObject("Main Camera").AddComponent<Camera>();
        grid = &scene.CreateObject("Floor").AddComponent<CellGridRenderer>();
        grid->sprite = DefaultArtForTests().GetSprite("circle");
    }
    // Returns the rig's own list, so another Build changes what an earlier reference shows.
    const DrawList& Build() {
        world->BuildFrame(list);
        return list;
    }
    Scene scene;
    RenderWorld* world = nullptr;
    CellGridRenderer* grid = nullptr;
    DrawList list;
};

TEST(CellGridRenderer, AWholeGridIsOneRunOfTrianglesInTheCellsColours) {
    GridRig rig;
    rig.grid->Resize(8, 12, colors::White);
    rig.grid->SetColor(0, 0, {1.0f, 0.0f, 0.0f, 1.0f});
    rig.grid->SetColor(7, 11, {0.0f, 0.0f, 1.0f, 1.0f});
    const DrawList& list = rig.Build();
    ASSERT_EQ(list.commands().size(), 1u);
    // Each cell is two triangles, so 96 cells give 576 indices over 384 vertices.
    EXPECT_EQ(list.commands()[0].indexCount, 8 * 12 * 6);
    ASSERT_EQ(list.vertices().size(), 8u * 12u * 4u);
    // The first vertex belongs to cell (0, 0) and the last to cell (7, 11), so the two colours
    // also prove the order in which cells are written.
    EXPECT_EQ(list.vertices().front().r, 255);
    EXPECT_EQ(list.vertices().front().b, 0);
    EXPECT_EQ(list.vertices().back().b, 255);
    EXPECT_EQ(list.vertices().back().r, 0);
    // Row 0 is the top row and column 0 the left one: on screen (y down) above and left of the last.
    EXPECT_LT(list.vertices().front().pos.y, list.vertices().back().pos.y);
    EXPECT_LT(list.vertices().front().pos.x, list.vertices().back().pos.x);
}

TEST(CellGridRenderer, TransparentCellsAndOutOfRangeWritesDrawNothing) {
    GridRig rig;
    rig.grid->Resize(2, 3, {0.0f, 0.0f, 0.0f, 0.0f});
    rig.grid->SetColor(5, 0, colors::White);
    rig.grid->SetColor(0, -1, colors::White);
    EXPECT_TRUE(rig.Build().commands().empty());
    rig.grid->SetColor(1, 2, colors::White);
    EXPECT_EQ(rig.grid->GetColor(1, 2).a, 1.0f);
    // Reading outside the grid gives a transparent colour instead of failing.
    EXPECT_EQ(rig.grid->GetColor(9, 9).a, 0.0f);
    const DrawList& list = rig.Build();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].indexCount, 6);
}

TEST(CellGridRenderer, CellsSitRoundTheObjectRowsFromTheTop) {
    CellGridRenderer grid;
    grid.cellSize = {1.0f, 0.5f};
    grid.Resize(2, 4);
    // Four columns of width 1 span -2 to 2, so the first centre is at -1.5; two rows of height 0.5
    // put the centres at 0.25 and -0.25.
    EXPECT_FLOAT_EQ(grid.CellCenter(0, 0).x, -1.5f);
    EXPECT_FLOAT_EQ(grid.CellCenter(0, 0).y, 0.25f);
    EXPECT_FLOAT_EQ(grid.CellCenter(1, 3).x, 1.5f);
    EXPECT_FLOAT_EQ(grid.CellCenter(1, 3).y, -0.25f);
    // A negative count empties the grid in both directions, not just the bad one.
    grid.Resize(-1, 4);
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.columns(), 0);
}

}  // namespace
}  // namespace engine
