// Builds Alive's scene content: the controller, its six arenas (floor and walls baked into one
// picture each, colliders beside them), and the templates of the tanks, shots, aeroplanes and
// power-ups.
#include <fmt/format.h>

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/TileArt.h"
#include "minigames/alive/AliveArena.h"
#include "minigames/alive/AliveController.h"
#include "minigames/alive/AliveGame.h"
#include "minigames/alive/AlivePlane.h"
#include "minigames/alive/AlivePlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/tanks/TankPieces.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
using engine::Color;
namespace palette = framework::palette;

// Sorting order of the plane picture; its shadow takes the value one below, so it lies under the
// plane.
constexpr int PLANE_ORDER = 70;

// A little propeller plane seen from above, nose up.
engine::ShapeRecipe PlaneRecipe() {
    // 256 pixels at 160 per unit make 1.6 units, the size at which the plane is baked below. Low y
    // is the nose: the propeller sits at y 22, the canopy at 92 and the tail wing at 206.
    engine::ShapeRecipe r;
    r.width = r.height = 256;
    r.pixelsPerUnit = 160.0f;
    const Color body{0.95f, 0.30f, 0.28f, 1.0f};
    const Color wing{0.98f, 0.92f, 0.84f, 1.0f};
    // Both wings go in before the fuselage, so that it covers their middle.
    r.Add(P::RoundedBox({128, 104}, {230, 46}, 22), wing, 6.0f, OUTLINE);
    r.Add(P::RoundedBox({128, 206}, {100, 28}, 14), wing, 6.0f, OUTLINE);
    engine::ShapeLayer& fuselage = r.Add(P::Capsule({128, 46}, {128, 218}, 24), body, 6.0f, OUTLINE);
    fuselage.gradient = true;
    fuselage.fillBottom = Mix(body, OUTLINE, 0.25f);
    r.Add(P::Ellipse({128, 92}, {13, 20}), {0.55f, 0.85f, 1.0f, 1.0f}, 4.0f, OUTLINE);
    r.Add(P::Circle({60, 104}, 8), body);
    r.Add(P::Circle({196, 104}, 8), body);
    r.Add(P::RoundedBox({128, 22}, {70, 8}, 4), {0.25f, 0.25f, 0.3f, 0.85f});
    return r;
}

engine::ShapeRecipe PlaneShadowRecipe() {
    engine::ShapeRecipe r;
    r.width = r.height = 256;
    r.pixelsPerUnit = 160.0f;
    const Color s{0.0f, 0.0f, 0.0f, 0.22f};
    // The three outlines share one layer. As separate layers of 22% black, their overlaps would
    // blend twice and darken to about 39%.
    engine::ShapeLayer& l = r.Add(P::RoundedBox({128, 104}, {230, 46}, 22), s);
    l.shapes.push_back(P::RoundedBox({128, 206}, {100, 28}, 14));
    l.shapes.push_back(P::Capsule({128, 46}, {128, 218}, 24));
    l.softness = 6.0f;
    return r;
}

// Owns the templates for as long as the controller lives (the pool keys its lists by them).
class AliveContent : public engine::Component {
public:
    // The player and plane templates hold pointers into this member, so it has to stay at the same
    // address while they are in use.
    TankTemplates tanks;
    engine::Prefab playerTemplate;
    engine::Prefab planeTemplate;
};

}  // namespace

// Builds the object tree under parent and returns the controller, with its arenas hidden until
// OnShow shows one. The arena is copied from, not kept, so a temporary will do; the context is
// kept by pointer and must outlive the planes made from the template.
AliveController& BuildAlive(const framework::MatchContext& context, engine::GameObject& parent,
                            const AliveArena& arena) {
    engine::Scene& scene = parent.scene();
    // The scene may already have a physics world; a second one is not added.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const tank_arena::Frame frame = tank_arena::FrameOf(arena.shape);

    engine::GameObject& root = scene.CreateObject("Alive", &parent);
    auto& controller = root.AddComponent<AliveController>();
    controller.Attach(context, ALIVE);
    auto& content = root.AddComponent<AliveContent>();
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    // The outer walls come from the shared shape, so they are computed once, then built under each
    // map beside that map's own walls.
    const std::vector<tank_arena::Wall> outer = arena.shape.OuterWalls();
    for (std::size_t i = 0; i < arena.maps.size(); ++i) {
        const AliveMap& m = arena.maps[i];
        engine::GameObject& map = scene.CreateObject(fmt::format("Map {}", i), &root);
        auto& back = map.AddComponent<engine::GradientBackdrop>();
        back.top = m.look.backdrop;
        back.bottom = Mix(m.look.backdrop, OUTLINE, 0.6f);
        // Ten orders below the floor, so the gradient shows around the floor picture and not over
        // it.
        back.sortingOrder = FLOOR_ORDER - 10;
        engine::GameObject& floor = scene.CreateObject("Floor", &map);
        // The recipe function captures copies of the shape and the map, so it stays valid even if
        // it is called after this loop step or after the arena is gone.
        const tank_arena::Shape shape = arena.shape;
        Baked(floor,
              Picture(g, fmt::format("alive/floor_{}", i),
                      [shape, m] { return tank_arena::FloorRecipe(shape, m.look, m.walls); }),
              frame.half * 2.0f, FLOOR_ORDER);
        engine::GameObject& walls = scene.CreateObject("Walls", &map);
        tank_arena::BuildWalls(scene, walls, outer);
        tank_arena::BuildWalls(scene, walls, m.walls);
        map.SetActive(false);
        // The map and its start spots are pushed in the same step, since OnShow uses one index for
        // both lists.
        controller.maps.push_back(&map);
        std::array<glm::vec3, 4> spawn{};
        for (std::size_t s = 0; s < 4; ++s) spawn[s] = glm::vec3(m.spawn[s], 0.0f);
        controller.posSpawnPlayers.push_back(spawn);
    }
    for (std::size_t k = 0; k < 2; ++k) controller.posSpawnPlane[k] = glm::vec3(arena.planeSpawn[k], 0.0f);

    const core::Configs* tuning = context.tuning();
    const core::AliveConfigs alive = tuning ? tuning->_aliveConfigs : core::AliveConfigs{};
    // Items lie 8 s: the pool's two-stage despawn is asked for its hide time (timeHideItem) with
    // a larger callback time (8 s), so the callback time decides.
    content.tanks.Build(g, std::max(8.0f, alive.timeHideItem));
    // Plain pointers for the template functions, which run later, when a tank or plane is made.
    // The content component sits on the same root object as the controller, which keeps the
    // templates available to it.
    TankTemplates* t = &content.tanks;
    const framework::MatchContext* ctx = &context;
    content.playerTemplate = engine::Prefab{"Alive Tank", [t](engine::GameObject& o) {
                                                auto& p = o.AddComponent<AlivePlayer>();
                                                BuildTank(o, p);
                                                p.bullet = &t->bullet;
                                                p.deathFx = &t->boom;
                                                p.powerFx = &t->puff;
                                            }};
    content.planeTemplate = engine::Prefab{
        "Alive Plane", [t, ctx, g](engine::GameObject& o) {
            auto& plane = o.AddComponent<AlivePlane>();
            // Kinematic and without gravity, the body keeps the velocity that AlivePlane::OnShow
            // gives it and is not pushed aside by contacts.
            plane.rb = &engine::AddBody(
                o,
                {.type = engine::RigidbodyType2D::Kinematic, .gravityScale = 0.0f, .sleepingAllowed = false});
            plane.item = &t->item;
            plane.match = ctx;
            // The picture is a child so that it can turn while the body stays unrotated; the
            // shadow hangs under it and turns along.
            engine::GameObject& look = o.scene().CreateObject("Look", &o);
            engine::GameObject& shadow = o.scene().CreateObject("Shadow", &look);
            shadow.transform().SetLocalPosition({0.35f, -0.5f});
            Baked(shadow, Picture(g, "alive/plane_shadow", PlaneShadowRecipe), {1.3f, 1.3f}, PLANE_ORDER - 1);
            Baked(look, Picture(g, "alive/plane", PlaneRecipe), {1.6f, 1.6f}, PLANE_ORDER);
            plane.look = &look.transform();
        }};
    controller.player = &content.playerTemplate;
    controller.plane = &content.planeTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.tanks.bullet, 8);
    controller.ReserveInPool(content.tanks.bulletFx, 8);
    // Enough for each of the four tanks to burst once.
    controller.ReserveInPool(content.tanks.boom, 4);
    controller.ReserveInPool(content.tanks.item, 4);
    controller.ReserveInPool(content.tanks.puff, 4);
    // One is normally in flight: a plane lives one pass time and the next comes after two.
    controller.ReserveInPool(content.planeTemplate, 2);
    return controller;
}

core::GamePlay& MakeAlive(const framework::MatchContext& context, engine::GameObject& parent) {
    return BuildAlive(context, parent, AliveArena::Load());
}

// Loads the arena anew on each call and needs no controller. An index out of range gives an empty
// recipe.
engine::ShapeRecipe AliveMapIcon(int map) {
    const AliveArena arena = AliveArena::Load();
    if (map < 0 || map >= static_cast<int>(arena.maps.size())) return {};
    const AliveMap& m = arena.maps[static_cast<std::size_t>(map)];
    // The callback holds a reference into the local arena, so it is good only during this call.
    return tank_arena::MapIcon(
        arena.shape, m.look, m.walls, [&m](engine::ShapeRecipe& r, const tank_arena::Frame& f) {
            // The four tanks at their start spots, in the seats' first colours.
            const Color seats[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                                    {0.98f, 0.56f, 0.12f, 1.0f},
                                    {1.0f, 0.86f, 0.20f, 1.0f},
                                    {0.93f, 0.36f, 0.62f, 1.0f}};
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 c = f.Px(m.spawn[static_cast<std::size_t>(k)]);
                // Sizes are arena units times ppu: at 20 pixels per unit the body is 18 pixels
                // wide.
                r.Add(P::RoundedBox(c, glm::vec2(0.9f) * f.ppu, 5.0f), seats[k], 2.5f, OUTLINE);
                // The barrel points right for each seat and spans 0.15 to 0.65 units from the
                // centre, so it sticks 0.2 out of the body, whose half width is 0.45.
                r.Add(P::RoundedBox(c + glm::vec2(0.4f * f.ppu, 0), glm::vec2(0.5f, 0.16f) * f.ppu, 2.0f),
                      OUTLINE);
            }
        });
}

}  // namespace minigames
