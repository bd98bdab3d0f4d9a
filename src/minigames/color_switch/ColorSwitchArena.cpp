// Builds Color Switch's floors: per map the ground baked into one picture, the tile grid (one
// trigger per tile, all of them drawn by one grid renderer), the border walls and, on the cannon
// court, the cannons; and the templates of the paint car, the items, the bullet and its burst.
#include <fmt/format.h>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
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
#include "engine/render/CellGridRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/color_switch/ColorSwitchBox.h"
#include "minigames/color_switch/ColorSwitchController.h"
#include "minigames/color_switch/ColorSwitchGame.h"
#include "minigames/color_switch/ColorSwitchItems.h"
#include "minigames/color_switch/ColorSwitchPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the ground picture. Positions and box sizes are scaled by it, while
// corner radii, outline widths and the shadow offset are written in pixels directly.
constexpr float PPU = 48.0f;
constexpr int TILE_ORDER = FLOOR_ORDER + 5;
constexpr int ITEM_ORDER = 4;
constexpr int PLAYER_ORDER = 10;
constexpr int BULLET_ORDER = 30;
constexpr int CANON_ORDER = 6;
constexpr float PLAYER_RADIUS = 0.34f;
// Border thickness in world units. GroundRecipe's rim and the wall colliders in MakeColorSwitch
// both use it, so the visible edge and the solid edge move together.
constexpr float WALL = 0.5f;

// rot is in degrees. The picture's barrel points along -x at 0, so 180 turns it to face +x.
struct Canon {
    glm::vec2 pos{0.0f};
    float rot = 0.0f;
};

// The defaults describe map 0, and a third or later map in the data starts from them as well.
struct FloorData {
    std::string name = "Paint Yard";
    int rows = 9;
    int columns = 16;
    float tile = 0.86f;
    Color ground{0.25f, 0.56f, 0.35f, 1.0f};
    Color groundAlt{0.18f, 0.45f, 0.28f, 1.0f};
    Color neutral{0.93f, 0.90f, 0.85f, 1.0f};
    Color rim{0.48f, 0.42f, 0.35f, 1.0f};
    std::vector<Canon> cannons;
    // Half the tiled area in world units, measured from the map's centre. The default 16 by 9
    // tiles of 0.86 give 6.88 by 3.87.
    glm::vec2 half() const { return {columns * tile * 0.5f, rows * tile * 0.5f}; }
};

// Starts from two built-in floors and lays the "color_switch" data over them key by key, so a
// missing file, list or key falls back to a built-in value. The result holds at least two floors,
// which the callers count on.
std::vector<FloorData> LoadFloors() {
    std::vector<FloorData> floors(2);
    floors[1].name = "Cannon Court";
    floors[1].rows = 8;
    floors[1].columns = 14;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // The court is 14 by 8 tiles, so its walls end at 6.52 across and 3.94 up. Cannons at
            // x 6.9 and y 4.35 therefore stand outside the border, and the left pair is turned by
            // 180 to face inward.
            floors[1].cannons.push_back({{sx * 6.9f, sy * 1.72f}, sx < 0 ? 180.0f : 0.0f});
            floors[1].cannons.push_back({{sx * 2.15f, sy * 4.35f}, sy > 0 ? 90.0f : 270.0f});
        }
    const auto j = arena::Load("color_switch");
    if (!j) return floors;
    const auto it = j->find("maps");
    if (it == j->end() || !it->is_array() || it->empty()) return floors;
    std::vector<FloorData> read;
    for (const auto& m : *it) {
        if (!m.is_object()) continue;
        // Defaults go by the number of floors read so far, not by the position in the list. An
        // entry that is no object uses up no slot, so the object after it still gets the next
        // built-in floor as its base.
        FloorData f = read.size() < floors.size() ? floors[read.size()] : FloorData{};
        if (const auto n = m.find("name"); n != m.end() && n->is_string()) f.name = n->get<std::string>();
        // The fraction is dropped before clamping. The lower limit of 2 rows and 2 columns leaves
        // four tiles, just enough for OnShow to give each of four seats a tile of its own.
        f.rows = std::clamp(static_cast<int>(arena::Float(m, "rows", static_cast<float>(f.rows))), 2, 11);
        f.columns =
            std::clamp(static_cast<int>(arena::Float(m, "columns", static_cast<float>(f.columns))), 2, 19);
        f.tile = std::clamp(arena::Float(m, "tile", f.tile), 0.5f, 1.2f);
        f.ground = arena::ColorOf(m, "ground", f.ground);
        f.groundAlt = arena::ColorOf(m, "groundAlt", f.groundAlt);
        f.neutral = arena::ColorOf(m, "neutral", f.neutral);
        f.rim = arena::ColorOf(m, "rim", f.rim);
        if (const auto c = m.find("cannons"); c != m.end() && c->is_array()) {
            // A "cannons" list replaces the built-in ones, so an empty list means a court without
            // cannons. Leaving the key out keeps the built-in set.
            f.cannons.clear();
            for (const auto& k : *c)
                if (k.is_object())
                    f.cannons.push_back({arena::Vec2(k, "pos", {0.0f, 0.0f}), arena::Float(k, "rot", 0.0f)});
        }
        read.push_back(f);
    }
    // With one floor read, that one is map 0 and the built-in Cannon Court fills map 1.
    if (read.size() < 2) read.resize(2, floors[1]);
    return read;
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
// Centre and size are in world units, but corner is already in pixels and is not scaled.
ShapePrimitive BoxPx(glm::vec2 c, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(c), size * PPU, corner);
}

// Layers are added from back to front: backdrop, dots, shadow, rim, then the dark bed under the
// tiles. The order matters because they overlap.
ShapeRecipe GroundRecipe(const FloorData& f) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    engine::ShapeLayer& back = r.Add(BoxPx({0, 0}, {VIEW_W, VIEW_H}), f.ground);
    back.gradient = true;
    back.fillBottom = f.groundAlt;
    // Paint pots and splashes round the yard, looks only.
    uint32_t seed = static_cast<uint32_t>(f.rows * 31 + f.columns);
    auto next = [&seed] {
        // The unsigned multiplication is meant to wrap round at 32 bits. The result is cut from
        // the middle bits and runs from 0 to 1, both included.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    const glm::vec2 h = f.half();
    engine::ShapeLayer* dots = nullptr;
    for (int k = 0; k < 40; ++k) {
        glm::vec2 c{(next() * 2.0f - 1.0f) * VIEW_W * 0.5f, (next() * 2.0f - 1.0f) * VIEW_H * 0.5f};
        // Dots that fall on the floor are dropped, so 40 is an upper limit. The 0.6 margin is
        // wider than WALL, which keeps their centres clear of the rim; the rim is painted later
        // and covers what still reaches under it.
        if (std::abs(c.x) < h.x + 0.6f && std::abs(c.y) < h.y + 0.6f) continue;
        // The radius is 0.05 to 0.15 world units, or 2.4 to 7.2 pixels.
        const ShapePrimitive p = ShapePrimitive::Circle(Px(c), (0.05f + next() * 0.1f) * PPU);
        // The first dot opens the layer and the rest join it, since they share one colour.
        if (!dots) dots = &r.Add(p, Mix(f.ground, engine::colors::White, 0.18f));
        else dots->shapes.push_back(p);
    }
    // The floor's raised rim and its shadow.
    const glm::vec2 rim = (h + glm::vec2(WALL)) * 2.0f;
    engine::ShapeLayer& shadow = r.Add(BoxPx({0, 0}, rim, 20.0f), SHADOW);
    shadow.offset = {0, 10};
    shadow.softness = 10.0f;
    engine::ShapeLayer& frame = r.Add(BoxPx({0, 0}, rim, 20.0f), f.rim, 5.0f, OUTLINE);
    frame.gradient = true;
    frame.fillBottom = Mix(f.rim, OUTLINE, 0.3f);
    // The bed reaches 0.04 past the tiles on each side and is darker than the neutral colour, so
    // it reads as the joints between them.
    r.Add(BoxPx({0, 0}, h * 2.0f + glm::vec2(0.08f), 6.0f), Mix(f.neutral, OUTLINE, 0.55f), 3.0f, OUTLINE);
    return r;
}

ShapeRecipe TileRecipe() {
    // White, tinted per tile: a rounded slab with a light top edge and a darker lip.
    ShapeRecipe r;
    r.width = r.height = 48;
    r.pixelsPerUnit = 48.0f;
    engine::ShapeLayer& slab = r.Add(ShapePrimitive::RoundedBox({24, 24}, {46, 46}, 8), engine::colors::White,
                                     2.5f, Color{0.0f, 0.0f, 0.0f, 0.35f});
    // The slab fades from white to light grey, because the colour of each tile is laid over it and
    // a coloured picture would falsify the seats' colours.
    slab.gradient = true;
    slab.fillBottom = {0.82f, 0.82f, 0.82f, 1.0f};
    r.Add(ShapePrimitive::RoundedBox({24, 12}, {34, 6}, 3), {1.0f, 1.0f, 1.0f, 0.55f});
    return r;
}

ShapeRecipe ScoreItemRecipe() {
    // A gold star coin: whoever takes it banks his tiles.
    ShapeRecipe r;
    r.width = r.height = 96;
    // 96 pixels over 0.8 world units makes 120 pixels per unit. Changing the canvas alone would
    // change the picture's natural size.
    r.pixelsPerUnit = 96.0f / 0.8f;
    // Picture coordinates grow downward, so a centre at 54 drops the shadow 6 pixels below the
    // coin.
    r.Add(ShapePrimitive::Circle({48, 54}, 42), SHADOW).softness = 6.0f;
    engine::ShapeLayer& coin =
        r.Add(ShapePrimitive::Circle({48, 48}, 42), {1.0f, 0.84f, 0.22f, 1.0f}, 6.0f, OUTLINE);
    coin.gradient = true;
    coin.fillBottom = {0.95f, 0.62f, 0.10f, 1.0f};
    r.Add(ShapePrimitive::Star({48, 50}, 5, 26, 12, -90.0f), engine::colors::White, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Ellipse({34, 28}, {10, 5}, -30.0f), {1.0f, 1.0f, 1.0f, 0.6f});
    return r;
}

ShapeRecipe GunItemRecipe() {
    // A spiky mine of eight barrels: the ring it fires.
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.8f;
    r.Add(ShapePrimitive::Circle({48, 54}, 38), SHADOW).softness = 6.0f;
    engine::ShapeLayer* barrels = nullptr;
    for (int k = 0; k < 8; ++k) {
        const float a = glm::radians(45.0f * static_cast<float>(k));
        // Angle 0 points straight up, as y grows downward here, and the angles go clockwise: k = 2
        // gives (1, 0), to the right.
        const glm::vec2 d{std::sin(a), -std::cos(a)};
        // Each barrel starts 18 pixels from the centre, under the body of radius 24 that is added
        // afterwards, so the inner ends stay hidden.
        const ShapePrimitive p =
            ShapePrimitive::Capsule(glm::vec2(48, 48) + d * 18.0f, glm::vec2(48, 48) + d * 40.0f, 7);
        if (!barrels) barrels = &r.Add(p, {0.45f, 0.47f, 0.55f, 1.0f}, 4.0f, OUTLINE);
        else barrels->shapes.push_back(p);
    }
    engine::ShapeLayer& body =
        r.Add(ShapePrimitive::Circle({48, 48}, 24), {0.93f, 0.27f, 0.30f, 1.0f}, 5.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.70f, 0.13f, 0.20f, 1.0f};
    r.Add(ShapePrimitive::Circle({48, 48}, 8), engine::colors::White, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe BulletRecipe() {
    ShapeRecipe r;
    r.width = r.height = 40;
    r.pixelsPerUnit = 40.0f / 0.3f;
    // 15 pixels at this scale is about 0.11 world units, close to the 0.13 radius of the bullet's
    // collider.
    r.Add(ShapePrimitive::Circle({20, 20}, 15), {0.20f, 0.18f, 0.28f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({20, 20}, 7), {1.0f, 0.86f, 0.3f, 1.0f});
    return r;
}

ShapeRecipe BurstRecipe() {
    ShapeRecipe r;
    r.width = r.height = 80;
    r.pixelsPerUnit = 80.0f / 0.8f;
    r.Add(ShapePrimitive::Star({40, 40}, 8, 36, 18, 0.0f), {1.0f, 0.84f, 0.3f, 1.0f}, 4.0f, OUTLINE);
    return r;
}

ShapeRecipe StunRecipe() {
    // Stars round the driver's head.
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.9f;
    engine::ShapeLayer* stars = nullptr;
    for (int k = 0; k < 3; ++k) {
        const float a = glm::radians(120.0f * static_cast<float>(k));
        // Three stars, 120 degrees apart, on a circle of 32 pixels round the picture's centre.
        // With a star radius of 13 they reach 45 of the 48 pixels available, so they are not cut
        // off as Spin turns the whole picture.
        const ShapePrimitive p =
            ShapePrimitive::Star({48 + std::cos(a) * 32, 48 + std::sin(a) * 32}, 5, 13, 6, -90.0f);
        if (!stars) stars = &r.Add(p, {1.0f, 0.9f, 0.25f, 1.0f}, 3.5f, OUTLINE);
        else stars->shapes.push_back(p);
    }
    return r;
}

ShapeRecipe CanonRecipe() {
    // A cannon seen from above, its barrel along -x (the way it fires) when unturned.
    ShapeRecipe r;
    // 120 by 96 pixels at this scale come to 1.125 by 0.9 world units, which matches the size the
    // cannon is drawn at in MakeColorSwitch. Keep the two in step or the picture is stretched.
    r.width = 120;
    r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.9f;
    r.Add(ShapePrimitive::RoundedBox({66, 52}, {72, 76}, 16), SHADOW).softness = 6.0f;
    engine::ShapeLayer& base =
        r.Add(ShapePrimitive::RoundedBox({70, 48}, {70, 76}, 16), {0.50f, 0.40f, 0.33f, 1.0f}, 5.0f, OUTLINE);
    base.gradient = true;
    base.fillBottom = {0.36f, 0.28f, 0.23f, 1.0f};
    r.Add(ShapePrimitive::RoundedBox({42, 48}, {76, 34}, 10), {0.30f, 0.31f, 0.38f, 1.0f}, 5.0f, OUTLINE);
    // The mouth lies at the left edge, which is the -x side. Canon::rot is counted from this pose.
    r.Add(ShapePrimitive::RoundedBox({10, 48}, {14, 42}, 5), {0.22f, 0.23f, 0.29f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({74, 48}, 16), {0.42f, 0.43f, 0.52f, 1.0f}, 4.0f, OUTLINE);
    return r;
}

ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 48;
    r.pixelsPerUnit = 48.0f / 0.3f;
    r.Add(ShapePrimitive::Circle({24, 24}, 21), engine::colors::White, 3.0f, OUTLINE);
    r.Add(SeatEmblem(seat, {24, 24}, 10.0f), OUTLINE);
    return r;
}

// The same four colours as FALLBACK_COLORS in the controller. The map icon shows these whatever
// colours the seats have chosen.
const std::array<Color, 4> ICON_SEATS{Color{0.10f, 0.50f, 0.96f, 1}, Color{1.0f, 0.55f, 0.10f, 1},
                                      Color{1.0f, 0.88f, 0.20f, 1}, Color{0.90f, 0.32f, 0.62f, 1}};

// Draws a fixed board of 8 by 5 tiles and takes just the colours from the floor, so other rows or
// columns in the data leave the icon's layout as it is.
ShapeRecipe MapIconRecipe(const FloorData& f, int map) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& bg =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), f.ground, 5.0f, OUTLINE);
    bg.gradient = true;
    bg.fillBottom = f.groundAlt;
    const int cols = 8, rows = 5;
    const float t = 26.0f;
    // Centre of the top left tile: 160 - 104 + 13 = 69 across and 100 - 65 + 13 = 48 down.
    const glm::vec2 o{160.0f - cols * t * 0.5f + t * 0.5f, 100.0f - rows * t * 0.5f + t * 0.5f};
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {cols * t + 12, rows * t + 12}, 8), f.rim, 4.0f, OUTLINE);
    // One layer per colour: 0 to 3 for the seats, 4 for neutral.
    std::array<engine::ShapeLayer*, 5> layers{};
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            // Four painted corners spreading toward the middle.
            const int seat = (i < rows / 2 ? 0 : 2) + (j < cols / 2 ? 0 : 1);
            // Steps from the nearest outer edge of the board, 0 on the outermost ring.
            const int depth = std::min(i < rows / 2 ? i : rows - 1 - i, j < cols / 2 ? j : cols - 1 - j);
            // Tiles two or more steps in are neutral, and so is every third one by the sum, which
            // frays the corners. Row 0, column 1 has depth 0 and sum 1, so seat 0 paints it; row
            // 0, column 0 has sum 0 and stays neutral.
            const int k = (depth + i + j) % 3 == 0 || depth >= 2 ? 4 : seat;
            const ShapePrimitive p =
                ShapePrimitive::RoundedBox(o + glm::vec2(j * t, i * t), {t - 3, t - 3}, 4);
            if (!layers[static_cast<std::size_t>(k)])
                layers[static_cast<std::size_t>(k)] =
                    &r.Add(p, k == 4 ? f.neutral : ICON_SEATS[static_cast<std::size_t>(k)]);
            else layers[static_cast<std::size_t>(k)]->shapes.push_back(p);
        }
    // The extra marks tell the two ways of play apart: the coin for the map with items, cannons
    // and bullets for the court.
    if (map == 0) {
        r.Add(ShapePrimitive::Circle({160, 100}, 20), {1.0f, 0.84f, 0.22f, 1.0f}, 4.0f, OUTLINE);
        r.Add(ShapePrimitive::Star({160, 101}, 5, 12, 5.5f, -90.0f), engine::colors::White, 2.5f, OUTLINE);
    } else {
        for (const glm::vec2 c :
             {glm::vec2{22, 70}, glm::vec2{22, 130}, glm::vec2{298, 70}, glm::vec2{298, 130}})
            r.Add(ShapePrimitive::RoundedBox(c, {26, 22}, 6), {0.30f, 0.31f, 0.38f, 1.0f}, 4.0f, OUTLINE);
        r.Add(ShapePrimitive::Circle({120, 100}, 7), {0.20f, 0.18f, 0.28f, 1.0f}, 3.0f, OUTLINE);
        r.Add(ShapePrimitive::Circle({200, 100}, 7), {0.20f, 0.18f, 0.28f, 1.0f}, 3.0f, OUTLINE);
    }
    return r;
}

// Spins the stun stars.
class Spin : public engine::Behaviour {
public:
    // At 220 degrees a second a full turn takes about 1.6 seconds.
    float degreesPerSecond = 220.0f;
    void Update() override {
        transform().SetLocalRotation(transform().localRotation() + degreesPerSecond * time().deltaTime);
    }
};

// Owns the templates for as long as the controller lives (the pool keys its lists by them).
class ColorSwitchContent : public engine::Component {
public:
    // Addresses of these members are handed to the controller, the cannons and the other
    // templates' builders. They must stay where they are while any of those can still make
    // objects.
    engine::Prefab playerTemplate;
    engine::Prefab scoreTemplate;
    engine::Prefab gunTemplate;
    engine::Prefab bulletTemplate;
    engine::Prefab burstTemplate;
};

}  // namespace

// Builds both floors once and leaves them switched off; ColorSwitchController::OnShow picks one
// for each match. The cannons and the gun template keep the address of context, so it has to
// outlive them.
core::GamePlay& MakeColorSwitch(const framework::MatchContext& context, engine::GameObject& parent) {
    const std::vector<FloorData> floors = LoadFloors();
    engine::GameObject& root = HiddenArenaRoot(parent, "ColorSwitch");
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    framework::EnsureSharedArt(g);
    const auto& tags = framework::ObjectTags::Tags();

    auto& controller = root.AddComponent<ColorSwitchController>();
    controller.Attach(context, COLOR_SWITCH);
    auto& content = root.AddComponent<ColorSwitchContent>();
    // Without a flow the camera is set up for a ratio of 1.
    engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    const engine::Sprite* tileSprite = Picture(g, "colorswitch/tile", TileRecipe);
    const engine::Sprite* canonSprite = Picture(g, "colorswitch/canon", CanonRecipe);
    const engine::Sprite* bulletSprite = Picture(g, "colorswitch/bullet", BulletRecipe);
    const engine::Sprite* burstSprite = Picture(g, "colorswitch/burst", BurstRecipe);

    content.burstTemplate = engine::Prefab{"Color Switch Burst", [burstSprite](engine::GameObject& o) {
                                               auto& b = o.AddComponent<FadingBurst>();
                                               b.sr = &Baked(o, burstSprite, {0.6f, 0.6f}, BULLET_ORDER + 1);
                                               b.life = 0.3f;
                                           }};
    // The builder keeps the address of the burst template inside content, not of a local, so it
    // still holds after this function returns. It also copies the controller's liveBullets
    // pointer, so the bullets and the controller work on one list.
    content.bulletTemplate = engine::Prefab{
        "Color Switch Bullet",
        [bulletSprite, burst = &content.burstTemplate, live = controller.liveBullets](engine::GameObject& o) {
            o.SetTag(framework::ObjectTags::Tags().bullet);
            engine::ColliderDef c = engine::ColliderDef::Circle(0.13f);
            // A trigger reports what it touches without pushing it, so a hit has to be handled in
            // code.
            c.isTrigger = true;
            // Gravity is off because the floor is seen from above, and sleeping is off so that the
            // body stays in the simulation even when it hardly moves.
            auto& rb = engine::AddBody(o, {.mass = 1.0f,
                                           .gravityScale = 0.0f,
                                           .freezeRotation = true,
                                           .isBullet = true,
                                           .sleepingAllowed = false,
                                           .colliders = {c}});
            auto& b = o.AddComponent<ColorSwitchBullet>();
            b.rb = &rb;
            b.burst = burst;
            b.live = live;
            Baked(o, bulletSprite, {0.3f, 0.3f}, BULLET_ORDER);
        }};

    // The controller has two tile lists, so floors past the second in the data are not built.
    for (std::size_t m = 0; m < floors.size() && m < 2; ++m) {
        const FloorData& f = floors[m];
        engine::GameObject& map = scene.CreateObject(fmt::format("Floor {}", m), &root);
        BackdropUnder(map, camera, {VIEW_W, VIEW_H}, f.ground, f.groundAlt);
        // The recipe takes its own copy of the floor, so it does not depend on how long the local
        // floors list lives.
        Baked(map, Picture(g, fmt::format("colorswitch/ground_{}", m), [f] { return GroundRecipe(f); }),
              {VIEW_W, VIEW_H}, FLOOR_ORDER);
        engine::GameObject& gridObject = scene.CreateObject("Tiles", &map);
        auto& grid = gridObject.AddComponent<engine::CellGridRenderer>();
        grid.sprite = tileSprite;
        grid.cellSize = glm::vec2(f.tile);
        grid.inset = f.tile * 0.03f;
        grid.sortingOrder = TILE_ORDER;
        grid.Resize(f.rows, f.columns, f.neutral);
        // OnShow makes the same choice, list 1 for map 0 and list 2 otherwise. The two must agree
        // or a match would paint the hidden floor.
        std::vector<ColorSwitchBox*>& list = m == 0 ? controller.listBox1 : controller.listBox2;
        list.clear();
        // Tiles are added row by row. ColorSwitchController::TileAt finds them as row * columns +
        // column, so this order must not change.
        for (int i = 0; i < f.rows; ++i)
            for (int j = 0; j < f.columns; ++j) {
                engine::GameObject& t = scene.CreateObject("Tile", &gridObject);
                // The tiles carry the wall tag, although cars drive over them; the solid border
                // bodies below are given no tag.
                t.SetTag(tags.wall);
                t.transform().SetPosition(grid.CellCenter(i, j));
                // Nine tenths of the tile leaves a gap between neighbouring triggers: 0.774 wide
                // on a 0.86 tile, so 0.086 apart.
                engine::ColliderDef c = engine::ColliderDef::Box(glm::vec2(f.tile * 0.9f));
                c.isTrigger = true;
                engine::AddBody(t, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
                auto& box = t.AddComponent<ColorSwitchBox>();
                box.grid = &grid;
                box.row = i;
                box.column = j;
                // Refresh paints the tile back to this, so it has to match the colour the grid was
                // filled with.
                box.startColor = f.neutral;
                list.push_back(&box);
            }
        // The border: solid walls just outside the tiles.
        const glm::vec2 h = f.half();
        // The top and bottom walls run one WALL further at each end and close the corners, while
        // the side walls fit between them. On the default floor the top wall is 14.76 by 0.5,
        // centred at y 4.12.
        const glm::vec2 walls[4][2] = {{{0.0f, h.y + WALL * 0.5f}, {h.x * 2.0f + WALL * 2.0f, WALL}},
                                       {{0.0f, -h.y - WALL * 0.5f}, {h.x * 2.0f + WALL * 2.0f, WALL}},
                                       {{h.x + WALL * 0.5f, 0.0f}, {WALL, h.y * 2.0f}},
                                       {{-h.x - WALL * 0.5f, 0.0f}, {WALL, h.y * 2.0f}}};
        for (const auto& w : walls) {
            engine::GameObject& o = scene.CreateObject("Border", &map);
            o.transform().SetPosition(w[0]);
            engine::AddBody(
                o, {.type = engine::RigidbodyType2D::Static, .colliders = {engine::ColliderDef::Box(w[1])}});
        }
        // Cannons listed for map 0 are read but not built.
        if (m == 1)
            for (const Canon& k : f.cannons) {
                engine::GameObject& o = scene.CreateObject("Cannon", &map);
                o.transform().SetPosition(k.pos);
                o.transform().SetRotation(k.rot);
                Baked(o, canonSprite, {1.12f, 0.9f}, CANON_ORDER);
                auto& canon = o.AddComponent<ColorSwitchCanon>();
                canon.bullet = &content.bulletTemplate;
                canon.match = &context;
                canon.muzzle = 0.6f;
                // FireCanons draws its random cannons from this list.
                controller.canons.push_back(&canon);
            }
        map.SetActive(false);
        // maps, floors and tileSizes grow together, so one map index fits all three.
        controller.maps.push_back(&map);
        controller.floors.push_back(&grid);
        controller.tileSizes.push_back(glm::vec2(f.tile));
    }

    const engine::Sprite* scoreSprite = Picture(g, "colorswitch/score_item", ScoreItemRecipe);
    const engine::Sprite* gunSprite = Picture(g, "colorswitch/gun_item", GunItemRecipe);
    content.scoreTemplate =
        engine::Prefab{"Score Item", [scoreSprite](engine::GameObject& o) {
                           o.SetTag(framework::ObjectTags::Tags().scoreItem);
                           engine::ColliderDef c = engine::ColliderDef::Circle(0.3f);
                           c.isTrigger = true;
                           engine::AddBody(o, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
                           auto& item = o.AddComponent<ColorSwitchItem>();
                           // The picture is a child with a transform of its own, so it can be
                           // moved or scaled while the trigger on the item stays put.
                           engine::GameObject& picture = o.scene().CreateObject("Picture", &o);
                           item.picture = &picture.transform();
                           Baked(picture, scoreSprite, {0.72f, 0.72f}, ITEM_ORDER);
                       }};
    content.gunTemplate = engine::Prefab{
        "Gun Item", [gunSprite, &context, bullet = &content.bulletTemplate](engine::GameObject& o) {
            o.SetTag(framework::ObjectTags::Tags().gunItem);
            engine::ColliderDef c = engine::ColliderDef::Circle(0.3f);
            c.isTrigger = true;
            engine::AddBody(o, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
            auto& gun = o.AddComponent<ColorSwitchGun>();
            // The same bullet template as the cannons use, so both draw on one reserve in the
            // pool.
            gun.bullet = bullet;
            gun.match = &context;
            engine::GameObject& picture = o.scene().CreateObject("Picture", &o);
            gun.picture = &picture.transform();
            Baked(picture, gunSprite, {0.72f, 0.72f}, ITEM_ORDER);
        }};
    controller.scoreItem = &content.scoreTemplate;
    controller.gunItem = &content.gunTemplate;

    std::array<const engine::Sprite*, 4> emblems{};
    // The seat number is captured by value, because the loop variable changes before the next
    // picture is asked for.
    for (int s = 0; s < 4; ++s)
        emblems[static_cast<std::size_t>(s)] =
            Picture(g, fmt::format("colorswitch/emblem_{}", s), [s] { return EmblemRecipe(s); });
    const engine::Sprite* stunSprite = Picture(g, "colorswitch/stun", StunRecipe);
    content.playerTemplate =
        engine::Prefab{"Color Switch Car", [stunSprite, emblems](engine::GameObject& o) {
                           auto& p = o.AddComponent<ColorSwitchPlayer>();
                           framework::PlayerBodySpec body;
                           body.radius = PLAYER_RADIUS;
                           body.look.car = true;
                           body.look.scale = 0.78f;
                           body.look.sortingOrder = PLAYER_ORDER;
                           p.rb = framework::BuildPlayerBody(o, p, body).rb;
                           engine::GameObject& fx = o.scene().CreateObject("Stun", &o);
                           // Sorted above the car and above the emblem at +15, so the stars are
                           // not hidden.
                           Baked(fx, stunSprite, {0.8f, 0.8f}, PLAYER_ORDER + 20);
                           fx.AddComponent<Spin>();
                           // Off from the start; whoever stuns the car switches it on through
                           // stunFx.
                           fx.SetActive(false);
                           p.stunFx = &fx;
                           p.emblems = emblems;
                           engine::GameObject& mark = o.scene().CreateObject("Emblem", &o);
                           // 0.52 below the centre, clear of the body's radius of 0.34.
                           mark.transform().SetLocalPosition({0.0f, -0.52f});
                           // Seat 0's emblem is a stand-by until the car knows its seat; the whole
                           // set is handed over in p.emblems.
                           p.emblem = &Baked(mark, emblems[0], {0.3f, 0.3f}, PLAYER_ORDER + 15);
                       }};
    controller.colorSwitchPlayer = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.bulletTemplate, 16);
    // Room in the list for as many bullets as the pool holds ready, so adding them does not
    // allocate either.
    controller.liveBullets->reserve(16);
    controller.ReserveInPool(content.burstTemplate, 16);
    controller.ReserveInPool(content.scoreTemplate, 2);
    controller.ReserveInPool(content.gunTemplate, 2);
    return controller;
}

// Reads the floors afresh on each call. LoadFloors returns at least two, so the clamp has a valid
// range and a map number past the end shows the last floor.
engine::ShapeRecipe ColorSwitchMapIcon(int map) {
    const std::vector<FloorData> floors = LoadFloors();
    const std::size_t m = static_cast<std::size_t>(std::clamp(map, 0, static_cast<int>(floors.size()) - 1));
    return MapIconRecipe(floors[m], map);
}

}  // namespace minigames
