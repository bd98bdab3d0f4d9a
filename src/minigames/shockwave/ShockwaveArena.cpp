// Builds Shockwave's scene content: the controller, the floor of 6 x 5 tiles baked into one
// picture with its fence, the tiles with their danger and safe markings, the blast effect and
// the players' template.
#include <fmt/format.h>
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
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/PoolItem.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"
#include "minigames/shockwave/ShockWaveAIPlayer.h"
#include "minigames/shockwave/ShockWaveBox.h"
#include "minigames/shockwave/ShockWaveController.h"
#include "minigames/shockwave/ShockWavePlayer.h"
#include "minigames/shockwave/ShockwaveGame.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the tile and floor pictures: a tile of 1.5 units becomes 96 pixels.
constexpr float PPU = 64.0f;
constexpr float RIM = 0.45f;  // the fence around the tiles
// Danger and safe plates share this order, since a tile's fuse takes the next one up, -79. Blasts
// at 30 are drawn over both.
constexpr int MARK_ORDER = -80;
constexpr int BLAST_ORDER = 30;

// The arena in world units and colours. The values here are the fallbacks for whatever the content
// folder does not give. The spawn points fit tiles of 1.5 units and are not rescaled when another
// tile size is loaded.
struct ShockArena {
    glm::vec2 tile{1.5f, 1.5f};
    float blastSize = 1.2f;
    float playerSpeed = 2.0f;
    float playerRadius = 0.36f;
    // Inner tiles, one per seat: (row 3, column 1), (1, 1), (1, 4), (3, 4).
    std::array<glm::vec2, 4> spawn{glm::vec2(-2.25f, -1.5f), glm::vec2(-2.25f, 1.5f), glm::vec2(2.25f, 1.5f),
                                   glm::vec2(2.25f, -1.5f)};
    Color tileA{0.62f, 0.70f, 0.82f, 1.0f};
    Color tileB{0.55f, 0.63f, 0.76f, 1.0f};
    Color rim{0.36f, 0.40f, 0.52f, 1.0f};
    Color backdrop{0.20f, 0.22f, 0.34f, 1.0f};
    Color danger{0.95f, 0.26f, 0.22f, 1.0f};
    Color safe{0.30f, 0.86f, 0.42f, 1.0f};
};

// Starts from the built-in arena and overwrites it value by value, passing the present value as
// each fallback. Without content the built-in arena is returned whole.
ShockArena LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    ShockArena a;
    const auto j = arena::Load("shockwave");
    if (!j) return a;
    a.tile = arena::Vec2(*j, "tile", a.tile);
    // Tiles too small for a player, or too big for the view, keep the built-in size.
    if (a.tile.x < 0.8f || a.tile.y < 0.8f || a.tile.x * 6.0f > 15.0f || a.tile.y * 5.0f > 9.0f)
        a.tile = ShockArena{}.tile;
    // Must follow the tile check, as the upper limit depends on the final tile: 1.5 x 1.5 allows
    // up to 2.25. The smallest accepted side, 0.8, still gives 1.2, so the upper limit stays above
    // the lower one.
    a.blastSize = std::clamp(Float(*j, "blastSize", a.blastSize), 0.2f, std::min(a.tile.x, a.tile.y) * 1.5f);
    a.playerSpeed = std::max(0.5f, Float(*j, "playerSpeed", a.playerSpeed));
    a.playerRadius = std::clamp(Float(*j, "playerRadius", a.playerRadius), 0.15f, 0.6f);
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    a.tileA = ColorOf(*j, "tileA", a.tileA);
    a.tileB = ColorOf(*j, "tileB", a.tileB);
    a.rim = ColorOf(*j, "rim", a.rim);
    a.backdrop = ColorOf(*j, "backdrop", a.backdrop);
    a.danger = ColorOf(*j, "danger", a.danger);
    a.safe = ColorOf(*j, "safe", a.safe);
    return a;
}

// Half the size of the tiled area, without the fence: 6 columns and 5 rows of 1.5 units give (4.5,
// 3.75). The grid is centred on the origin.
glm::vec2 GridHalf(const ShockArena& a) { return {a.tile.x * 3.0f, a.tile.y * 2.5f}; }

// Tile (row r, column c) as the grid builder places it: the top row first, six per row.
glm::vec2 TileCenter(const ShockArena& a, int r, int c) {
    // With 1.5 unit tiles, (0, 0) lands at (-3.75, 3) and (3, 1) at (-2.25, -1.5), the first
    // seat's spawn point.
    const float w = a.tile.x, h = a.tile.y;
    return {w * 0.5f - 3.0f * w + w * static_cast<float>(c), 2.0f * h - h * static_cast<float>(r)};
}

// The extra 0.3 beyond the fence is about 19 pixels, room for the floor's shadow, which is moved
// by 9 and softened by 9. Without it the picture's edge would cut the shadow off.
arena::PixelFrame FrameOf(const ShockArena& a) { return {GridHalf(a) + glm::vec2(RIM + 0.3f), PPU}; }

// Layers go in from back to front: shadow, fence, dark bed, plates with their shines, rivets.
// Changing the order of the Add calls changes what covers what.
ShapeRecipe FloorRecipe(const ShockArena& a) {
    const arena::PixelFrame f = FrameOf(a);
    ShapeRecipe r;
    r.width = f.width();
    r.height = f.height();
    r.pixelsPerUnit = PPU;
    const glm::vec2 half = GridHalf(a);
    const glm::vec2 centre = f.Px({0.0f, 0.0f});
    engine::ShapeLayer& shadow =
        r.Add(ShapePrimitive::RoundedBox(centre, (half + glm::vec2(RIM)) * 2.0f * PPU, 26.0f), SHADOW);
    shadow.offset = {0.0f, 9.0f};
    shadow.softness = 9.0f;
    engine::ShapeLayer& rim =
        r.Add(ShapePrimitive::RoundedBox(centre, (half + glm::vec2(RIM)) * 2.0f * PPU, 24.0f),
              Mix(a.rim, engine::colors::White, 0.15f), 5.0f, OUTLINE);
    rim.gradient = true;
    rim.fillBottom = a.rim;
    // The dark bed shows through the gaps of 0.1 units that the plates leave between them.
    r.Add(ShapePrimitive::RoundedBox(centre, (half + glm::vec2(0.06f)) * 2.0f * PPU, 10.0f),
          Mix(a.rim, OUTLINE, 0.5f));
    // The tiles: raised plates in a checker of two shades, each with a lit top edge and rivets.
    // Shapes are gathered first: adding a layer may move the ones already added.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<ShapePrimitive> plates, shines;
        for (int row = 0; row < ShockWaveController::ROWS; ++row)
            for (int col = 0; col < ShockWaveController::COLUMNS; ++col) {
                // Pass 0 takes the tiles whose row and column add up to an even number, pass 1 the
                // odd ones, 15 each. One layer has one fill, so each shade needs its own.
                if ((row + col) % 2 != pass) continue;
                const glm::vec2 p = f.Px(TileCenter(a, row, col));
                plates.push_back(ShapePrimitive::RoundedBox(p, (a.tile - glm::vec2(0.1f)) * PPU, 12.0f));
                // Pixel y grows downward here, so the minus puts the shine near the plate's top
                // edge: 34.56 pixels above the middle on a 1.5 unit tile.
                shines.push_back(ShapePrimitive::RoundedBox(p + glm::vec2(0.0f, -a.tile.y * 0.36f * PPU),
                                                            glm::vec2(a.tile.x - 0.4f, 0.08f) * PPU, 2.0f));
            }
        const Color c = pass == 0 ? a.tileA : a.tileB;
        // Add needs one shape to start the layer; the full list then replaces it, so the first
        // plate is not in there twice.
        engine::ShapeLayer& plate = r.Add(plates.front(), c, 3.0f, OUTLINE);
        plate.shapes = plates;
        plate.gradient = true;
        plate.fillBottom = Mix(c, OUTLINE, 0.18f);
        r.Add(shines.front(), Mix(c, engine::colors::White, 0.45f)).shapes = shines;
    }
    // All 120 rivets share one layer. The pointer stays good through the loop because only shapes
    // are appended after the first Add, no further layers.
    engine::ShapeLayer* rivets = nullptr;
    for (int row = 0; row < ShockWaveController::ROWS; ++row)
        for (int col = 0; col < ShockWaveController::COLUMNS; ++col) {
            const glm::vec2 p = f.Px(TileCenter(a, row, col));
            // Rivets sit 0.2 units in from the tile's edges, which is 35.2 pixels from the middle
            // each way on a 1.5 unit tile. The four sign pairs below mirror this offset into the
            // corners.
            const glm::vec2 d = (a.tile * 0.5f - glm::vec2(0.2f)) * PPU;
            for (glm::vec2 k : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
                const ShapePrimitive s = ShapePrimitive::Circle(p + k * d, 3.5f);
                if (!rivets) rivets = &r.Add(s, Mix(a.tileB, OUTLINE, 0.45f));
                else rivets->shapes.push_back(s);
            }
        }
    return r;
}

// The danger marking of one tile: a red plate with a warning triangle, unmistakable at a glance.
ShapeRecipe DangerRecipe(const ShockArena& a) {
    ShapeRecipe r;
    const glm::vec2 px = a.tile * PPU;
    r.width = static_cast<int>(px.x);
    r.height = static_cast<int>(px.y);
    r.pixelsPerUnit = PPU;
    const glm::vec2 c = px * 0.5f;
    engine::ShapeLayer& plate =
        r.Add(ShapePrimitive::RoundedBox(c, px - glm::vec2(8.0f), 12.0f), a.danger, 4.0f, OUTLINE);
    plate.gradient = true;
    plate.fillBottom = Mix(a.danger, OUTLINE, 0.25f);
    // Dark diagonal bands across the plate, kept inside it.
    engine::ShapeLayer* bands = nullptr;
    const float s = std::min(px.x, px.y);
    // Five bands, spaced by 0.26 of the shorter side: about 25 pixels on a 96 pixel tile, with
    // bands some 8.6 pixels wide.
    for (int k = -2; k <= 2; ++k) {
        const glm::vec2 o = c + glm::vec2(static_cast<float>(k) * s * 0.26f, 0.0f);
        const ShapePrimitive b = ShapePrimitive::RoundedBox(o, glm::vec2(s * 0.09f, s * 0.95f), 3.0f, 45.0f);
        if (!bands) bands = &r.Add(b, Mix(a.danger, OUTLINE, 0.35f));
        else bands->shapes.push_back(b);
    }
    bands->cuts.push_back(ShapePrimitive::Ring(c, s * 0.9f, s * 0.42f));
    const float t = s * 0.30f;
    r.Add(ShapePrimitive::Polygon({c + glm::vec2(0.0f, -t), c + glm::vec2(t * 1.05f, t * 0.8f),
                                   c + glm::vec2(-t * 1.05f, t * 0.8f)}),
          {1.0f, 0.86f, 0.20f, 1.0f}, 4.0f, OUTLINE);
    // The bar and the dot below it form the exclamation mark; both scale with the triangle's tile.
    r.Add(ShapePrimitive::RoundedBox(c + glm::vec2(0.0f, -t * 0.05f), {s * 0.06f, t * 0.7f}, 2.5f), OUTLINE);
    r.Add(ShapePrimitive::Circle(c + glm::vec2(0.0f, t * 0.55f), s * 0.04f), OUTLINE);
    return r;
}

// The fuse: a bright ring inside the danger plate that shrinks to nothing as the blast nears.
ShapeRecipe FuseRecipe(const ShockArena& a) {
    ShapeRecipe r;
    // Measured on the shorter side and drawn square, so the ring stays round on tiles that are
    // not. MakeShockwave gives it the same square size in the world.
    const float s = std::min(a.tile.x, a.tile.y) * PPU;
    r.width = r.height = static_cast<int>(s);
    r.pixelsPerUnit = PPU;
    r.Add(ShapePrimitive::Ring({s * 0.5f, s * 0.5f}, s * 0.42f, s * 0.05f), {1.0f, 0.95f, 0.75f, 0.9f});
    return r;
}

// The safe marking: a green frame with a big tick, so the safe tiles stand out among the red.
ShapeRecipe SafeRecipe(const ShockArena& a) {
    ShapeRecipe r;
    const glm::vec2 px = a.tile * PPU;
    r.width = static_cast<int>(px.x);
    r.height = static_cast<int>(px.y);
    r.pixelsPerUnit = PPU;
    const glm::vec2 c = px * 0.5f;
    engine::ShapeLayer& glow = r.Add(ShapePrimitive::RoundedBox(c, px - glm::vec2(8.0f), 12.0f),
                                     Color{a.safe.r, a.safe.g, a.safe.b, 0.35f});
    glow.cuts.push_back(ShapePrimitive::RoundedBox(c, px - glm::vec2(26.0f), 8.0f));
    r.Add(ShapePrimitive::RoundedBox(c, px - glm::vec2(10.0f), 12.0f), {a.safe.r, a.safe.g, a.safe.b, 0.30f});
    engine::ShapeLayer& frame =
        r.Add(ShapePrimitive::RoundedBox(c, px - glm::vec2(10.0f), 12.0f), a.safe, 3.0f, OUTLINE);
    // Cutting a box 14 pixels smaller out of the plate leaves a frame 7 pixels wide, through which
    // the faint green fill added before it shows.
    frame.cuts.push_back(ShapePrimitive::RoundedBox(c, px - glm::vec2(24.0f), 8.0f));
    const float s = std::min(px.x, px.y);
    // The tick's two strokes meet at the same point and share one layer, so they have the same
    // fill and outline.
    engine::ShapeLayer& tick =
        r.Add(ShapePrimitive::Capsule(c + glm::vec2(-s * 0.16f, 0.0f), c + glm::vec2(-s * 0.04f, s * 0.13f),
                                      s * 0.055f),
              engine::colors::White, 3.5f, OUTLINE);
    tick.shapes.push_back(ShapePrimitive::Capsule(c + glm::vec2(-s * 0.04f, s * 0.13f),
                                                  c + glm::vec2(s * 0.18f, -s * 0.14f), s * 0.055f));
    return r;
}

// Drawn at a fixed 128 pixels whatever the tile size; the template sets its size in the world. The
// inner star is turned by 22.5 degrees, half the 45 between eight points, so its points fall
// between the outer ones.
ShapeRecipe BlastRecipe(const ShockArena& a) {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 64.0f;
    engine::ShapeLayer& glow = r.Add(ShapePrimitive::Circle({64, 64}, 50), {1.0f, 0.62f, 0.20f, 0.55f});
    glow.softness = 14.0f;
    r.Add(ShapePrimitive::Star({64, 64}, 8, 52, 30), {1.0f, 0.84f, 0.30f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Star({64, 64}, 8, 30, 16, 22.5f), Mix(a.danger, engine::colors::White, 0.3f));
    return r;
}

// The blast left where a tile blew up: it flares, spins and fades, then goes back to the pool.
class ShockBlast : public framework::PoolItem {
public:
    engine::SpriteRenderer* sr = nullptr;
    float age = 0.0f;
    static constexpr float LIFE = 0.45f;
    // Blasts are reused from the pool, so the age starts over and the return is booked again each
    // time one is switched on.
    void OnEnable() override {
        age = 0.0f;
        OnDespawn(LIFE, {});
    }
    void Update() override {
        age += time().deltaTime;
        // Halfway through, k is 0.5: scale 1.05, turned 20 degrees, alpha 0.75. The cap at 1 keeps
        // alpha from going below zero if a frame runs past LIFE.
        const float k = std::min(age / LIFE, 1.0f);
        transform().SetLocalScale(glm::vec2(0.7f + k * 0.7f));
        transform().SetRotation(k * 40.0f);
        if (sr) sr->color.a = 1.0f - k * k;
    }
};

// Takes only colours from the arena. The layout is fixed, so a changed tile size does not show
// here.
ShapeRecipe MapIconRecipe(const ShockArena& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& sky =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.backdrop, 5.0f, OUTLINE);
    sky.gradient = true;
    sky.fillBottom = Mix(a.backdrop, OUTLINE, 0.4f);
    const float cell = 28.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {cell * 6 + 16, cell * 5 + 16}, 10.0f), a.rim, 3.0f,
          OUTLINE);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col) {
            const glm::vec2 p(160.0f + (col - 2.5f) * cell, 100.0f + (row - 2.0f) * cell);
            // The 18 border cells are painted as danger and the 12 inner ones as safe, an example
            // wave and not one of the patterns.
            const bool border = row == 0 || row == 4 || col == 0 || col == 5;
            r.Add(ShapePrimitive::RoundedBox(p, glm::vec2(cell - 4.0f), 5.0f), border ? a.danger : a.safe,
                  2.0f, OUTLINE);
        }
    return r;
}

// An invisible wall: its look is part of the floor picture. Zero friction lets players slide along
// it instead of catching on it.
engine::GameObject& Fence(engine::Scene& scene, engine::GameObject& parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject& o = scene.CreateObject("Fence", &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    auto& c = o.AddComponent<engine::BoxCollider2D>();
    c.SetSize(size);
    c.SetFriction(0.0f);
    return o;
}

// Owns the templates for as long as the controller lives (the pool keys lists by them).
class ShockwaveContent : public engine::Component {
public:
    // The controller and the tiles hold pointers to these two members, so the component has to
    // stay in place while they are in use.
    engine::Prefab playerTemplate;
    engine::Prefab blastTemplate;
};

}  // namespace

// Builds everything under one root. The content component comes before the tiles and the pool
// reserve, which point at its templates. Template builders run later, when an object is made, so
// they capture the arena by value; a reference to the local would dangle.
core::GamePlay& MakeShockwave(const framework::MatchContext& context, engine::GameObject& parent) {
    const ShockArena a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);

    engine::GameObject& root = HiddenArenaRoot(parent, "Shockwave");
    auto& controller = root.AddComponent<ShockWaveController>();
    controller.Attach(context, SHOCKWAVE);
    auto& content = root.AddComponent<ShockwaveContent>();
    for (std::size_t i = 0; i < 4; ++i) controller.posSpawnPlayers[i] = glm::vec3(a.spawn[i], 0.0f);
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    auto& back = root.AddComponent<engine::GradientBackdrop>();
    back.top = a.backdrop;
    back.bottom = Mix(a.backdrop, OUTLINE, 0.6f);
    back.sortingOrder = FLOOR_ORDER - 10;
    engine::GameObject& floor = scene.CreateObject("Floor", &root);
    const arena::PixelFrame frame = FrameOf(a);
    Baked(floor, Picture(g, "shockwave/floor", [a] { return FloorRecipe(a); }), frame.half * 2.0f,
          FLOOR_ORDER);

    const glm::vec2 half = GridHalf(a);
    const float t = 1.0f;
    // The inner faces lie exactly on the tiles' outer edge: with a half height of 3.75 the top
    // wall is centred at 4.25. Top and bottom reach one thickness past each side, closing the
    // corners.
    Fence(scene, root, {0.0f, half.y + t * 0.5f}, {half.x * 2.0f + t * 2.0f, t});
    Fence(scene, root, {0.0f, -half.y - t * 0.5f}, {half.x * 2.0f + t * 2.0f, t});
    Fence(scene, root, {half.x + t * 0.5f, 0.0f}, {t, half.y * 2.0f});
    Fence(scene, root, {-half.x - t * 0.5f, 0.0f}, {t, half.y * 2.0f});

    const engine::Sprite* blast = Picture(g, "shockwave/blast", [a] { return BlastRecipe(a); });
    content.blastTemplate = engine::Prefab{
        "Shock Blast", [blast, a](engine::GameObject& o) {
            auto& e = o.AddComponent<ShockBlast>();
            // Sized from the longer side so the blast covers the tile: 1.95 units for a tile of
            // 1.5.
            e.sr = &Baked(o, blast, glm::vec2(std::max(a.tile.x, a.tile.y) * 1.3f), BLAST_ORDER);
        }};

    // The grid builder: tile (row r, column c) at x = w/2 - 3w + wc, y = 2h - hr.
    const engine::Sprite* danger = Picture(g, "shockwave/danger", [a] { return DangerRecipe(a); });
    const engine::Sprite* fuse = Picture(g, "shockwave/fuse", [a] { return FuseRecipe(a); });
    const engine::Sprite* safe = Picture(g, "shockwave/safe", [a] { return SafeRecipe(a); });
    engine::GameObject& boxParent = scene.CreateObject("Boxes", &root);
    for (int row = 0; row < ShockWaveController::ROWS; ++row)
        for (int col = 0; col < ShockWaveController::COLUMNS; ++col) {
            // Rows run in the outer loop so that the push_back below gives the order the
            // controller expects, entry 6r + c: row 2, column 1 is "Box 13" and entry 13.
            engine::GameObject& o = scene.CreateObject(fmt::format("Box {}", row * 6 + col), &boxParent);
            o.transform().SetLocalPosition(TileCenter(a, row, col));
            auto& box = o.AddComponent<ShockWaveBox>();
            box.controller = &controller;
            box.explode = &content.blastTemplate;
            box.blastSize = a.blastSize;
            engine::GameObject& d = scene.CreateObject("Danger", &o);
            box.dangerSr = &Baked(d, danger, a.tile, MARK_ORDER);
            // A child of the danger plate, so switching the plate on or off takes the fuse with
            // it.
            engine::GameObject& fz = scene.CreateObject("Fuse", &d);
            Baked(fz, fuse, glm::vec2(std::min(a.tile.x, a.tile.y)), MARK_ORDER + 1);
            box.fuse = &fz;
            box.dangerBox = &d;
            engine::GameObject& s = scene.CreateObject("Safe", &o);
            box.safeSr = &Baked(s, safe, a.tile, MARK_ORDER);
            box.safeBox = &s;
            // A tile starts unmarked; both plates stay hidden until a wave shows one.
            d.SetActive(false);
            s.SetActive(false);
            controller.shockWaveBoxes.push_back(&box);
        }

    content.playerTemplate = engine::Prefab{"Shock Wave Player", [a](engine::GameObject& o) {
                                                auto& p = o.AddComponent<ShockWavePlayer>();
                                                framework::PlayerBodySpec bodyShape;
                                                bodyShape.radius = a.playerRadius;
                                                const framework::PlayerBody body =
                                                    framework::BuildPlayerBody(o, p, bodyShape);
                                                p.rb = body.rb;
                                                p.anim = body.parts.anim;
                                                p.speed = a.playerSpeed;
                                                auto& ai = o.AddComponent<ShockWaveAIPlayer>();
                                                ai.player = &p;
                                                // Every player carries a computer player, switched
                                                // off until HandToComputer turns it on. A person's
                                                // seat can therefore be handed over in mid match
                                                // without adding a component.
                                                ai.SetEnabled(false);
                                                p.ai = &ai;
                                            }};
    controller.shockWavePlayer = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.blastTemplate, 32);
    return controller;
}

engine::ShapeRecipe ShockwaveMapIcon(int map) {
    // Only map 0 has a picture; other numbers get an empty recipe.
    if (map != 0) return {};
    return MapIconRecipe(LoadArena());
}

}  // namespace minigames
