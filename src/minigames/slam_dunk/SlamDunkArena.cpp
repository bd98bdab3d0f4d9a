// Builds Slam Dunk's scene content: the controller, the court (wooden floor, lines, the basket's
// rail and the faint rings of the score spots baked into one picture, the walls beside it), the
// sliding basket, the score spots, the balls and the players' template.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/slam_dunk/SlamDunkBall.h"
#include "minigames/slam_dunk/SlamDunkController.h"
#include "minigames/slam_dunk/SlamDunkGame.h"
#include "minigames/slam_dunk/SlamDunkPlayer.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the court picture. Lengths handed straight to a Ring or Circle there
// must be multiplied by it, while corner radii and line widths are already in pixels.
constexpr float PPU = 48.0f;
// Sorting among the moving parts: a lit spot lies under the balls at rest, the basket covers those
// balls, and a carried ball is drawn above the basket.
constexpr int SPOT_ORDER = -80;
constexpr int BASKET_ORDER = 20;
constexpr int BALL_ORDER = 0;
constexpr int HELD_ORDER = 30;

// The court's measurements and colours in world units around a centre at (0, 0). These defaults
// are a complete court, so the game can be built from them without any data.
struct Court {
    glm::vec2 halfSize{8.2f, 4.55f};
    float wall = 0.5f;
    std::array<glm::vec2, 4> spawn{glm::vec2{-6.6f, -3.3f}, {-6.6f, 3.3f}, {6.6f, 3.3f}, {6.6f, -3.3f}};
    // How far the basket's centre may slide to each side of x = 0. The rail is painted from the
    // same number, so the picture and the movement agree.
    float basketReach = 2.8f;
    float basketY = 0.0f;
    float basketRadius = 0.45f;
    std::vector<glm::vec2> spots{{0.0f, -3.1f}, {0.0f, 3.1f}, {-5.5f, 0.0f}, {5.5f, 0.0f}};
    float spotRadius = 0.85f;
    std::vector<glm::vec2> balls{{-2.6f, -2.0f}, {-2.6f, 2.0f}, {2.6f, 2.0f},
                                 {2.6f, -2.0f},  {0.0f, -1.6f}, {0.0f, 1.6f}};
    float ballRadius = 0.36f;
    float ballMass = 0.6f;
    // Both drags are handed to every ball. Its body is created with restDrag, and flightDrag is
    // the lower of the two by default, so a thrown ball can carry further than a rolling one.
    float flightDrag = 1.2f;
    float restDrag = 3.0f;
    Color floor{0.91f, 0.70f, 0.45f, 1.0f};
    Color floorAlt{0.87f, 0.65f, 0.40f, 1.0f};
    Color paint{0.30f, 0.52f, 0.86f, 1.0f};
    Color line{1.0f, 1.0f, 1.0f, 0.9f};
    Color rim{1.0f, 0.45f, 0.16f, 1.0f};
    Color ball{0.98f, 0.52f, 0.18f, 1.0f};
};

// Reads the court over the defaults: each call passes the field's present value as the fallback,
// so the data needs to name only what differs.
Court LoadCourt() {
    using arena::ColorOf;
    using arena::Float;
    using arena::Vec2;
    Court a;
    const auto j = arena::Load("slam_dunk");
    if (!j) return a;
    a.halfSize = Vec2(*j, "halfSize", a.halfSize);
    a.wall = Float(*j, "wall", a.wall);
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    a.basketReach = Float(*j, "basketReach", a.basketReach);
    a.basketY = Float(*j, "basketY", a.basketY);
    a.basketRadius = Float(*j, "basketRadius", a.basketRadius);
    // Replaces a whole list of points or leaves it alone. A missing name, a value that isn't an
    // array and an empty array all keep the default list, so there is at least one spot and one
    // ball.
    const auto points = [&](const char* name, std::vector<glm::vec2>& out) {
        if (const auto it = j->find(name); it != j->end() && it->is_array()) {
            std::vector<glm::vec2> read;
            for (const auto& p : *it) read.push_back(Vec2(p, glm::vec2(0.0f)));
            if (!read.empty()) out = read;
        }
    };
    points("spots", a.spots);
    // Surplus spots are dropped from the end here, before anything uses the list, so the painted
    // rings, the places and the numbered pictures all have the same count.
    if (a.spots.size() > static_cast<std::size_t>(SlamDunkController::MAX_SPOTS))
        a.spots.resize(static_cast<std::size_t>(SlamDunkController::MAX_SPOTS));
    points("balls", a.balls);
    a.spotRadius = Float(*j, "spotRadius", a.spotRadius);
    a.ballRadius = Float(*j, "ballRadius", a.ballRadius);
    // The floor of 0.05 keeps a zero or negative mass in the data from reaching the physics body.
    a.ballMass = std::max(Float(*j, "ballMass", a.ballMass), 0.05f);
    a.flightDrag = Float(*j, "flightDrag", a.flightDrag);
    a.restDrag = Float(*j, "restDrag", a.restDrag);
    a.floor = ColorOf(*j, "floor", a.floor);
    a.floorAlt = ColorOf(*j, "floorAlt", a.floorAlt);
    a.paint = ColorOf(*j, "paint", a.paint);
    a.line = ColorOf(*j, "line", a.line);
    a.rim = ColorOf(*j, "rim", a.rim);
    a.ball = ColorOf(*j, "ball", a.ball);
    return a;
}

// Puts the world's origin in the middle of the picture, so court coordinates can be used unchanged
// when drawing.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
// For points only, because it also shifts by the picture's centre. Sizes and radii are scaled with
// PPU instead, as BoxPx does: a width of 0.5 becomes 24 pixels.
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
ShapePrimitive BoxPx(glm::vec2 center, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(center), size * PPU, corner);
}

// Gathers many shapes in one layer. The first call creates the layer and fixes its colour; later
// calls only append, and their fill is ignored. Callers finish one layer's shapes before adding
// another layer, so the kept pointer is not used across another Add.
void Into(ShapeRecipe& r, engine::ShapeLayer*& layer, const ShapePrimitive& p, Color fill) {
    if (!layer) layer = &r.Add(p, fill);
    else layer->shapes.push_back(p);
}

// The court: a padded border, wooden boards, painted keys, the lines, the basket's rail and faint
// rings where the score spots light up.
ShapeRecipe CourtRecipe(const Court& a) {
    // Layers are painted in the order they are added, so everything below goes from the ground up.
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    const glm::vec2 h = a.halfSize;
    // The same colour is the first one given to the backdrop in MakeSlamDunk; change both together
    // or the picture's edge will show against it.
    const Color pad{0.22f, 0.24f, 0.36f, 1.0f};
    engine::ShapeLayer& border = r.Add(BoxPx({0, 0}, {VIEW_W, VIEW_H}), pad);
    border.gradient = true;
    border.fillBottom = Mix(pad, OUTLINE, 0.4f);
    // The outer edge of the walls, which matches the colliders built by MakeSlamDunk: with the
    // defaults (8.2 + 0.5) * 2 = 17.4 wide and (4.55 + 0.5) * 2 = 10.1 high.
    const glm::vec2 outer = (h + glm::vec2(a.wall)) * 2.0f;
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, outer, 22.0f), SHADOW);
    shadow.offset = {0, 8};
    shadow.softness = 8.0f;
    r.Add(BoxPx({0, 0}, outer, 22.0f), Mix(pad, engine::colors::White, 0.15f), 4.0f, OUTLINE);
    engine::ShapeLayer& wood = r.Add(BoxPx({0, 0}, h * 2.0f, 10.0f), a.floor, 3.0f, OUTLINE);
    wood.gradient = true;
    wood.fillBottom = Mix(a.floor, OUTLINE, 0.12f);
    // Boards.
    engine::ShapeLayer* boards = nullptr;
    // Rows are 0.7 high and y is a row's centre, so the first starts half a board inside the edge.
    // The default height of 9.1 holds exactly 13 rows. Even rows get the second colour and odd
    // ones let the base wood show.
    int k = 0;
    for (float y = -h.y + 0.35f; y < h.y; y += 0.7f, ++k)
        if (k % 2 == 0) Into(r, boards, BoxPx({0.0f, y}, {h.x * 2.0f - 0.1f, 0.7f}), a.floorAlt);
    engine::ShapeLayer* seams = nullptr;
    // The count restarts so that the seams follow the same rows as the boards. The first joint
    // sits 0.91, 1.82 or 2.73 from the edge in turn, then one follows every 2.9, so joints in
    // neighbouring rows don't line up.
    k = 0;
    for (float y = -h.y + 0.35f; y < h.y; y += 0.7f, ++k)
        for (float x = -h.x + 1.3f * ((k % 3) + 1) * 0.7f; x < h.x; x += 2.9f)
            Into(r, seams, BoxPx({x, y}, {0.04f, 0.66f}), Mix(a.floor, OUTLINE, 0.2f));
    // Painted keys at both ends and the centre circle.
    for (float side : {-1.0f, 1.0f}) {
        // The key is 2.6 deep and centred 1.3 in from the end, so it touches the end line, and its
        // inner edge runs through the centre of the small circle drawn below.
        engine::ShapeLayer& key =
            r.Add(BoxPx({side * (h.x - 1.3f), 0.0f}, {2.6f, 3.6f}), Mix(a.paint, a.floor, 0.35f));
        (void)key;
    }
    const Color line = a.line;
    r.Add(ShapePrimitive::Ring(Px({0, 0}), 1.6f * PPU, 5.0f), line);
    r.Add(BoxPx({0, 0}, {0.08f, h.y * 2.0f}), line);
    // The large arc is a full ring centred on the end line. The cut box starts exactly at that
    // line and is 4 deep and 9 high, enough to remove the outer half of a ring of radius 3.9.
    for (float side : {-1.0f, 1.0f}) {
        r.Add(ShapePrimitive::Ring(Px({side * h.x, 0.0f}), 3.9f * PPU, 5.0f), line)
            .cuts.push_back(BoxPx({side * (h.x + 2.0f), 0.0f}, {4.0f, 9.0f}));
        r.Add(ShapePrimitive::Ring(Px({side * (h.x - 2.6f), 0.0f}), 1.1f * PPU, 4.0f), line);
    }
    // The floor's outline again with a clear fill, because the boards and keys have been painted
    // over the first one.
    r.Add(BoxPx({0, 0}, h * 2.0f, 10.0f), {0, 0, 0, 0}, 5.0f, line);
    // The basket's rail.
    const float reach = a.basketReach;
    // The rail is 0.25 longer than the basket's travel at each end: with a reach of 2.8 it is 6.1
    // long, and the end caps sit at 3.05 on either side.
    r.Add(BoxPx({0, a.basketY}, {reach * 2.0f + 0.5f, 0.22f}, 5.0f), {0.55f, 0.57f, 0.64f, 1.0f}, 3.0f,
          OUTLINE);
    for (float x : {-reach - 0.25f, reach + 0.25f})
        r.Add(ShapePrimitive::Circle(Px({x, a.basketY}), 0.2f * PPU), {0.45f, 0.47f, 0.54f, 1.0f}, 3.0f,
              OUTLINE);
    // Where the score spots light up.
    for (const glm::vec2& s : a.spots)
        r.Add(ShapePrimitive::Ring(Px(s), a.spotRadius * PPU, 4.0f), {1.0f, 1.0f, 1.0f, 0.45f});
    return r;
}

// A lit score spot: a glowing disc with its number as pips, readable from either edge.
ShapeRecipe SpotRecipe(int number, float radius) {
    ShapeRecipe r;
    r.width = r.height = 160;
    // The picture spans 2.2 spot radii, so the scoring radius always falls at about 73 pixels.
    // That lets the disc (66) and the glow (78) be fixed pixel sizes for any radius. MakeSlamDunk
    // must show the picture at the same 2.2 radii.
    r.pixelsPerUnit = 160.0f / (radius * 2.2f);
    const glm::vec2 c{80, 80};
    const Color glow{1.0f, 0.86f, 0.25f, 1.0f};
    r.Add(ShapePrimitive::Circle(c, 78), {1.0f, 0.9f, 0.3f, 0.35f}).softness = 10.0f;
    engine::ShapeLayer& disc = r.Add(ShapePrimitive::Circle(c, 66), glow, 5.0f, OUTLINE);
    disc.gradient = true;
    disc.fillBottom = Mix(glow, {1.0f, 0.55f, 0.1f, 1.0f}, 0.6f);
    r.Add(ShapePrimitive::Ring(c, 54, 4.0f), {1.0f, 1.0f, 1.0f, 0.8f});
    // Offsets in pixels from the middle of the disc.
    std::vector<glm::vec2> pips;
    switch (number) {
        case 1: pips = {{0, 0}}; break;
        case 2: pips = {{-18, 0}, {18, 0}}; break;
        case 3: pips = {{-22, 16}, {22, 16}, {0, -20}}; break;
        case 4: pips = {{-18, -18}, {18, -18}, {-18, 18}, {18, 18}}; break;
        case 5: pips = {{-20, -20}, {20, -20}, {0, 0}, {-20, 20}, {20, 20}}; break;
        // Any other number is drawn as six.
        default: pips = {{-20, -24}, {20, -24}, {-20, 0}, {20, 0}, {-20, 24}, {20, 24}}; break;
    }
    engine::ShapeLayer* dots = nullptr;
    for (const glm::vec2& p : pips) {
        const ShapePrimitive s = ShapePrimitive::Circle(c + p, 11.0f);
        if (!dots) dots = &r.Add(s, engine::colors::White, 4.0f, OUTLINE);
        else dots->shapes.push_back(s);
    }
    return r;
}

// The hoop from above: an orange rim with its net, on a stand that slides along the rail.
ShapeRecipe BasketRecipe(float radius) {
    ShapeRecipe r;
    r.width = r.height = 128;
    // The picture spans 3.2 hoop radii, so the rim comes out at 40 pixels whatever the radius,
    // with room left for the shadow. Shown at the same 3.2 radii, the painted rim lies on the edge
    // of the goal area.
    r.pixelsPerUnit = 128.0f / (radius * 3.2f);
    const glm::vec2 c{64, 64};
    const float rim = radius * r.pixelsPerUnit;
    r.Add(ShapePrimitive::Circle(c + glm::vec2(0, 6), rim + 8), SHADOW).softness = 6.0f;
    r.Add(ShapePrimitive::Circle(c, rim - 4), {1.0f, 1.0f, 1.0f, 0.35f});
    engine::ShapeLayer* net = nullptr;
    for (int k = 0; k < 8; ++k) {
        // An eighth of a turn for each of the eight strands. Each runs from a quarter of the rim's
        // radius to 2 pixels short of it.
        const float ang = k * 0.7854f;
        const glm::vec2 d{std::cos(ang), std::sin(ang)};
        const ShapePrimitive s = ShapePrimitive::Capsule(c + d * (rim * 0.25f), c + d * (rim - 2), 1.6f);
        if (!net) net = &r.Add(s, engine::colors::White);
        else net->shapes.push_back(s);
    }
    r.Add(ShapePrimitive::Ring(c, rim * 0.5f, 2.5f), engine::colors::White);
    r.Add(ShapePrimitive::Ring(c, rim, 9.0f), {1.0f, 0.45f, 0.16f, 1.0f}, 3.5f, OUTLINE);
    return r;
}

// A basketball: orange with its seams.
ShapeRecipe BallRecipe(const Court& a) {
    ShapeRecipe r;
    r.width = r.height = 64;
    // The picture is exactly as wide as the collider, but the ball is drawn at 28 of the 32 pixels
    // to leave room for its outline and shadow.
    r.pixelsPerUnit = 64.0f / (a.ballRadius * 2.0f);
    const glm::vec2 c{32, 32};
    r.Add(ShapePrimitive::Circle(c + glm::vec2(1, 3), 28), SHADOW).softness = 4.0f;
    engine::ShapeLayer& ball = r.Add(ShapePrimitive::Circle(c, 28), a.ball, 4.0f, OUTLINE);
    ball.gradient = true;
    ball.fillBottom = Mix(a.ball, OUTLINE, 0.2f);
    engine::ShapeLayer& seams = r.Add(ShapePrimitive::RoundedBox(c, {54, 3}, 1), OUTLINE);
    seams.shapes.push_back(ShapePrimitive::RoundedBox(c, {3, 54}, 1));
    // The curved seams are rings centred outside the ball, of which only the near arcs are wanted;
    // the cut below takes away a band around radius 40, where they run on past the ball.
    seams.shapes.push_back(ShapePrimitive::Ring(c + glm::vec2(-30, 0), 20, 3.0f));
    seams.shapes.push_back(ShapePrimitive::Ring(c + glm::vec2(30, 0), 20, 3.0f));
    seams.cuts.push_back(ShapePrimitive::Ring(c, 40, 12.0f));
    r.Add(ShapePrimitive::Ellipse({22, 19}, {7, 4}, -30.0f), {1.0f, 1.0f, 1.0f, 0.5f}).softness = 3.0f;
    return r;
}

// The ring under a flying ball, white so it takes its thrower's colour.
ShapeRecipe MarkRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    // One world unit across; MakeSlamDunk sizes it to three ball radii when it places it.
    r.pixelsPerUnit = 96.0f;
    r.Add(ShapePrimitive::Ring({48, 48}, 40, 9.0f), engine::colors::White, 3.0f, OUTLINE);
    return r;
}

// A wall gets a collider but no body, since it doesn't move. Without friction a player or ball
// pushed against it slides along instead of sticking.
engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject& o = scene.CreateObject("Wall", &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    o.SetLayer(framework::Layers::WALL_PLAYER);
    engine::ColliderDef def = engine::ColliderDef::Box(size);
    def.friction = 0.0f;
    def.bounciness = 0.3f;
    engine::AddCollider(o, def);
    return o;
}

// Owns the players' template for as long as the controller lives (the pool keys lists by it).
class SlamDunkContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
};

}  // namespace

// Builds everything under one root and ties the parts together by plain pointers to components in
// the scene. The returned reference is to the controller on that root, which the scene owns.
core::GamePlay& MakeSlamDunk(const framework::MatchContext& context, engine::GameObject& parent) {
    const Court a = LoadCourt();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "SlamDunk");
    auto& controller = root.AddComponent<SlamDunkController>();
    controller.Attach(context, SLAM_DUNK);
    auto& content = root.AddComponent<SlamDunkContent>();
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);
    // A ball in flight passes over the players, the balls on the floor and the other flying
    // balls; it still bounces off the walls and goes through the basket. (The flying layer is
    // this game's own.)
    if (auto* world = scene.GetSystem<engine::PhysicsWorld>()) {
        // The rule is set between layers, not for single balls. Balls are created on BALL_LAYER
        // and so still meet players and each other; only while a ball is on SLAMDUNK_BALL does it
        // pass over them. A carried ball is on the players' layer and is passed over too.
        world->IgnoreLayerCollision(framework::Layers::SLAMDUNK_BALL, framework::Layers::PLAYER_LAYER);
        world->IgnoreLayerCollision(framework::Layers::SLAMDUNK_BALL, framework::Layers::BALL_LAYER);
        world->IgnoreLayerCollision(framework::Layers::SLAMDUNK_BALL, framework::Layers::SLAMDUNK_BALL);
    }

    engine::GameObject& floor = scene.CreateObject("Court", &root);
    BackdropUnder(floor, camera, {VIEW_W, VIEW_H}, {0.22f, 0.24f, 0.36f, 1.0f}, {0.12f, 0.12f, 0.2f, 1.0f});
    // The court is captured by copy, so drawing the picture doesn't depend on this function's
    // local still existing.
    Baked(floor, Picture(g, "dunk/court", [a] { return CourtRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    engine::GameObject& walls = scene.CreateObject("Walls", &root);
    const glm::vec2 h = a.halfSize;
    const float w = a.wall;
    // The inner faces lie exactly on halfSize. The walls along x are longer by one wall width at
    // each end and so fill the corners; the side walls need only the inner height.
    for (float side : {-1.0f, 1.0f}) {
        Solid(scene, walls, {0.0f, side * (h.y + w * 0.5f)}, {h.x * 2.0f + w * 2.0f, w});
        Solid(scene, walls, {side * (h.x + w * 0.5f), 0.0f}, {w, h.y * 2.0f});
    }

    for (std::size_t i = 0; i < 4; ++i) controller.posSpawnPlayers[i] = glm::vec3(a.spawn[i], 0.0f);

    // The score spots, one per number; the match puts each number on a place.
    controller.spotPlaces = a.spots;
    controller.spotRadius = a.spotRadius;
    // scorePos is ordered by number: entry 0 shows number 1. Standing on place 0 is only a
    // starting position.
    for (std::size_t i = 0; i < a.spots.size(); ++i) {
        engine::GameObject& o = scene.CreateObject(fmt::format("Spot {}", i + 1), &root);
        o.transform().SetLocalPosition(a.spots[i]);
        const int number = static_cast<int>(i) + 1;
        const float radius = a.spotRadius;
        auto& sr = Baked(o,
                         Picture(g, fmt::format("dunk/spot_{}", number),
                                 [number, radius] { return SpotRecipe(number, radius); }),
                         glm::vec2(radius * 2.2f), SPOT_ORDER);
        // Until a spot is lit, only its faint ring in the court picture is seen.
        sr.SetEnabled(false);
        controller.scorePos.push_back(&sr);
    }

    // The basket: its "Goal" area slides on a kinematic body.
    engine::GameObject& hoop = scene.CreateObject("Basket", &root);
    hoop.transform().SetLocalPosition({0.0f, a.basketY});
    hoop.SetTag(tags.goal);
    engine::ColliderDef area = engine::ColliderDef::Circle(a.basketRadius);
    // A trigger reports the ball without stopping it, so a shot goes through the hoop instead of
    // bouncing off.
    area.isTrigger = true;
    // Kinematic, so hits from balls can't push the basket off its rail. Sleeping is off so that
    // its area stays active even when it stands still.
    auto& hoopBody = engine::AddBody(hoop, {.type = engine::RigidbodyType2D::Kinematic,
                                            .gravityScale = 0.0f,
                                            .sleepingAllowed = false,
                                            .colliders = {area}});
    auto& basket = hoop.AddComponent<SlamDunkBasket>();
    basket.controller = &controller;
    basket.rb = &hoopBody;
    basket.reach = a.basketReach;
    basket.y = a.basketY;
    basket.radius = a.basketRadius;
    const float hoopRadius = a.basketRadius;
    Baked(hoop, Picture(g, "dunk/basket", [hoopRadius] { return BasketRecipe(hoopRadius); }),
          glm::vec2(hoopRadius * 3.2f), BASKET_ORDER);
    controller.basket = &basket;

    // The balls: scene objects that go back to their start spots every match.
    const engine::Sprite* ballLook = Picture(g, "dunk/ball", [a] { return BallRecipe(a); });
    // One picture of each kind serves all the balls, and the ball's picture is used again for the
    // carried one.
    const engine::Sprite* markLook = Picture(g, "dunk/mark", MarkRecipe);
    engine::GameObject& ballsRoot = scene.CreateObject("Balls", &root);
    for (std::size_t k = 0; k < a.balls.size(); ++k) {
        engine::GameObject& o = scene.CreateObject(fmt::format("Ball {}", k + 1), &ballsRoot);
        o.transform().SetLocalPosition(a.balls[k]);
        o.SetTag(tags.ball);
        o.SetLayer(framework::Layers::BALL_LAYER);
        engine::ColliderDef shape = engine::ColliderDef::Circle(a.ballRadius);
        shape.bounciness = 0.5f;
        shape.friction = 0.1f;
        // There is no gravity because the court is seen from above. Bullet mode sweeps the ball
        // along its path, so a hard throw can't skip through a thin wall between two physics
        // steps.
        auto& rb = engine::AddBody(o, {.mass = a.ballMass,
                                       .drag = a.restDrag,
                                       .gravityScale = 0.0f,
                                       .isBullet = true,
                                       .colliders = {shape}});
        auto& ball = o.AddComponent<SlamDunkBall>();
        ball.controller = &controller;
        ball.rb = &rb;
        ball.flightDrag = a.flightDrag;
        ball.restDrag = a.restDrag;
        // Kept apart from the transform, which changes as soon as the ball moves.
        ball.startPos = glm::vec3(a.balls[k], 0.0f);
        ball.spriteRenderer = &Baked(o, ballLook, glm::vec2(a.ballRadius * 2.0f), BALL_ORDER);
        engine::GameObject& ring = scene.CreateObject("Mark", &o);
        // The ring is a child of the ball and so follows it, drawn one step below the order of a
        // flying ball. It stays off until a throw needs it.
        ball.mark = &Baked(ring, markLook, glm::vec2(a.ballRadius * 3.0f), SlamDunkBall::FLIGHT_ORDER - 1);
        ball.mark->SetEnabled(false);
        controller.balls.push_back(&ball);
    }

    // A carried ball is shown at 80% of its size: 0.36 * 2 * 0.8 = 0.576 across by default.
    const float ballSize = a.ballRadius * 2.0f * 0.8f;
    content.playerTemplate =
        engine::Prefab{"Slam Dunk Player", [ballLook, ballSize](engine::GameObject& o) {
                           // This builder runs later, when a player is made from the template, so
                           // it captures the picture's pointer and the size by value. The player
                           // component comes first because BuildPlayerBody takes it.
                           auto& p = o.AddComponent<SlamDunkPlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = SlamDunkPlayer::RADIUS;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.anim = body.parts.anim;
                           // The carried ball, held in front: another player running into it
                           // face first steals it.
                           engine::GameObject& held = o.scene().CreateObject("Ball Holder", &o);
                           // The centre lies 0.18 outside the body's circle. With the default grip
                           // radius of 0.288 the ball overlaps the body a little and sticks out
                           // 0.468 in front, so a rival meeting the player face on touches the
                           // ball first.
                           held.transform().SetLocalPosition({0.0f, SlamDunkPlayer::RADIUS + 0.18f});
                           held.SetTag(framework::ObjectTags::Tags().ballOwned);
                           held.SetLayer(framework::Layers::PLAYER_LAYER);
                           engine::ColliderDef grip = engine::ColliderDef::Circle(ballSize * 0.5f);
                           grip.friction = 0.0f;
                           engine::AddCollider(held, grip);
                           Baked(held, ballLook, glm::vec2(ballSize), HELD_ORDER);
                           // A player starts empty-handed. Switching the whole object turns the
                           // picture and its collider on and off together, so there is no ball to
                           // steal while none is shown.
                           held.SetActive(false);
                           p.ballHolder = &held;
                       }};
    // The controller keeps only a pointer. The template itself is held by the content component on
    // the same root, so it must not be moved into a local.
    controller.player = &content.playerTemplate;
    return controller;
}

}  // namespace minigames
