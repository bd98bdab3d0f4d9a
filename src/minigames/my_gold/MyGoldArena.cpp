// Builds My Gold's scene content: the controller, the canyon (sand, cliffs and rocks baked into
// one picture, colliders beside them), the four goals, the gold pieces, the walking grid of the
// computer players and the players' template.
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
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
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/my_gold/Gold.h"
#include "minigames/my_gold/MyGoldController.h"
#include "minigames/my_gold/MyGoldGame.h"
#include "minigames/my_gold/MyGoldPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/shared/Carry.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

constexpr float PPU = 48.0f;
// CLEARANCE below is 0.05 larger than this, so a body whose centre follows free grid points keeps
// that much room from rock. A radius above 0.47 would let paths scrape along the stone.
constexpr float PLAYER_RADIUS = 0.42f;
constexpr float GOLD_RADIUS = 0.26f;
// How far a computer player's path keeps its centre from rock and wall.
constexpr float CLEARANCE = 0.47f;
constexpr float GRID_CELL = 0.2f;
constexpr int GOAL_ORDER = -70;
constexpr int EMBLEM_ORDER = -69;
// Pieces take consecutive orders from here, -40 to -29 with the twelve default spots, so
// overlapping bars have a settled order. The 71st piece would reach CARRIED_ORDER.
constexpr int GOLD_ORDER = -40;
constexpr int CARRIED_ORDER = 30;

// A rock: a circle (size.y == 0, size.x its radius) or a box of that size.
struct Rock {
    glm::vec2 pos{0.0f};
    glm::vec2 size{0.5f, 0.0f};
    // A height of zero or less is read as a circle, so a four-number rock with zero height becomes
    // a circle whose radius is its width, not a flat box.
    bool circle() const { return size.y <= 0.0f; }
    // Distance from p to the rock's edge (negative inside).
    float Distance(glm::vec2 p) const {
        if (circle()) return glm::length(p - pos) - size.x;
        // d tells how far p lies beyond the box's half size on each axis. Outside, the positive
        // parts give the straight distance to the edge or corner; inside, the larger negative part
        // gives the depth. For the 1.5 by 1.0 rock at the origin, p = (1.05, 0.9) gives d = (0.3,
        // 0.4) and so 0.5, while p = (0.5, 0) gives d = (-0.25, -0.5) and so -0.25.
        const glm::vec2 d = glm::abs(p - pos) - size * 0.5f;
        return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
    }
};

// A complete arena in world units with the origin at its middle. The default goals, spawns, rocks
// and gold spots mirror left to right and top to bottom, so no seat has a shorter way; keep that
// symmetry when moving one of them.
struct GoldArena {
    glm::vec2 halfSize{7.5f, 4.25f};
    float wall = 0.35f;
    // The index is the seat, here and in spawn: seats 0 and 1 are on the left, 2 and 3 on the
    // right.
    std::array<glm::vec2, 4> goals{glm::vec2{-6.3f, -1.25f}, {-6.3f, 1.25f}, {6.3f, 1.25f}, {6.3f, -1.25f}};
    float goalRadius = 0.85f;
    // Each spawn is 1.4 units inward of its goal, more than goalRadius plus PLAYER_RADIUS (1.27),
    // so a player starts outside its own goal's trigger.
    std::array<glm::vec2, 4> spawn{glm::vec2{-4.9f, -1.25f}, {-4.9f, 1.25f}, {4.9f, 1.25f}, {4.9f, -1.25f}};
    std::vector<Rock> rocks{{{0.0f, 0.0f}, {1.5f, 1.0f}}, {{-3.6f, 0.0f}, {0.5f, 1.8f}},
                            {{3.6f, 0.0f}, {0.5f, 1.8f}}, {{-2.7f, 2.3f}, {0.6f, 0.0f}},
                            {{2.7f, 2.3f}, {0.6f, 0.0f}}, {{-2.7f, -2.3f}, {0.6f, 0.0f}},
                            {{2.7f, -2.3f}, {0.6f, 0.0f}}};
    std::vector<glm::vec2> goldSpots{{-1.4f, 1.3f}, {1.4f, 1.3f},  {-1.4f, -1.3f}, {1.4f, -1.3f},
                                     {0.0f, 2.7f},  {0.0f, -2.7f}, {-2.2f, 0.0f},  {2.2f, 0.0f},
                                     {-4.4f, 3.0f}, {4.4f, 3.0f},  {-4.4f, -3.0f}, {4.4f, -3.0f}};
    Color sand{0.91f, 0.76f, 0.50f, 1.0f};
    Color sandAlt{0.87f, 0.71f, 0.44f, 1.0f};
    Color cliff{0.64f, 0.41f, 0.24f, 1.0f};
    Color rock{0.61f, 0.54f, 0.48f, 1.0f};

    // A body at p with `clearance` would touch a rock or the canyon wall.
    bool Blocked(glm::vec2 p, float clearance) const {
        // With the default size and a clearance of 0.47, x may run to 7.03 and y to 3.78 either
        // side. A point at exactly the clearance still counts as free, here and for the rocks.
        if (std::fabs(p.x) > halfSize.x - clearance || std::fabs(p.y) > halfSize.y - clearance) return true;
        for (const Rock& r : rocks)
            if (r.Distance(p) < clearance) return true;
        return false;
    }
};

// Starts from the defaults and replaces them key by key, each old value serving as the fallback,
// so a content file need only name what it changes.
GoldArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    using arena::Vec2;
    GoldArena a;
    const auto j = arena::Load("my_gold");
    if (!j) return a;
    a.halfSize = Vec2(*j, "halfSize", a.halfSize);
    a.wall = Float(*j, "wall", a.wall);
    a.goals = arena::Seats(*j, "goals", a.goals);
    a.goalRadius = Float(*j, "goalRadius", a.goalRadius);
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    if (const auto it = j->find("rocks"); it != j->end() && it->is_array()) {
        // A rocks array replaces the default set whole, so an empty one gives an open canyon.
        a.rocks.clear();
        for (const auto& r : *it) {
            // An entry is x, y, radius or x, y, width, height. One of another shape is skipped
            // without losing the rest.
            if (!r.is_array() || (r.size() != 3 && r.size() != 4)) continue;
            // Checked before the values are read because get<float>() throws on a string, for
            // example, which would stop the whole load.
            bool numbers = true;
            for (const auto& v : r) numbers = numbers && v.is_number();
            if (!numbers) continue;
            Rock rock;
            rock.pos = {r[0].get<float>(), r[1].get<float>()};
            rock.size = r.size() == 3 ? glm::vec2(r[2].get<float>(), 0.0f)
                                      : glm::vec2(r[2].get<float>(), r[3].get<float>());
            a.rocks.push_back(rock);
        }
    }
    if (const auto it = j->find("goldSpots"); it != j->end() && it->is_array()) {
        // Gathered apart from the defaults so that an empty list leaves them in place; unlike the
        // rocks, the gold cannot be emptied by the file.
        std::vector<glm::vec2> spots;
        for (const auto& p : *it) spots.push_back(Vec2(p, glm::vec2(0.0f)));
        if (!spots.empty()) a.goldSpots = spots;
    }
    a.sand = ColorOf(*j, "sand", a.sand);
    a.sandAlt = ColorOf(*j, "sandAlt", a.sandAlt);
    a.cliff = ColorOf(*j, "cliff", a.cliff);
    a.rock = ColorOf(*j, "rock", a.rock);
    return a;
}

// Puts the world's origin at the centre of the floor picture. The shapes of that picture go
// through this frame, which keeps them lined up with the colliders built from the same numbers.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
// The centre and size are in world units, but the corner radius is already in pixels.
ShapePrimitive BoxPx(glm::vec2 center, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(center), size * PPU, corner);
}

// Widens the rock by `grow` world units on every side: once on a radius, twice on a box's full
// size. A 1.5 by 1.0 box grown by 0.04 becomes 1.58 by 1.08. The corner comes from the ungrown
// shorter side, 1.0 * 0.35 * 48 = 16.8 pixels.
ShapePrimitive RockShape(const Rock& r, float grow) {
    if (r.circle()) return ShapePrimitive::Circle(Px(r.pos), (r.size.x + grow) * PPU);
    return BoxPx(r.pos, r.size + glm::vec2(grow * 2.0f), std::min(r.size.x, r.size.y) * 0.35f * PPU);
}

// The canyon floor, its cliff rim and the rocks, as one picture.
ShapeRecipe FloorRecipe(const GoldArena& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    const glm::vec2 h = a.halfSize;
    // The cliff is drawn as a full box of this size and the sand is laid over its middle, so only
    // a rim as wide as the wall stays visible. The layers therefore have to be added in this
    // order.
    const glm::vec2 outer = (h + glm::vec2(a.wall)) * 2.0f;
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, outer, 22.0f), SHADOW);
    shadow.offset = {0, 8};
    shadow.softness = 8.0f;
    engine::ShapeLayer& cliff = r.Add(BoxPx({0, 0}, outer, 22.0f), a.cliff, 4.0f, OUTLINE);
    cliff.gradient = true;
    cliff.fillBottom = Mix(a.cliff, OUTLINE, 0.3f);
    engine::ShapeLayer& sand = r.Add(BoxPx({0, 0}, h * 2.0f, 10.0f), a.sand, 3.0f, OUTLINE);
    sand.gradient = true;
    sand.fillBottom = Mix(a.sand, a.cliff, 0.15f);
    // Wind ripples and pebbles in the sand.
    engine::ShapeLayer* ripples = nullptr;
    for (int ix = -6; ix <= 6; ++ix)
        for (int iy = -3; iy <= 3; ++iy) {
            // Keeps the cells where ix and iy are both even or both odd, 45 of the 91, as a
            // checkerboard. Comparing with zero matters, since the remainder of a negative odd
            // number is -1.
            if ((ix * 3 + iy) % 2 != 0) continue;
            // Odd rows are shifted sideways to break up the columns. iy % 2 keeps its sign, so
            // rows -3 and -1 move 0.4 to the left and rows 1 and 3 move 0.4 to the right.
            const ShapePrimitive p = ShapePrimitive::Ellipse(
                Px({ix * 1.15f + 0.4f * (iy % 2), iy * 1.2f + 0.2f}), glm::vec2(0.45f, 0.07f) * PPU, -8.0f);
            // The first ripple creates the layer and the others join it, so they share one fill.
            // No other layer is added while the pointer is in use; pebbles and edge work the same
            // way.
            if (!ripples) ripples = &r.Add(p, a.sandAlt);
            else ripples->shapes.push_back(p);
        }
    engine::ShapeLayer* pebbles = nullptr;
    for (int k = 0; k < 40; ++k) {
        // Sine and cosine of widely spaced angles scatter the pebbles without a random draw, so
        // the same arena gives the same picture. The factors 0.95 and 0.9 hold them inside the
        // sand, and the radius cycles through 0.04, 0.07 and 0.10 units.
        const glm::vec2 p{std::sin(k * 12.9898f) * h.x * 0.95f, std::cos(k * 78.233f) * h.y * 0.9f};
        const ShapePrimitive s = ShapePrimitive::Circle(Px(p), (0.04f + 0.03f * (k % 3)) * PPU);
        if (!pebbles) pebbles = &r.Add(s, Mix(a.rock, OUTLINE, 0.2f));
        else pebbles->shapes.push_back(s);
    }
    // Boulders along the cliff's edge.
    engine::ShapeLayer* edge = nullptr;
    // Thirteen stops, 1.25 units apart at the default size. The 0.01 of slack keeps rounding in
    // the running sum from dropping the last one at the right end.
    for (float x = -h.x; x <= h.x + 0.01f; x += h.x / 6.0f)
        for (float y : {-1.0f, 1.0f}) {
            const ShapePrimitive p =
                ShapePrimitive::Circle(Px({x, y * (h.y + a.wall * 0.5f)}), a.wall * 0.45f * PPU);
            if (!edge) edge = &r.Add(p, Mix(a.cliff, engine::colors::White, 0.18f), 2.5f, OUTLINE);
            else edge->shapes.push_back(p);
        }
    // The rocks: a shadow, the stone, and a light top.
    for (const Rock& k : a.rocks) {
        // The shadows get a pass of their own, so one rock's shadow cannot fall across a
        // neighbour's stone.
        engine::ShapeLayer& s = r.Add(RockShape(k, 0.04f), SHADOW);
        s.offset = {0, 7};
        s.softness = 6.0f;
    }
    for (const Rock& k : a.rocks) {
        engine::ShapeLayer& stone = r.Add(RockShape(k, 0.0f), a.rock, 4.0f, OUTLINE);
        stone.gradient = true;
        stone.fillBottom = Mix(a.rock, OUTLINE, 0.35f);
        // The light top is the same rock at 55 percent of its size, moved slightly off centre. A
        // circle keeps a zero height, as RockShape would otherwise draw it as a box.
        Rock top = k;
        top.pos += glm::vec2(-0.06f, 0.08f);
        top.size = k.circle() ? glm::vec2(k.size.x * 0.55f, 0.0f) : k.size * 0.55f;
        r.Add(RockShape(top, 0.0f), Mix(a.rock, engine::colors::White, 0.3f)).softness = 5.0f;
    }
    return r;
}

// A goal pad: a white rim and a lighter floor the owner's colour tints, with mine-cart rails.
ShapeRecipe GoalRecipe() {
    ShapeRecipe r;
    r.width = r.height = 160;
    // The 160 pixels stand for 1.9 units, the size the pad is placed with. Its 72 pixel radius is
    // then about 0.855 units, matching the default goalRadius; a goalRadius from the content file
    // changes the trigger but not this picture.
    r.pixelsPerUnit = 160.0f / 1.9f;
    const Color white = engine::colors::White;
    r.Add(ShapePrimitive::Circle({80, 86}, 74), SHADOW).softness = 6.0f;
    engine::ShapeLayer& pad =
        r.Add(ShapePrimitive::Circle({80, 80}, 72), {1.0f, 1.0f, 1.0f, 0.55f}, 5.0f, OUTLINE);
    pad.gradient = true;
    pad.fillBottom = {0.85f, 0.85f, 0.88f, 0.55f};
    engine::ShapeLayer& rim = r.Add(ShapePrimitive::Ring({80, 80}, 66, 12), white, 3.0f, OUTLINE);
    (void)rim;
    return r;
}

// Kept apart from the pad because the four goals share one pad picture and the seat's colour is
// put on the pad's renderer.
ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.5f;
    r.Add(SeatEmblem(seat, {48, 50}, 26.0f), {0.11f, 0.10f, 0.17f, 0.6f});
    return r;
}

// A gold bar from above, with a shine.
ShapeRecipe GoldRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.62f;
    const Color gold{1.0f, 0.80f, 0.18f, 1.0f};
    const Color dark{0.86f, 0.58f, 0.08f, 1.0f};
    r.Add(ShapePrimitive::Polygon({{14, 74}, {26, 30}, {76, 30}, {88, 74}}), SHADOW).softness = 5.0f;
    engine::ShapeLayer& bar =
        r.Add(ShapePrimitive::Polygon({{10, 70}, {24, 24}, {72, 24}, {86, 70}}), gold, 4.5f, OUTLINE);
    bar.gradient = true;
    bar.fillBottom = dark;
    r.Add(ShapePrimitive::Polygon({{28, 58}, {34, 36}, {62, 36}, {68, 58}}),
          Mix(gold, engine::colors::White, 0.35f));
    r.Add(ShapePrimitive::Star({74, 22}, 4, 12, 3), engine::colors::White);
    return r;
}

// Takes the collider definition by value, so it can clear the friction without touching the
// caller's. Without friction, players pressed against rock or cliff slide along it.
engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, const char* name, glm::vec2 pos,
                          engine::ColliderDef def) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    o.SetLayer(framework::Layers::WALL_PLAYER);
    def.friction = 0.0f;
    engine::AddCollider(o, def);
    return o;
}

// A gold piece's glint: it bobs a little and its shine pulses (looks only).
class GoldGlint : public engine::Behaviour {
public:
    float phase = 0.0f;
    // A random start, within about one full turn of the sine, keeps the pieces from pulsing in
    // step.
    void OnEnable() override { phase = cosmeticRandom().Range(0.0f, 6.28f); }
    void LateUpdate() override {
        phase += time().deltaTime * 3.0f;
        // Swings between 0.95 and 1.05 about every 2.1 seconds. The component sits on the piece's
        // Look child, so the trigger on the piece itself keeps its size.
        transform().SetLocalScale(glm::vec2(1.0f + std::sin(phase) * 0.05f));
    }
};

// Owns the players' template for as long as the controller lives (the pool keys lists by it).
class MyGoldContent : public engine::Component {
public:
    // The controller's player pointer refers to this very field, so it is filled in place and has
    // to stay at the same address.
    engine::Prefab playerTemplate;
};

}  // namespace

// Builds the objects once; what changes from match to match is set in MyGoldController::OnShow.
// Colliders, grid and floor picture all come from the one loaded arena, so a rock has to change
// there to change in all three.
core::GamePlay& MakeMyGold(const framework::MatchContext& context, engine::GameObject& parent) {
    const GoldArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "MyGold");
    auto& controller = root.AddComponent<MyGoldController>();
    controller.Attach(context, MY_GOLD);
    auto& content = root.AddComponent<MyGoldContent>();
    // The arena keeps its size on every screen; only the camera takes in more or less of it.
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    engine::GameObject& floor = scene.CreateObject("Canyon", &root);
    BackdropUnder(floor, camera, {VIEW_W, VIEW_H}, Mix(a.cliff, OUTLINE, 0.35f), Mix(a.cliff, OUTLINE, 0.6f));
    Baked(floor, Picture(g, "gold/canyon", [a] { return FloorRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    engine::GameObject& walls = scene.CreateObject("Walls", &root);
    const glm::vec2 h = a.halfSize;
    const float w = a.wall;
    // The inner faces lie exactly on halfSize, the same limit Blocked measures from. The long
    // pieces reach over both side walls (15.7 units by default) and close the corners, so the side
    // pieces need only the inner height.
    for (float side : {-1.0f, 1.0f}) {
        Solid(scene, walls, "Cliff", {0.0f, side * (h.y + w * 0.5f)},
              engine::ColliderDef::Box({h.x * 2.0f + w * 2.0f, w}));
        Solid(scene, walls, "Cliff", {side * (h.x + w * 0.5f), 0.0f},
              engine::ColliderDef::Box({w, h.y * 2.0f}));
    }
    for (const Rock& r : a.rocks)
        Solid(scene, walls, "Rock", r.pos,
              r.circle() ? engine::ColliderDef::Circle(r.size.x) : engine::ColliderDef::Box(r.size));
    // Tests the arena's data, not the colliders, once for the whole grid. A passage narrower than
    // twice CLEARANCE, 0.94 units, has no free point and is closed to computer players.
    controller.pathGrid.Build(-h, h, GRID_CELL, [a](glm::vec2 p) { return a.Blocked(p, CLEARANCE); });

    const engine::Sprite* pad = Picture(g, "gold/goal", GoalRecipe);
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<std::size_t>(s);
        engine::GameObject& goal = scene.CreateObject(fmt::format("Goal {}", s + 1), &root);
        goal.transform().SetLocalPosition(a.goals[i]);
        goal.SetTag(tags.goal);
        engine::ColliderDef area = engine::ColliderDef::Circle(a.goalRadius);
        // A trigger reports overlap without blocking, so players can walk onto the pad.
        area.isTrigger = true;
        engine::AddCollider(goal, area);
        auto& box = goal.AddComponent<MyGoldBox>();
        box.owner = s;
        box.dropRadius = 0.5f;
        controller.goalBoxes[i] = &box;
        // The renderer is kept so that OnShow can tint the pad in the colour of the seat.
        controller.goals[i] = &Baked(goal, pad, glm::vec2(1.9f), GOAL_ORDER);
        engine::GameObject& emblem = scene.CreateObject("Emblem", &goal);
        Baked(emblem, Picture(g, fmt::format("gold/emblem_{}", s), [s] { return EmblemRecipe(s); }),
              glm::vec2(0.5f), EMBLEM_ORDER);
        controller.posSpawnPlayer[i] = glm::vec3(a.spawn[i], 0.0f);
    }

    // The gold pieces: arena objects that come back to their spots every match.
    const engine::Sprite* bar = Picture(g, "gold/bar", GoldRecipe);
    engine::GameObject& pieces = scene.CreateObject("Gold", &root);
    for (std::size_t k = 0; k < a.goldSpots.size(); ++k) {
        engine::GameObject& o = scene.CreateObject(fmt::format("Gold {}", k + 1), &pieces);
        o.transform().SetLocalPosition(a.goldSpots[k]);
        o.SetTag(tags.gold);
        engine::ColliderDef area = engine::ColliderDef::Circle(GOLD_RADIUS);
        area.isTrigger = true;
        engine::AddCollider(o, area);
        auto& gold = o.AddComponent<Gold>();
        gold.startPos = glm::vec3(a.goldSpots[k], 0.0f);
        engine::GameObject& look = scene.CreateObject("Look", &o);
        Baked(look, bar, glm::vec2(0.62f), GOLD_ORDER + static_cast<int>(k));
        look.AddComponent<GoldGlint>();
        // The order follows goldSpots, and a position in this list is what the computer player
        // uses to name a piece.
        controller.golds.push_back(&gold);
    }

    // The function builds one player each time it is run, possibly long after this call has
    // returned, so it captures only the sprite pointer, by value, and no local by reference.
    content.playerTemplate =
        engine::Prefab{"My Gold Player", [bar](engine::GameObject& o) {
                           auto& p = o.AddComponent<MyGoldPlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = PLAYER_RADIUS;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.anim = body.parts.anim;
                           engine::GameObject& held = o.scene().CreateObject("Gold Holder", &o);
                           // Places the carried bar 0.52 units from the centre, just past the
                           // body's edge. As a child of the player it turns along with the
                           // heading.
                           held.transform().SetLocalPosition({0.0f, PLAYER_RADIUS + 0.1f});
                           Baked(held, bar, glm::vec2(0.5f), CARRIED_ORDER);
                           held.SetActive(false);
                           p.goldHolder = &held;
                       }};
    controller.player = &content.playerTemplate;
    return controller;
}

}  // namespace minigames
