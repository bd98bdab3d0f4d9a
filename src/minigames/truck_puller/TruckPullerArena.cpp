// Builds Truck Puller's arena: four lanes and the finish line baked into one picture, the finish
// line's transform, and the four pullers, each a character hauling a truck on a rope.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/FigureArt.h"
#include "framework/MatchContext.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/truck_puller/TruckPullerController.h"
#include "minigames/truck_puller/TruckPullerGame.h"
#include "minigames/truck_puller/TruckPullerPlayer.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the floor picture. Positions and sizes are worked out in world units
// and multiplied by this; corner radii, outlines and shadow offsets are plain pixels.
constexpr float PPU = 48.0f;
// The base of a puller's drawing order: the truck is at 5, the rope one above it and the character
// ten above, at 15.
constexpr int TRUCK_ORDER = 5;

// The arena's layout in world units, with the values used wherever the content file gives none.
struct TruckArena {
    // Indexed by seat, not from top to bottom: seat 0 has the lowest lane and seat 1 the highest.
    // Code that needs the outermost lanes therefore searches for them.
    std::array<float, 4> lanes{-3.3f, 3.3f, 1.1f, -1.1f};
    float laneHeight = 2.1f;
    float startX = -2.4f;
    float finishX = 5.9f;
    float timeLimit = 45.0f;
    Color grass{0.49f, 0.79f, 0.44f, 1.0f};
    Color grassAlt{0.42f, 0.73f, 0.38f, 1.0f};
    Color road{0.54f, 0.56f, 0.61f, 1.0f};
    Color roadLine{0.95f, 0.94f, 0.89f, 1.0f};
};

// Starts from the defaults and replaces what the content holds. Without content the defaults
// stand, a lanes array that does not have four entries is ignored whole, and an entry that is not
// a number leaves that one lane as it was.
TruckArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    TruckArena a;
    const auto j = arena::Load("truck_puller");
    if (!j) return a;
    if (const auto it = j->find("lanes"); it != j->end() && it->is_array() && it->size() == 4)
        for (std::size_t i = 0; i < 4; ++i)
            if ((*it)[i].is_number()) a.lanes[i] = (*it)[i].get<float>();
    a.laneHeight = Float(*j, "laneHeight", a.laneHeight);
    a.startX = Float(*j, "startX", a.startX);
    // Read after startX because the check below compares the two: a startX of -2.4 with a finishX
    // of -3 moves the finish to -1.4.
    a.finishX = Float(*j, "finishX", a.finishX);
    a.timeLimit = std::max(5.0f, Float(*j, "timeLimit", a.timeLimit));
    // A finish line behind the start would end the race on the first frame.
    if (a.finishX <= a.startX + 1.0f) a.finishX = a.startX + 1.0f;
    a.grass = ColorOf(*j, "grass", a.grass);
    a.grassAlt = ColorOf(*j, "grassAlt", a.grassAlt);
    a.road = ColorOf(*j, "road", a.road);
    a.roadLine = ColorOf(*j, "roadLine", a.roadLine);
    return a;
}

// The whole view as one picture.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }

// Paints from back to front: grass, tufts, then each lane's shadow, road and dashes, and last the
// start line and finish band that cross all the lanes. Each layer that Add returns is finished
// with before the next Add; keep it so, as a growing recipe may move its layers.
ShapeRecipe FloorRecipe(const TruckArena& a) {
    ShapeRecipe r;
    r.width = static_cast<int>(VIEW_W * PPU);
    r.height = static_cast<int>(VIEW_H * PPU);
    r.pixelsPerUnit = PPU;
    engine::ShapeLayer& grass =
        r.Add(ShapePrimitive::RoundedBox(Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), a.grass);
    grass.gradient = true;
    grass.fillBottom = a.grassAlt;
    // Grass tufts between the lanes.
    engine::ShapeLayer* tufts = nullptr;
    // The first tuft creates the layer and the others join it, so all 24 share one colour. They
    // run from x -8.4 to about 8.4.
    for (int k = 0; k < 24; ++k) {
        const float x = -8.4f + k * 0.73f;
        // Even tufts go to the top and odd ones to the bottom. With the default lanes the outer
        // roads end at 4.225 from the middle, so 4.75 lies on the grass beyond them.
        const float y = (k % 2 == 0 ? 4.75f : -4.75f);
        const ShapePrimitive s = ShapePrimitive::Ellipse(Px({x, y}), {10, 5});
        if (!tufts) tufts = &r.Add(s, Mix(a.grassAlt, OUTLINE, 0.2f));
        else tufts->shapes.push_back(s);
    }
    // Leaves 0.3 units of grass at each end of a road.
    const float w = VIEW_W - 0.6f;
    // A road is drawn 0.25 lower than its lane: the default 2.1 gives 1.85, and with lanes 2.2
    // apart a strip of 0.35 stays green between neighbours.
    for (float y : a.lanes) {
        engine::ShapeLayer& shadow = r.Add(
            ShapePrimitive::RoundedBox(Px({0, y}), {w * PPU, (a.laneHeight - 0.25f) * PPU}, 18.0f), SHADOW);
        shadow.offset = {0.0f, 6.0f};
        shadow.softness = 6.0f;
        engine::ShapeLayer& road =
            r.Add(ShapePrimitive::RoundedBox(Px({0, y}), {w * PPU, (a.laneHeight - 0.25f) * PPU}, 18.0f),
                  a.road, 4.0f, OUTLINE);
        road.gradient = true;
        road.fillBottom = Mix(a.road, OUTLINE, 0.18f);
        // Dashes along the middle of the lane.
        engine::ShapeLayer* dashes = nullptr;
        // Dashes are 0.55 long with gaps of the same length, and lie 0.55 below the lane's centre.
        // By default seven are drawn, from x -2.0 to 4.6; the next, at 5.7, would run into the
        // finish band, so the bound stops short of it.
        for (float x = a.startX + 0.4f; x < a.finishX - 0.6f; x += 1.1f) {
            const ShapePrimitive d =
                ShapePrimitive::RoundedBox(Px({x, y - 0.55f}), {0.55f * PPU, 0.1f * PPU}, 2.0f);
            if (!dashes) dashes = &r.Add(d, Mix(a.roadLine, a.road, 0.35f));
            else dashes->shapes.push_back(d);
        }
    }
    // The start line and the chequered finish band across all lanes.
    const auto [low, high] = std::minmax_element(a.lanes.begin(), a.lanes.end());
    // The default lanes give 3.3 + 1.05 - 0.1 = 4.25, and -4.25 for the bottom, so the lines reach
    // just past the edges of the outer roads.
    const float top = *high + a.laneHeight * 0.5f - 0.1f;
    const float bottom = *low - a.laneHeight * 0.5f + 0.1f;
    // By default this stands at x -3.3, just ahead of the waiting truck's front at -3.4.
    r.Add(ShapePrimitive::RoundedBox(Px({a.startX - 0.9f, (top + bottom) * 0.5f}),
                                     {0.12f * PPU, (top - bottom) * PPU}, 2.0f),
          a.roadLine);
    r.Add(ShapePrimitive::RoundedBox(Px({a.finishX, (top + bottom) * 0.5f}),
                                     {0.56f * PPU, (top - bottom) * PPU}, 3.0f),
          engine::colors::White, 3.0f, OUTLINE);
    engine::ShapeLayer* checks = nullptr;
    const float cell = 0.28f;
    int row = 0;
    // Two columns of 0.28 fill the 0.56 wide band. A row is drawn only if it fits whole, with 0.01
    // allowed for rounding: the default height of 8.5 takes 30 rows and leaves 0.1 white at the
    // top.
    for (float y = bottom; y + cell <= top + 0.01f; y += cell, ++row)
        for (int c = 0; c < 2; ++c) {
            // Keeps the cells whose row and column add up to an even number: the left one in row
            // 0, the right one in row 1, and so on.
            if ((row + c) % 2 != 0) continue;
            const ShapePrimitive s = ShapePrimitive::RoundedBox(
                Px({a.finishX - cell * 0.5f + c * cell, y + cell * 0.5f}), glm::vec2(cell * PPU), 0.0f);
            if (!checks) checks = &r.Add(s, OUTLINE);
            else checks->shapes.push_back(s);
        }
    return r;
}

ShapeRecipe TruckRecipe() {
    // A white truck (the seat colour tints it) facing +x, its load bed behind the cab.
    ShapeRecipe r;
    // The same 5 to 3 shape as the 1.9 by 1.14 units the truck is shown at; change one without the
    // other and the picture is stretched.
    r.width = 200;
    r.height = 120;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::RoundedBox({100, 68}, {186, 92}, 20.0f), SHADOW);
    shadow.softness = 8.0f;
    shadow.offset = {0, 6};
    // Added before the bed and cab so that the body covers the inner part of each wheel: this one
    // spans y 6 to 22 and the bed starts at 15.
    engine::ShapeLayer& wheels = r.Add(ShapePrimitive::RoundedBox({40, 14}, {36, 16}, 6.0f), OUTLINE);
    for (glm::vec2 c : {glm::vec2{40, 106}, glm::vec2{148, 14}, glm::vec2{148, 106}})
        wheels.shapes.push_back(ShapePrimitive::RoundedBox(c, {36, 16}, 6.0f));
    engine::ShapeLayer& bed =
        r.Add(ShapePrimitive::RoundedBox({72, 60}, {120, 90}, 12.0f), engine::colors::White, 5.0f, OUTLINE);
    bed.gradient = true;
    bed.fillBottom = {0.82f, 0.82f, 0.86f, 1.0f};
    r.Add(ShapePrimitive::RoundedBox({72, 60}, {96, 66}, 8.0f), {0.78f, 0.78f, 0.82f, 1.0f}, 3.0f, OUTLINE);
    engine::ShapeLayer& crates = r.Add(ShapePrimitive::RoundedBox({56, 48}, {30, 26}, 4.0f),
                                       {0.86f, 0.66f, 0.40f, 1.0f}, 3.0f, OUTLINE);
    crates.shapes.push_back(ShapePrimitive::RoundedBox({88, 72}, {30, 26}, 4.0f));
    engine::ShapeLayer& cab =
        r.Add(ShapePrimitive::RoundedBox({158, 60}, {56, 86}, 16.0f), engine::colors::White, 5.0f, OUTLINE);
    cab.gradient = true;
    cab.fillBottom = {0.86f, 0.86f, 0.9f, 1.0f};
    r.Add(ShapePrimitive::RoundedBox({172, 60}, {16, 62}, 5.0f), {0.55f, 0.80f, 0.95f, 1.0f}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({192, 30}, 5.0f), {1.0f, 0.92f, 0.5f, 1.0f}, 2.0f, OUTLINE)
        .shapes.push_back(ShapePrimitive::Circle({192, 90}, 5.0f));
    return r;
}

ShapeRecipe RopeRecipe() {
    ShapeRecipe r;
    r.width = 100;
    r.height = 14;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({50, 7}, {98, 8}, 4.0f), {0.80f, 0.64f, 0.40f, 1.0f}, 2.0f, OUTLINE);
    return r;
}

// Takes only the grass and road colours from the arena; its layout is fixed, so moved lanes or a
// moved finish do not show here.
ShapeRecipe MapIconRecipe(const TruckArena& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.grass, 5.0f, OUTLINE);
    const Color seats[4] = {{0.95f, 0.35f, 0.35f, 1.0f},
                            {0.30f, 0.60f, 0.98f, 1.0f},
                            {0.35f, 0.85f, 0.40f, 1.0f},
                            {1.0f, 0.82f, 0.25f, 1.0f}};
    for (int k = 0; k < 4; ++k) {
        const float y = 40.0f + k * 40.0f;
        r.Add(ShapePrimitive::RoundedBox({160, y}, {290, 32}, 8.0f), a.road, 3.0f, OUTLINE);
        // Staggers the trucks by 30 pixels a lane, from 70 to 160, so they look mid-race. The
        // foremost puller, at 206, is still short of the finish at 270.
        const float x = 70.0f + k * 30.0f;
        r.Add(ShapePrimitive::RoundedBox({x, y}, {44, 24}, 6.0f), seats[k], 3.0f, OUTLINE);
        r.Add(ShapePrimitive::Circle({x + 46, y}, 10.0f), seats[k], 3.0f, OUTLINE);
    }
    r.Add(ShapePrimitive::RoundedBox({270, 100}, {14, 170}, 3.0f), engine::colors::White, 3.0f, OUTLINE);
    return r;
}

}  // namespace

// Builds the whole race under one root object and hands the controller its pointers to the finish
// line and the four pullers. Nothing starts here: the controller's OnShow resets and seats the
// pullers for each match.
core::GamePlay& MakeTruckPuller(const framework::MatchContext& context, engine::GameObject& parent) {
    const TruckArena arena = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);

    engine::GameObject& root = scene.CreateObject("TruckPuller", &parent);
    auto& controller = root.AddComponent<TruckPullerController>();
    controller.Attach(context, TRUCK_PULLER);
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    engine::GameObject& map = scene.CreateObject("Lanes", &root);
    // Given the same two grass colours as the baked floor, so the two match.
    BackdropUnder(map, camera, {VIEW_W, VIEW_H}, arena.grass, arena.grassAlt);
    // The recipe function holds its own copy of the arena, so it stays valid even if it is run
    // after this function has returned.
    Baked(map, Picture(g, "truck/floor", [arena] { return FloorRecipe(arena); }), {VIEW_W, VIEW_H},
          FLOOR_ORDER);

    engine::GameObject& finish = scene.CreateObject("Finish Line", &root);
    finish.transform().SetPosition({arena.finishX, 0.0f});
    // The controller keeps a pointer, not a number, so the finish line object must live as long as
    // it does; both belong to the same root.
    controller.target = &finish.transform();
    controller.timeLimit = arena.timeLimit;

    const engine::Sprite* truckSprite = Picture(g, "truck/truck", TruckRecipe);
    const engine::Sprite* ropeSprite = Picture(g, "truck/rope", RopeRecipe);
    for (int s = 0; s < 4; ++s) {
        const float y = arena.lanes[static_cast<std::size_t>(s)];
        engine::GameObject& o = scene.CreateObject(fmt::format("Truck Puller {}", s + 1), &root);
        o.transform().SetPosition({arena.startX, y});
        auto& p = o.AddComponent<TruckPullerPlayer>();
        // The character walks ahead of its truck, facing the finish line (its up axis is +x).
        p.buildLook = [](TruckPullerPlayer& puller) {
            // Captures nothing and works only from the puller it is given, so it does not depend
            // on this function's locals. It stores the finished character's parts in that puller.
            engine::GameObject& self = puller.gameObject();
            framework::CharacterOptions opt;
            opt.sortingOrder = TRUCK_ORDER + 10;
            opt.scale = 1.3f;
            engine::GameObject& walker = self.scene().CreateObject("Walker", &self);
            walker.transform().SetLocalRotation(-90.0f);
            const framework::CharacterParts parts = framework::BuildCharacter(walker, opt);
            puller.anim = parts.anim;
            puller.mixAndMatch = parts.mixAndMatch;
            puller.hat = parts.hat;
            puller.effectHolder = parts.effectHolder;
        };
        engine::GameObject& rope = scene.CreateObject("Rope", &o);
        // The rope spans -1.2 to -0.3 from the puller and the truck -2.9 to -1.0. They overlap by
        // 0.2, and the rope's higher order puts its end on top of the truck.
        rope.transform().SetLocalPosition({-0.75f, 0.0f});
        Baked(rope, ropeSprite, {0.9f, 0.12f}, TRUCK_ORDER + 1);
        engine::GameObject& truck = scene.CreateObject("Truck", &o);
        truck.transform().SetLocalPosition({-1.95f, 0.0f});
        p.truck = &Baked(truck, truckSprite, {1.9f, 1.14f}, TRUCK_ORDER);
        // The index is the seat, the same one that chose the lane above; the controller looks
        // pullers up by it.
        controller.truckPullerPlayers[static_cast<std::size_t>(s)] = &p;
    }
    return controller;
}

// Loads the arena afresh so the icon follows the content's colours. The map number is ignored, as
// every map gets the same picture.
engine::ShapeRecipe TruckPullerMapIcon(int) { return MapIconRecipe(LoadArena()); }

}  // namespace minigames
