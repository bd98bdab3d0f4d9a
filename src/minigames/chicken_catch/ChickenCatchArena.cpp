// Builds Chicken Catch's scene content: the controller, the farmyard (floor, fence, straw and
// hay baked into one picture), the four hen houses with their "Goal" areas, and the templates of
// the players and the chickens.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SolverSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/chicken_catch/ChickenAI.h"
#include "minigames/chicken_catch/ChickenCatchController.h"
#include "minigames/chicken_catch/ChickenCatchGame.h"
#include "minigames/chicken_catch/ChickenCatchHenHouse.h"
#include "minigames/chicken_catch/ChickenCatchPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/shared/Carry.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

constexpr float PPU = 48.0f;
constexpr float PLAYER_RADIUS = 0.4f;
constexpr float CHICKEN_RADIUS = 0.22f;
constexpr glm::vec2 SHED_SIZE{1.25f, 1.55f};
constexpr int HOUSE_ORDER = -60;
constexpr int EMBLEM_ORDER = -59;
constexpr int CHICKEN_ORDER = 6;
constexpr int CARRIED_ORDER = 30;

struct ChickenArena {
    glm::vec2 halfSize{7.5f, 4.25f};
    float fence = 0.3f;
    glm::vec2 henHouseSize{1.3f, 1.5f};
    float henHouseY = 1.3f;
    std::array<glm::vec2, 4> spawn{glm::vec2{-5.0f, -1.3f}, {-5.0f, 1.3f}, {5.0f, 1.3f}, {5.0f, -1.3f}};
    std::vector<glm::vec2> hayBales{{0.0f, 2.6f}, {0.0f, -2.6f}};
    float hayRadius = 0.5f;
    Color grass{0.56f, 0.81f, 0.36f, 1.0f};
    Color grassAlt{0.52f, 0.77f, 0.33f, 1.0f};
    Color dirt{0.85f, 0.70f, 0.48f, 1.0f};
    Color fenceColor{0.73f, 0.48f, 0.27f, 1.0f};
    Color straw{0.95f, 0.82f, 0.42f, 1.0f};
    Color hay{0.94f, 0.77f, 0.35f, 1.0f};

    // Seats 0 and 1 on the left fence (0 below), 2 and 3 on the right (3 below).
    static float Side(int seat) { return seat <= 1 ? -1.0f : 1.0f; }
    static float Up(int seat) { return seat == 1 || seat == 2 ? 1.0f : -1.0f; }
    // The middle of seat's hen house.
    glm::vec2 House(int seat) const {
        return {Side(seat) * (halfSize.x - henHouseSize.x * 0.5f), Up(seat) * henHouseY};
    }
};

ChickenArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    using arena::Vec2;
    ChickenArena a;
    const auto j = arena::Load("chicken_catch");
    if (!j) return a;
    a.halfSize = Vec2(*j, "halfSize", a.halfSize);
    a.fence = Float(*j, "fence", a.fence);
    a.henHouseSize = Vec2(*j, "henHouseSize", a.henHouseSize);
    a.henHouseY = Float(*j, "henHouseY", a.henHouseY);
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    if (const auto it = j->find("hayBales"); it != j->end() && it->is_array()) {
        a.hayBales.clear();
        for (const auto& p : *it) a.hayBales.push_back(Vec2(p, glm::vec2(0.0f)));
    }
    a.hayRadius = Float(*j, "hayRadius", a.hayRadius);
    a.grass = ColorOf(*j, "grass", a.grass);
    a.grassAlt = ColorOf(*j, "grassAlt", a.grassAlt);
    a.dirt = ColorOf(*j, "dirt", a.dirt);
    a.fenceColor = ColorOf(*j, "fenceColor", a.fenceColor);
    a.straw = ColorOf(*j, "straw", a.straw);
    a.hay = ColorOf(*j, "hay", a.hay);
    return a;
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
ShapePrimitive BoxPx(glm::vec2 center, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(center), size * PPU, corner);
}

void AddHayBale(ShapeRecipe& r, glm::vec2 c, float radius, Color hay) {
    r.Add(ShapePrimitive::Circle(Px(c + glm::vec2(0.05f, -0.08f)), radius * PPU), SHADOW).softness = 5.0f;
    engine::ShapeLayer& bale = r.Add(ShapePrimitive::Circle(Px(c), radius * PPU), hay, 3.0f, OUTLINE);
    bale.gradient = true;
    bale.fillBottom = Mix(hay, OUTLINE, 0.2f);
    engine::ShapeLayer& rings =
        r.Add(ShapePrimitive::Ring(Px(c), radius * PPU * 0.62f, 2.5f), Mix(hay, OUTLINE, 0.3f));
    rings.shapes.push_back(ShapePrimitive::Ring(Px(c), radius * PPU * 0.28f, 2.5f));
}

// The yard, the fence, the straw inside each hen house and the hay, as one picture.
ShapeRecipe FloorRecipe(const ChickenArena& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    const glm::vec2 h = a.halfSize;
    const glm::vec2 outer = (h + glm::vec2(a.fence)) * 2.0f;
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, outer, 18.0f), SHADOW);
    shadow.offset = {0, 8};
    shadow.softness = 8.0f;
    // The fence: a plank ring with posts.
    engine::ShapeLayer& fence = r.Add(BoxPx({0, 0}, outer, 18.0f), a.fenceColor, 4.0f, OUTLINE);
    fence.gradient = true;
    fence.fillBottom = Mix(a.fenceColor, OUTLINE, 0.25f);
    engine::ShapeLayer& yard = r.Add(BoxPx({0, 0}, h * 2.0f, 8.0f), a.grass, 3.0f, OUTLINE);
    yard.gradient = true;
    yard.fillBottom = Mix(a.grass, OUTLINE, 0.1f);
    engine::ShapeLayer* tufts = nullptr;
    for (int ix = -6; ix <= 6; ++ix)
        for (int iy = -3; iy <= 3; ++iy) {
            if ((ix + iy) % 2 != 0) continue;
            const ShapePrimitive p = ShapePrimitive::Ellipse(Px({ix * 1.1f + 0.3f * (iy % 2), iy * 1.15f}),
                                                             glm::vec2(0.32f, 0.14f) * PPU);
            if (!tufts) tufts = &r.Add(p, a.grassAlt);
            else tufts->shapes.push_back(p);
        }
    // A trodden dirt patch in the middle, where the chickens start.
    engine::ShapeLayer& dirt =
        r.Add(ShapePrimitive::Ellipse(Px({0, 0}), glm::vec2(2.7f, 2.1f) * PPU), a.dirt);
    dirt.softness = 10.0f;
    engine::ShapeLayer& grain =
        r.Add(ShapePrimitive::Circle(Px({0.4f, 0.3f}), 0.05f * PPU), Mix(a.straw, OUTLINE, 0.1f));
    for (int k = 0; k < 14; ++k) {
        const float ang = k * 2.4f;
        const float rad = 0.4f + 0.12f * k;
        grain.shapes.push_back(
            ShapePrimitive::Circle(Px({std::cos(ang) * rad, std::sin(ang) * rad * 0.7f}), 0.05f * PPU));
    }
    engine::ShapeLayer* posts = nullptr;
    for (float x = -h.x; x <= h.x + 0.01f; x += h.x / 5.0f)
        for (float y : {-1.0f, 1.0f}) {
            const ShapePrimitive p =
                ShapePrimitive::Circle(Px({x, y * (h.y + a.fence * 0.5f)}), a.fence * 0.42f * PPU);
            if (!posts) posts = &r.Add(p, Mix(a.fenceColor, OUTLINE, 0.4f));
            else posts->shapes.push_back(p);
        }
    // The straw floor of each hen house.
    for (int s = 0; s < 4; ++s) {
        engine::ShapeLayer& straw = r.Add(BoxPx(a.House(s), a.henHouseSize, 4.0f), a.straw);
        straw.gradient = true;
        straw.fillBottom = Mix(a.straw, OUTLINE, 0.12f);
    }
    for (glm::vec2 b : a.hayBales) AddHayBale(r, b, a.hayRadius, a.hay);
    return r;
}

// A hen house seen from above, its door to the right (the yard of a left-hand house): a little
// shed standing on the fence with a ridged roof, white so the owner's colour tints it.
ShapeRecipe HouseRecipe() {
    ShapeRecipe r;
    r.width = 128;
    r.height = 160;
    r.pixelsPerUnit = 128.0f / SHED_SIZE.x;
    const Color white = engine::colors::White;
    const Color shade{0.80f, 0.80f, 0.84f, 1.0f};
    r.Add(ShapePrimitive::RoundedBox({66, 84}, {116, 148}, 14.0f), SHADOW).softness = 6.0f;
    engine::ShapeLayer& roof =
        r.Add(ShapePrimitive::RoundedBox({62, 80}, {112, 148}, 12.0f), white, 5.0f, OUTLINE);
    roof.gradient = true;
    roof.fillBottom = shade;
    // The ridge down the middle and the roof's boards.
    r.Add(ShapePrimitive::RoundedBox({62, 80}, {14, 140}, 5.0f), shade, 3.0f, OUTLINE);
    engine::ShapeLayer& boards = r.Add(ShapePrimitive::RoundedBox({34, 44}, {40, 3}, 1.0f), shade);
    for (float y : {80.0f, 116.0f})
        boards.shapes.push_back(ShapePrimitive::RoundedBox({34, y}, {40, 3}, 1.0f));
    for (float y : {44.0f, 80.0f, 116.0f})
        boards.shapes.push_back(ShapePrimitive::RoundedBox({90, y}, {40, 3}, 1.0f));
    // The little door over the straw.
    r.Add(ShapePrimitive::RoundedBox({118, 80}, {16, 44}, 5.0f), Mix(white, OUTLINE, 0.55f), 3.0f, OUTLINE);
    return r;
}

// The rim of a hen house's straw: a white border the owner's colour tints.
ShapeRecipe RimRecipe(glm::vec2 size) {
    const float ppu = 96.0f;
    ShapeRecipe r;
    r.width = static_cast<int>(size.x * ppu) + 8;
    r.height = static_cast<int>(size.y * ppu) + 8;
    r.pixelsPerUnit = ppu;
    const glm::vec2 c{r.width * 0.5f, r.height * 0.5f};
    engine::ShapeLayer& rim =
        r.Add(ShapePrimitive::RoundedBox(c, size * ppu, 14.0f), engine::colors::White, 3.0f, OUTLINE);
    rim.cuts.push_back(ShapePrimitive::RoundedBox(c, size * ppu - glm::vec2(18.0f), 9.0f));
    return r;
}

// The seat's emblem on a white badge, shown on the hen house's back wall.
ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.62f;
    r.Add(ShapePrimitive::Circle({48, 48}, 42), engine::colors::White, 5.0f, OUTLINE);
    r.Add(SeatEmblem(seat, {48, 50}, 20.0f), OUTLINE);
    return r;
}

// A chicken from above, facing up: white body, wings, red comb and an orange beak.
ShapeRecipe ChickenRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.62f;
    r.Add(ShapePrimitive::Ellipse({49, 56}, {27, 31}), SHADOW).softness = 5.0f;
    const Color white{0.99f, 0.98f, 0.95f, 1.0f};
    engine::ShapeLayer& tail = r.Add(ShapePrimitive::Polygon({{36, 70}, {48, 92}, {60, 70}}),
                                     {0.90f, 0.88f, 0.84f, 1.0f}, 3.5f, OUTLINE);
    (void)tail;
    engine::ShapeLayer& body = r.Add(ShapePrimitive::Ellipse({48, 54}, {24, 28}), white, 4.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.88f, 0.86f, 0.82f, 1.0f};
    engine::ShapeLayer& wings =
        r.Add(ShapePrimitive::Ellipse({27, 58}, {8, 15}, -8.0f), {0.90f, 0.88f, 0.84f, 1.0f}, 3.0f, OUTLINE);
    wings.shapes.push_back(ShapePrimitive::Ellipse({69, 58}, {8, 15}, 8.0f));
    r.Add(ShapePrimitive::Circle({48, 32}, 15), white, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Polygon({{42, 22}, {48, 6}, {54, 22}}), {1.0f, 0.62f, 0.12f, 1.0f}, 3.0f, OUTLINE);
    engine::ShapeLayer& comb =
        r.Add(ShapePrimitive::Circle({48, 38}, 5.5f), {0.93f, 0.22f, 0.24f, 1.0f}, 2.5f, OUTLINE);
    comb.shapes.push_back(ShapePrimitive::Circle({48, 46}, 4.5f));
    engine::ShapeLayer& eyes = r.Add(ShapePrimitive::Circle({41, 28}, 2.8f), OUTLINE);
    eyes.shapes.push_back(ShapePrimitive::Circle({55, 28}, 2.8f));
    return r;
}

engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, const char* name, glm::vec2 pos,
                          const engine::ColliderDef& shape) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    o.SetLayer(framework::Layers::WALL_PLAYER);
    engine::ColliderDef def = shape;
    def.friction = 0.0f;
    engine::AddCollider(o, def);
    return o;
}

// A chicken's look: it faces the chicken's heading and rocks from side to side as it runs.
class ChickenWaddle : public engine::Behaviour {
public:
    const ChickenAI* chicken = nullptr;
    float phase = 0.0f;
    void OnEnable() override { phase = cosmeticRandom().Range(0.0f, 6.28f); }
    void LateUpdate() override {
        phase += time().deltaTime * 14.0f;
        const float turn = chicken ? chicken->heading() - chicken->transform().rotation() : 0.0f;
        transform().SetLocalRotation(turn + std::sin(phase) * 9.0f);
    }
};

// Owns the templates for as long as the controller lives (the pool keys lists by them).
class ChickenCatchContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
    engine::Prefab chickenTemplate;
};

}  // namespace

core::GamePlay& MakeChickenCatch(const framework::MatchContext& context, engine::GameObject& parent) {
    const ChickenArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "ChickenCatch");
    auto& controller = root.AddComponent<ChickenCatchController>();
    controller.Attach(context, CHICKEN_CATCH);
    auto& content = root.AddComponent<ChickenCatchContent>();
    // While a match is on, the world solves with fewer passes and without sweeps: nothing here but
    // round bodies pushing each other and the fence (no joints, no stacks), and nothing runs faster
    // than CarryPlayer::MAX_SPEED, a few hundredths of a unit per step against a fence of 0.3. The
    // world's own settings come back when the arena is hidden, for the next game.
    root.AddComponent<engine::SolverSettings>(4, 2, false);
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    engine::GameObject& floor = scene.CreateObject("Yard", &root);
    BackdropUnder(floor, camera, {VIEW_W, VIEW_H}, Mix(a.grass, OUTLINE, 0.35f), Mix(a.grass, OUTLINE, 0.6f));
    Baked(floor, Picture(g, "chicken/yard", [a] { return FloorRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    // The fence and the hay bales.
    engine::GameObject& walls = scene.CreateObject("Walls", &root);
    const glm::vec2 h = a.halfSize;
    const float f = a.fence;
    for (float side : {-1.0f, 1.0f}) {
        Solid(scene, walls, "Fence", {0.0f, side * (h.y + f * 0.5f)},
              engine::ColliderDef::Box({h.x * 2.0f + f * 2.0f, f}));
        Solid(scene, walls, "Fence", {side * (h.x + f * 0.5f), 0.0f},
              engine::ColliderDef::Box({f, h.y * 2.0f}));
    }
    for (glm::vec2 b : a.hayBales)
        Solid(scene, walls, "Hay Bale", b, engine::ColliderDef::Circle(a.hayRadius));

    // The hen houses: a shed on the fence in the owner's colour with the seat's emblem, and in
    // front of it the straw, which is the goal. Nothing but the fence stands in the way, so a
    // player may run in from any side.
    const glm::vec2 hs = a.henHouseSize;
    const engine::Sprite* shed = Picture(g, "chicken/house", HouseRecipe);
    const engine::Sprite* rim = Picture(g, "chicken/rim", [hs] { return RimRecipe(hs); });
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const float side = ChickenArena::Side(s);
        const glm::vec2 c = a.House(s);
        engine::GameObject& house = scene.CreateObject(fmt::format("Hen House {}", s + 1), &root);
        house.transform().SetLocalPosition(c);
        engine::GameObject& look = scene.CreateObject("Look", &house);
        // The picture's door is on its right; a right-hand house is the same turned round.
        look.transform().SetLocalPosition({side * (hs.x * 0.5f + f + SHED_SIZE.x * 0.5f - 0.45f), 0.0f});
        look.transform().SetLocalRotation(side < 0.0f ? 0.0f : 180.0f);
        auto& visual = look.AddComponent<ChickenCatchHenHouse>();
        visual.sprite = &Baked(look, shed, SHED_SIZE, HOUSE_ORDER);
        visual.rim = &Baked(house, rim, hs + glm::vec2(8.0f / 96.0f), HOUSE_ORDER);
        controller.chickenCatchHenHouses[i] = &visual;
        engine::GameObject& emblem = scene.CreateObject("Emblem", &look);
        Baked(emblem, Picture(g, fmt::format("chicken/emblem_{}", s), [s] { return EmblemRecipe(s); }),
              glm::vec2(0.62f), EMBLEM_ORDER);
        // Upright whichever way the shed is turned.
        emblem.transform().SetLocalRotation(side < 0.0f ? 0.0f : 180.0f);
        engine::GameObject& goal = scene.CreateObject("Goal", &house);
        goal.SetTag(tags.goal);
        engine::ColliderDef area = engine::ColliderDef::Box(hs - glm::vec2(0.2f));
        area.isTrigger = true;
        engine::AddCollider(goal, area);
        auto& lock = goal.AddComponent<ChickenLock>();
        lock.owner = s;
        lock.controller = &controller;
        controller.henHouses[i] = glm::vec3(c, 0.0f);
        controller.posSpawnPlayers[i] = glm::vec3(a.spawn[i], 0.0f);
    }

    const engine::Sprite* chickenLook = Picture(g, "chicken/chicken", ChickenRecipe);
    content.chickenTemplate =
        engine::Prefab{"Chicken", [chickenLook](engine::GameObject& o) {
                           o.SetTag(framework::ObjectTags::Tags().chicken);
                           o.SetLayer(framework::Layers::CHICKEN_LAYER);
                           engine::ColliderDef shape = engine::ColliderDef::Circle(CHICKEN_RADIUS);
                           shape.friction = 0.0f;
                           auto& rb = engine::AddBody(o, {.mass = 0.5f,
                                                          .gravityScale = 0.0f,
                                                          .freezeRotation = true,
                                                          .sleepingAllowed = false,
                                                          .colliders = {shape}});
                           auto& c = o.AddComponent<ChickenAI>();
                           c.rb = &rb;
                           engine::GameObject& look = o.scene().CreateObject("Look", &o);
                           Baked(look, chickenLook, glm::vec2(0.62f), CHICKEN_ORDER);
                           look.AddComponent<ChickenWaddle>().chicken = &c;
                       }};
    controller.chicken = &content.chickenTemplate;

    content.playerTemplate =
        engine::Prefab{"Chicken Catch Player", [chickenLook](engine::GameObject& o) {
                           auto& p = o.AddComponent<ChickenCatchPlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = PLAYER_RADIUS;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.collider = o.GetComponent<engine::CircleCollider2D>();
                           p.anim = body.parts.anim;
                           engine::GameObject& held = o.scene().CreateObject("Chicken Holder", &o);
                           held.transform().SetLocalPosition({0.0f, PLAYER_RADIUS + 0.12f});
                           Baked(held, chickenLook, glm::vec2(0.56f), CARRIED_ORDER);
                           held.SetActive(false);
                           p.chickenHolder = &held;
                       }};
    controller.player = &content.playerTemplate;
    return controller;
}

}  // namespace minigames
