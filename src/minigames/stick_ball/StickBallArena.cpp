// Builds Stick Ball's arena: the court of each map baked into one picture, the hub with its four
// guns, the corner posts, the four goal lines, and the templates of the paddle and the ball.
#include <fmt/format.h>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/stick_ball/BallStickBall.h"
#include "minigames/stick_ball/StickBallAI.h"
#include "minigames/stick_ball/StickBallController.h"
#include "minigames/stick_ball/StickBallGame.h"
#include "minigames/stick_ball/StickBallGun.h"
#include "minigames/stick_ball/StickBallPlayer.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the court picture: a court 7.8 units wide takes about 374 pixels.
constexpr float PPU = 48.0f;
// Drawing orders from the bottom up: goal lines, paddles, guns, balls. The posts (12) and the hub
// (16) are placed between these by small offsets, so changing one value can reorder them too.
constexpr int LINE_ORDER = -20;
constexpr int PADDLE_ORDER = 10;
constexpr int BALL_ORDER = 20;
constexpr int GUN_ORDER = 15;

// The defaults are the first court's look, and also fill in any colour that a style in the data
// leaves out.
struct CourtStyle {
    Color back{0.10f, 0.30f, 0.34f, 1.0f};
    Color floor{0.20f, 0.62f, 0.62f, 1.0f};
    Color floorAlt{0.17f, 0.55f, 0.56f, 1.0f};
    Color line{0.93f, 0.97f, 0.95f, 1.0f};
    Color rail{0.12f, 0.36f, 0.40f, 1.0f};
    Color hub{0.98f, 0.80f, 0.25f, 1.0f};
};

// Measures of the arena in world units. The defaults hold when the data cannot be loaded or a key
// is missing; LoadArena limits the values that are read.
struct StickBallArenaData {
    // Half the court's side; the paddles slide on a line `paddleInset` inside it.
    float half = 3.9f;
    float paddleInset = 0.3f;
    glm::vec2 paddleSize{1.7f, 0.28f};
    float postRadius = 0.45f;
    float hubRadius = 0.55f;
    float ballRadius = 0.18f;
    float ballSpeed = 2.0f;
    float timeLimit = 180.0f;
    std::vector<CourtStyle> styles;
};

// Starts from the defaults, overrides them with the data, then limits the sizes and fills up the
// styles. Callers may rely on the ranges set here and on at least two styles being present.
StickBallArenaData LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    StickBallArenaData a;
    if (const auto j = arena::Load("stick_ball")) {
        a.half = std::clamp(Float(*j, "half", a.half), 2.5f, 4.6f);
        a.paddleInset = std::clamp(Float(*j, "paddleInset", a.paddleInset), 0.1f, 1.0f);
        a.paddleSize = arena::Vec2(*j, "paddleSize", a.paddleSize);
        a.postRadius = std::clamp(Float(*j, "postRadius", a.postRadius), 0.1f, 1.0f);
        a.hubRadius = std::clamp(Float(*j, "hubRadius", a.hubRadius), 0.2f, 1.2f);
        a.ballRadius = std::clamp(Float(*j, "ballRadius", a.ballRadius), 0.08f, 0.4f);
        a.ballSpeed = std::max(0.5f, Float(*j, "ballSpeed", a.ballSpeed));
        a.timeLimit = std::max(10.0f, Float(*j, "timeLimit", a.timeLimit));
        if (const auto it = j->find("styles"); it != j->end() && it->is_array())
            for (const auto& s : *it) {
                // An entry that is not an object is dropped without leaving a gap, so the styles
                // after it move up one place.
                if (!s.is_object()) continue;
                CourtStyle c;
                c.back = ColorOf(s, "back", c.back);
                c.floor = ColorOf(s, "floor", c.floor);
                c.floorAlt = ColorOf(s, "floorAlt", c.floorAlt);
                c.line = ColorOf(s, "line", c.line);
                c.rail = ColorOf(s, "rail", c.rail);
                c.hub = ColorOf(s, "hub", c.hub);
                a.styles.push_back(c);
            }
    }
    // The length is limited by the court's half, so this has to follow the reading of `half`. It
    // also keeps the paddles' travel positive: with the smallest court (2.5), the largest post
    // (1.0) and the longest paddle (2.5), 2.5 - 1.0 - 1.25 leaves 0.25.
    a.paddleSize.x = std::clamp(a.paddleSize.x, 0.6f, a.half);
    a.paddleSize.y = std::clamp(a.paddleSize.y, 0.1f, 0.6f);
    // Two courts always: the map screen offers two.
    while (a.styles.size() < 2) {
        // With no styles the first pass adds the default court and the second adds this one; with
        // a single style from the data only this one is added. Its line and hub colours stay at
        // the defaults.
        CourtStyle night;
        night.back = {0.16f, 0.12f, 0.30f, 1.0f};
        night.floor = {0.42f, 0.32f, 0.72f, 1.0f};
        night.floorAlt = {0.37f, 0.28f, 0.64f, 1.0f};
        night.rail = {0.22f, 0.16f, 0.40f, 1.0f};
        a.styles.push_back(a.styles.empty() ? CourtStyle{} : night);
    }
    return a;
}

// The seats' places around the court: 0 at the bottom, 1 at the top, 2 on the left, 3 on the
// right; each paddle's up axis faces the middle.
constexpr std::array<float, 4> SEAT_ROTATION{0.0f, 180.0f, -90.0f, 90.0f};
// The up axis after a counterclockwise turn: 0 gives (0, 1), 180 gives (0, -1) and -90 gives (1,
// 0), which faces the middle from the left side.
glm::vec2 Up(float degrees) {
    const float r = glm::radians(degrees);
    return {-std::sin(r), std::cos(r)};
}

// The court picture covers the whole view with the world's origin at its centre, so the recipe
// below can be written in world units.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
// The centre and size are in world units, but the corner radius is in pixels.
ShapePrimitive BoxPx(glm::vec2 c, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(c), size * PPU, corner);
}

// Layers are added from back to front. The floor, the rail and the markings are measured from the
// same data as the colliders in MakeStickBall, so a changed court size moves both together.
ShapeRecipe CourtRecipe(const StickBallArenaData& a, const CourtStyle& s) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    const float h = a.half;
    engine::ShapeLayer& back = r.Add(BoxPx({0, 0}, {VIEW_W, VIEW_H}), s.back);
    back.gradient = true;
    // The same pair of colours as the backdrop in MakeStickBall, so the two gradients agree.
    back.fillBottom = Mix(s.back, OUTLINE, 0.35f);
    // Dots on the surround, so the court stands out.
    engine::ShapeLayer* dots = nullptr;
    for (float x = -8.4f; x <= 8.5f; x += 0.9f)
        for (float y = -4.6f; y <= 4.7f; y += 0.9f) {
            // Leaves out the dots under the court and close around it. With a half of 3.9 the cut
            // is at 4.7, beyond the outermost row at 4.6, so dots appear only to the left and
            // right.
            if (std::abs(x) < h + 0.8f && std::abs(y) < h + 0.8f) continue;
            const ShapePrimitive d = ShapePrimitive::Circle(Px({x, y}), 3.0f);
            // The first dot creates the layer and the others join it, so they share one colour.
            // The pointer is used only while no further layer is being added; the tiles below work
            // the same way.
            if (!dots) dots = &r.Add(d, Mix(s.back, engine::colors::White, 0.08f));
            else dots->shapes.push_back(d);
        }
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, glm::vec2((h + 0.55f) * 2.0f), 30.0f), SHADOW);
    shadow.offset = {0, 8};
    shadow.softness = 8.0f;
    // The rail reaches 0.55 beyond the floor on each side: 8.9 units across for a floor of 7.8.
    r.Add(BoxPx({0, 0}, glm::vec2((h + 0.55f) * 2.0f), 30.0f), s.rail, 5.0f, OUTLINE);
    engine::ShapeLayer& floor = r.Add(BoxPx({0, 0}, glm::vec2(h * 2.0f), 6.0f), s.floor, 3.0f, OUTLINE);
    floor.gradient = true;
    floor.fillBottom = s.floorAlt;
    // A chequer of soft tiles across the floor.
    engine::ShapeLayer* tiles = nullptr;
    const int n = 8;
    const float cell = h * 2.0f / n;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) {
            // Draws 32 of the 64 cells and lets the floor's gradient show through the rest. At a
            // half of 3.9 a cell is 0.975 units wide.
            if ((i + k) % 2 != 0) continue;
            const ShapePrimitive p = BoxPx({-h + cell * (i + 0.5f), -h + cell * (k + 0.5f)}, glm::vec2(cell));
            if (!tiles) tiles = &r.Add(p, Mix(s.floor, s.floorAlt, 0.6f));
            else tiles->shapes.push_back(p);
        }
    // The markings: a diagonal cross from the hub toward the corners the guns aim at, and the
    // paddles' lines.
    const Color mark = Mix(s.line, s.floor, 0.55f);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            r.Add(ShapePrimitive::Capsule(Px({sx * (a.hubRadius + 0.3f), sy * (a.hubRadius + 0.3f)}),
                                          Px({sx * (h - 1.0f), sy * (h - 1.0f)}), 0.05f * PPU),
                  mark);
    r.Add(ShapePrimitive::Ring(Px({0, 0}), 1.6f * PPU, 0.07f * PPU), mark);
    // The same line that MakeStickBall gives the controller (3.9 - 0.3 = 3.6), so the paddles
    // slide along the drawn marking. The marking stops 0.45 short of the corner at both ends,
    // which is the default post radius.
    const float line = h - a.paddleInset;
    engine::ShapeLayer& rails = r.Add(BoxPx({0, line}, {h * 2.0f - 0.9f, 0.05f}), mark);
    rails.shapes.push_back(BoxPx({0, -line}, {h * 2.0f - 0.9f, 0.05f}));
    rails.shapes.push_back(BoxPx({line, 0}, {0.05f, h * 2.0f - 0.9f}));
    rails.shapes.push_back(BoxPx({-line, 0}, {0.05f, h * 2.0f - 0.9f}));
    return r;
}

ShapeRecipe PaddleRecipe() {
    // White (the seat colour tints it) with a dark rim and a shine along the top.
    ShapeRecipe r;
    r.width = 200;
    r.height = 40;
    // Based on the default paddle length of 1.7. The size in the arena comes from the data and is
    // passed along when the picture is placed.
    r.pixelsPerUnit = 200.0f / 1.7f;
    engine::ShapeLayer& body =
        r.Add(ShapePrimitive::RoundedBox({100, 20}, {194, 34}, 17.0f), engine::colors::White, 5.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.78f, 0.78f, 0.82f, 1.0f};
    r.Add(ShapePrimitive::Capsule({26, 13}, {174, 13}, 3.0f), {1.0f, 1.0f, 1.0f, 0.7f});
    return r;
}

// Each seat's emblem (as on its name ribbon), so a paddle and a goal read without their colour.
ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 64;
    r.pixelsPerUnit = 64.0f / 0.42f;
    // The disc is white and the emblem dark, so the sign stays readable on a paddle or a goal of
    // another colour.
    r.Add(ShapePrimitive::Circle({32, 32}, 28), engine::colors::White, 4.0f, OUTLINE);
    const glm::vec2 c{32, 32};
    r.Add(SeatEmblem(seat, c, 12.0f), OUTLINE);
    return r;
}

// Nearly white, since BallStickBall shows the owner by setting the renderer's colour: white for a
// fresh ball, the seat's colour after a hit.
ShapeRecipe BallRecipe() {
    ShapeRecipe r;
    r.width = r.height = 48;
    r.pixelsPerUnit = 48.0f / 0.4f;
    engine::ShapeLayer& ball =
        r.Add(ShapePrimitive::Circle({24, 24}, 19), engine::colors::White, 4.0f, OUTLINE);
    ball.gradient = true;
    ball.fillBottom = {0.8f, 0.8f, 0.84f, 1.0f};
    r.Add(ShapePrimitive::Ellipse({18, 16}, {6, 3.5f}, -30.0f), {1.0f, 1.0f, 1.0f, 0.85f});
    return r;
}

ShapeRecipe GoalRecipe() {
    // A glowing strip (tinted in the owner's colour).
    ShapeRecipe r;
    r.width = 256;
    r.height = 24;
    r.pixelsPerUnit = 32.0f;
    r.Add(ShapePrimitive::RoundedBox({128, 12}, {250, 18}, 9.0f), engine::colors::White, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Capsule({14, 9}, {242, 9}, 2.0f), {1.0f, 1.0f, 1.0f, 0.6f});
    return r;
}

ShapeRecipe LockRecipe() {
    // A closed goal: a dark bar with bolts.
    ShapeRecipe r;
    r.width = 256;
    r.height = 28;
    r.pixelsPerUnit = 32.0f;
    r.Add(ShapePrimitive::RoundedBox({128, 14}, {250, 24}, 6.0f), {0.36f, 0.37f, 0.42f, 1.0f}, 4.0f, OUTLINE);
    engine::ShapeLayer* bolts = nullptr;
    for (int k = 0; k < 8; ++k) {
        // The bolts run from x = 20 to 20 + 7 * 31 = 237, which leaves about the same margin at
        // both ends of the 256 pixels.
        const ShapePrimitive p = ShapePrimitive::Circle({20.0f + k * 31.0f, 14.0f}, 4.0f);
        if (!bolts) bolts = &r.Add(p, {0.70f, 0.72f, 0.78f, 1.0f}, 2.0f, OUTLINE);
        else bolts->shapes.push_back(p);
    }
    return r;
}

ShapeRecipe LifeRecipe() {
    ShapeRecipe r;
    r.width = r.height = 32;
    r.pixelsPerUnit = 32.0f / 0.26f;
    r.Add(ShapePrimitive::Circle({16, 16}, 12), engine::colors::White, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({13, 12}, 3.5f), {1.0f, 1.0f, 1.0f, 0.8f});
    return r;
}

// The shadow's circle lies 4 pixels lower than the hub's, so only its lower rim shows.
ShapeRecipe HubRecipe(const CourtStyle& s) {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 1.2f;
    r.Add(ShapePrimitive::Circle({48, 52}, 42), SHADOW).softness = 5.0f;
    engine::ShapeLayer& hub = r.Add(ShapePrimitive::Circle({48, 48}, 42), s.hub, 5.0f, OUTLINE);
    hub.gradient = true;
    hub.fillBottom = Mix(s.hub, OUTLINE, 0.25f);
    r.Add(ShapePrimitive::Star({48, 48}, 4, 22, 9, 45), Mix(s.hub, engine::colors::White, 0.5f), 3.0f,
          OUTLINE);
    return r;
}

ShapeRecipe GunRecipe() {
    // A barrel pointing left (the way it fires), seen from above.
    ShapeRecipe r;
    r.width = 96;
    r.height = 40;
    r.pixelsPerUnit = 80.0f;
    // The pivot sits near the rear end, so turning the gun swings the barrel around the middle of
    // the hub. From there the barrel reaches about one unit to the left (80 pixels at 80 per
    // unit), which is 0.45 past a hub of radius 0.55.
    r.pivot = {0.85f, 0.5f};
    r.Add(ShapePrimitive::RoundedBox({44, 20}, {80, 26}, 8.0f), {0.55f, 0.57f, 0.64f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({10, 20}, {16, 34}, 5.0f), {0.36f, 0.37f, 0.42f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Capsule({22, 13}, {76, 13}, 2.5f), {1.0f, 1.0f, 1.0f, 0.5f});
    return r;
}

ShapeRecipe PostRecipe(const CourtStyle& s) {
    ShapeRecipe r;
    r.width = r.height = 64;
    r.pixelsPerUnit = 64.0f / 0.9f;
    r.Add(ShapePrimitive::Circle({32, 32}, 27), Mix(s.rail, engine::colors::White, 0.35f), 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({32, 32}, 12), s.hub, 3.0f, OUTLINE);
    return r;
}

// The map must be a valid index into the styles; StickBallMapIcon checks it. The layout is in
// fixed pixels, so only the colours follow the data, not the court's measures.
ShapeRecipe MapIconRecipe(const StickBallArenaData& a, int map) {
    const CourtStyle& s = a.styles[static_cast<std::size_t>(map)];
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), s.back, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {168, 168}, 12.0f), s.rail, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {144, 144}, 4.0f), s.floor, 3.0f, OUTLINE);
    const Color seats[4] = {
        {0.10f, 0.50f, 0.96f, 1}, {1.0f, 0.55f, 0.10f, 1}, {1.0f, 0.88f, 0.20f, 1}, {0.90f, 0.32f, 0.62f, 1}};
    r.Add(ShapePrimitive::RoundedBox({150, 162}, {56, 12}, 6.0f), seats[0], 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({176, 38}, {56, 12}, 6.0f), seats[1], 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({98, 118}, {12, 56}, 6.0f), seats[2], 3.0f, OUTLINE);
    // The first map shows four paddles in play; the other replaces the right one with a shut goal
    // and adds hearts for the lives.
    if (map == 0) {
        r.Add(ShapePrimitive::RoundedBox({222, 80}, {12, 56}, 6.0f), seats[3], 3.0f, OUTLINE);
        // A ball racing to a corner.
        r.Add(ShapePrimitive::Circle({196, 64}, 9), seats[3], 3.0f, OUTLINE);
    } else {
        // A goal shut with its bar, and the hearts at stake.
        r.Add(ShapePrimitive::RoundedBox({232, 100}, {12, 150}, 4.0f), {0.36f, 0.37f, 0.42f, 1.0f}, 3.0f,
              OUTLINE);
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 c{40.0f, 60.0f + k * 40.0f};
            r.Add(ShapePrimitive::Circle(c + glm::vec2(-7, -4), 9), engine::Color{0.95f, 0.3f, 0.35f, 1},
                  3.0f, OUTLINE)
                .shapes.push_back(ShapePrimitive::Circle(c + glm::vec2(7, -4), 9));
            // Completes the heart: the triangle has no outline and is drawn after the two circles,
            // so it covers their outlines where the parts meet.
            r.Add(ShapePrimitive::Polygon(
                      {c + glm::vec2(-15, -1), c + glm::vec2(15, -1), c + glm::vec2(0, 16)}),
                  engine::Color{0.95f, 0.3f, 0.35f, 1});
        }
        r.Add(ShapePrimitive::Circle({196, 64}, 9), seats[2], 3.0f, OUTLINE);
    }
    r.Add(ShapePrimitive::Circle({160, 100}, 16), s.hub, 3.0f, OUTLINE);
    return r;
}

// Owns the templates for as long as the controller lives (the pool keys its lists by them).
class StickBallContent : public engine::Component {
public:
    // The controller and the guns keep pointers to these templates, so they must stay at their
    // address while either is in use.
    engine::Prefab paddleTemplate;
    engine::Prefab ballTemplate;
    std::array<const engine::Sprite*, 4> emblems{};
};

}  // namespace

// Builds the arena in the order its parts depend on: the physics world, the root with its
// controller, the courts, the fixed colliders, and last the templates from which paddles and balls
// are made. Everything hangs below one root object.
core::GamePlay& MakeStickBall(const framework::MatchContext& context, engine::GameObject& parent) {
    const StickBallArenaData a = LoadArena();
    engine::Scene& scene = parent.scene();
    // Bodies and colliders added below need a physics world. One that the scene already has is
    // reused.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = scene.CreateObject("StickBall", &parent);
    auto& controller = root.AddComponent<StickBallController>();
    controller.Attach(context, STICK_BALL);
    auto& content = root.AddComponent<StickBallContent>();
    // Without a flow in the context the camera is set up for a ratio of 1.
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);
    controller.timeLimit = a.timeLimit;
    const float line = a.half - a.paddleInset;
    // How far a paddle's centre may go from the middle of its side: 3.9 - 0.45 - 0.85 = 2.6. Its
    // end then stands at 3.45, just where the corner post begins.
    controller.paddleTravel = a.half - a.postRadius - a.paddleSize.x * 0.5f;
    // StickBallAI::PredictArrival works out bounces from these measures instead of asking the
    // physics. They must match the colliders built below, or the computer's paddles will aim at
    // the wrong place.
    controller.courtHalf = a.half;
    controller.postRadius = a.postRadius;
    controller.hubRadius = a.hubRadius;
    controller.ballRadius = a.ballRadius;
    controller.paddleHalfLength = a.paddleSize.x * 0.5f;
    controller.paddleHalfWidth = a.paddleSize.y * 0.5f;
    controller.paddleLine = line;

    for (std::size_t k = 0; k < 2; ++k) {
        const CourtStyle& s = a.styles[k];
        engine::GameObject& court = scene.CreateObject(fmt::format("Court {}", k), &root);
        auto& back = court.AddComponent<engine::GradientBackdrop>();
        back.top = s.back;
        back.bottom = Mix(s.back, OUTLINE, 0.35f);
        back.sortingOrder = FLOOR_ORDER - 10;
        // The recipe captures copies of the arena data and the style, so it does not depend on
        // these local variables. The court's number in the name keeps the two pictures apart.
        Baked(court, Picture(g, fmt::format("stickball/court_{}", k), [a, s] { return CourtRecipe(a, s); }),
              {VIEW_W, VIEW_H}, FLOOR_ORDER);
        // Both courts are built now, but only the first is shown; the controller gets both, to
        // choose between them.
        court.SetActive(k == 0);
        controller.courts[k] = &court;
    }

    // The hub and its guns, aimed at the four corners.
    engine::GameObject& hub = scene.CreateObject("Hub", &root);
    hub.SetTag(tags.wall);
    engine::AddBody(hub, {.type = engine::RigidbodyType2D::Static,
                          .colliders = {[&] {
                              // No friction and full bounciness make a ball leave at the mirrored
                              // angle with its speed unchanged. PredictArrival reflects the
                              // velocity in just this way, and the posts, goals, paddles and balls
                              // use the same values.
                              engine::ColliderDef c = engine::ColliderDef::Circle(a.hubRadius);
                              c.friction = 0.0f;
                              c.bounciness = 1.0f;
                              return c;
                          }()}});
    const engine::Sprite* gunSprite = Picture(g, "stickball/gun", GunRecipe);
    for (int k = 0; k < 4; ++k) {
        // The guns aim at 45, 135, 225 and 315 degrees. Gun 1 is turned to 225, so that its left
        // side points to 45, the upper right corner.
        const float aim = 45.0f + 90.0f * k;
        engine::GameObject& o = scene.CreateObject(fmt::format("Gun {}", k + 1), &hub);
        // The gun fires along its left, so its right points back at the hub.
        o.transform().SetLocalRotation(aim + 180.0f);
        Baked(o, gunSprite, {1.2f, 0.5f}, GUN_ORDER);
        engine::GameObject& muzzle = scene.CreateObject("Muzzle", &o);
        // The muzzle lies 1.18 from the centre with the default sizes. A ball touches the hub at
        // 0.55 + 0.18 = 0.73, so a new one starts 0.45 clear of it.
        muzzle.transform().SetLocalPosition({-(a.hubRadius + a.ballRadius + 0.45f), 0.0f});
        auto& gun = o.AddComponent<StickBallGun>();
        gun.controller = &controller;
        gun.pointShoot = &muzzle.transform();
        // Only the address is taken here; the template is filled in further down, so no gun may
        // fire before this function has finished.
        gun.ball = &content.ballTemplate;
        gun.ballSpeed = a.ballSpeed;
        controller.guns.push_back(&gun);
    }
    engine::GameObject& hubArt = scene.CreateObject("Hub Look", &hub);
    // The hub and the posts are built once, in the first court's colours, and serve both courts.
    Baked(hubArt, Picture(g, "stickball/hub", [s = a.styles[0]] { return HubRecipe(s); }),
          glm::vec2(a.hubRadius * 2.2f), GUN_ORDER + 1);

    // Posts in the corners close the gaps between the ends of two sides.
    const engine::Sprite* post = Picture(g, "stickball/post", [s = a.styles[0]] { return PostRecipe(s); });
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            engine::GameObject& o = scene.CreateObject("Post", &root);
            o.SetTag(tags.wall);
            // The post is centred on the corner itself, so it covers the last 0.45 of both sides
            // that meet there.
            o.transform().SetPosition({sx * a.half, sy * a.half});
            engine::ColliderDef c = engine::ColliderDef::Circle(a.postRadius);
            c.friction = 0.0f;
            c.bounciness = 1.0f;
            engine::AddBody(o, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
            Baked(o, post, glm::vec2(a.postRadius * 2.0f), PADDLE_ORDER + 2);
        }

    // The goal lines and the paddles' places.
    const engine::Sprite* goal = Picture(g, "stickball/goal", GoalRecipe);
    const engine::Sprite* lock = Picture(g, "stickball/lock", LockRecipe);
    const engine::Sprite* lifeSprite = Picture(g, "stickball/life", LifeRecipe);
    for (int s = 0; s < 4; ++s) {
        const float rot = SEAT_ROTATION[static_cast<std::size_t>(s)];
        const glm::vec2 up = Up(rot);
        // Seat 0 stands at (0, -3.6) and seat 2 at (-3.6, 0). The computer derives a side's inward
        // direction from this position alone, so it must lie straight out from the origin.
        controller.PosForSpawnPlayer[static_cast<std::size_t>(s)] = {up * -line, rot};
        content.emblems[static_cast<std::size_t>(s)] =
            Picture(g, fmt::format("stickball/emblem_{}", s), [s] { return EmblemRecipe(s); });

        engine::GameObject& o = scene.CreateObject(fmt::format("Goal {}", s + 1), &root);
        // BallStickBall treats only triggers with this tag as goal lines and looks for the
        // StickBallWall on the same object, so the tag, the collider and the component belong
        // together.
        o.SetTag(tags.checkWin);
        // The box is 0.3 thick, so moving it out by half of that puts its inner face exactly on
        // the court's edge, where PredictArrival expects a ball to meet it.
        o.transform().SetPosition(up * -(a.half + 0.15f));
        o.transform().SetRotation(rot);
        engine::ColliderDef box = engine::ColliderDef::Box({a.half * 2.0f, 0.3f});
        // Goals start open: a trigger reports the ball without stopping it. The friction and
        // bounciness matter only while the box is solid.
        box.isTrigger = true;
        box.friction = 0.0f;
        box.bounciness = 1.0f;
        engine::Collider2D& collider = engine::AddCollider(o, box);
        auto& w = o.AddComponent<StickBallWall>();
        // This is the seat the goal belongs to, and the number passed to CheckBall when an owned
        // ball crosses the line.
        w.type = s;
        w.box = &collider;
        engine::GameObject& strip = scene.CreateObject("Open", &o);
        w.sprite = &Baked(strip, goal, {a.half * 2.0f - 0.4f, 0.2f}, LINE_ORDER);
        engine::GameObject& bar = scene.CreateObject("Closed", &o);
        w.lockWallSr = &Baked(bar, lock, {a.half * 2.0f - 0.4f, 0.3f}, LINE_ORDER + 1);
        // The bar lies one order above the open strip and stays hidden while the goal is open.
        bar.SetActive(false);
        engine::GameObject& mark = scene.CreateObject("Emblem", &o);
        // The goal's up axis faces the middle, so a negative y places the emblem on the outer side
        // of the line.
        mark.transform().SetLocalPosition({0.0f, -0.55f});
        Baked(mark, content.emblems[static_cast<std::size_t>(s)], {0.42f, 0.42f}, LINE_ORDER + 2);
        controller.walls[static_cast<std::size_t>(s)] = &w;
        // The lives left, beside the goal (shown on the lives maps).
        const glm::vec2 side{up.y, -up.x};
        // Five marks, spaced 0.32 apart and centred on the goal: the offsets run from -0.64 to
        // 0.64.
        for (int k = 0; k < 5; ++k) {
            engine::GameObject& pip = scene.CreateObject("Life", &root);
            pip.transform().SetPosition(-up * (a.half + 1.05f) + side * ((k - 2) * 0.32f));
            controller.lifePips[static_cast<std::size_t>(s)].push_back(
                &Baked(pip, lifeSprite, {0.26f, 0.26f}, LINE_ORDER + 2));
        }
    }

    const engine::Sprite* paddleSprite = Picture(g, "stickball/paddle", PaddleRecipe);
    const std::array<const engine::Sprite*, 4> emblems = content.emblems;
    // The function runs for each new paddle, after the local variables here are gone, so it
    // captures the data, the sprite and the emblems by value.
    content.paddleTemplate = engine::Prefab{
        "Stick Ball Paddle", [a, paddleSprite, emblems](engine::GameObject& o) {
            o.SetTag(framework::ObjectTags::Tags().player);
            o.SetLayer(framework::Layers::PLAYER_LAYER);
            engine::ColliderDef c = engine::ColliderDef::Box(a.paddleSize);
            c.friction = 0.0f;
            c.bounciness = 1.0f;
            // A kinematic body moves only by the velocity it is given, so balls bounce off the
            // paddle without pushing it from its line.
            auto& rb = engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                                           .gravityScale = 0.0f,
                                           .freezeRotation = true,
                                           .sleepingAllowed = false,
                                           .colliders = {c}});
            auto& p = o.AddComponent<StickBallPlayer>();
            p.rb = &rb;
            p.spriteRenderer = &Baked(o, paddleSprite, a.paddleSize + glm::vec2(0.0f, 0.06f), PADDLE_ORDER);
            engine::GameObject& mark = o.scene().CreateObject("Emblem", &o);
            mark.transform().SetLocalPosition({0.0f, -0.02f});
            // The template does not know its seat, so the paddle starts with the first emblem and
            // receives the whole set as well.
            p.emblem = &Baked(mark, emblems[0], {0.3f, 0.3f}, PADDLE_ORDER + 1);
            p.emblems = emblems;
            p.bot = &o.AddComponent<StickBallAI>();
            p.bot->paddle = &p;
            // The computer's part is present on every paddle but switched off, so that a person's
            // paddle is not steered by it.
            p.bot->SetEnabled(false);
        }};
    controller.player = &content.paddleTemplate;

    content.ballTemplate = engine::Prefab{
        "Stick Ball Ball", [a, ball = Picture(g, "stickball/ball", BallRecipe)](engine::GameObject& o) {
            o.SetTag(framework::ObjectTags::Tags().ball);
            o.SetLayer(framework::Layers::BALL_LAYER);
            engine::ColliderDef c = engine::ColliderDef::Circle(a.ballRadius);
            c.friction = 0.0f;
            c.bounciness = 1.0f;
            // As a bullet the ball is checked along its whole path in a step, so a fast one does
            // not skip through a paddle only 0.28 thick.
            auto& rb = engine::AddBody(o, {.gravityScale = 0.0f,
                                           .freezeRotation = true,
                                           .isBullet = true,
                                           .sleepingAllowed = false,
                                           .colliders = {c}});
            auto& b = o.AddComponent<BallStickBall>();
            b.rb = &rb;
            // Slightly larger than the collider (0.396 against 0.36 across), because the picture
            // has an empty margin around the circle.
            b.spriteRenderer = &Baked(o, ball, glm::vec2(a.ballRadius * 2.2f), BALL_ORDER);
        }};
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.ballTemplate, 16);
    // Matches the number of balls put in the pool; the computer also weighs at most 16 balls at
    // once.
    controller.balls.reserve(16);
    return controller;
}

// Gives an empty recipe for a map other than 0 or 1. Both of these are valid style indices, since
// LoadArena makes sure of two styles.
engine::ShapeRecipe StickBallMapIcon(int map) {
    const StickBallArenaData a = LoadArena();
    if (map < 0 || map > 1) return {};
    return MapIconRecipe(a, map);
}

}  // namespace minigames
