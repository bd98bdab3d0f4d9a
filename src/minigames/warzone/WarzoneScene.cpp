// Builds Warzone's scene content: the controller, its three maps (floor and walls baked into one
// picture each, colliders beside them, the wooden boxes and charges standing on them, a start pad
// per seat), and the templates of the tanks, rockets, pick-ups and effects.
#include <fmt/format.h>

#include <glm/trigonometric.hpp>

#include <cmath>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/TileArt.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/warzone/WarzoneArena.h"
#include "minigames/warzone/WarzoneController.h"
#include "minigames/warzone/WarzoneGame.h"
#include "minigames/warzone/WarzonePieces.h"
#include "minigames/warzone/WarzonePlayer.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
using engine::Color;
namespace palette = framework::palette;

// Rockets fly on a layer of their own: the computer players' wall rays pass over them.
constexpr int ROCKET_LAYER = 11;
// Sorting orders, higher ones in front. The gaps are in use: a charge's glow sits at PIECE_ORDER -
// 1, the held rocket at TANK_ORDER + 5, and the storm and its rim at FX_ORDER - 2 and - 1, so
// check those offsets before moving a value.
constexpr int PAD_ORDER = FLOOR_ORDER + 5;
constexpr int ITEM_ORDER = 5;
constexpr int PIECE_ORDER = 12;
constexpr int LASER_ORDER = 18;
constexpr int TANK_ORDER = 20;
constexpr int ROCKET_ORDER = 35;
constexpr int SHIELD_ORDER = 32;
constexpr int FX_ORDER = 45;

// Seat colours by seat index, 0 to 3. The pads wear them until WarzonePads copies the colours of
// the match, and the map icons draw their tanks in them.
const Color SEAT_FIRST[4] = {{0.16f, 0.45f, 0.96f, 1.0f},
                             {0.98f, 0.56f, 0.12f, 1.0f},
                             {1.0f, 0.86f, 0.20f, 1.0f},
                             {0.93f, 0.36f, 0.62f, 1.0f}};

// An empty recipe of w by h pixels. The picture's own size is pixels over ppu, so 256 by 16 at 64
// gives 4 by 0.25 units. The recipes below adjust each layer that Add returns before adding the
// next one, so no reference has to outlive a growing recipe.
engine::ShapeRecipe Sized(int w, int h, float ppu) {
    engine::ShapeRecipe r;
    r.width = w;
    r.height = h;
    r.pixelsPerUnit = ppu;
    return r;
}

// A rocket pointing up: white body, red nose, fins, a flame behind.
engine::ShapeRecipe RocketRecipe() {
    // Pixel y runs downwards: the nose tip is at y = 8 and the flame at y = 112. Layers are added
    // from back to front, so the body covers the middle of the fins and the top of the flame.
    engine::ShapeRecipe r = Sized(64, 128, 200.0f);
    engine::ShapeLayer& flame = r.Add(P::Ellipse({32, 112}, {12, 16}), {1.0f, 0.62f, 0.15f, 0.9f});
    flame.softness = 5.0f;
    r.Add(P::Polygon({{16, 96}, {32, 78}, {48, 96}, {48, 104}, {16, 104}}), palette::RED, 4.0f, OUTLINE);
    r.Add(P::Capsule({32, 30}, {32, 96}, 13), palette::CREAM, 4.0f, OUTLINE);
    r.Add(P::Polygon({{20, 34}, {32, 8}, {44, 34}}), palette::RED, 4.0f, OUTLINE);
    r.Add(P::RoundedBox({32, 60}, {26, 7}, 3), {0.35f, 0.38f, 0.45f, 1.0f});
    return r;
}

// The aiming line: a soft dashed beam along x, white to be tinted in the seat's colour.
engine::ShapeRecipe LaserRecipe() {
    engine::ShapeRecipe r = Sized(256, 16, 64.0f);
    engine::ShapeLayer* dash = nullptr;
    // Eight dashes 32 px apart, centred from x = 16 to x = 240. Each is 20 px long, which leaves
    // gaps of 12 px. They share one layer, so the softness set after the loop applies to the whole
    // line.
    for (int k = 0; k < 8; ++k) {
        const P s = P::RoundedBox({16.0f + k * 32.0f, 8.0f}, {20, 6}, 3);
        if (!dash) dash = &r.Add(s, palette::WHITE);
        else dash->shapes.push_back(s);
    }
    dash->softness = 1.5f;
    return r;
}

// The shield bubble drawn around a tank. The fill has an alpha of only 0.25 so the tank shows
// through, while the rim is nearly opaque and a tilted highlight sits at the upper left.
engine::ShapeRecipe BubbleRecipe() {
    engine::ShapeRecipe r = Sized(192, 192, 128.0f);
    engine::ShapeLayer& fill = r.Add(P::Circle({96, 96}, 88), {0.55f, 0.85f, 1.0f, 0.25f});
    fill.softness = 6.0f;
    r.Add(P::Ring({96, 96}, 86, 9), {0.55f, 0.88f, 1.0f, 0.95f}, 3.0f, OUTLINE);
    r.Add(P::Ellipse({64, 58}, {22, 12}, -35.0f), {1.0f, 1.0f, 1.0f, 0.7f});
    return r;
}

// A wooden crate seen from above.
engine::ShapeRecipe CrateRecipe() {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    // The shadow is centred 4 px right of and 8 px below the crate's centre at (64, 64), so it
    // shows past the lower right edges.
    engine::ShapeLayer& shadow = r.Add(P::RoundedBox({68, 72}, {112, 112}, 10), SHADOW);
    shadow.softness = 8.0f;
    const Color wood{0.78f, 0.52f, 0.28f, 1.0f};
    const Color dark = Mix(wood, OUTLINE, 0.35f);
    engine::ShapeLayer& body = r.Add(P::RoundedBox({64, 64}, {108, 108}, 10), wood, 6.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = Mix(wood, OUTLINE, 0.15f);
    r.Add(P::RoundedBox({64, 64}, {84, 84}, 6), Mix(wood, palette::WHITE, 0.12f), 4.0f, dark);
    // Two planks cross at 45 degrees either way. At 112 px they nearly span the diagonal of the 84
    // px panel, which is about 119 px.
    r.Add(P::RoundedBox({64, 64}, {112, 14}, 4, 45.0f), dark);
    r.Add(P::RoundedBox({64, 64}, {112, 14}, 4, -45.0f), dark);
    // The four nails are shapes of a single layer and so share one colour.
    engine::ShapeLayer& nails = r.Add(P::Circle({20, 20}, 5), dark);
    nails.shapes.push_back(P::Circle({108, 20}, 5));
    nails.shapes.push_back(P::Circle({20, 108}, 5));
    nails.shapes.push_back(P::Circle({108, 108}, 5));
    return r;
}

// A red barrel with the warning mark, seen from above.
engine::ShapeRecipe ChargeRecipe() {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    engine::ShapeLayer& shadow = r.Add(P::Circle({68, 70}, 56), SHADOW);
    shadow.softness = 8.0f;
    engine::ShapeLayer& body = r.Add(P::Circle({64, 64}, 54), palette::RED, 6.0f, OUTLINE);
    body.gradient = true;
    body.fillBottom = Mix(palette::RED, OUTLINE, 0.3f);
    r.Add(P::Ring({64, 64}, 40, 6), Mix(palette::RED, OUTLINE, 0.35f));
    // The warning triangle has its tip up at y = 30 and its base at y = 84. The bar of the mark
    // spans y = 49 to 71 and the dot sits just below it at 76, both inside the triangle.
    r.Add(P::Polygon({{64, 30}, {94, 84}, {34, 84}}), palette::GOLD, 4.0f, OUTLINE);
    r.Add(P::RoundedBox({64, 60}, {8, 22}, 3), OUTLINE);
    r.Add(P::Circle({64, 76}, 4.5f), OUTLINE);
    return r;
}

// The glow over a charge: soft, white, tinted by its clip.
engine::ShapeRecipe GlowRecipe() {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    engine::ShapeLayer& g = r.Add(P::Circle({64, 64}, 56), {1.0f, 1.0f, 1.0f, 0.9f});
    g.softness = 26.0f;
    return r;
}

// A pick-up badge: a rocket, a health cross or a shield on a round plate.
engine::ShapeRecipe ItemRecipe(TypeWarzoneItem type) {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    // The plate colours match the flash rings that BuildWarzone makes for the same kinds: orange
    // for rockets, green for health and blue for shields. Change them together.
    const Color plate = type == TypeWarzoneItem::Rocket   ? palette::ORANGE
                        : type == TypeWarzoneItem::Health ? palette::GREEN
                                                          : palette::BLUE;
    engine::ShapeLayer& shadow = r.Add(P::Circle({64, 70}, 56), SHADOW);
    shadow.softness = 8.0f;
    engine::ShapeLayer& badge = r.Add(P::Circle({64, 62}, 54), plate, 6.0f, OUTLINE);
    badge.gradient = true;
    badge.fillBottom = Mix(plate, OUTLINE, 0.25f);
    r.Add(P::Ring({64, 62}, 44, 4), {1.0f, 1.0f, 1.0f, 0.45f});
    switch (type) {
        case TypeWarzoneItem::Rocket:
            r.Add(P::Polygon({{48, 80}, {64, 70}, {80, 80}, {80, 90}, {48, 90}}), palette::RED, 3.5f,
                  OUTLINE);
            r.Add(P::Capsule({64, 42}, {64, 84}, 11), palette::CREAM, 3.5f, OUTLINE);
            r.Add(P::Polygon({{54, 44}, {64, 24}, {74, 44}}), palette::RED, 3.5f, OUTLINE);
            break;
        case TypeWarzoneItem::Health: {
            // The white cross lies under a red one whose bars are 8 px shorter and narrower, which
            // leaves a white border of 4 px around the red.
            engine::ShapeLayer& cross =
                r.Add(P::RoundedBox({64, 62}, {22, 62}, 5), palette::WHITE, 3.5f, OUTLINE);
            cross.shapes.push_back(P::RoundedBox({64, 62}, {62, 22}, 5));
            r.Add(P::RoundedBox({64, 62}, {14, 54}, 3), palette::RED);
            r.Add(P::RoundedBox({64, 62}, {54, 14}, 3), palette::RED);
            break;
        }
        case TypeWarzoneItem::Shield:
            r.Add(P::Polygon({{64, 28}, {92, 38}, {88, 70}, {64, 94}, {40, 70}, {36, 38}}), palette::WHITE,
                  4.0f, OUTLINE);
            r.Add(P::Polygon({{64, 40}, {80, 46}, {78, 66}, {64, 82}}), {0.75f, 0.88f, 1.0f, 1.0f});
            break;
    }
    return r;
}

// A blast: a jagged star of flame with a hot core.
engine::ShapeRecipe BlastRecipe() {
    // Drawn from the outside in: a soft halo, the outlined star, a smaller golden star and the
    // white core, so each smaller shape stays visible. Rocket hits, charges and dying tanks share
    // this picture at different sizes.
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    engine::ShapeLayer& soft = r.Add(P::Circle({64, 64}, 56), {1.0f, 0.55f, 0.2f, 0.5f});
    soft.softness = 14.0f;
    r.Add(P::Star({64, 64}, 10, 54, 30, 8.0f), {1.0f, 0.50f, 0.16f, 1.0f}, 4.0f, OUTLINE);
    r.Add(P::Star({64, 64}, 8, 36, 20), palette::GOLD);
    r.Add(P::Circle({64, 64}, 13), palette::WHITE);
    return r;
}

// Splinters of a broken crate.
engine::ShapeRecipe SplintersRecipe() {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    const Color wood{0.78f, 0.52f, 0.28f, 1.0f};
    for (int k = 0; k < 7; ++k) {
        // Steps of 51 degrees from 10 put the seven splinters at 10, 61 and so on up to 316, which
        // leaves 54 degrees back to the first. Each piece is turned by the same angle that places
        // it, 36 px from the centre.
        const float a = glm::radians(k * 51.0f + 10.0f);
        const glm::vec2 c = glm::vec2(64, 64) + glm::vec2(std::cos(a), std::sin(a)) * 36.0f;
        r.Add(P::RoundedBox(c, {30, 10}, 3, k * 51.0f + 10.0f), wood, 3.0f, OUTLINE);
    }
    return r;
}

// A soft ring in a colour: the pick-up flash on a tank.
engine::ShapeRecipe RingRecipe(Color c) {
    // The wide ring keeps the colour but fixes its alpha at 0.6 for the glow; the thin ring over
    // it uses the colour as given.
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    engine::ShapeLayer& glow = r.Add(P::Ring({64, 64}, 50, 14), {c.r, c.g, c.b, 0.6f});
    glow.softness = 8.0f;
    r.Add(P::Ring({64, 64}, 50, 6), c);
    return r;
}

// A seat's start pad: a ring and the seat's emblem, white to be tinted in its colour.
engine::ShapeRecipe PadRecipe(int seat) {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    r.Add(P::Circle({64, 64}, 58), {1.0f, 1.0f, 1.0f, 0.35f});
    r.Add(P::Ring({64, 64}, 56, 8), palette::WHITE);
    r.Add(SeatEmblem(seat, {64, 64}, 18), {1.0f, 1.0f, 1.0f, 0.8f});
    return r;
}

// The storm: a dark red haze over everything outside the safe circle, with a bright rim. The
// circle's inner edge is STORM_INNER of the picture's half size, so one picture covers the
// arena at every radius.
constexpr float STORM_INNER = 0.14f;
engine::ShapeRecipe StormRecipe() {
    engine::ShapeRecipe r = Sized(512, 512, 128.0f);
    // The haze is a ring given by its middle radius and thickness. The inner radius is 256 * 0.14
    // = 35.84 px, so the middle lies at 145.92 and the thickness is 220.16, which fills the span
    // from 35.84 to 256.
    const float inner = 256.0f * STORM_INNER;
    engine::ShapeLayer& haze =
        r.Add(P::Ring({256, 256}, (inner + 256.0f) * 0.5f, 256.0f - inner), {0.55f, 0.08f, 0.12f, 0.42f});
    haze.softness = 2.0f;
    return r;
}

// The safe circle's edge, drawn at the circle's own size so it stays a thin line.
engine::ShapeRecipe StormRimRecipe() {
    engine::ShapeRecipe r = Sized(512, 512, 128.0f);
    engine::ShapeLayer& glow = r.Add(P::Ring({256, 256}, 250, 10), {1.0f, 0.4f, 0.3f, 0.5f});
    glow.softness = 5.0f;
    // The bright line is centred on 251 px of the 256 px half size. StormView makes up for that
    // with its factor 256 / 251, so the two numbers must change together.
    r.Add(P::Ring({256, 256}, 251, 4), {1.0f, 0.85f, 0.6f, 1.0f});
    return r;
}

// Shows the controller's storm without deciding anything about it: each LateUpdate reads
// suddenDeath and stormRadius and sets the two pictures to match. It resizes the sprites and
// leaves the transforms alone.
class StormView : public engine::Behaviour {
public:
    WarzoneController* controller = nullptr;
    engine::SpriteRenderer* sr = nullptr;
    engine::SpriteRenderer* rim = nullptr;
    void LateUpdate() override {
        if (!controller || !sr || !rim) return;
        // With no players in the list the storm stays hidden, even if suddenDeath is still set.
        const bool on = controller->suddenDeath && !controller->warzonePlayers.empty();
        if (sr->enabled() != on) sr->SetEnabled(on);
        // Near zero radius the rim would shrink to a dot, so it is dropped while the haze goes on
        // covering the arena.
        const bool edge = on && controller->stormRadius > 0.05f;
        if (rim->enabled() != edge) rim->SetEnabled(edge);
        if (!on) return;
        // Scales the picture so that its hole has the storm's radius. For a radius of 3.5 the size
        // is 3.5 / 0.14 * 2 = 50, and the hole is 0.14 of the half size 25, which is 3.5 again.
        sr->size = glm::vec2(controller->stormRadius / STORM_INNER * 2.0f);
        // A radius of 3.5 gives a size of about 7.14; the line at 251 / 256 of that half size then
        // falls on 3.5.
        rim->size = glm::vec2(controller->stormRadius * 2.0f * 256.0f / 251.0f);
    }
};

// Makes a template for a one-shot effect. The closure copies its values, including the sprite
// pointer, so the template can be used long after this call, but the sprite itself must still
// exist by then.
engine::Prefab Burst(const std::string& name, const engine::Sprite* s, float size, float life, float from,
                     float growth) {
    return engine::Prefab{name, [=](engine::GameObject& o) {
                              auto& b = o.AddComponent<FadingBurst>();
                              b.life = life;
                              b.fromScale = from;
                              b.growth = growth;
                              b.sr = &Baked(o, s, {size, size}, FX_ORDER);
                          }};
}

// Owns the templates for as long as the controller lives (the pool keys its lists by them).
class WarzoneContent : public engine::Component {
public:
    // Tanks, boxes, charges and the controller keep raw pointers to these members. They must stay
    // at the same address, and templates should be filled in place, as BuildWarzone does.
    engine::Prefab playerTemplate;
    engine::Prefab rocketTemplate;
    std::array<engine::Prefab, WARZONE_ITEM_KINDS> itemTemplates;
    engine::Prefab rocketBurst, bigBlast, deathBlast, splinters, rocketFx, healthFx, shieldFx;
};

// Tints each seat's start pad in the colour its seat wears this match.
class WarzonePads : public engine::Behaviour {
public:
    WarzoneController* controller = nullptr;
    // Every map's pads with their seats.
    std::vector<std::pair<std::size_t, engine::SpriteRenderer*>> pads;
    // Colours are read anew on each update, so a pad follows a later change of its seat's colour.
    // Seats without a player are skipped and their pads keep the colour they had.
    void Update() override {
        if (!controller) return;
        for (const auto& [seat, sr] : pads)
            if (seat < controller->warzonePlayers.size()) {
                const Color c = controller->warzonePlayers[seat]->seatColor;
                sr->color = {c.r, c.g, c.b, 0.9f};
            }
    }
};

}  // namespace

// Builds the arena under one root that carries the controller, the templates, the storm and the
// maps. The order matters: effects are filled before the pieces point at them, the maps and
// templates follow, and the pool is stocked last, when the templates are complete. The arena is
// only read during the call; the controller and the pieces get copies of what they need.
WarzoneController& BuildWarzone(const framework::MatchContext& context, engine::GameObject& parent,
                                const WarzoneArena& arena) {
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);
    const tank_arena::Frame frame = tank_arena::FrameOf(arena.shape);
    const auto& tags = framework::ObjectTags::Tags();

    engine::GameObject& root = HiddenArenaRoot(parent, "Warzone");
    auto& controller = root.AddComponent<WarzoneController>();
    controller.Attach(context, WARZONE);
    controller.shape = arena.shape;
    controller.botWarzone = BotWarzone::Load();
    auto& content = root.AddComponent<WarzoneContent>();
    // Without a flow the camera is set up for a ratio of 1.
    engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    // Effects first: the pieces and the tanks name them.
    content.rocketBurst =
        Burst("Warzone Rocket Burst", Picture(g, "warzone/blast", BlastRecipe), 0.8f, 0.35f, 0.4f, 0.9f);
    // The picture's size of 1.9 is not tied to the charge's damage radius of 0.75, which is 1.5
    // across. Whoever changes one should look at the other.
    content.bigBlast =
        Burst("Warzone Charge Blast", Picture(g, "warzone/blast", BlastRecipe), 1.9f, 0.6f, 0.4f, 0.9f);
    content.deathBlast =
        Burst("Warzone Tank Blast", Picture(g, "warzone/blast", BlastRecipe), 1.6f, 0.7f, 0.5f, 0.9f);
    content.splinters =
        Burst("Warzone Splinters", Picture(g, "warzone/splinters", SplintersRecipe), 1.0f, 0.45f, 0.6f, 0.7f);
    content.rocketFx = Burst("Warzone Rocket Flash",
                             Picture(g, "warzone/ring_rocket", [] { return RingRecipe(palette::ORANGE); }),
                             1.3f, 0.45f, 0.6f, 0.6f);
    content.healthFx = Burst("Warzone Health Flash",
                             Picture(g, "warzone/ring_health", [] { return RingRecipe(palette::GREEN); }),
                             1.3f, 0.5f, 0.6f, 0.6f);
    content.shieldFx = Burst("Warzone Shield Flash",
                             Picture(g, "warzone/ring_shield", [] { return RingRecipe(palette::BLUE); }),
                             1.5f, 0.5f, 0.6f, 0.6f);

    engine::GameObject& storm = scene.CreateObject("Storm", &root);
    auto& stormView = storm.AddComponent<StormView>();
    stormView.controller = &controller;
    // The size of 1 only fills the parameter: the renderer starts disabled, and StormView sets the
    // real size whenever the storm is on.
    stormView.sr = &Baked(storm, Picture(g, "warzone/storm", StormRecipe), glm::vec2(1.0f), FX_ORDER - 2);
    stormView.sr->SetEnabled(false);
    // A child of the storm, yet not stretched by it, because StormView changes sprite sizes and
    // not the parent's scale.
    engine::GameObject& rim = scene.CreateObject("Storm Rim", &storm);
    stormView.rim =
        &Baked(rim, Picture(g, "warzone/storm_rim", StormRimRecipe), glm::vec2(1.0f), FX_ORDER - 1);
    stormView.rim->SetEnabled(false);

    auto& pads = root.AddComponent<WarzonePads>();
    pads.controller = &controller;
    // The outer walls follow from the shape alone, so they are worked out once and then built
    // again under each map beside that map's own walls.
    const std::vector<tank_arena::Wall> outer = arena.shape.OuterWalls();
    const engine::Sprite* crate = Picture(g, "warzone/crate", CrateRecipe);
    const engine::Sprite* charge = Picture(g, "warzone/charge", ChargeRecipe);
    const engine::Sprite* glow = Picture(g, "warzone/glow", GlowRecipe);
    // Each map is a complete object of its own, with floor, walls, pads, boxes and charges as
    // children, so switching the map object on or off takes its whole content along.
    for (std::size_t i = 0; i < arena.maps.size(); ++i) {
        const WarzoneMap& m = arena.maps[i];
        engine::GameObject& map = scene.CreateObject(fmt::format("Map {}", i), &root);
        BackdropUnder(map, camera, frame.half * 2.0f, m.look.backdrop, Mix(m.look.backdrop, OUTLINE, 0.6f));
        engine::GameObject& floor = scene.CreateObject("Floor", &map);
        const tank_arena::Shape shape = arena.shape;
        // The index in the name gives each map a picture of its own. The recipe captures the shape
        // and the map by value, so it holds no reference to the arena passed in.
        Baked(floor,
              Picture(g, fmt::format("warzone/floor_{}", i),
                      [shape, m] { return tank_arena::FloorRecipe(shape, m.look, m.walls); }),
              frame.half * 2.0f, FLOOR_ORDER);
        engine::GameObject& walls = scene.CreateObject("Walls", &map);
        tank_arena::BuildWalls(scene, walls, outer);
        tank_arena::BuildWalls(scene, walls, m.walls);
        WarzoneGroupMap group;
        group.map = &map;
        for (std::size_t s = 0; s < 4; ++s) {
            // The tank's start and its pad come from the same spawn point, so they can't drift
            // apart.
            group.posSpawnPlayer[s] = glm::vec3(m.spawn[s], 0.0f);
            engine::GameObject& pad = scene.CreateObject(fmt::format("Pad {}", s + 1), &map);
            pad.transform().SetLocalPosition(m.spawn[s]);
            auto& sr = Baked(
                pad,
                Picture(g, fmt::format("warzone/pad_{}", s), [s] { return PadRecipe(static_cast<int>(s)); }),
                {1.2f, 1.2f}, PAD_ORDER);
            sr.color = SEAT_FIRST[s];
            // The pads of different maps go into one list under the same seat number, so
            // WarzonePads tints those of inactive maps as well.
            pads.pads.emplace_back(s, &sr);
        }
        group.botLeft = glm::vec3(m.botLeft, 0.0f);
        group.topRight = glm::vec3(m.topRight, 0.0f);
        for (std::size_t k = 0; k < m.boxes.size(); ++k) {
            engine::GameObject& o = scene.CreateObject(fmt::format("Box {}", k + 1), &map);
            o.transform().SetLocalPosition(m.boxes[k]);
            o.SetTag(tags.wall);
            // The collider is the full BOX_SIZE. The crate's body fills 108 of its picture's 128
            // px, so a picture of 1.08 * BOX_SIZE draws it about 0.91 * BOX_SIZE wide, slightly
            // inside the collider, outline aside.
            o.AddComponent<engine::BoxCollider2D>().SetSize(glm::vec2(WarzoneArena::BOX_SIZE));
            auto& box = o.AddComponent<WarzoneBox>();
            box.startPos = glm::vec3(m.boxes[k], 0.0f);
            box.boxFx = &content.splinters;
            box.controller = &controller;
            Baked(o, crate, glm::vec2(WarzoneArena::BOX_SIZE * 1.08f), PIECE_ORDER);
            // Boxes of all maps share this one list, so an entry may belong to a map that is
            // switched off. The same goes for nTNs below.
            controller.boxes.push_back(&box);
        }
        for (std::size_t k = 0; k < m.charges.size(); ++k) {
            engine::GameObject& o = scene.CreateObject(fmt::format("Charge {}", k + 1), &map);
            o.transform().SetLocalPosition(m.charges[k]);
            // The barrel's body is also 108 of 128 px: in a picture of 2.3 radii it comes out
            // about 1.94 radii wide, close to the collider's 2.
            o.AddComponent<engine::CircleCollider2D>().SetRadius(WarzoneArena::CHARGE_RADIUS);
            auto& n = o.AddComponent<WarzoneNTN>();
            n.startPos = glm::vec3(m.charges[k], 0.0f);
            n.explosive = &content.bigBlast;
            n.controller = &controller;
            engine::GameObject& look = scene.CreateObject("Look", &o);
            // The clip sits on a child with the barrel's picture, and the glow is a child of that,
            // so the looks are kept apart from the collider and the fuse on the parent.
            auto& clip = look.AddComponent<NTNClip>();
            engine::GameObject& halo = scene.CreateObject("Glow", &look);
            // One order below the barrel, so only the part reaching past it is seen. The disc is
            // 112 of 128 px in a picture of 3.4 radii, which puts its edge at about 1.5 radii.
            clip.flash = &Baked(halo, glow, glm::vec2(WarzoneArena::CHARGE_RADIUS * 3.4f), PIECE_ORDER - 1);
            clip.flash->color = {1.0f, 0.35f, 0.2f, 0.3f};
            clip.body = &Baked(look, charge, glm::vec2(WarzoneArena::CHARGE_RADIUS * 2.3f), PIECE_ORDER);
            n.animation = &clip;
            // Called once the start position, controller and clip are linked, and before the map
            // is switched off.
            n.OnShow();
            controller.nTNs.push_back(&n);
        }
        // Maps start switched off.
        map.SetActive(false);
        // Groups are added in arena order, so an index into groupMaps is also the index of the map
        // in the arena.
        controller.groupMaps.push_back(group);
    }
    // Pictures are fetched once here and the templates capture the pointers, so making a rocket or
    // tank from a template doesn't look them up again.
    const engine::Sprite* rocketArt = Picture(g, "warzone/rocket", RocketRecipe);
    const engine::Sprite* laserArt = Picture(g, "warzone/laser", LaserRecipe);
    const engine::Sprite* bubbleArt = Picture(g, "warzone/bubble", BubbleRecipe);
    const engine::Prefab* burst = &content.rocketBurst;
    content.rocketTemplate = engine::Prefab{"Warzone Rocket", [rocketArt, burst](engine::GameObject& o) {
                                                o.SetTag(framework::ObjectTags::Tags().bullet);
                                                o.SetLayer(ROCKET_LAYER);
                                                auto& b = o.AddComponent<WarzoneBullet>();
                                                // The radius of 0.13 stays just inside the 0.28 wide
                                                // picture. As a trigger the rocket reports what it
                                                // touches without pushing it.
                                                engine::ColliderDef c = engine::ColliderDef::Circle(0.13f);
                                                c.isTrigger = true;
                                                // The arena is seen from above, so gravity is off.
                                                // Frozen rotation keeps the rocket's nose on its
                                                // launch heading. The push is a fixed FORCE, so a
                                                // different mass would change the flying speed.
                                                b.rb = &engine::AddBody(o, {.mass = 1.0f,
                                                                            .gravityScale = 0.0f,
                                                                            .freezeRotation = true,
                                                                            .isBullet = true,
                                                                            .sleepingAllowed = false,
                                                                            .colliders = {c}});
                                                b.bulletFx = burst;
                                                engine::GameObject& look = o.scene().CreateObject("Look", &o);
                                                Baked(look, rocketArt, {0.28f, 0.56f}, ROCKET_ORDER);
                                            }};
    for (int k = 0; k < WARZONE_ITEM_KINDS; ++k) {
        // The loop number is the enum value, so a template's place in the array is also its type.
        // A new kind needs its enum value, WARZONE_ITEM_KINDS and a case in ItemRecipe.
        const auto type = static_cast<TypeWarzoneItem>(k);
        const engine::Sprite* art =
            Picture(g, fmt::format("warzone/item_{}", k), [type] { return ItemRecipe(type); });
        content.itemTemplates[static_cast<std::size_t>(k)] =
            engine::Prefab{fmt::format("Warzone Item {}", k), [art, type](engine::GameObject& o) {
                               o.SetTag(framework::ObjectTags::Tags().item);
                               o.SetLayer(framework::Layers::ITEM_LAYER);
                               auto& it = o.AddComponent<WarzoneItem>();
                               it.type = type;
                               // A plain trigger: a pick-up lies still, and a body that never
                               // sleeps would cost the physics step its own island every step.
                               engine::ColliderDef c = engine::ColliderDef::Circle(0.32f);
                               c.isTrigger = true;
                               engine::AddCollider(o, c);
                               engine::GameObject& look = o.scene().CreateObject("Icon", &o);
                               it.icon = &Baked(look, art, {0.75f, 0.75f}, ITEM_ORDER);
                           }};
    }
    // The indices follow TypeWarzoneItem: 0 rocket, 1 health, 2 shield. Reordering the enum would
    // hand the controller the wrong templates.
    controller.rocket = &content.itemTemplates[0];
    controller.health = &content.itemTemplates[1];
    controller.shield = &content.itemTemplates[2];

    // The tank template is stored inside content and also refers to its other members, so it
    // captures a pointer to content. That holds as long as content lives, which is as long as the
    // root does.
    WarzoneContent* t = &content;
    content.playerTemplate =
        engine::Prefab{"Warzone Tank", [t, rocketArt, laserArt, bubbleArt](engine::GameObject& o) {
                           engine::Scene& s = o.scene();
                           auto& p = o.AddComponent<WarzonePlayer>();
                           framework::PlayerBodySpec bodyShape;
                           bodyShape.radius = 0.46f;
                           bodyShape.look.tank = true;
                           bodyShape.look.scale = 0.95f;
                           bodyShape.look.sortingOrder = TANK_ORDER;
                           const framework::PlayerBody body = framework::BuildPlayerBody(o, p, bodyShape);
                           p.rb = body.rb;
                           // The launcher turned a quarter: its right is the tank's facing.
                           engine::GameObject& weapon = s.CreateObject("Weapon", &o);
                           // A turn of 90 degrees lays the weapon's x axis along the tank's up, so
                           // the x offsets of its children below are distances ahead of the tank.
                           weapon.transform().SetLocalRotation(90.0f);
                           engine::GameObject& muzzle = s.CreateObject("Muzzle", &weapon);
                           // At 0.7 ahead the muzzle clears the tank: the body radius of 0.46 plus
                           // the rocket's 0.13 makes 0.59. A larger tank or rocket needs the
                           // muzzle moved out too.
                           muzzle.transform().SetLocalPosition({0.7f, 0.0f});
                           engine::GameObject& laser = s.CreateObject("Laser", &weapon);
                           // The beam is 4 long and centred at 2.9, so it runs from 0.9 to 4.9
                           // ahead of the tank and starts beyond the muzzle.
                           laser.transform().SetLocalPosition({2.9f, 0.0f});
                           p.laserSprite = &Baked(laser, laserArt, {4.0f, 0.12f}, LASER_ORDER);
                           engine::GameObject& held = s.CreateObject("Rocket", &weapon);
                           held.transform().SetLocalPosition({0.1f, 0.0f});
                           // The rocket's picture points up, so this turn cancels the weapon's 90
                           // degrees and leaves the nose pointing along the tank's facing.
                           held.transform().SetLocalRotation(-90.0f);
                           Baked(held, rocketArt, {0.26f, 0.52f}, TANK_ORDER + 5);
                           // The muzzle, laser and held rocket belong to this one tank, while the
                           // rocket template is shared by the tanks made here.
                           p.weapon.bulletHolder = &muzzle.transform();
                           p.weapon.bullet = &t->rocketTemplate;
                           p.weapon.laser = &laser;
                           p.weapon.bulletStart = &held;
                           // Must follow the two links above: SetActiveBullet skips null objects,
                           // so an earlier call would leave the line and the rocket showing.
                           p.weapon.SetActiveBullet(false);
                           engine::GameObject& shield = s.CreateObject("Shield", &o);
                           // 1.5 across around a body of 0.92, and ordered above the tank and its
                           // held rocket.
                           Baked(shield, bubbleArt, {1.5f, 1.5f}, SHIELD_ORDER);
                           shield.SetActive(false);
                           p.shieldObj = &shield;
                           p.restoreHealthFx = &t->healthFx;
                           p.rocketFx = &t->rocketFx;
                           p.shieldFx = &t->shieldFx;
                           p.deathFx = &t->deathBlast;
                       }};
    controller.player = &content.playerTemplate;
    // Made ahead of each match, so that steady play takes them without allocating.
    controller.ReserveInPool(content.rocketTemplate, 8);
    // Reserves room in the controller's own lists, so that adding up to 8 rockets and 16 pick-ups
    // doesn't make them reallocate.
    controller.rockets.reserve(8);
    controller.items.reserve(16);
    controller.ReserveInPool(content.rocketBurst, 8);
    controller.ReserveInPool(content.rocketFx, 8);
    controller.ReserveInPool(content.itemTemplates[0], 8);
    controller.ReserveInPool(content.itemTemplates[1], 4);
    controller.ReserveInPool(content.itemTemplates[2], 4);
    controller.ReserveInPool(content.splinters, 4);
    controller.ReserveInPool(content.bigBlast, 4);
    controller.ReserveInPool(content.healthFx, 4);
    controller.ReserveInPool(content.shieldFx, 4);
    controller.ReserveInPool(content.deathBlast, 4);
    return controller;
}

// The loaded arena is a temporary that lives until BuildWarzone returns, which is why nothing
// built there may keep a reference into it.
core::GamePlay& MakeWarzone(const framework::MatchContext& context, engine::GameObject& parent) {
    return BuildWarzone(context, parent, WarzoneArena::Load());
}

// Draws a small picture of a map without building any scene objects. It loads the arena on each
// call, and an index below 0 or past the last map gives an empty recipe.
engine::ShapeRecipe WarzoneMapIcon(int map) {
    const WarzoneArena arena = WarzoneArena::Load();
    if (map < 0 || map >= static_cast<int>(arena.maps.size())) return {};
    const WarzoneMap& m = arena.maps[static_cast<std::size_t>(map)];
    return tank_arena::MapIcon(
        arena.shape, m.look, m.walls, [&m](engine::ShapeRecipe& r, const tank_arena::Frame& f) {
            const Color wood{0.78f, 0.52f, 0.28f, 1.0f};
            // Px turns an arena position into icon pixels, while sizes are multiplied by ppu, so
            // boxes and charges keep their true proportions to the map.
            for (const glm::vec2 b : m.boxes)
                r.Add(P::RoundedBox(f.Px(b), glm::vec2(WarzoneArena::BOX_SIZE) * f.ppu, 2.0f), wood, 2.0f,
                      OUTLINE);
            for (const glm::vec2 c : m.charges)
                r.Add(P::Circle(f.Px(c), WarzoneArena::CHARGE_RADIUS * f.ppu), palette::RED, 2.0f, OUTLINE);
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 c = f.Px(m.spawn[static_cast<std::size_t>(k)]);
                r.Add(P::RoundedBox(c, glm::vec2(0.9f) * f.ppu, 5.0f), SEAT_FIRST[k], 2.5f, OUTLINE);
                // The barrel is 0.5 long and centred 0.4 above the tank's middle, since minus y is
                // up in the picture. It spans 0.15 to 0.65, so 0.2 of it sticks out past the
                // hull's edge at 0.45.
                r.Add(P::RoundedBox(c + glm::vec2(0, -0.4f * f.ppu), glm::vec2(0.16f, 0.5f) * f.ppu, 2.0f),
                      OUTLINE);
            }
        });
}

}  // namespace minigames
