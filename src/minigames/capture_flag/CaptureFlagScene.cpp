// Builds Capture Flag's scene content: the controller, its three arenas (floor, bases and walls
// baked into one picture each, colliders beside them), the flags, goals, lasers, cannons and
// boxes placed with each arena, and the templates of the tanks, shots and power-ups.
#include <fmt/format.h>

#include <algorithm>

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
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/TileArt.h"
#include "minigames/capture_flag/CaptureFlagArena.h"
#include "minigames/capture_flag/CaptureFlagController.h"
#include "minigames/capture_flag/CaptureFlagGame.h"
#include "minigames/capture_flag/CaptureFlagHazards.h"
#include "minigames/capture_flag/CaptureFlagPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/tanks/TankPieces.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
using engine::Color;
namespace palette = framework::palette;

// Indexed by the team's number. OnShow in CaptureFlagPlayer.cpp writes out the same two colours
// for the ring, so change them together.
const Color TEAM[2] = {{0.22f, 0.52f, 0.98f, 1.0f}, {0.96f, 0.28f, 0.30f, 1.0f}};
// Higher orders draw over lower ones: ring, hazards, standing flags, then beams. The flag on a
// tank uses 40 and so stays visible over a beam.
constexpr int FLAG_ORDER = 15;
constexpr int HAZARD_ORDER = 12;
constexpr int BEAM_ORDER = 30;
constexpr int RING_ORDER = 8;

// A flag on its pole; the cloth in the team's colour, a star on it.
engine::ShapeRecipe FlagRecipe(int team) {
    // Pixel y grows downward and later layers cover earlier ones. The pole is centred at 64 and
    // 104 high, so it runs from 12, under the gold knob, to 116, where the shadow lies.
    engine::ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    engine::ShapeLayer& shadow = r.Add(P::Ellipse({40, 116}, {22, 7}), SHADOW);
    shadow.softness = 4.0f;
    r.Add(P::RoundedBox({34, 64}, {9, 104}, 4), {0.85f, 0.86f, 0.9f, 1.0f}, 4.0f, OUTLINE);
    r.Add(P::Polygon({{38, 14}, {114, 36}, {38, 62}}), TEAM[team], 5.0f, OUTLINE);
    r.Add(P::Star({62, 37}, 5, 11, 5), palette::WHITE);
    r.Add(P::Circle({34, 12}, 7), palette::GOLD, 3.0f, OUTLINE);
    return r;
}

engine::ShapeRecipe RingRecipe() {
    engine::ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    // White, because one picture serves both teams: the tank tints it through teamRing->color when
    // it is shown.
    r.Add(P::Ring({64, 64}, 58, 10), palette::WHITE, 3.0f, OUTLINE);
    return r;
}

// Drawn in white so that the renderer's colour can tint it per team. The shapes fill the full
// height with square corners, leaving no rounded ends.
engine::ShapeRecipe BeamRecipe() {
    engine::ShapeRecipe r;
    r.width = 32;
    r.height = 64;
    r.pixelsPerUnit = 64.0f;
    engine::ShapeLayer& glow = r.Add(P::RoundedBox({16, 32}, {28, 64}, 0), {1.0f, 1.0f, 1.0f, 0.45f});
    glow.softness = 6.0f;
    r.Add(P::RoundedBox({16, 32}, {10, 64}, 0), palette::WHITE);
    return r;
}

// White for the same reason as the beam; the soft disc goes under the star as its glow.
engine::ShapeRecipe SparkRecipe() {
    engine::ShapeRecipe r;
    r.width = r.height = 64;
    r.pixelsPerUnit = 64.0f;
    engine::ShapeLayer& glow = r.Add(P::Circle({32, 32}, 28), {1.0f, 1.0f, 1.0f, 0.5f});
    glow.softness = 8.0f;
    r.Add(P::Star({32, 32}, 6, 22, 9), palette::WHITE);
    return r;
}

// Here the team colour is part of the picture, so each team needs its own under its own name. 96
// pixels at 128 per unit make 0.75 units, the size the post is drawn at.
engine::ShapeRecipe PostRecipe(int team) {
    engine::ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 128.0f;
    r.Add(P::Circle({48, 52}, 40), SHADOW).softness = 6.0f;
    r.Add(P::RoundedBox({48, 48}, {64, 64}, 14), {0.55f, 0.58f, 0.66f, 1.0f}, 5.0f, OUTLINE);
    r.Add(P::Circle({48, 48}, 18), TEAM[team], 4.0f, OUTLINE);
    r.Add(P::Circle({42, 42}, 5), {1.0f, 1.0f, 1.0f, 0.8f});
    return r;
}

// Only the fixed part of the cannon. It carries the team colour, so the head drawn over it can be
// one picture for both teams.
engine::ShapeRecipe CannonBaseRecipe(int team) {
    engine::ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f;
    r.Add(P::Circle({64, 70}, 56), SHADOW).softness = 8.0f;
    r.Add(P::Star({64, 64}, 8, 58, 48), {0.45f, 0.47f, 0.54f, 1.0f}, 5.0f, OUTLINE);
    r.Add(P::Circle({64, 64}, 40), TEAM[team], 5.0f, OUTLINE);
    return r;
}

// The turning head: the barrel along its left (-x) axis.
engine::ShapeRecipe CannonHeadRecipe() {
    engine::ShapeRecipe r;
    r.width = r.height = 160;
    r.pixelsPerUnit = 128.0f;
    r.Add(P::RoundedBox({44, 80}, {72, 26}, 8), {0.35f, 0.36f, 0.42f, 1.0f}, 5.0f, OUTLINE);
    r.Add(P::RoundedBox({14, 80}, {14, 34}, 4), {0.25f, 0.26f, 0.3f, 1.0f}, 4.0f, OUTLINE);
    // The hub sits at the middle of the 160-pixel canvas, so the head turns about it while the
    // barrel sweeps round.
    r.Add(P::Circle({80, 80}, 28), {0.62f, 0.64f, 0.72f, 1.0f}, 5.0f, OUTLINE);
    r.Add(P::Circle({74, 74}, 8), {1.0f, 1.0f, 1.0f, 0.6f});
    return r;
}

engine::ShapeRecipe BoxRecipe() {
    engine::ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 160.0f;
    const Color wood{0.86f, 0.62f, 0.34f, 1.0f};
    const Color dark{0.62f, 0.40f, 0.20f, 1.0f};
    r.Add(P::RoundedBox({64, 70}, {112, 112}, 12), SHADOW).softness = 6.0f;
    engine::ShapeLayer& box = r.Add(P::RoundedBox({64, 62}, {108, 108}, 12), wood, 6.0f, OUTLINE);
    box.gradient = true;
    box.fillBottom = Mix(wood, dark, 0.5f);
    // The cut leaves only a frame of the dark square: (84 - 70) / 2 gives a border 7 pixels wide,
    // with the wood showing inside it.
    r.Add(P::RoundedBox({64, 62}, {84, 84}, 6), dark, 0.0f)
        .cuts.push_back(P::RoundedBox({64, 62}, {70, 70}, 4));
    r.Add(P::Capsule({30, 28}, {98, 96}, 7), dark);
    r.Add(P::Capsule({98, 28}, {30, 96}, 7), dark);
    return r;
}

// A team's base pad: stripes in the team colour, painted under the walls.
void PaintBases(engine::ShapeRecipe& r, const tank_arena::Frame& f, const CaptureFlagMap& m) {
    for (int t = 0; t < 2; ++t) {
        const glm::vec2 c = f.Px(m.base[static_cast<std::size_t>(t)]);
        // The same goalSize makes the goal's trigger box, so the painted pad shows the area that
        // counts.
        const glm::vec2 size = m.goalSize * f.ppu;
        const Color fill = Mix(TEAM[t], engine::colors::White, 0.45f);
        engine::ShapeLayer& pad = r.Add(P::RoundedBox(c, size, f.ppu * 0.25f), fill, f.ppu * 0.07f, OUTLINE);
        pad.gradient = true;
        pad.fillBottom = Mix(TEAM[t], engine::colors::White, 0.25f);
        engine::ShapeLayer& ring = r.Add(P::Ring(c, f.ppu * 0.5f, f.ppu * 0.09f), TEAM[t]);
        // The star joins the ring's own layer and so shares its fill.
        ring.shapes.push_back(P::Star(c, 5, f.ppu * 0.3f, f.ppu * 0.13f));
    }
    for (const CaptureFlagHazard& l : m.lasers) {
        // The floor line the beam crosses, so one sees where it will be while it is off.
        const glm::vec2 c = f.Px(l.pos);
        r.Add(P::RoundedBox(c, {f.ppu * 0.12f, f.ppu * 0.5f}, 3.0f),
              Mix(TEAM[static_cast<int>(l.team)], OUTLINE, 0.2f));
    }
}

// Owns the templates as a component of the game's root. Cannons, boxes, tanks and the controller
// keep pointers into it, so it must stay in place as long as they do.
class CaptureFlagContent : public engine::Component {
public:
    TankTemplates tanks;
    engine::Prefab playerTemplate;
};

}  // namespace

// Builds every arena up front, each under its own inactive map object. Each pass of the loop adds
// one entry to each of the controller's per-map lists, so an index means the same arena in all of
// them; a new list must be filled in the same pass.
CaptureFlagController& BuildCaptureFlag(const framework::MatchContext& context, engine::GameObject& parent,
                                        const CaptureFlagArena& arena) {
    engine::Scene& scene = parent.scene();
    // A scene that already has a physics world keeps it; the colliders below are added after this.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const tank_arena::Frame frame = tank_arena::FrameOf(arena.shape);

    engine::GameObject& root = scene.CreateObject("CaptureFlag", &parent);
    auto& controller = root.AddComponent<CaptureFlagController>();
    controller.Attach(context, CAPTURE_FLAG);
    auto& content = root.AddComponent<CaptureFlagContent>();
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);
    content.tanks.Build(g, 0.0f);
    // A pointer rather than a reference, so that the tank template can copy it and still use it
    // after this function has returned.
    TankTemplates* t = &content.tanks;

    // The outer walls depend on the shape alone, so they are worked out once, yet built under each
    // map so that they switch on and off with it.
    const std::vector<tank_arena::Wall> outer = arena.shape.OuterWalls();
    for (std::size_t i = 0; i < arena.maps.size(); ++i) {
        const CaptureFlagMap& m = arena.maps[i];
        engine::GameObject& map = scene.CreateObject(fmt::format("Map {}", i), &root);
        auto& back = map.AddComponent<engine::GradientBackdrop>();
        back.top = m.look.backdrop;
        back.bottom = Mix(m.look.backdrop, OUTLINE, 0.6f);
        back.sortingOrder = FLOOR_ORDER - 10;
        engine::GameObject& floor = scene.CreateObject("Floor", &map);
        const tank_arena::Shape shape = arena.shape;
        // The recipe captures shape and m by value: m refers into the arena, which MakeCaptureFlag
        // passes as a temporary. The inner lambda may refer to m because that is the outer
        // lambda's own copy.
        Baked(floor,
              Picture(g, fmt::format("capture_flag/floor_{}", i),
                      [shape, m] {
                          return tank_arena::FloorRecipe(
                              shape, m.look, m.walls,
                              [&m](engine::ShapeRecipe& r, const tank_arena::Frame& f) {
                                  PaintBases(r, f, m);
                              });
                      }),
              frame.half * 2.0f, FLOOR_ORDER);
        engine::GameObject& walls = scene.CreateObject("Walls", &map);
        tank_arena::BuildWalls(scene, walls, outer);
        tank_arena::BuildWalls(scene, walls, m.walls);

        std::array<Flag*, 2> flags{};
        for (int team = 0; team < 2; ++team) {
            // Team t's goal, with t's own flag on it (the flag the other team captures).
            const glm::vec2 base = m.base[static_cast<std::size_t>(team)];
            engine::GameObject& goal = scene.CreateObject("Goal", &map);
            goal.transform().SetLocalPosition(base);
            goal.SetTag(framework::ObjectTags::Tags().goal);
            goal.SetLayer(framework::Layers::BALL_LAYER);
            // The goal bears the team that owns the base. TakeItem compares it with the tank's
            // team, so swapping it would let tanks score at the enemy's base.
            goal.AddComponent<FlagGoal>().team = static_cast<framework::PlayerTeam>(team);
            engine::ColliderDef gc = engine::ColliderDef::Box(m.goalSize);
            // A trigger reports the touch without stopping the tank, which has to drive onto the
            // pad to score.
            gc.isTrigger = true;
            engine::AddCollider(goal, gc);

            engine::GameObject& flag = scene.CreateObject("Flag", &map);
            flag.transform().SetLocalPosition(base);
            flag.SetLayer(framework::Layers::BALL_LAYER);
            auto& f = flag.AddComponent<Flag>();
            f.team = static_cast<framework::PlayerTeam>(team);
            // A plain trigger: it only moves when it falls or is put back, and a body that never
            // sleeps would cost the physics step its own island every step.
            engine::ColliderDef fc = engine::ColliderDef::Circle(0.4f);
            fc.isTrigger = true;
            engine::AddCollider(flag, fc);
            engine::GameObject& look = scene.CreateObject("Look", &flag);
            // Brings the foot of the pole to the flag's position. The foot is 30 pixels left of
            // and 52 below the picture's centre; at 0.9 units for 128 pixels that is (-0.21,
            // -0.37), and the offset leaves about (-0.01, -0.07).
            look.transform().SetLocalPosition({0.2f, 0.3f});
            Baked(look,
                  Picture(g, fmt::format("capture_flag/flag_{}", team), [team] { return FlagRecipe(team); }),
                  {0.9f, 0.9f}, FLAG_ORDER);
            // Entry (other team): the flag that team captures.
            flags[static_cast<std::size_t>(1 - team)] = &f;
        }
        // Pushed once both teams' entries are filled, as the array is copied into the list.
        controller.mapFlags.push_back(flags);

        controller.mapBases.push_back(m.base);
        std::vector<CaptureFlagLaser*> lasers;
        std::vector<CaptureFlagCanon*> cannons;
        for (const CaptureFlagHazard& h : m.lasers) {
            const int team = static_cast<int>(h.team);
            engine::GameObject& post = scene.CreateObject("Laser", &map);
            post.transform().SetLocalPosition(h.pos);
            // The post is a solid obstacle tagged as a wall; its collider is not a trigger, unlike
            // those of the goal and the flag.
            post.SetTag(framework::ObjectTags::Tags().wall);
            engine::AddCollider(post, engine::ColliderDef::Circle(0.26f));
            Baked(post,
                  Picture(g, fmt::format("capture_flag/post_{}", team), [team] { return PostRecipe(team); }),
                  {0.75f, 0.75f}, HAZARD_ORDER);
            auto& laser = post.AddComponent<CaptureFlagLaser>();
            laser.controller = &controller;
            laser.team = h.team;
            lasers.push_back(&laser);
            // Beam and sparks are children of the map, not of the post, so their local positions
            // are arena positions, and they still switch off with the map.
            engine::GameObject& beam = scene.CreateObject("Beam", &map);
            laser.line = &Baked(beam, Picture(g, "capture_flag/beam", BeamRecipe), {0.22f, 1.0f}, BEAM_ORDER);
            laser.line->color = Mix(TEAM[team], engine::colors::White, 0.35f);
            for (int e = 0; e < 2; ++e) {
                engine::GameObject& spark = scene.CreateObject("Spark", &map);
                Baked(spark, Picture(g, "capture_flag/spark", SparkRecipe), {0.5f, 0.5f}, BEAM_ORDER + 1)
                    .color = Mix(TEAM[team], engine::colors::White, 0.5f);
                (e == 0 ? laser.laserPointFx : laser.laserPointFx_1) = &spark.transform();
            }
        }
        for (const CaptureFlagHazard& h : m.cannons) {
            const int team = static_cast<int>(h.team);
            engine::GameObject& cannon = scene.CreateObject("Cannon", &map);
            cannon.transform().SetLocalPosition(h.pos);
            cannon.SetTag(framework::ObjectTags::Tags().wall);
            engine::AddCollider(cannon, engine::ColliderDef::Circle(0.4f));
            Baked(cannon,
                  Picture(g, fmt::format("capture_flag/cannon_{}", team),
                          [team] { return CannonBaseRecipe(team); }),
                  {0.95f, 0.95f}, HAZARD_ORDER);
            engine::GameObject& head = scene.CreateObject("Head", &cannon);
            // Only the head takes the hazard's rotation; the base stays upright. The same value is
            // kept in startRotation below, so the two must agree.
            head.transform().SetLocalRotation(h.rot);
            Baked(head, Picture(g, "capture_flag/cannon_head", CannonHeadRecipe), {1.25f, 1.25f},
                  HAZARD_ORDER + 1);
            engine::GameObject& muzzle = scene.CreateObject("Muzzle", &head);
            // As a child of the head, the muzzle turns with the barrel. The barrel's end is at
            // pixel 7 of 160, or (7 - 80) / 128 = -0.57 units, so shots start just beyond it, on
            // the -x side.
            muzzle.transform().SetLocalPosition({-0.62f, 0.0f});
            auto& c = cannon.AddComponent<CaptureFlagCanon>();
            c.controller = &controller;
            c.team = h.team;
            // Shots come from the same template as the tanks' own, so a change to that template
            // reaches both.
            c.bullet = &t->bullet;
            c.head = &head.transform();
            c.posSpawnBullet = &muzzle.transform();
            c.startRotation = h.rot;
            cannons.push_back(&c);
        }
        controller.mapLasers.push_back(lasers);
        controller.mapCannons.push_back(cannons);
        std::vector<CaptureFlagBox*> boxes;
        for (const glm::vec2 p : m.boxes) {
            engine::GameObject& box = scene.CreateObject("Box", &map);
            box.transform().SetLocalPosition(p);
            // Slightly smaller than the 0.85 picture, so a tank can come right up to the drawn
            // edge.
            engine::AddCollider(box, engine::ColliderDef::Box({0.8f, 0.8f}));
            auto& b = box.AddComponent<CaptureFlagBox>();
            b.controller = &controller;
            b.item = &t->item;
            b.boxFx = &t->boom;
            b.look = &Baked(box, Picture(g, "capture_flag/box", BoxRecipe), {0.85f, 0.85f}, HAZARD_ORDER);
            boxes.push_back(&b);
        }
        controller.boxes.push_back(boxes);
        // Left off after building, so that the arenas, which share the same space, do not all
        // stand there at once.
        map.SetActive(false);
        controller.maps.push_back(&map);
        controller.Pos.push_back(m.spawn);
    }

    // Indexed by the carrier's team, as CaptureFlagPlayer::flags expects: entry 0 is the picture
    // of team 1's flag.
    std::array<const engine::Sprite*, 2> carried{};
    for (int team = 0; team < 2; ++team)
        carried[static_cast<std::size_t>(1 - team)] =
            Picture(g, fmt::format("capture_flag/flag_{}", team), [team] { return FlagRecipe(team); });
    // The builder runs later, whenever a tank is made, so it captures by value and holds no
    // reference to this function's locals.
    content.playerTemplate = engine::Prefab{
        "Capture Flag Tank", [t, g, carried](engine::GameObject& o) {
            auto& p = o.AddComponent<CaptureFlagPlayer>();
            BuildTank(o, p);
            p.bullet = &t->bullet;
            p.deathFx = &t->boom;
            p.flags = carried;
            engine::GameObject& ring = o.scene().CreateObject("Team Ring", &o);
            p.teamRing = &Baked(ring, Picture(g, "capture_flag/ring", RingRecipe), {1.3f, 1.3f}, RING_ORDER);
            engine::GameObject& flag = o.scene().CreateObject("Flag", &o);
            // The tank points along its right axis, so a negative x sets the flag toward the back.
            flag.transform().SetLocalPosition({-0.2f, 0.35f});
            // carried[0] is only a first picture; OnShow replaces it once the tank's team is
            // known.
            p.flag = &Baked(flag, carried[0], {0.8f, 0.8f}, 40);
            // HasFlag reads this active state, so a new tank must start with the picture off or it
            // would count as a carrier.
            flag.SetActive(false);
        }};
    // The controller gets a pointer to the component's copy, not to a local, so it stays valid
    // after the return.
    controller.player = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.tanks.bullet, 8);
    controller.ReserveInPool(content.tanks.bulletFx, 8);
    controller.ReserveInPool(content.tanks.boom, 4);
    controller.ReserveInPool(content.tanks.item, 4);
    controller.ReserveInPool(content.tanks.puff, 4);
    return controller;
}

core::GamePlay& MakeCaptureFlag(const framework::MatchContext& context, engine::GameObject& parent) {
    // The loaded arena is a temporary that lives until BuildCaptureFlag returns, so nothing built
    // there may keep a reference into it.
    return BuildCaptureFlag(context, parent, CaptureFlagArena::Load());
}

// Loads the arena data by itself, so it needs no scene or running match. A map number out of range
// gives an empty recipe.
engine::ShapeRecipe CaptureFlagMapIcon(int map) {
    const CaptureFlagArena arena = CaptureFlagArena::Load();
    if (map < 0 || map >= static_cast<int>(arena.maps.size())) return {};
    const CaptureFlagMap& m = arena.maps[static_cast<std::size_t>(map)];
    // The painter refers into the local arena, so it has to run before this function returns.
    return tank_arena::MapIcon(
        arena.shape, m.look, m.walls, [&m](engine::ShapeRecipe& r, const tank_arena::Frame& f) {
            PaintBases(r, f, m);
            for (int t = 0; t < 2; ++t) {
                const glm::vec2 c = f.Px(m.base[static_cast<std::size_t>(t)]);
                // These marks use fixed pixel sizes, unlike the pads, so they stay readable
                // however small the map is drawn. With y growing downward, the cloth at -16 to -2
                // hangs on the upper half of the pole.
                r.Add(P::RoundedBox(c + glm::vec2(-4, 0), {5, 34}, 2), palette::WHITE, 2.0f, OUTLINE);
                r.Add(P::Polygon({c + glm::vec2(-2, -16), c + glm::vec2(20, -9), c + glm::vec2(-2, -2)}),
                      TEAM[t], 2.0f, OUTLINE);
            }
            for (const CaptureFlagHazard& h : m.lasers)
                r.Add(P::Circle(f.Px(h.pos), 5), TEAM[static_cast<int>(h.team)], 2.0f, OUTLINE);
            for (const CaptureFlagHazard& h : m.cannons)
                r.Add(P::Circle(f.Px(h.pos), 7), TEAM[static_cast<int>(h.team)], 2.0f, OUTLINE);
            // Uses the 0.8 units of the box's collider, so the icon shows the space a box really
            // blocks.
            for (const glm::vec2 b : m.boxes)
                r.Add(P::RoundedBox(f.Px(b), glm::vec2(0.8f) * f.ppu, 2.0f), {0.86f, 0.62f, 0.34f, 1.0f},
                      2.0f, OUTLINE);
        });
}

}  // namespace minigames
