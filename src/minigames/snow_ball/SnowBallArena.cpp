// Builds Snow Ball's scene content: the controller, the snowfield with its fence baked into one
// picture, the fence colliders, the edge strips that break snowballs from the far side, and the
// templates of the players, the snowball and its burst.
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/PoolItem.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/snow_ball/BallSnowBall.h"
#include "minigames/snow_ball/SnowBallAI.h"
#include "minigames/snow_ball/SnowBallController.h"
#include "minigames/snow_ball/SnowBallGame.h"
#include "minigames/snow_ball/SnowBallPlayer.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit of the field picture. VIEW and FieldRecipe both use it, so world points
// and pixel sizes stay in step when it changes.
constexpr float PPU = 48.0f;
// Width of the drawn rail in world units. LoadArena keeps this much of the view free around the
// field; the colliders have a thickness of their own.
constexpr float FENCE = 0.5f;
constexpr int BALL_ORDER = 35;
constexpr int FX_ORDER = 45;

// The arena's tunable values with their defaults. LoadArena replaces them from the content folder,
// and without that content these are the values the match is played with.
struct SnowArena {
    // The players' field inside the fence, centred on the origin.
    glm::vec2 halfSize{5.6f, 4.0f};
    // The index is the seat: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    std::array<glm::vec2, 4> spawn{glm::vec2(-3.0f, -2.0f), glm::vec2(-3.0f, 2.0f), glm::vec2(3.0f, 2.0f),
                                   glm::vec2(3.0f, -2.0f)};
    float ballSpeed = 3.0f;
    float speedDesSize = 5.0f;
    float playerRadius = 0.4f;
    // A snowball's width at size 1 (it is `size` times this as it shrinks).
    float ballDiameter = 1.4f;
    Color snow{0.87f, 0.92f, 0.97f, 1.0f};
    Color snowShade{0.70f, 0.79f, 0.90f, 1.0f};
    Color wood{0.62f, 0.42f, 0.26f, 1.0f};
    Color pine{0.20f, 0.55f, 0.42f, 1.0f};
};

// Starts from the defaults and hands each one to its read as the fallback, then limits the numbers
// the scene is built from. The templates and pictures take these values as they are, so a limit
// belongs here.
SnowArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    SnowArena a;
    const auto j = arena::Load("snow_ball");
    // With no content to read, the whole arena falls back to the defaults.
    if (!j) return a;
    a.halfSize = arena::Vec2(*j, "halfSize", a.halfSize);
    // The field stays inside the view and big enough to move in.
    a.halfSize =
        glm::clamp(a.halfSize, glm::vec2(2.0f), glm::vec2(VIEW_W * 0.5f - FENCE, VIEW_H * 0.5f - FENCE));
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    // The floor keeps a snowball moving: a speed of 0 in the content becomes 0.5.
    a.ballSpeed = std::max(0.5f, Float(*j, "ballSpeed", a.ballSpeed));
    a.speedDesSize = std::max(0.5f, Float(*j, "speedDesSize", a.speedDesSize));
    // A radius of 0.9 in the content becomes 0.6, and 0.05 becomes 0.15. The result sizes both the
    // player's body and SnowBallPlayer's own radius.
    a.playerRadius = std::clamp(Float(*j, "playerRadius", a.playerRadius), 0.15f, 0.6f);
    a.ballDiameter = std::clamp(Float(*j, "ballDiameter", a.ballDiameter), 0.3f, 3.0f);
    a.snow = ColorOf(*j, "snow", a.snow);
    a.snowShade = ColorOf(*j, "snowShade", a.snowShade);
    a.wood = ColorOf(*j, "wood", a.wood);
    a.pine = ColorOf(*j, "pine", a.pine);
    return a;
}

// Puts the world origin at the middle of the picture. Points from VIEW.Px are in pixels with y
// running down, so a smaller y is higher up in the recipes below.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};

// Draws one pine around p, which is in pixels, with every measure but the shadow's small shift,
// the outlines and the softness scaled by s. Layers are added from back to front: shadow, trunk,
// then the tiers from the bottom up.
void Pine(ShapeRecipe& r, glm::vec2 p, float s, const SnowArena& a) {
    engine::ShapeLayer& shadow =
        r.Add(ShapePrimitive::Ellipse(p + glm::vec2(6, 30 * s), {26 * s, 8 * s}), SHADOW);
    // Set before the next Add, since adding a layer may move the earlier ones and leave this
    // reference dangling.
    shadow.softness = 5.0f;
    r.Add(ShapePrimitive::RoundedBox(p + glm::vec2(0, 26 * s), {10 * s, 16 * s}, 3.0f), a.wood, 3.0f,
          OUTLINE);
    // Each tier sits 16 * s pixels higher than the last and is narrower: half widths 30, 23 and 16
    // before scaling, so 16.5 pixels for the lowest at s = 0.55.
    for (int k = 0; k < 3; ++k) {
        const float y = p.y + (12.0f - k * 16.0f) * s;
        const float w = (30.0f - k * 7.0f) * s;
        r.Add(ShapePrimitive::Polygon({{p.x - w, y + 12 * s}, {p.x + w, y + 12 * s}, {p.x, y - 20 * s}}),
              a.pine, 3.0f, OUTLINE);
        // The snow cap shares the tier's tip. It ends 14 of the tier's 32 pixels down, where the
        // tier is about 0.44 of its full width, so 0.45 lets the cap's sides follow the slopes.
        r.Add(ShapePrimitive::Polygon(
                  {{p.x - w * 0.45f, y - 6 * s}, {p.x + w * 0.45f, y - 6 * s}, {p.x, y - 20 * s}}),
              engine::colors::White);
    }
}

// Paints the whole view into one picture, back to front: snow, drifts, fence shadow, rail, posts,
// their caps, then the pines. Changing the order of the Add calls changes what covers what.
ShapeRecipe FieldRecipe(const SnowArena& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    engine::ShapeLayer& ground =
        r.Add(ShapePrimitive::RoundedBox(VIEW.Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), a.snow);
    ground.gradient = true;
    ground.fillBottom = Mix(a.snow, a.snowShade, 0.6f);
    // Soft drifts across the field and the lanes the snowballs roll in from.
    const glm::vec2 drifts[] = {{-5.5f, 3.0f},  {-1.5f, -2.8f}, {2.5f, 2.6f},  {5.2f, -1.2f}, {0.5f, 0.4f},
                                {-4.0f, -0.6f}, {3.8f, 0.9f},   {-2.6f, 1.4f}, {1.6f, -1.2f}};
    // The first drift makes the layer and the rest join it as shapes, so one colour and one
    // softness serve all nine. The pointer holds only until another layer is added.
    engine::ShapeLayer* drift = nullptr;
    for (std::size_t k = 0; k < std::size(drifts); ++k) {
        const ShapePrimitive s =
            ShapePrimitive::Ellipse(VIEW.Px(drifts[k]), glm::vec2(1.3f + 0.2f * (k % 3), 0.45f) * PPU);
        if (!drift) drift = &r.Add(s, Mix(a.snowShade, a.snow, 0.5f));
        else drift->shapes.push_back(s);
    }
    drift->softness = 14.0f;
    // The fence: a wooden rail round the field with posts, its shadow on the snow.
    const glm::vec2 c = VIEW.Px({0, 0});
    // Full sizes in pixels, not halves: the default field gives 585.6 by 432 outside and 537.6 by
    // 384 inside.
    const glm::vec2 outer = (a.halfSize + glm::vec2(FENCE)) * 2.0f * PPU;
    const glm::vec2 inner = a.halfSize * 2.0f * PPU;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::RoundedBox(c, outer, 30.0f), SHADOW);
    // The field is cut out of the shadow as it is out of the rail, so both are rings and the snow
    // inside stays clear.
    shadow.cuts.push_back(ShapePrimitive::RoundedBox(c, inner, 20.0f));
    shadow.offset = {0.0f, 8.0f};
    shadow.softness = 6.0f;
    engine::ShapeLayer& rail = r.Add(ShapePrimitive::RoundedBox(c, outer, 30.0f), a.wood, 4.0f, OUTLINE);
    rail.cuts.push_back(ShapePrimitive::RoundedBox(c, inner, 20.0f));
    rail.gradient = true;
    rail.fillBottom = Mix(a.wood, OUTLINE, 0.25f);
    engine::ShapeLayer* posts = nullptr;
    // The middle line of the rail, where the posts stand: 5.85 by 4.25 for the default field.
    const glm::vec2 h = a.halfSize + glm::vec2(FENCE * 0.5f);
    auto post = [&](glm::vec2 w) {
        const ShapePrimitive s = ShapePrimitive::RoundedBox(VIEW.Px(w), glm::vec2(FENCE * 1.2f) * PPU, 6.0f);
        if (!posts) posts = &r.Add(s, Mix(a.wood, engine::colors::White, 0.2f), 3.0f, OUTLINE);
        else posts->shapes.push_back(s);
    };
    // Nine posts along the top and nine along the bottom, corners included. The 0.01 keeps
    // rounding in the repeated sum from dropping the last one. LoadArena's lower limit on halfSize
    // keeps the step positive, which this loop needs to end.
    for (float x = -h.x; x <= h.x + 0.01f; x += h.x / 4.0f) {
        post({x, h.y});
        post({x, -h.y});
    }
    // Three posts a side, at -2.125, 0 and 2.125 by default. It starts one step in and stops short
    // of h.y because the rows above have already placed the corners.
    for (float y = -h.y + h.y / 2.0f; y < h.y - 0.01f; y += h.y / 2.0f) {
        post({h.x, y});
        post({-h.x, y});
    }
    // Snow caps on the posts.
    // Copied out: adding the caps' layer may move the posts' one.
    const std::vector<ShapePrimitive> postShapes = posts->shapes;
    engine::ShapeLayer* caps = nullptr;
    for (const ShapePrimitive& p : postShapes) {
        // Taking 6 from y lifts the cap towards the post's top edge.
        const ShapePrimitive s =
            ShapePrimitive::Ellipse(p.center - glm::vec2(0, 6), {FENCE * 0.55f * PPU, 7.0f});
        if (!caps) caps = &r.Add(s, engine::colors::White);
        else caps->shapes.push_back(s);
    }
    // Pines outside the fence, clear of the seats' corners.
    for (float x : {-4.6f, -2.2f, 0.4f, 2.9f, 5.2f}) Pine(r, VIEW.Px({x, 4.72f}), 0.55f, a);
    // The pines stand at fixed points just beyond the default fence, whose outer edge is at y =
    // 4.5 and -4.5; they don't move with halfSize.
    for (float x : {-3.6f, -1.0f, 1.6f, 4.0f}) Pine(r, VIEW.Px({x, -4.62f}), 0.5f, a);
    return r;
}

// Draws the snowball in a square of one unit. The ball template gives it its real width, so
// ballDiameter can change without touching these pixels.
ShapeRecipe BallRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::Circle({50, 54}, 40), SHADOW);
    shadow.softness = 6.0f;
    engine::ShapeLayer& body =
        r.Add(ShapePrimitive::Circle({48, 48}, 38), engine::colors::White, 8.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.66f, 0.78f, 0.95f, 1.0f};
    // Lumps of packed snow, so its roll can be seen.
    engine::ShapeLayer& lumps = r.Add(ShapePrimitive::Circle({36, 36}, 7), {0.80f, 0.88f, 0.98f, 1.0f});
    lumps.shapes.push_back(ShapePrimitive::Circle({62, 44}, 5));
    lumps.shapes.push_back(ShapePrimitive::Circle({46, 64}, 6));
    lumps.shapes.push_back(ShapePrimitive::Circle({64, 66}, 4));
    return r;
}

// The powder a snowball throws up behind it as it rolls.
ShapeRecipe StreakRecipe() {
    ShapeRecipe r;
    r.width = 64;
    r.height = 128;
    r.pixelsPerUnit = 64.0f;
    engine::ShapeLayer& s =
        r.Add(ShapePrimitive::Capsule({32, 30}, {32, 100}, 24), {1.0f, 1.0f, 1.0f, 0.75f});
    s.gradient = true;
    // Same tint family but fully clear at the bottom, the end that lies farthest behind the
    // snowball, so the trail fades out instead of ending in an edge.
    s.fillBottom = {0.85f, 0.92f, 1.0f, 0.0f};
    s.softness = 8.0f;
    return r;
}

// Seven chunks in a ring round a soft core. The first chunk, at the top, makes the layer and the
// loop adds the other six to it.
ShapeRecipe PuffRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 64.0f;
    engine::ShapeLayer& chunks =
        r.Add(ShapePrimitive::Circle({64, 22}, 12), engine::colors::White, 4.0f, OUTLINE);
    for (int k = 1; k < 7; ++k) {
        // 0.8976 is a seventh of a full turn in radians, counted clockwise from the top. For k = 1
        // the chunk lands near (96.8, 37.8).
        const float a = static_cast<float>(k) * 0.8976f;
        chunks.shapes.push_back(ShapePrimitive::Circle({64 + std::sin(a) * 42.0f, 64 - std::cos(a) * 42.0f},
                                                       9.0f + (k % 3) * 2.0f));
    }
    engine::ShapeLayer& core = r.Add(ShapePrimitive::Circle({64, 64}, 22), {0.90f, 0.95f, 1.0f, 0.8f});
    core.softness = 10.0f;
    return r;
}

// Draws a small picture of the field. Its rail and two snowballs are fixed; only the colours and
// the seats' places follow the arena's values.
ShapeRecipe MapIconRecipe(const SnowArena& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& sky =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.snow, 5.0f, OUTLINE);
    sky.gradient = true;
    sky.fillBottom = a.snowShade;
    engine::ShapeLayer& rail =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {250, 160}, 14.0f), a.wood, 3.0f, OUTLINE);
    rail.cuts.push_back(ShapePrimitive::RoundedBox({160, 100}, {234, 144}, 10.0f));
    r.Add(ShapePrimitive::Circle({92, 70}, 22), engine::colors::White, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({226, 128}, 15), engine::colors::White, 3.0f, OUTLINE);
    const Color seats[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                            {0.98f, 0.56f, 0.12f, 1.0f},
                            {1.0f, 0.86f, 0.20f, 1.0f},
                            {0.93f, 0.36f, 0.62f, 1.0f}};
    // Sixteen pixels to a world unit from the picture's centre, with y turned over because pixels
    // run down: seat 0 at (-3, -2) is drawn at (112, 132).
    for (int k = 0; k < 4; ++k)
        r.Add(ShapePrimitive::Circle({160.0f + a.spawn[static_cast<std::size_t>(k)].x * 16.0f,
                                      100.0f - a.spawn[static_cast<std::size_t>(k)].y * 16.0f},
                                     10),
              seats[k], 3.0f, OUTLINE);
    return r;
}

// Makes one invisible wall of the fence, placed by its centre and full size.
engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject& o = scene.CreateObject("Fence", &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    // Without friction a player pushed against the fence slides along it instead of sticking.
    c.SetFriction(0.0f);
    return o;
}

// Keeps the templates alive on the arena's root. The controller and the snowballs hold plain
// pointers to them, so they must not be locals of MakeSnowBall.
class SnowBallContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
    engine::Prefab ballTemplate;
    engine::Prefab puffTemplate;
};

}  // namespace

// Builds the arena once: controller and template store first, then scenery, walls and edge strips,
// then the three templates, and last the pool reserves, which need the templates filled in. The
// match itself starts later, in the controller's OnShow.
core::GamePlay& MakeSnowBall(const framework::MatchContext& context, engine::GameObject& parent) {
    const SnowArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "SnowBall");
    auto& controller = root.AddComponent<SnowBallController>();
    controller.Attach(context, SNOW_BALL);
    auto& content = root.AddComponent<SnowBallContent>();
    for (std::size_t i = 0; i < 4; ++i) controller.posSpawnPlayer[i] = glm::vec3(a.spawn[i], 0.0f);
    // Replaces the controller's default so that its idea of the field agrees with the walls built
    // below.
    controller.fieldHalf = a.halfSize;
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    auto& back = root.AddComponent<engine::GradientBackdrop>();
    back.top = a.snow;
    back.bottom = a.snowShade;
    back.sortingOrder = FLOOR_ORDER - 10;
    engine::GameObject& field = scene.CreateObject("Field", &root);
    Baked(field, Picture(g, "snowball/field", [a] { return FieldRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    // The fence keeps the players in; snowballs are triggers and roll over it.
    const glm::vec2 h = a.halfSize;
    // The walls' thickness, all of it outward: the top one is centred at h.y + 0.5, so its inner
    // face lies exactly on h.y. The top and bottom walls are longer by t at each end to close the
    // corners.
    const float t = 1.0f;
    Solid(scene, root, {0.0f, h.y + t * 0.5f}, {h.x * 2.0f + t * 2.0f, t});
    Solid(scene, root, {0.0f, -h.y - t * 0.5f}, {h.x * 2.0f + t * 2.0f, t});
    Solid(scene, root, {h.x + t * 0.5f, 0.0f}, {t, h.y * 2.0f});
    Solid(scene, root, {-h.x - t * 0.5f, 0.0f}, {t, h.y * 2.0f});

    // The strips beyond both edges, past where snowballs enter.
    for (const auto side : {framework::PlayerType::Player1, framework::PlayerType::Player2}) {
        engine::GameObject& o = scene.CreateObject("Block Ball", &root);
        const bool right = side == framework::PlayerType::Player2;
        // Three units past the corners is x = 11.89 or -11.89, while snowballs start only 1.5 past
        // them, so each one appears on the field's side of its strip.
        o.transform().SetLocalPosition(
            {right ? controller.topRight.x + 3.0f : controller.bottomLeft.x - 3.0f, 0.0f});
        auto& c = o.AddComponent<engine::BoxCollider2D>();
        c.SetSize({1.0f, 30.0f});
        c.SetTrigger(true);
        // The same side code SpawnBall gives a snowball, Player2 for the right, so a strip can
        // tell those that started beside it from those that crossed the field.
        o.AddComponent<BlockBall>().type = side;
    }

    const engine::Sprite* puff = Picture(g, "snowball/puff", PuffRecipe);
    content.puffTemplate = engine::Prefab{"Snow Puff", [puff](engine::GameObject& o) {
                                              auto& e = o.AddComponent<FadingBurst>();
                                              e.life = 0.4f;
                                              e.fromScale = 0.5f;
                                              e.sr = &Baked(o, puff, {1.3f, 1.3f}, FX_ORDER);
                                          }};
    const engine::Sprite* ballArt = Picture(g, "snowball/ball", BallRecipe);
    const engine::Sprite* streak = Picture(g, "snowball/streak", StreakRecipe);
    // The builder runs after this function has returned, so it copies the locals it uses. Only
    // content is taken by reference, which holds because it lives on the root.
    content.ballTemplate = engine::Prefab{
        "Ball Snow Ball", [ballArt, streak, a, &content, tags](engine::GameObject& o) {
            o.SetTag(tags.ball);
            o.SetLayer(framework::Layers::BALL_LAYER);
            engine::ColliderDef shape = engine::ColliderDef::Circle(a.ballDiameter * 0.5f);
            shape.isTrigger = true;
            // The body's up axis is the direction of the roll and the streak hangs from it, so
            // contacts must not turn it. The Look child is separate so that the picture can turn
            // without swinging the streak.
            auto& rb = engine::AddBody(o, {.gravityScale = 0.0f,
                                           .freezeRotation = true,
                                           .sleepingAllowed = false,
                                           .colliders = {shape}});
            auto& b = o.AddComponent<BallSnowBall>();
            b.rb = &rb;
            b.speed = a.ballSpeed;
            b.speedDesSize = a.speedDesSize;
            b.diameter = a.ballDiameter;
            b.snowFx = &content.puffTemplate;
            // The streak trails behind, against the roll (the snowball's up axis).
            engine::GameObject& trail = o.scene().CreateObject("Streak", &o);
            trail.transform().SetLocalPosition({0.0f, -a.ballDiameter * 0.55f});
            // At the default width the streak is 1.82 long and centred 0.77 back, so its front end
            // reaches under the snowball; one order lower keeps it hidden there.
            Baked(trail, streak, glm::vec2(a.ballDiameter * 0.8f, a.ballDiameter * 1.3f), BALL_ORDER - 1);
            engine::GameObject& look = o.scene().CreateObject("Look", &o);
            Baked(look, ballArt, glm::vec2(a.ballDiameter), BALL_ORDER);
            b.look = &look.transform();
        }};
    controller.ball = &content.ballTemplate;

    content.playerTemplate = engine::Prefab{"Snow Ball Player", [a](engine::GameObject& o) {
                                                auto& p = o.AddComponent<SnowBallPlayer>();
                                                framework::PlayerBodySpec bodyShape;
                                                bodyShape.radius = a.playerRadius;
                                                const framework::PlayerBody body =
                                                    framework::BuildPlayerBody(o, p, bodyShape);
                                                p.rb = body.rb;
                                                p.playerAnim = body.parts.anim;
                                                p.radius = a.playerRadius;
                                                auto& ai = o.AddComponent<SnowBallAI>();
                                                ai.player = &p;
                                                // The computer stays off on a new player, whoever is
                                                // to hold the seat; player and ai point at each
                                                // other so that either can reach its partner.
                                                ai.SetEnabled(false);
                                                p.ai = &ai;
                                            }};
    controller.player = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.ballTemplate, 32);
    // The list gains one entry for each different snowball, so room for 32 matches the number made
    // ahead; more than that still works but allocates.
    controller.balls.reserve(32);
    controller.ReserveInPool(content.puffTemplate, 16);
    return controller;
}

// Only map 0 has a picture; other numbers get an empty recipe. The arena is loaded afresh on each
// call, so the icon needs no built scene.
engine::ShapeRecipe SnowBallMapIcon(int map) {
    if (map != 0) return {};
    return MapIconRecipe(LoadArena());
}

}  // namespace minigames
