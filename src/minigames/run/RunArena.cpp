// Builds Run's scene content: the controller, the scrolling view with its three recycled track
// tiles (one baked picture drawn three times), the endless side rails, the dogs at the view's
// left edge, and the templates of the runners, the crates and the crate's splinters.
#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/PoolItem.h"
#include "minigames/run/CameraMove.h"
#include "minigames/run/RunBox.h"
#include "minigames/run/RunController.h"
#include "minigames/run/RunDog.h"
#include "minigames/run/RunGame.h"
#include "minigames/run/RunPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit of the track tile. TILE places the shapes with it and TileRecipe stores it
// in the recipe, so both have to use the same value or the marks would no longer match the track's
// units.
constexpr float PPU = 48.0f;
// The three orders rank crates (5), dogs (30) and splinters (40), so a burst sorts after both the
// crate it replaces and the dog beside it.
constexpr int DOG_ORDER = 30;
constexpr int BOX_ORDER = 5;
constexpr int FX_ORDER = 40;
// The rails run this far: longer than any match (and its result screen) can scroll.
constexpr float RAIL_LENGTH = 20000.0f;

// The initial values double as fallbacks: LoadArena hands each one to the reader as its default
// and returns the whole set untouched when there is no arena data. Lengths are in world units.
struct RunArena {
    float trackHalf = 2.5f;
    std::array<glm::vec2, 4> spawn{glm::vec2(-2.5f, -1.8f), glm::vec2(-2.5f, 1.8f), glm::vec2(-2.5f, 0.6f),
                                   glm::vec2(-2.5f, -0.6f)};
    // With the default height of 1.8, dogs 1.7 apart overlap by 0.1 and together cover -2.6 to
    // 2.6, a little more than the track's -2.5 to 2.5, so no gap is left between them.
    std::vector<float> dogs{-1.7f, 0.0f, 1.7f};
    float dogX = -7.0f;
    glm::vec2 dogSize{1.5f, 1.8f};
    float boxSize = 0.9f;
    float boxAhead = 18.0f;
    float boxRange = 2.0f;
    float playerRadius = 0.38f;
    Color grass{0.45f, 0.76f, 0.38f, 1.0f};
    Color track{0.86f, 0.72f, 0.52f, 1.0f};
    Color rail{0.95f, 0.95f, 0.97f, 1.0f};
    Color dog{0.72f, 0.48f, 0.28f, 1.0f};
    Color crate{0.80f, 0.56f, 0.30f, 1.0f};
};

// Starts from the defaults and replaces them value by value, limiting the numbers that shape the
// arena, so the building code can use them without checks of its own.
RunArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    RunArena a;
    const auto j = arena::Load("run");
    if (!j) return a;
    // Has to be settled before boxRange, whose upper limit is this clamped value. A width of 6
    // becomes 4.2 here, and boxRange can then be at most 4.2.
    a.trackHalf = std::clamp(Float(*j, "trackHalf", a.trackHalf), 1.5f, 4.2f);
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    // Entries that are not numbers are skipped, and the list replaces the default only if two or
    // more numbers remain: [-1, "x", 1] gives two dogs, while ["x", 1] keeps the default three.
    if (const auto it = j->find("dogs"); it != j->end() && it->is_array() && it->size() >= 2) {
        std::vector<float> ys;
        for (const auto& y : *it)
            if (y.is_number()) ys.push_back(y.get<float>());
        if (ys.size() >= 2) a.dogs = ys;
    }
    a.dogX = std::clamp(Float(*j, "dogX", a.dogX), -8.5f, -3.0f);
    // The lower limit works on each side separately: {0.2, 1.8} becomes {0.5, 1.8}.
    a.dogSize = glm::max(arena::Vec2(*j, "dogSize", a.dogSize), glm::vec2(0.5f));
    a.boxSize = std::clamp(Float(*j, "boxSize", a.boxSize), 0.3f, 2.0f);
    a.boxAhead = std::max(8.0f, Float(*j, "boxAhead", a.boxAhead));
    // trackHalf is at least 1.5 by now, so the upper limit never falls below the lower one, which
    // std::clamp requires.
    a.boxRange = std::clamp(Float(*j, "boxRange", a.boxRange), 0.0f, a.trackHalf);
    a.playerRadius = std::clamp(Float(*j, "playerRadius", a.playerRadius), 0.15f, 0.6f);
    a.grass = ColorOf(*j, "grass", a.grass);
    a.track = ColorOf(*j, "track", a.track);
    a.rail = ColorOf(*j, "rail", a.rail);
    a.dog = ColorOf(*j, "dog", a.dog);
    a.crate = ColorOf(*j, "crate", a.crate);
    return a;
}

// Maps tile coordinates, with the origin in the middle of the view, to picture pixels. Pixel y
// grows downwards, so a higher place in the world gets a smaller pixel y.
constexpr arena::PixelFrame TILE{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};

// One track tile: grass verges, the dirt track with its rails and lane marks. Everything that
// crosses the tile's left or right edge is a band or repeats with the tile, so tiles join
// without a seam.
ShapeRecipe TileRecipe(const RunArena& a) {
    ShapeRecipe r;
    r.width = TILE.width();
    r.height = TILE.height();
    r.pixelsPerUnit = PPU;
    const float w = static_cast<float>(r.width);
    // Adds a strip across the whole tile between two world heights. It is 4 pixels wider than the
    // picture, so its ends fall outside and cannot show at a join. Pass the higher edge first: the
    // height is p1.y - p0.y, which would turn negative the other way round.
    auto band = [&](float top, float bottom, Color c) -> engine::ShapeLayer& {
        const glm::vec2 p0 = TILE.Px({0.0f, top}), p1 = TILE.Px({0.0f, bottom});
        return r.Add(
            ShapePrimitive::RoundedBox({w * 0.5f, (p0.y + p1.y) * 0.5f}, {w + 4.0f, p1.y - p0.y}, 0.0f), c);
    };
    engine::ShapeLayer& grass = band(5.0f, -5.0f, a.grass);
    grass.gradient = true;
    grass.fillBottom = Mix(a.grass, OUTLINE, 0.12f);
    // Reaches 0.35 beyond the track above and 0.5 below, while the dirt reaches 0.3 on both sides.
    // That leaves 0.05 showing above and 0.2 below, as if the light came from the top.
    engine::ShapeLayer& trackShadow = band(a.trackHalf + 0.35f, -a.trackHalf - 0.5f, SHADOW);
    trackShadow.softness = 6.0f;
    engine::ShapeLayer& track = band(a.trackHalf + 0.3f, -a.trackHalf - 0.3f, a.track);
    track.gradient = true;
    track.fillBottom = Mix(a.track, OUTLINE, 0.12f);
    // Lane marks: dashes that repeat eight times a tile.
    engine::ShapeLayer* dashes = nullptr;
    // Marks at a third of the half width either side of the middle cut the track into three equal
    // lanes: for 2.5 they lie at about -0.83 and 0.83, each lane 1.67 wide.
    for (float y : {-a.trackHalf / 3.0f, a.trackHalf / 3.0f})
        for (int k = 0; k < 8; ++k) {
            // The added half centres each dash in its eighth of the tile. The first and last dash
            // then sit half a pitch from the edges, and the gap across a join equals the gaps
            // inside the tile.
            const float x = -VIEW_W * 0.5f + VIEW_W / 8.0f * (static_cast<float>(k) + 0.5f);
            const ShapePrimitive d =
                ShapePrimitive::RoundedBox(TILE.Px({x, y}), {0.9f * PPU, 0.12f * PPU}, 3.0f);
            // The first dash creates the layer and the other fifteen join its shapes, sharing its
            // colour. No other layer is added until the loop ends, so the kept pointer is not used
            // across another Add.
            if (!dashes) dashes = &r.Add(d, Mix(a.track, engine::colors::White, 0.45f));
            else dashes->shapes.push_back(d);
        }
    // Pebbles on the dirt.
    engine::ShapeLayer* pebbles = nullptr;
    const glm::vec2 stones[] = {{-6.1f, 1.9f}, {-3.3f, -2.3f}, {-0.8f, 0.6f},
                                {1.9f, -1.1f}, {4.4f, 2.4f},   {6.6f, -0.4f}};
    // Pebbles have fixed places well inside the tile's ends, so none is cut at a join.
    for (glm::vec2 s : stones) {
        const ShapePrimitive p = ShapePrimitive::Ellipse(TILE.Px(s), {7.0f, 5.0f});
        if (!pebbles) pebbles = &r.Add(p, Mix(a.track, OUTLINE, 0.3f));
        else pebbles->shapes.push_back(p);
    }
    // The rails along both sides.
    for (float side : {-1.0f, 1.0f}) {
        // The rail's middle lies on the outer border of the dirt, at 2.8 for the default track,
        // and so covers the line where dirt meets grass.
        const float y = side * (a.trackHalf + 0.3f);
        // Outlined by dark bands rather than an outline, which would close at the tile's ends.
        band(y + 0.16f, y - 0.16f, OUTLINE);
        // Narrower than the dark band beneath by 0.07 on each side, which leaves an edge line of
        // about 3.4 pixels at 48 pixels a unit.
        band(y + 0.09f, y - 0.09f, a.rail);
        engine::ShapeLayer* posts = nullptr;
        // Posts use the same spacing as the lane dashes, so they repeat across joins too. Being
        // closed shapes with an outline, they must stay off the tile's ends, and half a pitch
        // keeps them clear.
        for (int k = 0; k < 8; ++k) {
            const float x = -VIEW_W * 0.5f + VIEW_W / 8.0f * (static_cast<float>(k) + 0.5f);
            const ShapePrimitive p =
                ShapePrimitive::RoundedBox(TILE.Px({x, y}), {0.28f * PPU, 0.42f * PPU}, 4.0f);
            if (!posts) posts = &r.Add(p, {0.90f, 0.30f, 0.30f, 1.0f}, 3.0f, OUTLINE);
            else posts->shapes.push_back(p);
        }
    }
    // Bushes and flowers on the verges, clear of the tile's edges.
    const glm::vec2 bushes[] = {{-5.8f, 4.3f},   {-1.6f, 4.45f}, {2.6f, 4.3f}, {6.4f, 4.45f},
                                {-4.2f, -4.35f}, {0.2f, -4.45f}, {4.6f, -4.3f}};
    for (glm::vec2 b : bushes) {
        const glm::vec2 p = TILE.Px(b);
        engine::ShapeLayer& bush =
            r.Add(ShapePrimitive::Circle(p, 16), Mix(a.grass, OUTLINE, 0.2f), 3.0f, OUTLINE);
        // The side circles stretch a bush to 28 pixels, about 0.58 units, either way from its
        // middle. Keep that distance from the tile's ends when moving or adding one.
        bush.shapes.push_back(ShapePrimitive::Circle(p + glm::vec2(-16, 5), 12));
        bush.shapes.push_back(ShapePrimitive::Circle(p + glm::vec2(16, 5), 12));
        r.Add(ShapePrimitive::Circle(p + glm::vec2(-4, -4), 4), {1.0f, 0.85f, 0.3f, 1.0f});
    }
    return r;
}

// A dog seen from above, facing +x (right).
ShapeRecipe DogRecipe(const RunArena& a) {
    // At 144 by 96 pixels the picture has a 3:2 shape, which the size given to the dog's look in
    // MakeRun has to match, or the dog would appear stretched.
    ShapeRecipe r;
    r.width = 144;
    r.height = 96;
    r.pixelsPerUnit = 96.0f;
    const Color dark = Mix(a.dog, OUTLINE, 0.35f);
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::Ellipse({70, 54}, {56, 30}), SHADOW);
    shadow.softness = 6.0f;
    r.Add(ShapePrimitive::Capsule({18, 48}, {4, 36}, 6), dark, 3.0f, OUTLINE);  // tail
    // The paws go in before the body, so that the body covers their inner ends and only the outer
    // parts show.
    for (float y : {24.0f, 72.0f})
        for (float x : {42.0f, 88.0f}) r.Add(ShapePrimitive::Ellipse({x, y}, {10, 7}), dark, 3.0f, OUTLINE);
    engine::ShapeLayer& body = r.Add(ShapePrimitive::Ellipse({64, 48}, {44, 26}), a.dog, 4.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = Mix(a.dog, OUTLINE, 0.15f);
    r.Add(ShapePrimitive::Ellipse({60, 40}, {14, 10}), Mix(a.dog, engine::colors::White, 0.35f));  // patch
    r.Add(ShapePrimitive::Circle({112, 48}, 20), a.dog, 4.0f, OUTLINE);                            // head
    r.Add(ShapePrimitive::Ellipse({104, 28}, {9, 6}, -30.0f), dark, 3.0f, OUTLINE);                // ears
    r.Add(ShapePrimitive::Ellipse({104, 68}, {9, 6}, 30.0f), dark, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Ellipse({131, 48}, {7, 6}), OUTLINE);  // nose
    // Eyes, ears and head mirror about y 48, half the picture's height, so the dog looks straight
    // along +x.
    engine::ShapeLayer& eyes = r.Add(ShapePrimitive::Circle({118, 38}, 3.5f), OUTLINE);
    eyes.shapes.push_back(ShapePrimitive::Circle({118, 58}, 3.5f));
    return r;
}

ShapeRecipe CrateRecipe(const RunArena& a) {
    ShapeRecipe r;
    // The crate's body takes 82 of the 96 pixels, which leaves 7 on each side for the outline and
    // the soft shadow. MakeRun draws the picture larger than the collider because of this margin.
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::RoundedBox({52, 54}, {84, 84}, 10.0f), SHADOW);
    shadow.softness = 6.0f;
    engine::ShapeLayer& box =
        r.Add(ShapePrimitive::RoundedBox({48, 48}, {82, 82}, 8.0f), a.crate, 5.0f, OUTLINE);
    box.gradient = true;
    box.fillBottom = Mix(a.crate, OUTLINE, 0.2f);
    engine::ShapeLayer& frame =
        r.Add(ShapePrimitive::RoundedBox({48, 48}, {82, 82}, 8.0f), Mix(a.crate, OUTLINE, 0.3f));
    // Cutting 60 out of 82 leaves a frame 11 pixels wide, with the plain crate colour inside. The
    // two crossed braces added next lie within that opening.
    frame.cuts.push_back(ShapePrimitive::RoundedBox({48, 48}, {60, 60}, 4.0f));
    r.Add(ShapePrimitive::Capsule({26, 26}, {70, 70}, 6), Mix(a.crate, OUTLINE, 0.3f));
    r.Add(ShapePrimitive::Capsule({26, 70}, {70, 26}, 6), Mix(a.crate, OUTLINE, 0.3f));
    return r;
}

ShapeRecipe SplintersRecipe(const RunArena& a) {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 64.0f;
    engine::ShapeLayer& bits =
        r.Add(ShapePrimitive::RoundedBox({64, 18}, {12, 26}, 3.0f, 10.0f), a.crate, 3.0f, OUTLINE);
    for (int k = 1; k < 6; ++k) {
        // Steps of 1.047 radians are 60 degrees, so together with the first bit above there are
        // six round a circle. Sine for x and minus cosine for y start at the top and go clockwise:
        // k = 1 lands near (102, 42), turned by 70 degrees.
        const float t = static_cast<float>(k) * 1.047f;
        bits.shapes.push_back(ShapePrimitive::RoundedBox({64 + std::sin(t) * 44.0f, 64 - std::cos(t) * 44.0f},
                                                         {12, 24}, 3.0f,
                                                         static_cast<float>(k) * 60.0f + 10.0f));
    }
    engine::ShapeLayer& dust = r.Add(ShapePrimitive::Circle({64, 64}, 26), {1.0f, 0.95f, 0.85f, 0.6f});
    dust.softness = 12.0f;
    return r;
}

ShapeRecipe MapIconRecipe(const RunArena& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& bg =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.grass, 5.0f, OUTLINE);
    bg.gradient = true;
    bg.fillBottom = Mix(a.grass, OUTLINE, 0.2f);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {300, 110}, 4.0f), a.track, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({200, 80}, {24, 24}, 4.0f), a.crate, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({250, 120}, {24, 24}, 4.0f), a.crate, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Ellipse({50, 100}, {26, 16}), a.dog, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({76, 100}, 11), a.dog, 3.0f, OUTLINE);
    const Color seats[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                            {0.98f, 0.56f, 0.12f, 1.0f},
                            {1.0f, 0.86f, 0.20f, 1.0f},
                            {0.93f, 0.36f, 0.62f, 1.0f}};
    // Shows the seats at their real starting heights, 14 pixels to a unit, in one column. The
    // minus turns world up into picture up: a spawn y of 1.8 is drawn at 74.8 and -1.8 at 125.2.
    for (int k = 0; k < 4; ++k)
        r.Add(ShapePrimitive::Circle({140.0f, 100.0f - a.spawn[static_cast<std::size_t>(k)].y * 14.0f}, 9),
              seats[k], 3.0f, OUTLINE);
    return r;
}

// Keeps the templates alive for as long as the arena root. The controller and the crates hold
// plain pointers to them, so they cannot be locals of MakeRun.
class RunContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
    engine::Prefab boxTemplate;
    engine::Prefab splintersTemplate;
};

}  // namespace

// Reads the arena once, then builds the parts in the order they need each other: the controller
// first, then the view, which the dogs point to, and the splinters before the crates that use
// them. The returned controller belongs to the root object.
core::GamePlay& MakeRun(const framework::MatchContext& context, engine::GameObject& parent) {
    const RunArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "Run");
    auto& controller = root.AddComponent<RunController>();
    controller.Attach(context, RUN);
    auto& content = root.AddComponent<RunContent>();
    for (std::size_t i = 0; i < 4; ++i) controller.posSpawnPlayers[i] = glm::vec3(a.spawn[i], 0.0f);
    controller.boxAhead = a.boxAhead;
    controller.boxRange = a.boxRange;
    controller.leftEdge = -VIEW_W * 0.5f;
    controller.trackHalf = a.trackHalf;
    // Half a crate's side. Computer seats add it to the runner's radius to judge whether a crate
    // blocks their way: 0.45 + 0.38 by default.
    controller.boxHalf = a.boxSize * 0.5f;

    // The view follows the track; the background is three copies of one tile, recycled.
    engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);
    auto& view = camera.gameObject().AddComponent<CameraMove>();
    // Has to equal the spacing of the tiles below, since CameraMove sets a recycled tile exactly
    // this far beyond the last one. Any other value would open a gap or an overlap.
    view.width = VIEW_W;
    controller.cameraMove = &view;
    const engine::Sprite* tile = Picture(g, "run/track", [a] { return TileRecipe(a); });
    engine::GameObject& groupMap = scene.CreateObject("Group Map", &root);
    std::array<engine::Transform*, 3> tiles{};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject& t = scene.CreateObject("Map", &groupMap);
        // A little wider than the tile so two never leave a hairline between them.
        Baked(t, tile, {VIEW_W + 0.02f, VIEW_H}, FLOOR_ORDER);
        t.transform().SetLocalPosition({static_cast<float>(k - 1) * VIEW_W + VIEW_W, 0.0f});
        tiles[static_cast<std::size_t>(k)] = &t.transform();
    }
    // The view starts over the first tile's right half: tile 0 under it, tiles 1 and 2 ahead.
    tiles[0]->SetLocalPosition({0.0f, 0.0f});
    tiles[1]->SetLocalPosition({VIEW_W, 0.0f});
    tiles[2]->SetLocalPosition({VIEW_W * 2.0f, 0.0f});
    // Comes after the tiles are placed, because SetMaps records their current positions for
    // Refresh to restore. The array must run from left to right: CameraMove takes the first entry
    // as the one to recycle.
    view.SetMaps(tiles);

    // Rails that keep the runners on the track, as long as any match can scroll.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& o = scene.CreateObject("Rail", &root);
        // Half the length less one view width puts the rail's left end a full view behind the
        // start. Across the track, the collider is 1 thick and centred 0.5 outside the edge, so
        // its inner face lies exactly at trackHalf. At 2 units a second the view would need more
        // than 9,900 seconds to reach the far end.
        o.transform().SetLocalPosition({RAIL_LENGTH * 0.5f - VIEW_W, side * (a.trackHalf + 0.5f)});
        o.SetTag(tags.wall);
        auto& c = o.AddComponent<engine::BoxCollider2D>();
        c.SetSize({RAIL_LENGTH, 1.0f});
        c.SetFriction(0.0f);
    }

    // The dogs: trigger bodies that keep their place at the view's left edge.
    const engine::Sprite* dogArt = Picture(g, "run/dog", [a] { return DogRecipe(a); });
    for (float y : a.dogs) {
        engine::GameObject& o = scene.CreateObject("Dog", &root);
        engine::ColliderDef shape = engine::ColliderDef::Box(a.dogSize);
        shape.isTrigger = true;
        // Without gravity and with its rotation frozen, the body does not drift or turn by itself.
        // It may not fall asleep either, as it has to keep noticing what it touches while it
        // travels with the view.
        engine::AddBody(
            o,
            {.gravityScale = 0.0f, .freezeRotation = true, .sleepingAllowed = false, .colliders = {shape}});
        auto& dog = o.AddComponent<RunDog>();
        dog.controller = &controller;
        dog.view = &view;
        dog.restX = a.dogX;
        dog.restY = y;
        engine::GameObject& look = scene.CreateObject("Look", &o);
        // Both sides come from the collider's width, which keeps the picture's 3:2 shape whatever
        // dogSize.y is: a width of 1.5 gives about 1.88 by 1.25.
        Baked(look, dogArt, {a.dogSize.x * 1.25f, a.dogSize.x * 0.83f}, DOG_ORDER);
        controller.dogs.push_back(&dog);
    }

    const engine::Sprite* splinters = Picture(g, "run/splinters", [a] { return SplintersRecipe(a); });
    // The builder functions of the templates can run after MakeRun has returned, so they hold the
    // arena values and the sprite pointer as copies.
    content.splintersTemplate =
        engine::Prefab{"Box Fx", [splinters, a](engine::GameObject& o) {
                           auto& e = o.AddComponent<FadingBurst>();
                           e.life = 0.45f;
                           e.fromScale = 0.6f;
                           e.sr = &Baked(o, splinters, glm::vec2(a.boxSize * 1.8f), FX_ORDER);
                       }};
    const engine::Sprite* crate = Picture(g, "run/crate", [a] { return CrateRecipe(a); });
    // content is taken by reference because each crate needs the address of the stored splinters
    // template. It names the component on the root, not a local. The crate's controller stays null
    // here, and until it is set, TakeDamage hides the crate without sound or splinters.
    content.boxTemplate = engine::Prefab{"Run Box", [crate, a, &content, tags](engine::GameObject& o) {
                                             o.SetTag(tags.wall);
                                             auto& c = o.AddComponent<engine::BoxCollider2D>();
                                             c.SetSize(glm::vec2(a.boxSize));
                                             c.SetFriction(0.0f);
                                             auto& b = o.AddComponent<RunBox>();
                                             b.boxFx = &content.splintersTemplate;
                                             // Slightly larger than the collider to make up for
                                             // the picture's margin: a 0.9 crate gets a 0.97
                                             // picture, in which the body is about 0.83 wide.
                                             Baked(o, crate, glm::vec2(a.boxSize * 1.08f), BOX_ORDER);
                                         }};
    controller.Box = &content.boxTemplate;

    content.playerTemplate = engine::Prefab{"Run Player", [a](engine::GameObject& o) {
                                                auto& p = o.AddComponent<RunPlayer>();
                                                framework::PlayerBodySpec bodyShape;
                                                bodyShape.radius = a.playerRadius;
                                                const framework::PlayerBody body =
                                                    framework::BuildPlayerBody(o, p, bodyShape);
                                                p.rb = body.rb;
                                                p.anim = body.parts.anim;
                                                // The same radius shapes the body and is kept on the
                                                // player, where the computer seats read it to work
                                                // out lanes and clearance. The two must agree, or
                                                // they would misjudge the gaps.
                                                p.radius = a.playerRadius;
                                                // The figure faces up; a runner heads along its right.
                                                if (body.parts.root)
                                                    body.parts.root->transform().SetLocalRotation(-90.0f);
                                            }};
    controller.player = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.boxTemplate, 16);
    // Matches the number of crates made ahead, so the list can hold them without growing.
    controller.boxes.reserve(16);
    controller.ReserveInPool(content.splintersTemplate, 8);
    return controller;
}

// Loads the arena afresh, so the icon can be drawn without a scene and still shows the arena's own
// colours and starting heights. Map numbers other than 0 get an empty recipe.
engine::ShapeRecipe RunMapIcon(int map) {
    if (map != 0) return {};
    return MapIconRecipe(LoadArena());
}

}  // namespace minigames
