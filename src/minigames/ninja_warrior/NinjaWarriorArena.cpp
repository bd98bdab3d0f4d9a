// Builds Ninja Warrior's scene content: the controller, its three dojo arenas (floor picture,
// walls and pillars), and the templates of the jointed ninja, the dart item, the dart and the hit
// spark.
#include <fmt/format.h>
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PoolItem.h"
#include "minigames/ninja_warrior/DartItem.h"
#include "minigames/ninja_warrior/NinjaWarriorAI.h"
#include "minigames/ninja_warrior/NinjaWarriorController.h"
#include "minigames/ninja_warrior/NinjaWarriorGame.h"
#include "minigames/ninja_warrior/NinjaWarriorPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using P = engine::ShapePrimitive;
using engine::ShapeRecipe;

constexpr float PPU = 48.0f;
// Parts of a figure add 3 to 12 to this, so a ninja fills orders 13 to 22 and stays under the
// item, the darts and the sparks.
constexpr int NINJA_ORDER = 10;
constexpr int ITEM_ORDER = 30;
constexpr int DART_ORDER = 40;
constexpr int FX_ORDER = 50;
// The figure's size against the table below (1: about 1.1 units from head to toe).
constexpr float FIGURE = 1.4f;

// One arena's colours, pattern, pillars and starting places. The defaults are the look of the
// first map; the other two override what differs. A pattern name other than "tatami" or "stone" is
// drawn as planks.
struct NinjaMap {
    std::string name;
    Color floor{0.86f, 0.70f, 0.46f, 1.0f};
    Color floorAlt{0.80f, 0.63f, 0.40f, 1.0f};
    Color wall{0.45f, 0.30f, 0.22f, 1.0f};
    Color backdrop{0.25f, 0.18f, 0.16f, 1.0f};
    // "planks", "tatami" or "stone".
    std::string pattern = "planks";
    // Pillars inside the field only; the fence around it comes from the size, corner and thickness
    // in NinjaArena.
    std::vector<arena::Wall> walls;
    std::array<glm::vec2, 4> spawn{glm::vec2(-4.5f, -2.2f), glm::vec2(-4.5f, 2.2f), glm::vec2(4.5f, 2.2f),
                                   glm::vec2(4.5f, -2.2f)};
};

// The fence's shape is shared by the maps, so changing it here moves the walls, their picture and
// the field size the computer players steer by in all of them.
struct NinjaArena {
    glm::vec2 halfSize{6.6f, 4.2f};
    float corner = 1.4f;
    float thickness = 0.5f;
    std::vector<NinjaMap> maps;
};

// Builds the complete arena in code, so there are three maps even with no data file. LoadArena
// lays the file's values over this one.
NinjaArena DefaultArena() {
    NinjaArena a;
    NinjaMap dojo;
    dojo.name = "Dojo";
    NinjaMap garden;
    garden.name = "Bamboo Garden";
    garden.pattern = "tatami";
    garden.floor = {0.74f, 0.80f, 0.50f, 1.0f};
    garden.floorAlt = {0.66f, 0.73f, 0.44f, 1.0f};
    garden.wall = {0.30f, 0.52f, 0.28f, 1.0f};
    garden.walls = {{{-2.2f, 0.0f}, {0.9f, 0.9f}, 0.0f}, {{2.2f, 0.0f}, {0.9f, 0.9f}, 0.0f}};
    NinjaMap roof;
    roof.name = "Temple Roof";
    roof.pattern = "stone";
    roof.floor = {0.64f, 0.66f, 0.72f, 1.0f};
    roof.floorAlt = {0.56f, 0.58f, 0.65f, 1.0f};
    roof.wall = {0.62f, 0.22f, 0.20f, 1.0f};
    roof.walls = {{{0.0f, 2.4f}, {0.5f, 1.2f}, 0.0f}, {{0.0f, -2.4f}, {0.5f, 1.2f}, 0.0f}};
    // The place in this list is the map's number: the file's entries, the map objects and the
    // icons are matched by it.
    a.maps = {dojo, garden, roof};
    return a;
}

// Starts from the defaults and overwrites what the file gives, so a missing file or field leaves a
// usable value. An entry of the wrong type is passed over.
NinjaArena LoadArena() {
    NinjaArena a = DefaultArena();
    const auto j = arena::Load("ninja_warrior");
    if (!j) return a;
    // Each axis is held to its own range, so a file value of 10 by 2 becomes 7.5 by 3.
    a.halfSize = glm::clamp(arena::Vec2(*j, "halfSize", a.halfSize), glm::vec2(3.0f), glm::vec2(7.5f, 4.4f));
    a.corner = std::clamp(arena::Float(*j, "corner", a.corner), 0.0f, 3.0f);
    if (j->contains("maps") && (*j)["maps"].is_array()) {
        const auto& maps = (*j)["maps"];
        // Stops at the shorter list: a fourth entry in the file adds no map, and with only one
        // entry the other two maps keep their defaults.
        for (std::size_t i = 0; i < maps.size() && i < a.maps.size(); ++i) {
            const auto& m = maps[i];
            if (!m.is_object()) continue;
            NinjaMap& out = a.maps[i];
            if (m.contains("name") && m["name"].is_string()) out.name = m["name"].get<std::string>();
            if (m.contains("pattern") && m["pattern"].is_string())
                out.pattern = m["pattern"].get<std::string>();
            out.floor = arena::ColorOf(m, "floor", out.floor);
            out.floorAlt = arena::ColorOf(m, "floorAlt", out.floorAlt);
            out.wall = arena::ColorOf(m, "wall", out.wall);
            out.backdrop = arena::ColorOf(m, "backdrop", out.backdrop);
            out.spawn = arena::Seats(m, "spawn", out.spawn);
            if (m.contains("walls") && m["walls"].is_array()) {
                // The file's list replaces the default pillars instead of adding to them; an empty
                // array gives a map without pillars, while leaving the field out keeps the
                // defaults.
                out.walls.clear();
                for (const auto& w : m["walls"]) {
                    if (!w.is_object()) continue;
                    arena::Wall wall;
                    wall.pos = arena::Vec2(w, "pos", wall.pos);
                    // A zero or negative size would leave no proper box for the collider, so both
                    // sides are at least 0.1.
                    wall.size = glm::max(arena::Vec2(w, "size", wall.size), glm::vec2(0.1f));
                    wall.rot = arena::Float(w, "rot", 0.0f);
                    out.walls.push_back(wall);
                }
            }
        }
    }
    return a;
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};

// A wall piece's four corners in a picture frame.
P WallShape(const arena::PixelFrame& f, const arena::Wall& w, float grow = 0.0f) {
    // The size grows in world units before scaling, so grow = -0.2 draws a 0.9 pillar 0.7 wide.
    // The angle changes sign because picture y runs down while world y runs up.
    return P::RoundedBox(f.Px(w.pos), (w.size + glm::vec2(grow)) * f.ppu, 6.0f, -w.rot);
}

// Paints the whole view as one still picture, back to front: backdrop, floor, pattern, a frame
// that hides the pattern's overhang, rings, shadows, walls and lanterns. The order matters, since
// each layer covers the ones before it. The picture only shows the walls; their colliders are
// built from the same numbers in MakeNinjaWarrior.
ShapeRecipe FloorRecipe(const NinjaArena& a, const NinjaMap& m) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    r.Add(P::RoundedBox(VIEW.Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), m.backdrop);
    const std::vector<arena::Wall> outer = arena::OctagonWalls(a.halfSize, a.corner, a.thickness);
    // The floor inside the walls.
    engine::ShapeLayer& floor =
        r.Add(P::RoundedBox(VIEW.Px({0, 0}), a.halfSize * 2.0f * PPU, 30.0f), m.floor);
    floor.gradient = true;
    floor.fillBottom = Mix(m.floor, m.floorAlt, 0.6f);
    // Points at the pattern's layer inside the recipe once the first shape has opened it. The
    // later shapes join that layer, so no other layer is added until the pattern is finished.
    engine::ShapeLayer* alt = nullptr;
    const glm::vec2 h = a.halfSize;
    const auto add = [&](P s) {
        if (!alt) alt = &r.Add(s, m.floorAlt);
        else alt->shapes.push_back(s);
    };
    if (m.pattern == "tatami") {
        // Mats of two by one, laid in a pinwheel.
        for (float x = -h.x; x < h.x; x += 2.0f)
            for (float y = -h.y; y < h.y; y += 2.0f) {
                // Cells are two by two and alternate like a chessboard. The cell at the lower left
                // is column 0, row 0, an even sum, so its mat lies flat; its neighbour's sum is 1
                // and its mat stands upright.
                const bool turn = (static_cast<int>(std::floor((x + h.x) / 2.0f)) +
                                   static_cast<int>(std::floor((y + h.y) / 2.0f))) %
                                      2 ==
                                  0;
                if (turn) {
                    add(P::RoundedBox(VIEW.Px({x + 1.0f, y + 0.5f}), glm::vec2(1.9f, 0.9f) * PPU, 4.0f));
                } else {
                    add(P::RoundedBox(VIEW.Px({x + 0.5f, y + 1.0f}), glm::vec2(0.9f, 1.9f) * PPU, 4.0f));
                }
            }
    } else if (m.pattern == "stone") {
        // Slabs go on squares whose indices add up to an even number. At x = -6.6, y = -4.2 the
        // indices are -6 and -4, so a slab is laid; one step right gives -5 and a sum of -9, whose
        // remainder is -1, and the square stays bare.
        for (float x = -h.x; x < h.x; x += 1.2f)
            for (float y = -h.y; y < h.y; y += 1.2f)
                if ((static_cast<int>(std::floor(x / 1.2f)) + static_cast<int>(std::floor(y / 1.2f))) % 2 ==
                    0)
                    add(P::RoundedBox(VIEW.Px({x + 0.6f, y + 0.6f}), glm::vec2(1.1f) * PPU, 8.0f));
    } else {
        // Long planks, their joints staggered.
        for (float y = -h.y; y < h.y; y += 0.6f) {
            const int row = static_cast<int>(std::floor((y + h.y) / 0.6f));
            if (row % 2 == 0)
                add(P::RoundedBox(VIEW.Px({0.0f, y + 0.3f}), glm::vec2(h.x * 2.0f, 0.5f) * PPU, 2.0f));
        }
    }
    // Nothing of the pattern shows past the floor's edge.
    engine::ShapeLayer& edge =
        r.Add(P::RoundedBox(VIEW.Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), m.backdrop);
    // The hole has the floor's size and rounding. With a half width of 6.6 the last column of mats
    // starts at 5.4 and its cell runs to 7.4, so what lies past the edge vanishes under this
    // frame.
    edge.cuts.push_back(P::RoundedBox(VIEW.Px({0, 0}), a.halfSize * 2.0f * PPU, 30.0f));
    // A fighting ring painted in the middle.
    r.Add(P::Ring(VIEW.Px({0, 0}), 2.6f * PPU, 6.0f), Color{1.0f, 1.0f, 1.0f, 0.35f});
    r.Add(P::Ring(VIEW.Px({0, 0}), 0.6f * PPU, 4.0f), Color{1.0f, 1.0f, 1.0f, 0.25f});
    // The walls with their shadows, then their tops.
    engine::ShapeLayer& shadow = r.Add(WallShape(VIEW, outer[0]), SHADOW);
    for (std::size_t i = 1; i < outer.size(); ++i) shadow.shapes.push_back(WallShape(VIEW, outer[i]));
    for (const arena::Wall& w : m.walls) shadow.shapes.push_back(WallShape(VIEW, w));
    shadow.offset = {0.0f, 8.0f};
    shadow.softness = 6.0f;
    engine::ShapeLayer& walls = r.Add(WallShape(VIEW, outer[0]), m.wall, 4.0f, OUTLINE);
    for (std::size_t i = 1; i < outer.size(); ++i) walls.shapes.push_back(WallShape(VIEW, outer[i]));
    for (const arena::Wall& w : m.walls) walls.shapes.push_back(WallShape(VIEW, w));
    walls.gradient = true;
    walls.fillBottom = Mix(m.wall, OUTLINE, 0.3f);
    // The first pillar opens the layer, so a map without pillars, such as the Dojo by default, has
    // to skip it. Only pillars get a lighter top; the fence has none.
    if (!m.walls.empty()) {
        engine::ShapeLayer& tops =
            r.Add(WallShape(VIEW, m.walls[0], -0.2f), Mix(m.wall, engine::colors::White, 0.25f));
        for (std::size_t i = 1; i < m.walls.size(); ++i)
            tops.shapes.push_back(WallShape(VIEW, m.walls[i], -0.2f));
    }
    // Lanterns in the four corners of the wall.
    for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)}) {
        // Pulled in from the field's corner by 0.35 of the cut: with the default sizes 0.49 on
        // both axes, so a lantern hangs at 6.11 by 3.71.
        const glm::vec2 p = VIEW.Px(c * (h - glm::vec2(a.corner * 0.35f)));
        r.Add(P::RoundedBox(p, {22, 30}, 8.0f), {0.95f, 0.35f, 0.25f, 1.0f}, 3.0f, OUTLINE);
        r.Add(P::RoundedBox(p, {10, 18}, 4.0f), {1.0f, 0.85f, 0.4f, 1.0f});
    }
    return r;
}

// The pieces of a ninja, white where they are tinted (suit or seat colour).
ShapeRecipe LimbRecipe() {
    ShapeRecipe r;
    r.width = 32;
    r.height = 72;
    // The 72 pixels of height stand for 0.32 units, the length the table gives an upper arm before
    // FIGURE is applied.
    r.pixelsPerUnit = 72.0f / 0.32f;
    engine::ShapeLayer& l = r.Add(P::Capsule({16, 14}, {16, 58}, 11), engine::colors::White, 4.0f, OUTLINE);
    l.gradient = true;
    l.fillBottom = {0.85f, 0.85f, 0.88f, 1.0f};
    return r;
}

ShapeRecipe FistRecipe() {
    ShapeRecipe r;
    r.width = 36;
    r.height = 72;
    r.pixelsPerUnit = 72.0f / 0.32f;
    r.Add(P::Capsule({18, 12}, {18, 44}, 10), engine::colors::White, 4.0f, OUTLINE);
    // The fist sits at the lower end of the picture because the piece hangs down from its elbow
    // hinge.
    r.Add(P::Circle({18, 54}, 14), engine::colors::White, 4.0f, OUTLINE);
    return r;
}

ShapeRecipe HeadRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.46f;
    engine::ShapeLayer& h = r.Add(P::Circle({48, 48}, 40), engine::colors::White, 5.0f, OUTLINE);
    h.gradient = true;
    h.fillBottom = {0.82f, 0.82f, 0.86f, 1.0f};
    // The mask's eye slit with two eyes, and the knot of the band at the back.
    r.Add(P::RoundedBox({48, 44}, {64, 20}, 9), {1.0f, 0.93f, 0.82f, 1.0f}, 3.0f, OUTLINE);
    r.Add(P::Circle({38, 44}, 4.5f), OUTLINE);
    r.Add(P::Circle({58, 44}, 4.5f), OUTLINE);
    r.Add(P::RoundedBox({48, 26}, {76, 9}, 4), {0.92f, 0.22f, 0.22f, 1.0f}, 2.5f, OUTLINE);
    return r;
}

ShapeRecipe TorsoRecipe() {
    ShapeRecipe r;
    r.width = 72;
    r.height = 88;
    r.pixelsPerUnit = 88.0f / 0.42f;
    engine::ShapeLayer& b =
        r.Add(P::RoundedBox({36, 44}, {62, 78}, 22), engine::colors::White, 5.0f, OUTLINE);
    b.gradient = true;
    b.fillBottom = {0.82f, 0.82f, 0.86f, 1.0f};
    r.Add(P::Polygon({{20, 8}, {36, 36}, {52, 8}}), {0.85f, 0.85f, 0.88f, 1.0f}, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe HipsRecipe() {
    ShapeRecipe r;
    r.width = 72;
    r.height = 64;
    r.pixelsPerUnit = 64.0f / 0.3f;
    r.Add(P::RoundedBox({36, 32}, {62, 52}, 18), engine::colors::White, 5.0f, OUTLINE);
    r.Add(P::RoundedBox({36, 14}, {62, 10}, 4), {0.92f, 0.22f, 0.22f, 1.0f}, 2.5f, OUTLINE);
    return r;
}

ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 40;
    r.pixelsPerUnit = 40.0f / 0.2f;
    r.Add(SeatEmblem(seat, {20, 20}, 11.0f), engine::colors::White, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe ItemRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.8f;
    engine::ShapeLayer& glow = r.Add(P::Circle({48, 48}, 44), {1.0f, 0.9f, 0.4f, 0.45f});
    glow.softness = 10.0f;
    r.Add(P::Circle({48, 48}, 30), {0.30f, 0.30f, 0.38f, 1.0f}, 5.0f, OUTLINE);
    r.Add(P::Star({48, 48}, 4, 24, 8, 45.0f), {0.86f, 0.88f, 0.94f, 1.0f}, 3.0f, OUTLINE);
    r.Add(P::Circle({48, 48}, 5), OUTLINE);
    return r;
}

ShapeRecipe DartRecipe() {
    ShapeRecipe r;
    r.width = r.height = 48;
    r.pixelsPerUnit = 48.0f / 0.36f;
    r.Add(P::Star({24, 24}, 4, 21, 6), {0.86f, 0.88f, 0.94f, 1.0f}, 3.0f, OUTLINE);
    r.Add(P::Circle({24, 24}, 4), OUTLINE);
    return r;
}

ShapeRecipe SparkRecipe() {
    ShapeRecipe r;
    r.width = r.height = 64;
    r.pixelsPerUnit = 64.0f / 0.7f;
    r.Add(P::Star({32, 32}, 8, 30, 12), {1.0f, 0.85f, 0.3f, 1.0f}, 3.0f, OUTLINE);
    return r;
}

// A piece of the figure: its own body, collider and hinge to the parent piece.
struct PieceLayout {
    NinjaPiece piece;
    int parent;  // index of the parent piece, -1 for the root
    // Where the piece hinges on its parent, in the parent's own axes and before FIGURE is applied.
    // The piece's origin is this hinge, not its middle.
    glm::vec2 at;
    glm::vec2 colliderSize;  // capsule (vertical) or box
    // Moves both picture and collider away from the hinge, so they stay on top of each other.
    glm::vec2 lookOffset;
    glm::vec2 lookSize;
    int art;  // 0 limb, 1 fist, 2 head, 3 torso, 4 hips
    // Degrees the hinge may turn to either side; the root has no hinge, so its 0 is not used.
    float limit;
    bool attacker;
};

// The row number is the piece's index in the arrays of NinjaDataPlayer filled below, and parent
// refers to it too, so moving a row means renumbering the parents and the build order. The left
// arm, for example, runs from row 1, the torso, through row 3 to row 4, the fist.
const PieceLayout PIECES[NINJA_PIECES] = {
    {NinjaPiece::head, 1, {0.0f, 0.2f}, {0.36f, 0.36f}, {0.0f, 0.17f}, {0.46f, 0.46f}, 2, 35.0f, false},
    {NinjaPiece::body_Up, -1, {0.0f, 0.0f}, {0.34f, 0.38f}, {0.0f, 0.0f}, {0.36f, 0.42f}, 3, 0.0f, false},
    {NinjaPiece::body_Down, 1, {0.0f, -0.17f}, {0.3f, 0.22f}, {0.0f, -0.1f}, {0.34f, 0.3f}, 4, 25.0f, false},
    {NinjaPiece::hand_Top_L,
     1,
     {-0.22f, 0.12f},
     {0.12f, 0.28f},
     {0.0f, -0.12f},
     {0.13f, 0.32f},
     0,
     100.0f,
     false},
    {NinjaPiece::hand_Down_L,
     3,
     {0.0f, -0.25f},
     {0.14f, 0.28f},
     {0.0f, -0.12f},
     {0.15f, 0.32f},
     1,
     90.0f,
     true},
    {NinjaPiece::hand_Top_R,
     1,
     {0.22f, 0.12f},
     {0.12f, 0.28f},
     {0.0f, -0.12f},
     {0.13f, 0.32f},
     0,
     100.0f,
     false},
    {NinjaPiece::hand_Down_R,
     5,
     {0.0f, -0.25f},
     {0.14f, 0.28f},
     {0.0f, -0.12f},
     {0.15f, 0.32f},
     1,
     90.0f,
     true},
    {NinjaPiece::foot_Top_L,
     2,
     {-0.09f, -0.17f},
     {0.13f, 0.3f},
     {0.0f, -0.13f},
     {0.14f, 0.33f},
     0,
     60.0f,
     false},
    {NinjaPiece::foot_Down_L,
     7,
     {0.0f, -0.27f},
     {0.13f, 0.3f},
     {0.0f, -0.13f},
     {0.14f, 0.33f},
     0,
     70.0f,
     true},
    {NinjaPiece::foot_Top_R,
     2,
     {0.09f, -0.17f},
     {0.13f, 0.3f},
     {0.0f, -0.13f},
     {0.14f, 0.33f},
     0,
     60.0f,
     false},
    {NinjaPiece::foot_Down_R,
     9,
     {0.0f, -0.27f},
     {0.13f, 0.3f},
     {0.0f, -0.13f},
     {0.14f, 0.33f},
     0,
     70.0f,
     true},
};

// A limb's outline as one convex piece of six corners, its ends pointed where the picture's are
// round (a pixel or so inside them): a capsule would be two circles and a box, three shapes for
// the physics to pair, sort and collide every step where one does the same work.
engine::ColliderDef LimbShape(glm::vec2 size, glm::vec2 offset) {
    // For a table size of 0.12 by 0.28, r is 0.06 and half is 0.08, so the tips stand 0.14 above
    // and below the middle, which gives the full length.
    const float r = size.x * 0.5f;
    // A piece wider than tall would make this negative and the outline would cross itself.
    const float half = std::max(size.y * 0.5f - r, 0.0f);
    std::vector<glm::vec2> points;
    points.reserve(6);
    // Listed in order around the outline, counter-clockwise from the upper right corner, since a
    // polygon's corners must follow one another.
    for (const glm::vec2 p : {glm::vec2(r, half), glm::vec2(0.0f, half + r), glm::vec2(-r, half),
                              glm::vec2(-r, -half), glm::vec2(0.0f, -half - r), glm::vec2(r, -half)})
        points.push_back(p + offset);
    return engine::ColliderDef::Polygon(std::move(points));
}

// art is indexed by PieceLayout::art and emblems by seat, so the order they are filled in
// MakeNinjaWarrior has to match the numbers in the table.
struct NinjaLooks {
    std::array<const engine::Sprite*, 5> art{};
    std::array<const engine::Sprite*, 4> emblems{};
};

// Builds one ninja on the object o as a tree of hinged bodies and hands the player pointers to the
// bodies, bones, joints, pictures and damage parts, stored by row of PIECES. The torso is o
// itself. This only assembles the figure; tints and health are not set here.
void BuildNinjaFigure(engine::GameObject& o, NinjaWarriorPlayer& p, const NinjaLooks& looks) {
    engine::Scene& scene = o.scene();
    const engine::Tag playerTag = framework::ObjectTags::Tags().player;
    std::array<engine::GameObject*, NINJA_PIECES> objects{};
    // The upper body is the player's own object; every other piece hangs from its parent, so the
    // root comes first and each parent before its children.
    const int order[NINJA_PIECES] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int k = 0; k < NINJA_PIECES; ++k) {
        const int i = order[k];
        const PieceLayout& layout = PIECES[i];
        engine::GameObject* piece = &o;
        if (layout.parent >= 0) {
            piece = &scene.CreateObject(fmt::format("Piece {}", i),
                                        objects[static_cast<std::size_t>(layout.parent)]);
            piece->transform().SetLocalPosition(layout.at * FIGURE);
            piece->transform().SetLocalRotation(NinjaDataPlayer::RestAngle(layout.piece));
        }
        piece->SetTag(playerTag);
        objects[static_cast<std::size_t>(i)] = piece;
        const bool root = layout.parent < 0;
        const glm::vec2 size = layout.colliderSize * FIGURE;
        const glm::vec2 offset = layout.lookOffset * FIGURE;
        engine::ColliderDef shape = layout.art == 2   ? engine::ColliderDef::Circle(size.x * 0.5f, offset)
                                    : layout.art >= 3 ? engine::ColliderDef::Box(size, offset)
                                                      : LimbShape(size, offset);
        shape.friction = 0.2f;
        shape.bounciness = 0.2f;
        // A figure nobody pushes settles and sleeps (a person's idle seat, a waiting script): a
        // push, a blow or a hinge pulling at it wakes the whole figure.
        engine::Rigidbody2D& body = engine::AddBody(*piece, {.mass = root ? 1.0f : 0.2f,
                                                             .drag = 1.5f,
                                                             .angularDrag = 4.0f,
                                                             .gravityScale = 0.0f,
                                                             .sleepingAllowed = true,
                                                             .colliders = {shape}});
        // Stored before any child is built, because the child's joint looks its parent's body up
        // here.
        p.ninjaDataPlayer.bodies[static_cast<std::size_t>(i)] = &body;
        p.ninjaDataPlayer.bones[static_cast<std::size_t>(i)] = &piece->transform();
        // The torso's body stands for the whole ninja: the computer players read position and
        // speed from it.
        if (root) p.rb = &body;
        if (!root) {
            auto& joint = piece->AddComponent<engine::HingeJoint2D>();
            joint.SetConnectedBody(p.ninjaDataPlayer.bodies[static_cast<std::size_t>(layout.parent)]);
            joint.SetAnchor({0.0f, 0.0f});
            joint.SetLimits(-layout.limit, layout.limit);
            joint.SetUseLimits(true);
            p.ninjaDataPlayer.joints[static_cast<std::size_t>(i)] = &joint;
        }
        engine::GameObject& look = scene.CreateObject("Look", piece);
        // A child object, so the picture can sit off the hinge while the piece still turns about
        // it.
        look.transform().SetLocalPosition(offset);
        // From front to back: head, fists, torso, hips, then upper arms and legs. The emblem at 7
        // fits between torso and fists, and the hat at 12 goes over the head.
        const int drawOrder =
            layout.piece == NinjaPiece::head                                                     ? 10
            : layout.piece == NinjaPiece::hand_Down_L || layout.piece == NinjaPiece::hand_Down_R ? 9
            : layout.piece == NinjaPiece::body_Up                                                ? 6
            : layout.piece == NinjaPiece::body_Down                                              ? 5
                                                                                                 : 3;
        engine::SpriteRenderer& sr = Baked(look, looks.art[static_cast<std::size_t>(layout.art)],
                                           layout.lookSize * FIGURE, NINJA_ORDER + drawOrder);
        p.ninjaDataPlayer.pieces[static_cast<std::size_t>(i)] = &sr;
        // Every piece gets one and names the same player, so a touch on any limb leads back to
        // that ninja, and reaching the dart item with any of them picks it up.
        auto& damageable = piece->AddComponent<NinjaDamageable>();
        damageable.player = &p;
        damageable.isHead = layout.piece == NinjaPiece::head;
        damageable.sprite = &sr;
        p.damageables[static_cast<std::size_t>(i)] = &damageable;
        if (layout.attacker) {
            auto& attacker = piece->AddComponent<NinjaAttacker>();
            attacker.player = &p;
            attacker.rb = &body;
        }
        p.ignoreList.push_back(&piece->transform());
        if (layout.piece == NinjaPiece::body_Up) {
            // Hangs under the torso's picture so it moves with it. The first emblem is only a
            // starting picture; all four are handed to the player.
            engine::GameObject& mark = scene.CreateObject("Emblem", &look);
            mark.transform().SetLocalPosition({0.0f, -0.04f});
            p.emblem = &Baked(mark, looks.emblems[0], glm::vec2(0.2f * FIGURE), NINJA_ORDER + 7);
            p.emblems = looks.emblems;
        }
        if (layout.piece == NinjaPiece::head) {
            engine::GameObject& hat = scene.CreateObject("Hat", &look);
            p.hat = &hat.AddComponent<engine::SpriteRenderer>();
            p.hat->sortingOrder = NINJA_ORDER + 12;
            p.hat->size = glm::vec2(0.5f * FIGURE);
            hat.SetActive(false);
        }
    }
    engine::GameObject& holder = scene.CreateObject("EffectHolder", &o);
    holder.transform().SetLocalPosition({0.0f, -0.3f});
    p.effectHolder = &holder.transform();
}

// Makes a wall that stands still and is solid: it gets a collider but no body of its own, and
// being no trigger it breaks a dart on contact. The angle is used as it stands here, while
// WallShape turns its sign for the picture.
void Wall(engine::Scene& scene, engine::GameObject& parent, const arena::Wall& w) {
    engine::GameObject& o = scene.CreateObject("Wall", &parent);
    o.transform().SetLocalPosition(w.pos);
    o.transform().SetLocalRotation(w.rot);
    o.SetTag(framework::ObjectTags::Tags().wall);
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(w.size);
    c.SetFriction(0.1f);
}

ShapeRecipe MapIconRecipe(const NinjaArena& a, const NinjaMap& m) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    // Half of a 16 by 10 view at 20 pixels per unit, which gives just the 320 by 200 of the icon.
    const arena::PixelFrame f{{8.0f, 5.0f}, 20.0f};
    r.Add(P::RoundedBox({160, 100}, {316, 196}, 26.0f), m.backdrop, 5.0f, OUTLINE);
    r.Add(P::RoundedBox({160, 100}, a.halfSize * 2.0f * f.ppu, 14.0f), m.floor, 4.0f, m.wall);
    for (const arena::Wall& w : m.walls) r.Add(WallShape(f, w), m.wall, 3.0f, OUTLINE);
    r.Add(P::Ring({160, 100}, 2.6f * f.ppu, 3.0f), Color{1.0f, 1.0f, 1.0f, 0.5f});
    const Color seats[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                            {0.98f, 0.56f, 0.12f, 1.0f},
                            {1.0f, 0.86f, 0.20f, 1.0f},
                            {0.93f, 0.36f, 0.62f, 1.0f}};
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 c = f.Px(m.spawn[static_cast<std::size_t>(s)]);
        r.Add(P::Circle(c - glm::vec2(0, 8), 9), seats[s], 3.0f, OUTLINE);
        r.Add(P::RoundedBox(c + glm::vec2(0, 8), {14, 16}, 5.0f), {0.27f, 0.27f, 0.34f, 1.0f}, 3.0f, OUTLINE);
    }
    r.Add(P::Star({160, 100}, 4, 14, 5, 45.0f), {0.86f, 0.88f, 0.94f, 1.0f}, 3.0f, OUTLINE);
    return r;
}

// Holds the templates for as long as the arena's root lives. The controller and the templates
// themselves keep pointers into it, so it must not go before they do.
class NinjaContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
    engine::Prefab itemTemplate;
    engine::Prefab dartTemplate;
    engine::Prefab sparkTemplate;
};

}  // namespace

// Builds the arena under a hidden root and returns the controller, which lives on that root.
// Templates are only described here; their lambdas build an object when one is needed. What they
// capture must therefore outlast this function: sprite pointers and looks are copied, and content
// is a component on the root.
core::GamePlay& MakeNinjaWarrior(const framework::MatchContext& context, engine::GameObject& parent) {
    const NinjaArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);

    engine::GameObject& root = HiddenArenaRoot(parent, "NinjaWarrior");
    // Each of the four ninja layers stops colliding with itself, so limbs sharing a layer pass
    // through one another, while pairs of different layers are left as they were.
    if (auto* world = scene.GetSystem<engine::PhysicsWorld>())
        for (int s = 0; s < 4; ++s)
            world->SetLayerCollision(NINJA_LAYER_FIRST + s, NINJA_LAYER_FIRST + s, false);
    auto& controller = root.AddComponent<NinjaWarriorController>();
    controller.Attach(context, NINJA_WARRIOR);
    // The size after clamping, so the computer players keep their distance from the fence that is
    // really built.
    controller.fieldHalf = a.halfSize;
    auto& content = root.AddComponent<NinjaContent>();
    // While a brawl is on, the world solves with fewer passes and without sweeps: the figures' hinges
    // hold with four velocity passes and one position pass (a hinge gives by a few hundredths of a unit
    // at the most, a pixel or three), and no piece crosses half a wall's thickness in one step
    // (PIECE_MAX_SPEED), so sweeping every limb against the fence each step only costs time.
    // The world's own settings come back when the arena is hidden, for the next game.
    root.AddComponent<engine::SolverSettings>(4, 1, false);
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    // The same three numbers as in FloorRecipe, so the colliders lie where the walls are painted.
    const std::vector<arena::Wall> outer = arena::OctagonWalls(a.halfSize, a.corner, a.thickness);
    for (std::size_t i = 0; i < a.maps.size(); ++i) {
        const NinjaMap& m = a.maps[i];
        engine::GameObject& map = scene.CreateObject(fmt::format("Map {}", i), &root);
        auto& back = map.AddComponent<engine::GradientBackdrop>();
        back.top = m.backdrop;
        back.bottom = Mix(m.backdrop, OUTLINE, 0.5f);
        back.sortingOrder = FLOOR_ORDER - 10;
        engine::GameObject& floor = scene.CreateObject("Floor", &map);
        // The recipe takes copies of a and m, so it does not depend on these locals if it runs
        // later. The map number in the name keeps the floors apart.
        Baked(floor, Picture(g, fmt::format("ninja/floor_{}", i), [a, m] { return FloorRecipe(a, m); }),
              {VIEW_W, VIEW_H}, FLOOR_ORDER);
        // The fence is built again under each map, so switching a map on or off takes its fence
        // along and the colliders of the others stay out of play.
        for (const arena::Wall& w : outer) Wall(scene, map, w);
        for (const arena::Wall& w : m.walls) Wall(scene, map, w);
        map.SetActive(false);
        controller.maps.push_back(&map);
        std::array<glm::vec3, 4> spawn{};
        for (std::size_t s = 0; s < 4; ++s) spawn[s] = glm::vec3(m.spawn[s], 0.0f);
        // Filled in step with maps, so one index gives both the map and its spawns.
        controller.posSpawnPlayers.push_back(spawn);
    }

    const engine::Sprite* spark = Picture(g, "ninja/spark", SparkRecipe);
    content.sparkTemplate = engine::Prefab{"Ninja Spark", [spark](engine::GameObject& o) {
                                               auto& e = o.AddComponent<FadingBurst>();
                                               e.life = 0.3f;
                                               e.fromScale = 0.5f;
                                               e.sr = &Baked(o, spark, {0.7f, 0.7f}, FX_ORDER);
                                           }};
    const engine::Sprite* dartArt = Picture(g, "ninja/dart", DartRecipe);
    content.dartTemplate = engine::Prefab{"Dart Bullet", [dartArt, &content](engine::GameObject& o) {
                                              engine::ColliderDef shape = engine::ColliderDef::Circle(0.14f);
                                              shape.isTrigger = true;
                                              auto& d = o.AddComponent<DartBullet>();
                                              // No gravity and no angular drag: the field is seen
                                              // from above, and drag does not wear down the spin
                                              // given in OnShow.
                                              d.rb = &engine::AddBody(o, {.mass = 1.0f,
                                                                          .angularDrag = 0.0f,
                                                                          .gravityScale = 0.0f,
                                                                          .isBullet = true,
                                                                          .sleepingAllowed = false,
                                                                          .colliders = {shape}});
                                              d.bulletFx = &content.sparkTemplate;
                                              // A ring of 8 darts and 11 pieces makes 19 entries,
                                              // so copying the ignore list while firing needs no
                                              // new memory.
                                              d.ignores.reserve(32);
                                              Baked(o, dartArt, {0.36f, 0.36f}, DART_ORDER);
                                          }};
    const engine::Sprite* itemArt = Picture(g, "ninja/item", ItemRecipe);
    content.itemTemplate = engine::Prefab{"Dart Item", [itemArt, &content](engine::GameObject& o) {
                                              auto& item = o.AddComponent<DartItem>();
                                              item.bullet = &content.dartTemplate;
                                              auto& c = o.AddComponent<engine::BoxCollider2D>();
                                              c.SetSize({0.6f, 0.6f});
                                              c.SetTrigger(true);
                                              engine::GameObject& look = o.scene().CreateObject("Look", &o);
                                              Baked(look, itemArt, {0.8f, 0.8f}, ITEM_ORDER);
                                              item.look = &look.transform();
                                          }};
    controller.dartItem = &content.itemTemplate;
    controller.dart = &content.dartTemplate;
    controller.spark = &content.sparkTemplate;

    NinjaLooks looks;
    looks.art = {Picture(g, "ninja/limb", LimbRecipe), Picture(g, "ninja/fist", FistRecipe),
                 Picture(g, "ninja/head", HeadRecipe), Picture(g, "ninja/torso", TorsoRecipe),
                 Picture(g, "ninja/hips", HipsRecipe)};
    for (int s = 0; s < 4; ++s)
        looks.emblems[static_cast<std::size_t>(s)] =
            Picture(g, fmt::format("ninja/emblem_{}", s), [s] { return EmblemRecipe(s); });
    content.playerTemplate = engine::Prefab{"Ninja Warrior Player", [looks](engine::GameObject& o) {
                                                auto& p = o.AddComponent<NinjaWarriorPlayer>();
                                                BuildNinjaFigure(o, p, looks);
                                                auto& ai = o.AddComponent<NinjaWarriorAI>();
                                                // Every ninja carries one, a person's too, so it
                                                // starts switched off.
                                                ai.SetEnabled(false);
                                                p.bot = &ai;
                                            }};
    controller.player = &content.playerTemplate;
    return controller;
}

// Reads the arena data afresh and needs no scene, so an icon can be made before the match is
// built. A number outside the list gives an empty recipe.
engine::ShapeRecipe NinjaWarriorMapIcon(int map) {
    const NinjaArena a = LoadArena();
    if (map < 0 || map >= static_cast<int>(a.maps.size())) return {};
    return MapIconRecipe(a, a.maps[static_cast<std::size_t>(map)]);
}

}  // namespace minigames
