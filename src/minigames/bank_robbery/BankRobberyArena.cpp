// Builds Bank Robbery's scene content: the controller, the field (two quays with their water, two
// roads and the bank square baked into one picture, the walls beside them), the boats, the bank,
// and the templates of the robbers and the cars.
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
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/bank_robbery/BankBoat.h"
#include "minigames/bank_robbery/BankCar.h"
#include "minigames/bank_robbery/BankPlayer.h"
#include "minigames/bank_robbery/BankRobberyController.h"
#include "minigames/bank_robbery/BankRobberyGame.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

constexpr float PPU = 48.0f;
// The bank sorts under the boats (which rock at their piers every frame, far from it), so the
// resting bank joins the field in the baked floor layer.
constexpr int BANK_ORDER = -80;
constexpr int BOAT_ORDER = -60;
constexpr int EMBLEM_ORDER = -59;
constexpr int CAR_ORDER = 40;
constexpr int CARRIED_ORDER = 60;
constexpr int FX_ORDER = 65;
constexpr int LAMP_ORDER = 70;

struct BankField {
    // The walkable field between the kerbs (top and bottom) and the quay edges (left and right).
    glm::vec2 halfSize{7.1f, 4.55f};
    float wall = 0.5f;
    std::array<glm::vec2, 4> boats{glm::vec2{-7.8f, -2.3f}, {-7.8f, 2.3f}, {7.8f, 2.3f}, {7.8f, -2.3f}};
    // The boat's "Boat" area reaches this far onto the quay.
    glm::vec2 boatArea{1.9f, 1.9f};
    std::array<glm::vec2, 4> spawn{glm::vec2{-6.1f, -2.3f}, {-6.1f, 2.3f}, {6.1f, 2.3f}, {6.1f, -2.3f}};
    glm::vec2 bankSize{2.4f, 3.8f};
    // The bank's "Goal" area, about its middle.
    glm::vec2 bankArea{3.0f, 4.4f};
    float roadX = 3.6f;
    float roadWidth = 2.2f;
    // Where cars appear on the left road: driving down (its west lane, at the top) and up.
    glm::vec2 carDown{-4.15f, 8.4f};
    glm::vec2 carUp{-3.05f, -8.4f};
    glm::vec2 carSize{0.9f, 1.7f};
    std::vector<glm::vec2> trees{{-5.9f, 4.1f}, {-5.9f, -4.1f}, {5.9f, 4.1f}, {5.9f, -4.1f},
                                 {-1.9f, 3.9f}, {1.9f, -3.9f},  {1.9f, 3.9f}, {-1.9f, -3.9f}};
    Color grass{0.47f, 0.76f, 0.36f, 1.0f};
    Color plaza{0.86f, 0.82f, 0.74f, 1.0f};
    Color road{0.30f, 0.31f, 0.36f, 1.0f};
    Color water{0.22f, 0.58f, 0.86f, 1.0f};
    Color quay{0.66f, 0.60f, 0.52f, 1.0f};
    Color bank{0.93f, 0.90f, 0.82f, 1.0f};
    Color roof{0.36f, 0.58f, 0.52f, 1.0f};
};

BankField LoadField() {
    using arena::ColorOf;
    using arena::Float;
    using arena::Vec2;
    BankField a;
    const auto j = arena::Load("bank_robbery");
    if (!j) return a;
    a.halfSize = Vec2(*j, "halfSize", a.halfSize);
    a.wall = Float(*j, "wall", a.wall);
    a.boats = arena::Seats(*j, "boats", a.boats);
    a.boatArea = Vec2(*j, "boatArea", a.boatArea);
    a.spawn = arena::Seats(*j, "spawn", a.spawn);
    a.bankSize = Vec2(*j, "bankSize", a.bankSize);
    a.bankArea = Vec2(*j, "bankArea", a.bankArea);
    a.roadX = Float(*j, "roadX", a.roadX);
    a.roadWidth = Float(*j, "roadWidth", a.roadWidth);
    a.carDown = Vec2(*j, "carDown", a.carDown);
    a.carUp = Vec2(*j, "carUp", a.carUp);
    a.carSize = Vec2(*j, "carSize", a.carSize);
    if (const auto it = j->find("trees"); it != j->end() && it->is_array()) {
        a.trees.clear();
        for (const auto& p : *it) a.trees.push_back(Vec2(p, glm::vec2(0.0f)));
    }
    a.grass = ColorOf(*j, "grass", a.grass);
    a.plaza = ColorOf(*j, "plaza", a.plaza);
    a.road = ColorOf(*j, "road", a.road);
    a.water = ColorOf(*j, "water", a.water);
    a.quay = ColorOf(*j, "quay", a.quay);
    a.bank = ColorOf(*j, "bank", a.bank);
    a.roof = ColorOf(*j, "roof", a.roof);
    return a;
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }
ShapePrimitive BoxPx(glm::vec2 center, glm::vec2 size, float corner = 0.0f) {
    return ShapePrimitive::RoundedBox(Px(center), size * PPU, corner);
}

// Adds shapes to one layer of a fill (the first shape makes the layer).
void Into(ShapeRecipe& r, engine::ShapeLayer*& layer, const ShapePrimitive& p, Color fill,
          float outline = 0.0f) {
    if (!layer) layer = &r.Add(p, fill, outline, OUTLINE);
    else layer->shapes.push_back(p);
}

// The field: water and quays at both ends, grass, the roads with their markings, the bank square
// and the trees, as one picture (the bank itself is drawn on top, with its own shadow).
ShapeRecipe FieldRecipe(const BankField& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    const glm::vec2 view{VIEW_W, VIEW_H};
    const glm::vec2 h = a.halfSize;
    engine::ShapeLayer& water = r.Add(BoxPx({0, 0}, view), a.water);
    water.gradient = true;
    water.fillBottom = Mix(a.water, OUTLINE, 0.25f);
    // Ripples on the water.
    engine::ShapeLayer* ripples = nullptr;
    for (float side : {-1.0f, 1.0f})
        for (int k = 0; k < 9; ++k) {
            const float y = -4.4f + k * 1.1f;
            const float x = side * (h.x + 0.9f + 0.35f * ((k % 3) - 1));
            Into(r, ripples, ShapePrimitive::Ellipse(Px({x, y}), glm::vec2(0.32f, 0.05f) * PPU),
                 Mix(a.water, engine::colors::White, 0.45f));
        }
    // The land, with its stone quay edge.
    engine::ShapeLayer& quay = r.Add(BoxPx({0, 0}, {h.x * 2.0f, VIEW_H + 1.0f}), a.quay, 4.0f, OUTLINE);
    quay.gradient = true;
    quay.fillBottom = Mix(a.quay, OUTLINE, 0.2f);
    engine::ShapeLayer& land = r.Add(BoxPx({0, 0}, {h.x * 2.0f - 0.5f, VIEW_H + 1.0f}), a.grass);
    land.gradient = true;
    land.fillBottom = Mix(a.grass, OUTLINE, 0.12f);
    // Grass tufts.
    engine::ShapeLayer* tufts = nullptr;
    for (int k = 0; k < 46; ++k) {
        const glm::vec2 p{std::sin(k * 12.9898f) * h.x * 0.95f, std::cos(k * 78.233f) * h.y};
        if (std::fabs(std::fabs(p.x) - a.roadX) < a.roadWidth * 0.7f || std::fabs(p.x) < a.bankArea.x * 0.75f)
            continue;
        Into(r, tufts, ShapePrimitive::Ellipse(Px(p), glm::vec2(0.14f, 0.06f) * PPU, 20.0f),
             Mix(a.grass, OUTLINE, 0.22f));
    }
    // The bank square, paved.
    const glm::vec2 square{a.roadX * 2.0f - a.roadWidth - 0.4f, VIEW_H + 1.0f};
    engine::ShapeLayer& plaza = r.Add(BoxPx({0, 0}, square), a.plaza, 3.0f, OUTLINE);
    plaza.gradient = true;
    plaza.fillBottom = Mix(a.plaza, OUTLINE, 0.12f);
    engine::ShapeLayer* tiles = nullptr;
    for (float x = -square.x * 0.5f + 0.6f; x < square.x * 0.5f; x += 0.6f)
        Into(r, tiles, BoxPx({x, 0.0f}, {0.04f, VIEW_H + 1.0f}), Mix(a.plaza, OUTLINE, 0.12f));
    for (float y = -5.0f; y < 5.0f; y += 0.6f)
        Into(r, tiles, BoxPx({0.0f, y}, {square.x, 0.04f}), Mix(a.plaza, OUTLINE, 0.12f));
    // The roads: tarmac, kerbs, a dashed middle line and crossings in front of the boats.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * a.roadX;
        r.Add(BoxPx({x, 0}, {a.roadWidth + 0.24f, VIEW_H + 1.0f}), Mix(a.plaza, OUTLINE, 0.3f));
        engine::ShapeLayer& tar = r.Add(BoxPx({x, 0}, {a.roadWidth, VIEW_H + 1.0f}), a.road);
        tar.gradient = true;
        tar.fillBottom = Mix(a.road, OUTLINE, 0.3f);
        engine::ShapeLayer* dashes = nullptr;
        for (float y = -5.0f; y < 5.2f; y += 0.9f)
            Into(r, dashes, BoxPx({x, y}, {0.09f, 0.45f}, 2.0f), {1.0f, 0.85f, 0.25f, 1.0f});
        engine::ShapeLayer* zebra = nullptr;
        for (float cy : {-2.3f, 2.3f})
            for (float dy = -0.45f; dy <= 0.46f; dy += 0.3f)
                Into(r, zebra, BoxPx({x, cy + dy}, {a.roadWidth - 0.3f, 0.16f}, 2.0f),
                     {1.0f, 1.0f, 1.0f, 0.85f});
    }
    // Piers under the boats.
    for (const glm::vec2& b : a.boats) {
        const float side = b.x < 0.0f ? -1.0f : 1.0f;
        engine::ShapeLayer& pier = r.Add(BoxPx({side * (h.x + 0.2f), b.y}, {0.6f, 2.4f}, 4.0f),
                                         {0.62f, 0.44f, 0.28f, 1.0f}, 3.0f, OUTLINE);
        (void)pier;
        engine::ShapeLayer* planks = nullptr;
        for (float dy = -1.0f; dy <= 1.01f; dy += 0.4f)
            Into(r, planks, BoxPx({side * (h.x + 0.2f), b.y + dy}, {0.6f, 0.04f}),
                 {0.45f, 0.30f, 0.18f, 1.0f});
    }
    // Trees: shadow, crown, light.
    for (const glm::vec2& t : a.trees) {
        engine::ShapeLayer& s = r.Add(ShapePrimitive::Circle(Px(t), 0.5f * PPU), SHADOW);
        s.offset = {0, 8};
        s.softness = 6.0f;
    }
    for (const glm::vec2& t : a.trees) {
        const Color leaf{0.24f, 0.58f, 0.30f, 1.0f};
        engine::ShapeLayer& crown = r.Add(ShapePrimitive::Circle(Px(t), 0.48f * PPU), leaf, 4.0f, OUTLINE);
        crown.gradient = true;
        crown.fillBottom = Mix(leaf, OUTLINE, 0.3f);
        r.Add(ShapePrimitive::Circle(Px(t + glm::vec2(-0.12f, 0.12f)), 0.22f * PPU),
              Mix(leaf, engine::colors::White, 0.25f))
            .softness = 4.0f;
    }
    return r;
}

// The bank from above: a stone building with a green roof, a gold coin on it and a vault door
// on each side facing the quays.
ShapeRecipe BankRecipe(const BankField& a) {
    ShapeRecipe r;
    const float ppu = 64.0f;
    const glm::vec2 size = a.bankSize + glm::vec2(0.6f);
    r.width = static_cast<int>(size.x * ppu);
    r.height = static_cast<int>(size.y * ppu);
    r.pixelsPerUnit = ppu;
    const glm::vec2 c{r.width * 0.5f, r.height * 0.5f};
    const glm::vec2 body = a.bankSize * ppu;
    engine::ShapeLayer& shadow = r.Add(ShapePrimitive::RoundedBox(c + glm::vec2(0, 8), body, 14), SHADOW);
    shadow.softness = 8.0f;
    engine::ShapeLayer& wall = r.Add(ShapePrimitive::RoundedBox(c, body, 14), a.bank, 5.0f, OUTLINE);
    wall.gradient = true;
    wall.fillBottom = Mix(a.bank, OUTLINE, 0.15f);
    // Columns along the front and back.
    engine::ShapeLayer* columns = nullptr;
    for (float sy : {-1.0f, 1.0f})
        for (int k = -2; k <= 2; ++k)
            Into(r, columns,
                 ShapePrimitive::Circle(c + glm::vec2(k * body.x * 0.18f, sy * body.y * 0.42f), 7.0f),
                 engine::colors::White, 3.0f);
    engine::ShapeLayer& roof =
        r.Add(ShapePrimitive::RoundedBox(c, body - glm::vec2(28.0f, 44.0f), 10), a.roof, 4.0f, OUTLINE);
    roof.gradient = true;
    roof.fillBottom = Mix(a.roof, OUTLINE, 0.3f);
    r.Add(ShapePrimitive::RoundedBox(c, {8.0f, body.y - 44.0f}, 3), Mix(a.roof, OUTLINE, 0.35f));
    // The coin on the roof.
    const Color gold{1.0f, 0.80f, 0.18f, 1.0f};
    engine::ShapeLayer& coin = r.Add(ShapePrimitive::Circle(c, body.x * 0.2f), gold, 4.0f, OUTLINE);
    coin.gradient = true;
    coin.fillBottom = Mix(gold, OUTLINE, 0.2f);
    r.Add(ShapePrimitive::Ring(c, body.x * 0.14f, 4.0f), Mix(gold, OUTLINE, 0.35f));
    r.Add(ShapePrimitive::Star(c, 5, body.x * 0.1f, body.x * 0.045f, -90.0f), engine::colors::White);
    // Vault doors on the sides facing the quays.
    for (float sx : {-1.0f, 1.0f}) {
        const glm::vec2 d = c + glm::vec2(sx * body.x * 0.5f, 0.0f);
        r.Add(ShapePrimitive::Circle(d, 19.0f), {0.70f, 0.72f, 0.78f, 1.0f}, 4.0f, OUTLINE);
        r.Add(ShapePrimitive::Ring(d, 12.0f, 3.0f), OUTLINE);
        r.Add(ShapePrimitive::Circle(d, 4.0f), gold);
    }
    return r;
}

// A boat from above, its bow toward the water's middle; white so the seat's colour tints it.
ShapeRecipe BoatRecipe() {
    ShapeRecipe r;
    r.width = 96;
    r.height = 160;
    r.pixelsPerUnit = 160.0f / 2.3f;
    const std::vector<glm::vec2> hull{{48, 6},   {82, 44},  {84, 140}, {74, 154},
                                      {22, 154}, {12, 140}, {14, 44}};
    r.Add(ShapePrimitive::Polygon(hull), SHADOW).offset = {0, 6};
    engine::ShapeLayer& body = r.Add(ShapePrimitive::Polygon(hull), engine::colors::White, 5.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.85f, 0.85f, 0.88f, 1.0f};
    r.Add(ShapePrimitive::Polygon({{48, 24}, {70, 50}, {72, 134}, {24, 134}, {26, 50}}),
          {0.72f, 0.52f, 0.34f, 1.0f}, 3.0f, OUTLINE);
    engine::ShapeLayer* planks = nullptr;
    for (float y = 60; y < 134; y += 14)
        Into(r, planks, ShapePrimitive::RoundedBox({48, y}, {44, 2.5f}, 1), {0.55f, 0.38f, 0.24f, 1.0f});
    return r;
}

ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.7f;
    r.Add(SeatEmblem(seat, {48, 50}, 28.0f), engine::colors::White, 5.0f, OUTLINE);
    return r;
}

// A bag of money: a sack tied at the top with a gold coin mark.
ShapeRecipe BagRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.6f;
    const Color sack{0.58f, 0.78f, 0.40f, 1.0f};
    r.Add(ShapePrimitive::Circle({48, 60}, 32), SHADOW).softness = 5.0f;
    engine::ShapeLayer& bag = r.Add(ShapePrimitive::Circle({48, 56}, 32), sack, 4.5f, OUTLINE);
    bag.gradient = true;
    bag.fillBottom = Mix(sack, OUTLINE, 0.25f);
    r.Add(ShapePrimitive::Polygon({{34, 10}, {62, 10}, {54, 26}, {42, 26}}), sack, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({48, 27}, {26, 7}, 3), {0.85f, 0.62f, 0.2f, 1.0f}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({48, 60}, 13), {1.0f, 0.80f, 0.18f, 1.0f}, 3.0f, OUTLINE);
    r.Add(ShapePrimitive::Star({48, 60}, 5, 8, 3.5f, -90.0f), engine::colors::White);
    return r;
}

// A car from above, its front down (it drives along its own down direction); white so each car
// takes its own tint.
ShapeRecipe CarRecipe(glm::vec2 size) {
    ShapeRecipe r;
    const float ppu = 64.0f;
    r.width = static_cast<int>((size.x + 0.3f) * ppu);
    r.height = static_cast<int>((size.y + 0.3f) * ppu);
    r.pixelsPerUnit = ppu;
    const glm::vec2 c{r.width * 0.5f, r.height * 0.5f};
    const glm::vec2 b = size * ppu;
    r.Add(ShapePrimitive::RoundedBox(c + glm::vec2(0, 5), b, 16), SHADOW).softness = 5.0f;
    // Wheels.
    engine::ShapeLayer* wheels = nullptr;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-0.3f, 0.3f})
            Into(r, wheels, ShapePrimitive::RoundedBox(c + glm::vec2(sx * b.x * 0.5f, sy * b.y), {9, 18}, 3),
                 OUTLINE);
    engine::ShapeLayer& body =
        r.Add(ShapePrimitive::RoundedBox(c, b, 16), engine::colors::White, 4.5f, OUTLINE);
    body.gradient = true;
    body.fillBottom = {0.86f, 0.86f, 0.9f, 1.0f};
    const Color glass{0.22f, 0.30f, 0.42f, 1.0f};
    // Windscreen at the front (below), rear window, roof.
    r.Add(ShapePrimitive::RoundedBox(c + glm::vec2(0, b.y * 0.18f), {b.x * 0.74f, b.y * 0.2f}, 6), glass,
          3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox(c - glm::vec2(0, b.y * 0.28f), {b.x * 0.7f, b.y * 0.12f}, 5), glass,
          3.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox(c - glm::vec2(0, b.y * 0.05f), {b.x * 0.66f, b.y * 0.26f}, 6),
          {1.0f, 1.0f, 1.0f, 0.35f});
    // Headlights at the front.
    for (float sx : {-1.0f, 1.0f})
        r.Add(ShapePrimitive::Circle(c + glm::vec2(sx * b.x * 0.3f, b.y * 0.45f), 6),
              {1.0f, 0.95f, 0.55f, 1.0f}, 2.0f, OUTLINE);
    return r;
}

// A warning lamp at a lane's end: an amber arrow pointing up the lane, the way the car will come.
ShapeRecipe LampRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 0.8f;
    const Color amber{1.0f, 0.72f, 0.12f, 1.0f};
    r.Add(ShapePrimitive::Circle({48, 48}, 44), {1.0f, 0.8f, 0.2f, 0.35f}).softness = 8.0f;
    r.Add(ShapePrimitive::Polygon({{48, 14}, {80, 58}, {60, 58}, {60, 82}, {36, 82}, {36, 58}, {16, 58}}),
          amber, 5.0f, OUTLINE);
    return r;
}

// Dizzy stars that circle over a knocked-down robber.
ShapeRecipe StunRecipe() {
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 1.0f;
    for (int k = 0; k < 3; ++k) {
        const float ang = k * 2.0944f;
        r.Add(ShapePrimitive::Star({48 + std::cos(ang) * 30, 48 + std::sin(ang) * 30}, 5, 14, 6, -90.0f),
              {1.0f, 0.9f, 0.25f, 1.0f}, 3.0f, OUTLINE);
    }
    return r;
}

// The ring that blinks about an immune robber.
ShapeRecipe ShieldRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f / 1.2f;
    r.Add(ShapePrimitive::Ring({64, 64}, 56, 8), {1.0f, 1.0f, 1.0f, 0.9f}, 3.0f, OUTLINE);
    return r;
}

engine::GameObject& Solid(engine::Scene& scene, engine::GameObject& parent, const char* name, glm::vec2 pos,
                          glm::vec2 size) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    o.SetTag(framework::ObjectTags::Tags().wall);
    o.SetLayer(framework::Layers::WALL_PLAYER);
    engine::ColliderDef def = engine::ColliderDef::Box(size);
    def.friction = 0.0f;
    engine::AddCollider(o, def);
    return o;
}

// A car's paint: each car that comes takes one of a few colours (looks only).
class CarPaint : public engine::Behaviour {
public:
    engine::SpriteRenderer* sr = nullptr;
    void OnEnable() override {
        static constexpr Color paints[] = {{0.96f, 0.36f, 0.32f, 1.0f}, {0.98f, 0.78f, 0.22f, 1.0f},
                                           {0.36f, 0.66f, 0.98f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f},
                                           {0.62f, 0.44f, 0.92f, 1.0f}, {0.30f, 0.78f, 0.52f, 1.0f}};
        if (sr) sr->color = paints[cosmeticRandom().Range(0, 6)];
    }
};

// Owns the templates for as long as the controller lives (the pool keys lists by them).
class BankRobberyContent : public engine::Component {
public:
    engine::Prefab playerTemplate;
    engine::Prefab carTemplate;
};

}  // namespace

core::GamePlay& MakeBankRobbery(const framework::MatchContext& context, engine::GameObject& parent) {
    const BankField a = LoadField();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "BankRobbery");
    auto& controller = root.AddComponent<BankRobberyController>();
    controller.Attach(context, BANK_ROBBERY);
    auto& content = root.AddComponent<BankRobberyContent>();
    // The field keeps its size on every screen; only the camera takes in more or less of it.
    const engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    engine::GameObject& floor = scene.CreateObject("Field", &root);
    BackdropUnder(floor, camera, {VIEW_W, VIEW_H}, Mix(a.water, OUTLINE, 0.1f), Mix(a.water, OUTLINE, 0.4f));
    Baked(floor, Picture(g, "bank/field", [a] { return FieldRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    // The kerbs above and below, the quay edges at both ends.
    engine::GameObject& walls = scene.CreateObject("Walls", &root);
    const glm::vec2 h = a.halfSize;
    const float w = a.wall;
    for (float side : {-1.0f, 1.0f}) {
        Solid(scene, walls, "Kerb", {0.0f, side * (h.y + w * 0.5f)}, {h.x * 2.0f + w * 2.0f, w});
        Solid(scene, walls, "Quay", {side * (h.x + w * 0.5f), 0.0f}, {w, h.y * 2.0f + w * 2.0f});
    }

    // The bank: a solid building inside its "Goal" area.
    engine::GameObject& bank = scene.CreateObject("Bank", &root);
    bank.SetTag(tags.goal);
    engine::ColliderDef area = engine::ColliderDef::Box(a.bankArea);
    area.isTrigger = true;
    engine::AddCollider(bank, area);
    controller.vault = &bank.AddComponent<BankVault>();
    controller.target = &bank;
    controller.bankHalfArea = a.bankArea * 0.5f;
    Solid(scene, bank, "Bank Building", {0.0f, 0.0f}, a.bankSize);
    engine::GameObject& bankLook = scene.CreateObject("Look", &bank);
    Baked(bankLook, Picture(g, "bank/bank", [a] { return BankRecipe(a); }), a.bankSize + glm::vec2(0.6f),
          BANK_ORDER);

    // The boats, one per seat, at the piers.
    const engine::Sprite* hull = Picture(g, "bank/boat", BoatRecipe);
    for (int s = 0; s < 4; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const glm::vec2 at = a.boats[i];
        const float side = at.x < 0.0f ? -1.0f : 1.0f;
        engine::GameObject& o = scene.CreateObject(fmt::format("Boat {}", s + 1), &root);
        o.transform().SetLocalPosition(at);
        o.SetTag(tags.boat);
        // The area reaches from the boat onto the quay, so a robber at the edge drops its bag in.
        engine::ColliderDef boatArea =
            engine::ColliderDef::Box(a.boatArea, {-side * (a.boatArea.x * 0.5f - 0.2f), 0.0f});
        boatArea.isTrigger = true;
        engine::AddCollider(o, boatArea);
        auto& boat = o.AddComponent<BankBoat>();
        boat.owner = s;
        boat.dropRadius = 0.3f;
        engine::GameObject& look = scene.CreateObject("Hull", &o);
        boat.spriteRenderer = &Baked(look, hull, {0.96f * 1.1f, 1.6f * 1.1f}, BOAT_ORDER);
        engine::GameObject& emblem = scene.CreateObject("Emblem", &look);
        Baked(emblem, Picture(g, fmt::format("bank/emblem_{}", s), [s] { return EmblemRecipe(s); }),
              glm::vec2(0.55f), EMBLEM_ORDER);
        controller.boats[i] = &boat;
        controller.posSpawnPlayer[i] = glm::vec3(a.spawn[i], 0.0f);
    }

    controller.posCarDown = glm::vec3(a.carDown, 0.0f);
    controller.posCarUp = glm::vec3(a.carUp, 0.0f);
    // The lamps where the cars come in: the left road's down and up lanes, then the right road's.
    const engine::Sprite* lamp = Picture(g, "bank/lamp", LampRecipe);
    // Clear of the seats' score boards at the field's edges.
    controller.lampEdge = VIEW_H * 0.5f - 1.1f;
    for (std::size_t k = 0; k < controller.lamps.size(); ++k) {
        engine::GameObject& o = scene.CreateObject(fmt::format("Lamp {}", k + 1), &root);
        // The arrow points the way the car will drive (the match's set-up puts it in its lane).
        o.transform().SetLocalRotation(k % 2 == 0 ? 180.0f : 0.0f);
        Baked(o, lamp, glm::vec2(0.8f), LAMP_ORDER);
        o.SetActive(false);
        controller.lamps[k] = &o;
    }

    const engine::Sprite* bag = Picture(g, "bank/bag", BagRecipe);
    const engine::Sprite* stars = Picture(g, "bank/stun", StunRecipe);
    const engine::Sprite* shield = Picture(g, "bank/shield", ShieldRecipe);
    content.playerTemplate =
        engine::Prefab{"Bank Robber", [bag, stars, shield](engine::GameObject& o) {
                           auto& p = o.AddComponent<BankPlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = BankPlayer::RADIUS;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           p.anim = body.parts.anim;
                           engine::GameObject& held = o.scene().CreateObject("Money", &o);
                           // Held up in front, over the hands, so it reads from across the table.
                           held.transform().SetLocalPosition({0.0f, BankPlayer::RADIUS * 0.85f});
                           Baked(held, bag, glm::vec2(0.9f), CARRIED_ORDER);
                           held.SetActive(false);
                           p.money = &held;
                           engine::GameObject& stun = o.scene().CreateObject("Stun", &o);
                           Baked(stun, stars, glm::vec2(1.25f), FX_ORDER);
                           stun.SetActive(false);
                           p.stunFx = &stun;
                           engine::GameObject& immune = o.scene().CreateObject("Immunity", &o);
                           Baked(immune, shield, glm::vec2(1.1f), FX_ORDER);
                           immune.SetActive(false);
                           p.immunityFx = &immune;
                       }};
    controller.bankPlayer = &content.playerTemplate;

    const engine::Sprite* carLook = Picture(g, "bank/car", [a] { return CarRecipe(a.carSize); });
    const glm::vec2 carSize = a.carSize;
    content.carTemplate =
        engine::Prefab{"Bank Car", [carLook, carSize](engine::GameObject& o) {
                           o.SetTag(framework::ObjectTags::Tags().car);
                           engine::ColliderDef box = engine::ColliderDef::Box(carSize);
                           box.isTrigger = true;
                           auto& rb = engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                                                          .gravityScale = 0.0f,
                                                          .sleepingAllowed = false,
                                                          .colliders = {box}});
                           auto& car = o.AddComponent<BankCar>();
                           car.rb = &rb;
                           car.halfSize = carSize * 0.5f;
                           car.viewHalfHeight = VIEW_H * 0.5f;
                           engine::GameObject& look = o.scene().CreateObject("Look", &o);
                           auto& paint = look.AddComponent<CarPaint>();
                           paint.sr = &Baked(look, carLook, carSize + glm::vec2(0.3f), CAR_ORDER);
                       }};
    controller.car = &content.carTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.carTemplate, 16);
    controller.cars.reserve(16);
    return controller;
}

}  // namespace minigames
