// Builds Paint Ball's gallery: the room baked into one picture, its walls, the moving targets,
// and the templates of the gun, the paint ball and its splat.
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Bullet.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/paint_ball/PaintBallAI.h"
#include "minigames/paint_ball/PaintBallController.h"
#include "minigames/paint_ball/PaintBallGame.h"
#include "minigames/paint_ball/PaintPlayer.h"
#include "minigames/paint_ball/PaintTarget.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the room picture.
constexpr float PPU = 48.0f;
// Targets lie under guns and guns under balls. The gaps leave room for the splash at 6, the barrel
// at 9, the emblem at 11 and the splat at 21.
constexpr int TARGET_ORDER = 5;
constexpr int GUN_ORDER = 10;
constexpr int BALL_ORDER = 20;

struct TargetSpot {
    float x = 0.0f;
    PaintType type = PaintType::Low;
};

// The values here are the defaults. LoadArena replaces those the arena data names and keeps the
// rest.
struct PaintArenaData {
    // The gallery's walls: balls that miss burst on them.
    float wallY = 3.6f;
    float wallX = 8.5f;
    std::array<glm::vec2, 4> guns{glm::vec2{-4.8f, -1.6f}, {4.8f, 1.6f}, {-4.8f, 1.6f}, {4.8f, -1.6f}};
    // One push of the shared projectile (300 along its up axis) starts a ball of this mass.
    float ballMass = 0.75f;
    float ballRadius = 0.16f;
    glm::vec2 targetSize{0.8f, 0.9f};
    std::vector<TargetSpot> targets{{-2.8f, PaintType::Low},
                                    {-1.4f, PaintType::Middle},
                                    {0.0f, PaintType::High},
                                    {1.4f, PaintType::Middle},
                                    {2.8f, PaintType::Low}};
    Color wall{0.27f, 0.30f, 0.42f, 1.0f};
    Color wallAlt{0.23f, 0.25f, 0.36f, 1.0f};
    Color floor{0.93f, 0.88f, 0.78f, 1.0f};
    Color lane{0.85f, 0.78f, 0.66f, 1.0f};
};

// Each value falls back on the default already in the struct, so missing data still gives a
// playable gallery. Limits are applied here once, and the builders below use the numbers as they
// are.
PaintArenaData LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    PaintArenaData a;
    if (const auto j = arena::Load("paint_ball")) {
        a.wallY = std::clamp(Float(*j, "wallY", a.wallY), 2.8f, 4.8f);
        a.wallX = std::clamp(Float(*j, "wallX", a.wallX), 5.5f, 8.8f);
        a.guns = arena::Seats(*j, "guns", a.guns);
        // The lower limit matters because MakePaintBall divides by the mass to get the ball's
        // speed.
        a.ballMass = std::max(0.1f, Float(*j, "ballMass", a.ballMass));
        a.ballRadius = std::clamp(Float(*j, "ballRadius", a.ballRadius), 0.05f, 0.4f);
        a.targetSize = arena::Vec2(*j, "targetSize", a.targetSize);
        // A filled list replaces the default targets as a whole; a missing or empty one leaves
        // them in place.
        if (const auto it = j->find("targets"); it != j->end() && it->is_array() && !it->empty()) {
            a.targets.clear();
            for (const auto& t : *it) {
                if (!t.is_object()) continue;
                TargetSpot spot;
                spot.x = Float(t, "x", 0.0f);
                // The kind indexes the three target colours, so it is held to 0 to 2: a 7 in the
                // data becomes 2.
                spot.type =
                    static_cast<PaintType>(std::clamp(static_cast<int>(Float(t, "type", 0.0f)), 0, 2));
                a.targets.push_back(spot);
            }
        }
        a.wall = ColorOf(*j, "wall", a.wall);
        a.wallAlt = ColorOf(*j, "wallAlt", a.wallAlt);
        a.floor = ColorOf(*j, "floor", a.floor);
        a.lane = ColorOf(*j, "lane", a.lane);
    }
    // Done outside the block so that it holds for the default as well. Each axis is limited on its
    // own, so (0.1, 2) becomes (0.3, 1.6).
    a.targetSize = glm::clamp(a.targetSize, glm::vec2(0.3f), glm::vec2(1.6f));
    return a;
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
// Centre and size are in world units, but the corner radius is already in pixels.
ShapePrimitive BoxPx(glm::vec2 c, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(c), size * PPU, corner);
}

const std::array<Color, 3> TARGET_COLORS{Color{0.36f, 0.80f, 0.40f, 1.0f}, Color{0.26f, 0.60f, 0.98f, 1.0f},
                                         Color{0.96f, 0.32f, 0.36f, 1.0f}};

// Layers are added from back to front: wall, shadow, floor, flecks, lane, rails, gun stands. The
// lane therefore hides flecks that fall in the middle, and a new layer has to go in at its proper
// depth.
ShapeRecipe RoomRecipe(const PaintArenaData& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    engine::ShapeLayer& back = r.Add(BoxPx({0, 0}, {VIEW_W, VIEW_H}), a.wall);
    back.gradient = true;
    back.fillBottom = a.wallAlt;
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, {a.wallX * 2.0f, a.wallY * 2.0f}, 24.0f), SHADOW);
    shadow.offset = {0, 8};
    shadow.softness = 8.0f;
    r.Add(BoxPx({0, 0}, {a.wallX * 2.0f, a.wallY * 2.0f}, 24.0f), a.floor, 5.0f, OUTLINE);
    // Paint flecks on the floor, left by earlier games.
    const Color flecks[4] = {{0.10f, 0.50f, 0.96f, 0.25f},
                             {1.0f, 0.55f, 0.10f, 0.25f},
                             {1.0f, 0.88f, 0.20f, 0.3f},
                             {0.90f, 0.32f, 0.62f, 0.25f}};
    // The fixed seed makes the flecks land in the same places each time the room is drawn with the
    // same data.
    uint32_t seed = 17;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Takes 16 bits from the middle of the seed, since the low bits of such a generator repeat
        // quickly, and scales them to 0 to 1.
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int k = 0; k < 4; ++k) {
        engine::ShapeLayer* layer = nullptr;
        for (int n = 0; n < 7; ++n) {
            // The values inside braces are worked out left to right, so x takes the first number
            // and y the second. With the default wallX of 8.5, x stays within 7.9 of the middle,
            // which keeps the flecks inside the walls.
            const glm::vec2 c{(next() * 2.0f - 1.0f) * (a.wallX - 0.6f),
                              (next() * 2.0f - 1.0f) * (a.wallY - 0.5f)};
            const ShapePrimitive p = ShapePrimitive::Circle(Px(c), (0.08f + next() * 0.16f) * PPU);
            // The first fleck opens a layer and the other six join it, so each colour needs one
            // layer. The pointer is used only until the next Add, so it does not matter whether
            // earlier layers stay put in memory.
            if (!layer) layer = &r.Add(p, flecks[k]);
            else layer->shapes.push_back(p);
        }
    }
    // The targets' lane down the middle with its rails.
    float lo = 0.0f, hi = 0.0f;
    // Both ends start at 0, so the lane takes in the middle of the room even when the targets all
    // stand to one side.
    for (const TargetSpot& t : a.targets) {
        lo = std::min(lo, t.x);
        hi = std::max(hi, t.x);
    }
    // For the default targets this is 2.8 + 2.8 + 0.8 + 0.8 = 7.2 units: the spread of the
    // centres, one board's width and 0.4 to spare on each side.
    const float laneW = hi - lo + a.targetSize.x + 0.8f;
    r.Add(BoxPx({(lo + hi) * 0.5f, 0}, {laneW, a.wallY * 2.0f - 0.1f}), a.lane);
    // Each rail is longer than the travel by one target height, so a board at either end of its
    // path still has rail behind all of it.
    for (const TargetSpot& t : a.targets)
        r.Add(BoxPx({t.x, 0}, {0.12f, PaintTarget::TRAVEL * 2.0f + a.targetSize.y}, 3.0f),
              Mix(a.lane, OUTLINE, 0.35f));
    // The guns' stands.
    for (const glm::vec2 g : a.guns)
        r.Add(ShapePrimitive::Circle(Px(g), 0.75f * PPU), Mix(a.floor, OUTLINE, 0.15f), 3.0f, OUTLINE);
    return r;
}

ShapeRecipe TargetRecipe(PaintType type) {
    // A round board on a post; its kind by colour and by the number of pips (1, 2, 3), which read
    // the same from either edge.
    const Color c = TARGET_COLORS[static_cast<std::size_t>(type)];
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.9f;
    r.Add(ShapePrimitive::Circle({48, 52}, 42), SHADOW).softness = 5.0f;
    r.Add(ShapePrimitive::Circle({48, 48}, 42), engine::colors::White, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({48, 48}, 32), c, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({48, 48}, 20), engine::colors::White, 3.0f, OUTLINE);
    // Kind 0 shows one pip, kind 1 two and kind 2 three.
    const int pips = static_cast<int>(type) + 1;
    engine::ShapeLayer* layer = nullptr;
    for (int k = 0; k < pips; ++k) {
        // Spreads the pips evenly on a ring of 9 pixels. Three pips stand at 90, 210 and 330
        // degrees, near (48, 57), (40, 43.5) and (56, 43.5); a single pip sits in the centre and
        // is larger.
        const float ang = glm::radians(90.0f + 360.0f / pips * k);
        const glm::vec2 p =
            pips == 1 ? glm::vec2{48, 48} : glm::vec2{48 + std::cos(ang) * 9, 48 + std::sin(ang) * 9};
        const ShapePrimitive s = ShapePrimitive::Circle(p, pips == 1 ? 8.0f : 5.0f);
        if (!layer) layer = &r.Add(s, OUTLINE);
        else layer->shapes.push_back(s);
    }
    return r;
}

ShapeRecipe GunRecipe() {
    // A paint gun seen from above, barrel up; its tank is white (tinted in the seat's colour).
    ShapeRecipe r;
    r.width = 96;
    r.height = 160;
    r.pixelsPerUnit = 160.0f / 1.7f;
    // 0.62 of the 160 pixel height is 99.2, level with the tank's centre at 100, so the gun turns
    // about its tank and not about the middle of the picture.
    r.pivot = {0.5f, 0.62f};
    engine::ShapeLayer& tank =
        r.Add(ShapePrimitive::Circle({48, 100}, 38), engine::colors::White, 6.0f, OUTLINE);
    tank.gradient = true;
    tank.fillBottom = {0.80f, 0.80f, 0.84f, 1.0f};
    r.Add(ShapePrimitive::Ellipse({36, 86}, {11, 7}, -30.0f), {1.0f, 1.0f, 1.0f, 0.7f});
    return r;
}

ShapeRecipe BarrelRecipe() {
    // The gun's barrel, drawn apart so the seat's colour tints only the tank.
    ShapeRecipe r;
    // Size, scale and pivot have to match GunRecipe: the two pictures are laid over each other on
    // the same turning gun, and a change to one alone would pull the barrel off the tank.
    r.width = 96;
    r.height = 160;
    r.pixelsPerUnit = 160.0f / 1.7f;
    r.pivot = {0.5f, 0.62f};
    r.Add(ShapePrimitive::RoundedBox({48, 44}, {24, 84}, 8.0f), {0.55f, 0.57f, 0.64f, 1.0f}, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({48, 10}, {32, 16}, 5.0f), {0.30f, 0.31f, 0.37f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Capsule({44, 20}, {44, 76}, 2.5f), {1.0f, 1.0f, 1.0f, 0.5f});
    return r;
}

ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 48;
    r.pixelsPerUnit = 48.0f / 0.36f;
    const glm::vec2 c{24, 24};
    r.Add(SeatEmblem(seat, c, 11.0f), OUTLINE);
    return r;
}

ShapeRecipe BallRecipe() {
    ShapeRecipe r;
    r.width = r.height = 40;
    r.pixelsPerUnit = 40.0f / 0.36f;
    // White, like the tank and the splat, so that a tint on the sprite shows as the full colour
    // while the dark outline stays dark.
    r.Add(ShapePrimitive::Circle({20, 20}, 15), engine::colors::White, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Ellipse({15, 14}, {5, 3}, -30.0f), {1.0f, 1.0f, 1.0f, 0.8f});
    return r;
}

ShapeRecipe SplatRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 1.0f;
    engine::ShapeLayer& s =
        r.Add(ShapePrimitive::Star({48, 48}, 9, 40, 24, 10.0f), engine::colors::White, 4.0f, OUTLINE);
    s.shapes.push_back(ShapePrimitive::Circle({80, 30}, 7));
    s.shapes.push_back(ShapePrimitive::Circle({18, 74}, 6));
    return r;
}

// Only the floor and lane colours come from the arena data. Targets and guns stand at fixed
// places, so an icon does not follow moved guns.
ShapeRecipe MapIconRecipe(const PaintArenaData& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.floor, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {120, 190}, 4.0f), a.lane);
    for (int k = 0; k < 3; ++k)
        r.Add(ShapePrimitive::Circle({120.0f + k * 40.0f, 60.0f + k * 40.0f}, 17),
              TARGET_COLORS[static_cast<std::size_t>(k)], 4.0f, OUTLINE);
    const Color seats[4] = {
        {0.10f, 0.50f, 0.96f, 1}, {1.0f, 0.55f, 0.10f, 1}, {1.0f, 0.88f, 0.20f, 1}, {0.90f, 0.32f, 0.62f, 1}};
    const glm::vec2 at[4] = {{40, 140}, {280, 60}, {40, 60}, {280, 140}};
    for (int s = 0; s < 4; ++s) r.Add(ShapePrimitive::Circle(at[s], 16), seats[s], 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({86, 118}, 8), seats[0], 3.0f, OUTLINE);
    return r;
}

// The splat a paint ball leaves where it bursts: it spreads and fades, then goes back to the pool.
class PaintSplat : public framework::PoolItem {
public:
    static constexpr float LIFE = 0.4f;
    engine::SpriteRenderer* sr = nullptr;
    float age = 0.0f;
    void OnEnable() override {
        // Pooled splats are used again, so the age has to start over each time one is switched on.
        age = 0.0f;
        OnDespawn(LIFE, {});
    }
    void Update() override {
        age += time().deltaTime;
        // Held at 1 so that a long last frame cannot push the alpha below zero. Halfway, at 0.2
        // seconds, k is 0.5, the scale 0.85 and the alpha 0.5.
        const float k = std::min(1.0f, age / LIFE);
        transform().SetLocalScale(glm::vec2(0.5f + 0.7f * k));
        if (sr) sr->color.a = 1.0f - k;
    }
};

// Owns the templates for as long as the controller lives (the pool keys its lists by them).
class PaintBallContent : public engine::Component {
public:
    // The addresses of these three are handed out: the gun's builder points at the ball, the
    // ball's at the splat, and the controller at the gun. They are filled in place and must not be
    // moved or copied elsewhere afterwards.
    engine::Prefab gunTemplate;
    engine::Prefab ballTemplate;
    engine::Prefab splatTemplate;
};

}  // namespace

// Builds the match under one root object: controller and content first, then room, walls and
// targets, and last the templates, each after the pictures it needs. Guns are not created here;
// the controller gets their places and a template.
core::GamePlay& MakePaintBall(const framework::MatchContext& context, engine::GameObject& parent) {
    const PaintArenaData a = LoadArena();
    engine::Scene& scene = parent.scene();
    // The bodies added below need a physics world. One that the scene already has is kept, so
    // there are not two.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = scene.CreateObject("PaintBall", &parent);
    auto& controller = root.AddComponent<PaintBallController>();
    controller.Attach(context, PAINT_BALL);
    auto& content = root.AddComponent<PaintBallContent>();
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);
    controller.posSpawnPlayers = a.guns;

    engine::GameObject& room = scene.CreateObject("Gallery", &root);
    auto& back = room.AddComponent<engine::GradientBackdrop>();
    back.top = a.wall;
    back.bottom = a.wallAlt;
    back.sortingOrder = FLOOR_ORDER - 10;
    // The recipe function holds its own copy of the arena data, so it does not depend on this
    // function's local variable.
    Baked(room, Picture(g, "paintball/room", [a] { return RoomRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);
    // The walls round the gallery.
    const glm::vec2 walls[4][2] = {{{0.0f, a.wallY + 0.25f}, {a.wallX * 2.0f + 1.0f, 0.5f}},
                                   {{0.0f, -a.wallY - 0.25f}, {a.wallX * 2.0f + 1.0f, 0.5f}},
                                   {{a.wallX + 0.25f, 0.0f}, {0.5f, a.wallY * 2.0f}},
                                   {{-a.wallX - 0.25f, 0.0f}, {0.5f, a.wallY * 2.0f}}};
    // Each wall's centre lies half its thickness outside the gallery, so its inner face is exactly
    // on the edge: 3.85 - 0.25 = 3.6. Top and bottom are one unit wider than the room, 18 by
    // default, and so close the corners where the side walls end.
    for (const auto& w : walls) {
        engine::GameObject& o = scene.CreateObject("Wall", &room);
        o.SetTag(tags.wall);
        o.transform().SetPosition(w[0]);
        engine::AddBody(
            o, {.type = engine::RigidbodyType2D::Static, .colliders = {engine::ColliderDef::Box(w[1])}});
    }

    engine::GameObject& splash = scene.CreateObject("Splash Template", &root);
    splash.SetActive(false);
    const engine::Sprite* splat = Picture(g, "paintball/splat", SplatRecipe);
    for (const TargetSpot& spot : a.targets) {
        engine::GameObject& o = scene.CreateObject("Target", &root);
        o.transform().SetPosition({spot.x, 0.0f});
        // Kinematic, so the board goes where its code moves it and a ball cannot push it.
        engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                            .sleepingAllowed = false,
                            .colliders = {engine::ColliderDef::Box(a.targetSize * glm::vec2(1.0f, 0.95f))}});
        const int k = static_cast<int>(spot.type);
        // The name carries the kind, so boards of one kind ask for the same picture: the five
        // default targets need three. The kind is copied into the function because the loop
        // variable moves on.
        Baked(o,
              Picture(g, fmt::format("paintball/target_{}", k), [t = spot.type] { return TargetRecipe(t); }),
              glm::vec2(a.targetSize.x * 1.1f), TARGET_ORDER);
        auto& t = o.AddComponent<PaintTarget>();
        t.controller = &controller;
        t.type = spot.type;
        // This is what the computer players count as a hit. With the defaults it is 0.45, while
        // the box reaches 0.4275 and the ball adds 0.16, so a ball whose centre passes within 0.45
        // does touch the board.
        t.halfHeight = a.targetSize.y * 0.5f;
        // Controller, kind and half height are in place before this call; the splash mark is added
        // after it.
        t.Setup();
        engine::GameObject& mark = scene.CreateObject("Splash", &o);
        t.splash = &Baked(mark, splat, glm::vec2(a.targetSize.x * 0.9f), TARGET_ORDER + 1);
        mark.SetActive(false);
        // The order here is the index that PaintBallAI::PredictHit returns.
        controller.targets.push_back(&t);
    }

    const engine::Sprite* ballSprite = Picture(g, "paintball/ball", BallRecipe);
    // The builder runs later, for each splat made, so it captures the sprite pointer by value.
    content.splatTemplate = engine::Prefab{"Paint Splat", [splat](engine::GameObject& o) {
                                               auto& s = o.AddComponent<PaintSplat>();
                                               s.sr = &Baked(o, splat, {0.7f, 0.7f}, BALL_ORDER + 1);
                                               s.sr->color = {1.0f, 1.0f, 1.0f, 0.9f};
                                           }};
    content.ballTemplate = engine::Prefab{
        "Paint Ball", [a, ballSprite, fx = &content.splatTemplate](engine::GameObject& o) {
            o.SetTag(framework::ObjectTags::Tags().bullet);
            engine::ColliderDef c = engine::ColliderDef::Circle(a.ballRadius);
            // A trigger reports what it overlaps without bouncing off it or pushing it.
            c.isTrigger = true;
            // Without gravity the ball flies in a straight line, which the prediction in
            // PaintBallAI relies on. The bullet flag asks the physics for continuous checks on a
            // fast, small body.
            auto& rb = engine::AddBody(o, {.mass = a.ballMass,
                                           .gravityScale = 0.0f,
                                           .freezeRotation = true,
                                           .isBullet = true,
                                           .sleepingAllowed = false,
                                           .colliders = {c}});
            auto& b = o.AddComponent<framework::BulletOwned>();
            b.rb = &rb;
            // The picture's size follows the radius, so a ball changed in the data still looks as
            // large as it plays: 0.16 gives 0.368 units.
            b.spriteRenderer = &Baked(o, ballSprite, glm::vec2(a.ballRadius * 2.3f), BALL_ORDER);
            b.bulletFx = fx;
        }};
    std::array<const engine::Sprite*, 4> emblems{};
    for (int s = 0; s < 4; ++s)
        emblems[static_cast<std::size_t>(s)] =
            Picture(g, fmt::format("paintball/emblem_{}", s), [s] { return EmblemRecipe(s); });
    const engine::Sprite* gunSprite = Picture(g, "paintball/gun", GunRecipe);
    const engine::Sprite* barrelSprite = Picture(g, "paintball/barrel", BarrelRecipe);
    // Force x step / mass: the speed one push gives a ball.
    const float ballSpeed = framework::Projectile::FORCE * 0.02f / a.ballMass;
    content.gunTemplate = engine::Prefab{
        "Paint Gun",
        [gunSprite, barrelSprite, emblems, ballSpeed, ball = &content.ballTemplate](engine::GameObject& o) {
            o.SetTag(framework::ObjectTags::Tags().player);
            o.SetLayer(framework::Layers::PLAYER_LAYER);
            engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                                .sleepingAllowed = false,
                                .colliders = {engine::ColliderDef::Circle(0.42f)}});
            auto& p = o.AddComponent<PaintPlayer>();
            // The barrel is a child, so it turns with the gun, and it is drawn one step lower so
            // that the tank covers its foot.
            engine::GameObject& barrel = o.scene().CreateObject("Barrel", &o);
            Baked(barrel, barrelSprite, {0.96f, 1.6f}, GUN_ORDER - 1);
            // Only the tank is kept as the body; tinting it leaves the barrel its own grey.
            p.body = &Baked(o, gunSprite, {0.96f, 1.6f}, GUN_ORDER);
            engine::GameObject& mark = o.scene().CreateObject("Emblem", &o);
            mark.transform().SetLocalPosition({0.0f, -0.4f});
            p.emblem = &Baked(mark, emblems[0], {0.32f, 0.32f}, GUN_ORDER + 1);
            p.emblems = emblems;
            engine::GameObject& muzzle = o.scene().CreateObject("Muzzle", &o);
            // As a child the muzzle swings with the gun, staying 0.95 from the pivot. PredictHit
            // measures that distance, so moving the muzzle also moves where it expects balls to
            // start.
            muzzle.transform().SetLocalPosition({0.0f, 0.95f});
            p.posSpawnBullet = &muzzle.transform();
            p.bullet = ball;
            p.ballSpeed = ballSpeed;
            p.bot = &o.AddComponent<PaintBallAI>();
            p.bot->gun = &p;
            // The computer starts switched off, so a new gun does not fire on its own until its
            // seat is given to the computer.
            p.bot->SetEnabled(false);
        }};
    controller.player = &content.gunTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.ballTemplate, 8);
    controller.ReserveInPool(content.splatTemplate, 8);
    // The controller belongs to the root object, so the caller gets a reference and does not
    // delete it.
    return controller;
}

// The map number is ignored, so each map shows the same icon. The arena data is loaded afresh, as
// no match need exist yet.
engine::ShapeRecipe PaintBallMapIcon(int) { return MapIconRecipe(LoadArena()); }

}  // namespace minigames
