// Builds Soccer's scene content: the controller, two pitch styles (floors baked into single
// pictures), the shared walls and goals with their "Goal" and "CheckWin" colliders, two keeper
// sets, the ball, the goal burst and the players' template.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/ContentJson.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/PoolItem.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/Goalie.h"
#include "minigames/soccer/SoccerController.h"
#include "minigames/soccer/SoccerGame.h"
#include "minigames/soccer/SoccerPlayer.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

constexpr float PPU = 48.0f;
constexpr float WALL = 0.4f;
constexpr float PLAYER_RADIUS = 0.4f;
constexpr float BALL_RADIUS = 0.22f;
constexpr float GOALIE_RADIUS = 0.42f;
// Draw orders: the team ring lies lowest of these three, then the keeper, then the ball, so a held
// ball shows over its keeper.
constexpr int MARKER_ORDER = 2;
constexpr int BALL_ORDER = 30;
constexpr int GOALIE_ORDER = 12;

// The colours of one pitch. The values here are the fallback for a colour the arena data leaves
// out.
struct PitchStyle {
    Color grass{0.38f, 0.72f, 0.32f, 1.0f};
    Color grassAlt{0.34f, 0.66f, 0.28f, 1.0f};
    Color line{0.96f, 0.97f, 0.93f, 1.0f};
    Color wall{0.25f, 0.50f, 0.23f, 1.0f};
    Color team1{0.94f, 0.30f, 0.30f, 1.0f};
    Color team2{0.24f, 0.53f, 0.95f, 1.0f};
    Color ball = engine::colors::White;
    Color ballPatch{0.15f, 0.13f, 0.18f, 1.0f};
    Color goalie{0.94f, 0.76f, 0.24f, 1.0f};
};

// Sizes, speeds and looks of the arena, with the pitch centred on the origin. halfSize runs from
// the centre to the inner face of the walls, so the default pitch is 14.6 by 8.4 units.
struct SoccerArenaData {
    glm::vec2 halfSize{7.3f, 4.2f};
    float goalHalfWidth = 1.45f;
    float goalDepth = 0.85f;
    std::array<glm::vec2, 4> spawn{glm::vec2{-3.2f, 1.6f}, {3.2f, 1.6f}, {-3.2f, -1.6f}, {3.2f, -1.6f}};
    float playerSpeed = 9.0f;
    float playerDrag = 2.0f;
    float radiusCircleFindBall = 1.5f;
    float speedAddforceBall = 300.0f;
    float ballMass = 1.0f;
    float ballDrag = 0.7f;
    // One distance from the centre for each keeper set, used on both sides: set 0 stands at x =
    // -6.45 and 6.45.
    std::array<float, 2> goalieX{6.45f, 6.1f};
    std::vector<PitchStyle> styles;
};

// Starts from the defaults and overwrites what the soccer data gives, each read passing the
// present value as its fallback. Without data the defaults stand, and both styles are plain
// PitchStyle values.
SoccerArenaData LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    using arena::Vec2;
    SoccerArenaData a;
    const auto j = arena::Load("soccer");
    if (j) {
        a.halfSize = Vec2(*j, "halfSize", a.halfSize);
        a.goalHalfWidth = Float(*j, "goalHalfWidth", a.goalHalfWidth);
        a.goalDepth = Float(*j, "goalDepth", a.goalDepth);
        a.spawn = arena::Seats(*j, "spawn", a.spawn);
        a.playerSpeed = Float(*j, "playerSpeed", a.playerSpeed);
        a.playerDrag = Float(*j, "playerDrag", a.playerDrag);
        a.radiusCircleFindBall = Float(*j, "radiusCircleFindBall", a.radiusCircleFindBall);
        a.speedAddforceBall = Float(*j, "speedAddforceBall", a.speedAddforceBall);
        a.ballMass = Float(*j, "ballMass", a.ballMass);
        a.ballDrag = Float(*j, "ballDrag", a.ballDrag);
        if (const auto it = j->find("goalieX"); it != j->end()) {
            // The vector is just a pair of numbers here: x goes to keeper set 0 and y to set 1,
            // and neither is a vertical position.
            const glm::vec2 g = Vec2(*it, {a.goalieX[0], a.goalieX[1]});
            a.goalieX = {g.x, g.y};
        }
        if (const auto it = j->find("styles"); it != j->end() && it->is_array())
            for (const auto& s : *it) {
                // An entry that isn't an object is skipped, so the styles after it move up one
                // index.
                if (!s.is_object()) continue;
                PitchStyle p;
                p.grass = ColorOf(s, "grass", p.grass);
                p.grassAlt = ColorOf(s, "grassAlt", p.grassAlt);
                p.line = ColorOf(s, "line", p.line);
                p.wall = ColorOf(s, "wall", p.wall);
                p.team1 = ColorOf(s, "team1", p.team1);
                p.team2 = ColorOf(s, "team2", p.team2);
                p.ball = ColorOf(s, "ball", p.ball);
                p.ballPatch = ColorOf(s, "ballPatch", p.ballPatch);
                p.goalie = ColorOf(s, "goalie", p.goalie);
                a.styles.push_back(p);
            }
    }
    // Two styles always: the map screen offers two pitches.
    while (a.styles.size() < 2) a.styles.push_back(PitchStyle{});
    return a;
}

// The whole view as one picture.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }

// Takes centre and size in world units but corner in pixels: a size of 2 becomes 96 pixels, while
// a corner of 8 stays 8.
ShapePrimitive BoxPx(glm::vec2 center, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(center), size * PPU, corner);
}

// Paints the floor picture from back to front: stands, wall, grass, stripes, markings, goals. Each
// layer reference is finished with before the next Add, so none has to outlive a change to the
// recipe. The geometry uses the same halfSize and goal sizes as the colliders in MakeSoccer, so a
// change to one has to be made in the other or the picture and the walls drift apart.
ShapeRecipe PitchRecipe(const SoccerArenaData& a, const PitchStyle& s) {
    ShapeRecipe r;
    r.width = static_cast<int>(VIEW_W * PPU);
    r.height = static_cast<int>(VIEW_H * PPU);
    r.pixelsPerUnit = PPU;
    const glm::vec2 h = a.halfSize;
    // The stands around the pitch, then the pitch with mown stripes.
    engine::ShapeLayer& outside = r.Add(BoxPx({0, 0}, {VIEW_W, VIEW_H}), Mix(s.wall, OUTLINE, 0.25f));
    outside.gradient = true;
    outside.fillBottom = Mix(s.wall, OUTLINE, 0.5f);
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, (h + glm::vec2(WALL)) * 2.0f, 20.0f), SHADOW);
    shadow.offset = {0, 8};
    shadow.softness = 8.0f;
    // Larger than the pitch by WALL on each side; the grass drawn next covers the middle and
    // leaves a border 0.4 wide.
    r.Add(BoxPx({0, 0}, (h + glm::vec2(WALL)) * 2.0f, 20.0f), s.wall, 4.0f, OUTLINE);
    r.Add(BoxPx({0, 0}, h * 2.0f, 8.0f), s.grass);
    engine::ShapeLayer* stripes = nullptr;
    const int n = 10;
    // Ten bands across the pitch, with every second one darkened. At the default half width of 7.3
    // a band is 1.46 wide and the first centre is at x = -6.57.
    const float w = h.x * 2.0f / n;
    for (int k = 0; k < n; k += 2) {
        const ShapePrimitive p = BoxPx({-h.x + w * (k + 0.5f), 0}, {w, h.y * 2.0f});
        if (!stripes) stripes = &r.Add(p, s.grassAlt);
        else stripes->shapes.push_back(p);
    }
    // The markings: outline, halfway line, centre circle and spot, both penalty boxes.
    const float lw = 0.08f;
    engine::ShapeLayer& lines = r.Add(BoxPx({0, 0}, h * 2.0f - glm::vec2(0.5f), 4.0f), s.line);
    // The cut takes the middle out of the filled box and leaves a frame: 14.1 by 7.9 outside and
    // 13.94 by 7.74 inside, so the line is 0.08 wide.
    lines.cuts.push_back(BoxPx({0, 0}, h * 2.0f - glm::vec2(0.5f + lw * 2.0f), 3.0f));
    r.Add(BoxPx({0, 0}, {lw, h.y * 2.0f - 0.5f}), s.line);
    r.Add(ShapePrimitive::Ring(Px({0, 0}), 1.3f * PPU, lw * PPU), s.line);
    r.Add(ShapePrimitive::Circle(Px({0, 0}), 0.12f * PPU), s.line);
    for (float side : {-1.0f, 1.0f}) {
        // Places the box so that its outer edge meets the outline: the centre is 7.3 - 0.25 - 0.9
        // = 6.15, and half the width of 1.8 brings the edge to 7.05, which is half of 14.1.
        const float bx = side * (h.x - 0.25f - 0.9f);
        engine::ShapeLayer& box = r.Add(BoxPx({bx, 0}, {1.8f, a.goalHalfWidth * 2.0f + 1.6f}), s.line);
        box.cuts.push_back(BoxPx({bx, 0}, {1.8f - lw * 2.0f, a.goalHalfWidth * 2.0f + 1.6f - lw * 2.0f}));
        r.Add(ShapePrimitive::Circle(Px({side * (h.x - 2.1f), 0}), 0.09f * PPU), s.line);
    }
    // The goals: a net behind each mouth, framed by posts.
    for (float side : {-1.0f, 1.0f}) {
        const float cx = side * (h.x + a.goalDepth * 0.5f);
        r.Add(BoxPx({cx, 0}, {a.goalDepth, a.goalHalfWidth * 2.0f}), Mix(s.grass, OUTLINE, 0.35f));
        engine::ShapeLayer* net = nullptr;
        // Strands across the depth, 0.3 apart. The first one opens the net layer and the others
        // join it, as do the strands of the next loop.
        for (float y = -a.goalHalfWidth + 0.2f; y < a.goalHalfWidth; y += 0.3f) {
            const ShapePrimitive p = BoxPx({cx, y}, {a.goalDepth, 0.03f});
            if (!net) net = &r.Add(p, {1.0f, 1.0f, 1.0f, 0.55f});
            else net->shapes.push_back(p);
        }
        for (float x = 0.2f; x < a.goalDepth; x += 0.25f)
            net->shapes.push_back(BoxPx({side * (h.x + x), 0}, {0.03f, a.goalHalfWidth * 2.0f}));
        engine::ShapeLayer& frame =
            r.Add(BoxPx({side * (h.x + a.goalDepth), 0}, {0.14f, a.goalHalfWidth * 2.0f + 0.14f}, 3.0f),
                  engine::colors::White, 3.0f, OUTLINE);
        for (float y : {-1.0f, 1.0f})
            frame.shapes.push_back(BoxPx({side * (h.x + a.goalDepth * 0.5f), y * a.goalHalfWidth},
                                         {a.goalDepth + 0.14f, 0.14f}, 3.0f));
        r.Add(ShapePrimitive::Circle(Px({side * h.x, a.goalHalfWidth}), 0.13f * PPU), engine::colors::White,
              3.0f, OUTLINE)
            .shapes.push_back(ShapePrimitive::Circle(Px({side * h.x, -a.goalHalfWidth}), 0.13f * PPU));
    }
    return r;
}

// The picture's 64 pixels span the ball's diameter of 0.44, about 145 pixels per unit. The disc
// itself is a little smaller, which leaves room for the outline and the shadow.
ShapeRecipe BallRecipe(const PitchStyle& s) {
    ShapeRecipe r;
    r.width = r.height = 64;
    r.pixelsPerUnit = 64.0f / (BALL_RADIUS * 2.0f);
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::Circle({33, 36}, 27), SHADOW);
    shadow.softness = 4.0f;
    engine::ShapeLayer& ball = r.Add(ShapePrimitive::Circle({32, 32}, 27), s.ball, 4.0f, OUTLINE);
    ball.gradient = true;
    ball.fillBottom = Mix(s.ball, OUTLINE, 0.18f);
    engine::ShapeLayer& patch = r.Add(ShapePrimitive::Star({32, 32}, 5, 9, 7, 0.0f), s.ballPatch);
    for (int k = 0; k < 5; ++k) {
        // Steps of a fifth of a turn, starting from straight up: k = 0 gives (32, 10), on a circle
        // of 22 pixels round the middle.
        const float ang = k * 1.2566f - 1.5708f;
        patch.shapes.push_back(
            ShapePrimitive::Circle({32 + std::cos(ang) * 22, 32 + std::sin(ang) * 22}, 5.5f));
    }
    r.Add(ShapePrimitive::Ellipse({24, 20}, {7, 4}, -30.0f), {1.0f, 1.0f, 1.0f, 0.6f}).softness = 3.0f;
    return r;
}

ShapeRecipe MarkerRecipe(Color team) {
    // A ring on the ground under a player in the team's colour, with a pointer at its front.
    ShapeRecipe r;
    r.width = r.height = 128;
    // 128 pixels over 1.3 units, the size MakeSoccer gives the Team object. The ring's 52 pixels
    // come to about 0.53 units, outside the player's radius of 0.4.
    r.pixelsPerUnit = 128.0f / 1.3f;
    r.Add(ShapePrimitive::Ring({64, 64}, 52, 12), team, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Polygon({{64, 2}, {50, 20}, {78, 20}}), team, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe GoalieRecipe(Color kit) {
    // A keeper seen from above, facing up: shoulders in the kit's colour, head, two big gloves.
    ShapeRecipe r;
    r.width = r.height = 128;
    // Matches the 1.1 by 1.1 at which MakeSoccer bakes the Look object; change the two together.
    r.pixelsPerUnit = 128.0f / 1.1f;
    r.Add(ShapePrimitive::Ellipse({64, 70}, {48, 42}), SHADOW).softness = 6.0f;
    engine::ShapeLayer& body = r.Add(ShapePrimitive::Ellipse({64, 68}, {46, 30}), kit, 5.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = Mix(kit, OUTLINE, 0.3f);
    engine::ShapeLayer& gloves =
        r.Add(ShapePrimitive::Circle({22, 40}, 15), engine::colors::White, 4.0f, OUTLINE);
    gloves.shapes.push_back(ShapePrimitive::Circle({106, 40}, 15));
    r.Add(ShapePrimitive::Circle({64, 62}, 24), {0.98f, 0.82f, 0.66f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Ellipse({64, 70}, {22, 14}), Mix(kit, OUTLINE, 0.5f));
    engine::ShapeLayer& eyes = r.Add(ShapePrimitive::Circle({55, 48}, 3.5f), OUTLINE);
    eyes.shapes.push_back(ShapePrimitive::Circle({73, 48}, 3.5f));
    return r;
}

ShapeRecipe HitRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 64.0f;
    r.Add(ShapePrimitive::Star({64, 64}, 8, 60, 30, 0.0f), {1.0f, 0.92f, 0.45f, 0.95f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({64, 64}, 20), engine::colors::White);
    return r;
}

// A small preview in fixed pixels: it takes the colours of the style but doesn't follow the
// arena's real sizes.
ShapeRecipe MapIconRecipe(const PitchStyle& s) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), s.wall, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {260, 150}, 8.0f), s.grass, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {4, 150}, 0.0f), s.line);
    r.Add(ShapePrimitive::Ring({160, 100}, 26, 4), s.line);
    r.Add(ShapePrimitive::RoundedBox({22, 100}, {16, 60}, 3.0f), engine::colors::White, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({298, 100}, {16, 60}, 3.0f), engine::colors::White, 3.0f, OUTLINE);
    for (int k = 0; k < 4; ++k) {
        // k runs from 0 to 3 as top left, top right, bottom left, bottom right, the same order as
        // the default spawn points; the even ones on the left get the first team's colour.
        const glm::vec2 p{k % 2 == 0 ? 110.0f : 210.0f, k < 2 ? 70.0f : 130.0f};
        r.Add(ShapePrimitive::Circle(p, 13), k % 2 == 0 ? s.team1 : s.team2, 3.0f, OUTLINE);
    }
    r.Add(ShapePrimitive::Circle({160, 100}, 9), s.ball, 3.0f, OUTLINE);
    return r;
}

// Adds one box of the arena at a position relative to parent. The tag decides what a hit means to
// other code: Ball, for one, scores on checkWin and ignores the rest.
engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, const char* name, glm::vec2 pos,
                          glm::vec2 size, engine::Tag tag) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(tag);
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    // Without friction the ball slides along a wall instead of being slowed and spun by it.
    c.SetFriction(0.0f);
    return o;
}

// The burst left where a goal went in: it grows, spins and fades, then goes back to the pool.
class BallHitEffect : public framework::PoolItem {
public:
    engine::SpriteRenderer* sr = nullptr;
    float age = 0.0f;
    static constexpr float LIFE = 0.6f;
    void OnEnable() override {
        // Pooled objects are used again, so the age has to start from zero at each show.
        age = 0.0f;
        OnDespawn(LIFE, {});
    }
    void Update() override {
        age += time().deltaTime;
        // k runs from 0 to 1 over the life. Halfway, at 0.3 s, the scale is 1.4, the turn 45
        // degrees and the alpha 0.5.
        const float k = age / LIFE;
        transform().SetLocalScale(glm::vec2(0.6f + k * 1.6f));
        transform().SetRotation(k * 90.0f);
        if (sr) sr->color.a = 1.0f - k;
    }
};

// Owns the templates for as long as the controller lives (the pool keys lists by them).
class SoccerContent : public engine::Component {
public:
    // ball.ballHit and controller.soccerPlayer point at these members, so they can't be locals of
    // MakeSoccer.
    engine::Prefab playerTemplate;
    engine::Prefab ballHitTemplate;
};

}  // namespace

// Builds the arena under parent and returns its controller. Pitches, ball and keeper sets are left
// hidden, while the walls stand from the start. Order matters where later parts use earlier ones:
// the style loop fills spriteDatas before the ball takes its first picture, and the content
// component exists before ball and controller point at its templates.
core::GamePlay& MakeSoccer(const framework::MatchContext& context, engine::GameObject& parent) {
    const SoccerArenaData a = LoadArena();
    engine::Scene& scene = parent.scene();
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = scene.CreateObject("Soccer", &parent);
    auto& controller = root.AddComponent<SoccerController>();
    controller.Attach(context, SOCCER);
    controller.goalHalfWidth = a.goalHalfWidth;
    auto& content = root.AddComponent<SoccerContent>();
    for (std::size_t i = 0; i < 4; ++i) controller.Pos[i] = glm::vec3(a.spawn[i], 0.0f);
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    for (std::size_t i = 0; i < 2; ++i) {
        const PitchStyle& s = a.styles[i];
        engine::GameObject& map = scene.CreateObject(fmt::format("Pitch {}", i), &root);
        BackdropUnder(map, camera, {VIEW_W, VIEW_H}, Mix(s.wall, OUTLINE, 0.25f), Mix(s.wall, OUTLINE, 0.5f));
        Baked(map, Picture(g, fmt::format("soccer/pitch_{}", i), [a, s] { return PitchRecipe(a, s); }),
              {VIEW_W, VIEW_H}, FLOOR_ORDER);
        map.SetActive(false);
        controller.maps.push_back(&map);
        // Pushed once per style, in step with maps, so one index picks the pitch, the ball and the
        // team rings that belong together.
        SpriteData data;
        data.ball = Picture(g, fmt::format("soccer/ball_{}", i), [s] { return BallRecipe(s); });
        data.teams[0] = Picture(g, fmt::format("soccer/team_{}_0", i), [s] { return MarkerRecipe(s.team1); });
        data.teams[1] = Picture(g, fmt::format("soccer/team_{}_1", i), [s] { return MarkerRecipe(s.team2); });
        controller.spriteDatas.push_back(data);
    }

    // The walls and the goals, shared by both styles.
    engine::GameObject& walls = scene.CreateObject("Walls", &root);
    const glm::vec2 h = a.halfSize;
    for (float side : {-1.0f, 1.0f}) {
        // By default centred at y = 4.4 with its inner face at 4.2, and 17.1 long, so it also runs
        // past the goals at both ends.
        Solid(scene, walls, "Side Wall", {0.0f, side * (h.y + WALL * 0.5f)},
              {h.x * 2.0f + WALL * 2.0f + a.goalDepth * 2.0f, WALL}, tags.wall);
        // The end walls beside a goal mouth count as the goal for a computer seat running at it.
        const float endLength = h.y - a.goalHalfWidth;
        // One piece above the mouth and one below: length 4.2 - 1.45 = 2.75, centred at 2.825,
        // which covers 1.45 to 4.2 and leaves the mouth open.
        for (float up : {-1.0f, 1.0f})
            Solid(scene, walls, "End Wall",
                  {side * (h.x + WALL * 0.5f), up * (a.goalHalfWidth + endLength * 0.5f)}, {WALL, endLength},
                  tags.goal);
        // The sides of the goal, with inner faces at goalHalfWidth. By default they run from x =
        // 7.3 to 8.55, slightly past the scoring box.
        for (float up : {-1.0f, 1.0f})
            Solid(scene, walls, "Goal Side",
                  {side * (h.x + a.goalDepth * 0.5f + WALL * 0.5f), up * (a.goalHalfWidth + 0.1f)},
                  {a.goalDepth + WALL, 0.2f}, tags.goal);
        // The scoring box starts at the back of the goal, x = 8.15 by default. A ball of radius
        // 0.22 touches it with its centre at 7.93, well past the mouth at 7.3, so a ball that only
        // sits in the mouth doesn't score.
        engine::GameObject& line = Solid(scene, walls, side < 0 ? "Goal Left" : "Goal Right",
                                         {side * (h.x + a.goalDepth + 0.15f), 0.0f},
                                         {0.3f, a.goalHalfWidth * 2.0f + 0.4f}, tags.checkWin);
        (side < 0 ? controller.goalLeft : controller.goalRight) = &line.transform();
    }

    // The ball: one scene object.
    engine::GameObject& ballObject = scene.CreateObject("Ball", &root);
    ballObject.SetTag(tags.ball);
    ballObject.SetLayer(framework::Layers::BALL_LAYER);
    engine::ColliderDef ballShape = engine::ColliderDef::Circle(BALL_RADIUS);
    ballShape.bounciness = 0.6f;
    ballShape.friction = 0.0f;
    // No gravity, as the pitch is seen from above; drag is what slows a rolling ball. Bullet mode
    // checks the path between steps, so a hard shot doesn't pass through a thin wall.
    auto& brb = engine::AddBody(ballObject, {.mass = a.ballMass,
                                             .drag = a.ballDrag,
                                             .angularDrag = 1.0f,
                                             .gravityScale = 0.0f,
                                             .isBullet = true,
                                             .sleepingAllowed = false,
                                             .colliders = {ballShape}});
    auto& ball = ballObject.AddComponent<Ball>();
    ball.rb = &brb;
    ball.sprite =
        &Baked(ballObject, controller.spriteDatas[0].ball, glm::vec2(BALL_RADIUS * 2.0f), BALL_ORDER);
    ball.soccerController = &controller;
    const engine::Sprite* hit = Picture(g, "soccer/hit", HitRecipe);
    content.ballHitTemplate = engine::Prefab{"Ball Hit", [hit](engine::GameObject& o) {
                                                 auto& e = o.AddComponent<BallHitEffect>();
                                                 e.sr = &Baked(o, hit, {1.4f, 1.4f}, BALL_ORDER + 5);
                                             }};
    ball.ballHit = &content.ballHitTemplate;
    controller.ball = &ball;
    // Stays hidden until Ball::Refresh shows it at the centre.
    ballObject.SetActive(false);

    // Two keeper sets; set indexMap mod 2 plays.
    for (std::size_t set = 0; set < 2; ++set) {
        engine::GameObject& group = scene.CreateObject(fmt::format("Goalies {}", set), &root);
        // Hidden while built: a keeper checks its set-up when it is first shown.
        group.SetActive(false);
        const engine::Sprite* look = Picture(g, fmt::format("soccer/goalie_{}", set),
                                             [c = a.styles[set].goalie] { return GoalieRecipe(c); });
        for (float side : {-1.0f, 1.0f}) {
            engine::GameObject& o = scene.CreateObject(side < 0 ? "Goalie Left" : "Goalie Right", &group);
            // Level with the middle of the goal. Goalie::FixedUpdate paces RANGE to either side of
            // this height, from y = -0.75 to 0.75.
            o.transform().SetLocalPosition({side * a.goalieX[set], 0.0f});
            // Facing the pitch: the left keeper looks toward +x, the right one toward -x.
            o.transform().SetLocalRotation(side < 0 ? -90.0f : 90.0f);
            auto& rb = o.AddComponent<engine::Rigidbody2D>();
            // Kinematic, so the keeper goes where MovePosition sends it and a hard shot can't
            // knock it off its path.
            rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
            rb.SetSleepingAllowed(false);
            o.AddComponent<engine::CircleCollider2D>().SetRadius(GOALIE_RADIUS);
            // The keeper's reach in front of it.
            auto& reach = o.AddComponent<engine::BoxCollider2D>();
            // With the offset below, the box reaches from 0.325 to 0.775 in front of the centre,
            // past the body's 0.42. A ball met here is caught through OnTriggerEnter2D, one that
            // hits the body through OnCollisionEnter2D.
            reach.SetSize({1.0f, 0.45f});
            reach.SetOffset({0.0f, 0.55f});
            reach.SetTrigger(true);
            engine::GameObject& holder = scene.CreateObject("Ball Holder", &o);
            // 0.42 + 0.22 + 0.08 = 0.72, so a held ball lies 0.08 clear of the body circle and
            // doesn't press against it while pinned.
            holder.transform().SetLocalPosition({0.0f, GOALIE_RADIUS + BALL_RADIUS + 0.08f});
            engine::GameObject& art = scene.CreateObject("Look", &o);
            Baked(art, look, {1.1f, 1.1f}, GOALIE_ORDER);
            auto& goalie = o.AddComponent<Goalie>();
            goalie.rb = &rb;
            goalie.ballHolder = &holder.transform();
            goalie.soccerController = &controller;
            goalie.speedAddforceBall = a.speedAddforceBall;
        }
        controller.GoalieGroups.push_back(&group);
    }

    // The steps that make one player. They can run after this function has returned, which is why
    // the arena data is captured by value.
    content.playerTemplate =
        engine::Prefab{"Soccer Player", [a](engine::GameObject& o) {
                           engine::Scene& s = o.scene();
                           auto& p = o.AddComponent<SoccerPlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = PLAYER_RADIUS;
                           bodyShape.drag = a.playerDrag;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.anim = body.parts.anim;
                           p.speed = a.playerSpeed;
                           p.radiusCircleFindBall = a.radiusCircleFindBall;
                           p.speedAddforceBall = a.speedAddforceBall;
                           engine::GameObject& marker = s.CreateObject("Team", &o);
                           // No picture yet: the ring depends on team and style, and the template
                           // knows neither.
                           p.teamSr = &Baked(marker, nullptr, {1.3f, 1.3f}, MARKER_ORDER);
                           engine::GameObject& holder = s.CreateObject("Ball Holder", &o);
                           // 0.4 + 0.22 + 0.06 = 0.68, which leaves a gap of 0.06 between player
                           // and ball.
                           holder.transform().SetLocalPosition({0.0f, PLAYER_RADIUS + BALL_RADIUS + 0.06f});
                           p.ballHolder = &holder.transform();
                       }};
    controller.soccerPlayer = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.ballHitTemplate, 4);
    return controller;
}

engine::ShapeRecipe SoccerMapIcon(int map) {
    // Reads the arena data anew, so an icon needs no running match.
    const SoccerArenaData a = LoadArena();
    // An index outside the styles gives an empty recipe.
    if (map < 0 || map >= static_cast<int>(a.styles.size())) return {};
    return MapIconRecipe(a.styles[static_cast<std::size_t>(map)]);
}

}  // namespace minigames
