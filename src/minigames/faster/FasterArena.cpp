// Builds Faster's table: the room and the table baked into one picture, the slot box with its
// pictures, the four seats' mats and the four hands.
#include <fmt/format.h>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <string>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "minigames/faster/FasterAI.h"
#include "minigames/faster/FasterBox.h"
#include "minigames/faster/FasterController.h"
#include "minigames/faster/FasterGame.h"
#include "minigames/faster/FasterPlayer.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit in the room picture; the smaller pictures each set their own scale.
constexpr float PPU = 48.0f;
// Mats lie under the box and the box under the hands. Offsets from these place the rest: the done
// ring at 9, the stun stars at 22 and the take picture at 25.
constexpr int MAT_ORDER = -20;
constexpr int BOX_ORDER = 10;
constexpr int HAND_ORDER = 20;

// The values here are the defaults; LoadArena replaces those that the arena data gives.
struct FasterArenaData {
    float tableRadius = 4.4f;
    // Each seat's hand rests this far from the box along its diagonal; a slap reaches
    // 0.8 x slapLength toward it and touches the box within touchDistance of its centre.
    float handDistance = 3.0f;
    float slapLength = 2.5f;
    // The three distances must fit together: by default a hand at 3.0 reaches 0.8 x 2.5 = 2.0 and
    // ends 1.0 from the centre, inside 1.3. Moving the hands out to 4.0 alone would end the slap
    // at 2.0, short of the box.
    float touchDistance = 1.3f;
    float boxSize = 1.8f;
    Color floor{0.55f, 0.36f, 0.24f, 1.0f};
    Color floorAlt{0.49f, 0.31f, 0.20f, 1.0f};
    Color table{0.20f, 0.55f, 0.38f, 1.0f};
    Color tableRim{0.62f, 0.40f, 0.22f, 1.0f};
};

FasterArenaData LoadArena() {
    using arena::ColorOf;
    using arena::Float;
    FasterArenaData a;
    // Without arena data the defaults stand. Each read passes the present value as its fallback,
    // so a partial file changes only the entries it has.
    if (const auto j = arena::Load("faster")) {
        // The limits keep the drawing sound: the decorative ring is drawn 0.35 inside this radius,
        // so even the smallest table leaves it 2.15.
        a.tableRadius = std::clamp(Float(*j, "tableRadius", a.tableRadius), 2.5f, 4.8f);
        a.handDistance = std::clamp(Float(*j, "handDistance", a.handDistance), 1.5f, 4.5f);
        a.slapLength = std::max(0.1f, Float(*j, "slapLength", a.slapLength));
        a.touchDistance = std::max(0.1f, Float(*j, "touchDistance", a.touchDistance));
        a.boxSize = std::clamp(Float(*j, "boxSize", a.boxSize), 0.6f, 3.0f);
        a.floor = ColorOf(*j, "floor", a.floor);
        a.floorAlt = ColorOf(*j, "floorAlt", a.floorAlt);
        a.table = ColorOf(*j, "table", a.table);
        a.tableRim = ColorOf(*j, "tableRim", a.tableRim);
    }
    return a;
}

// Seat s sits toward its own corner of the screen: 0 bottom left, 1 top left, 2 top right,
// 3 bottom right, as its tap button.
constexpr std::array<glm::vec2, 4> SEAT_DIR{
    glm::vec2{-0.8f, -0.6f}, {-0.8f, 0.6f}, {0.8f, 0.6f}, {0.8f, -0.6f}};
// The rotation whose up axis points from the seat to the box.
float FacingBox(glm::vec2 dir) { return glm::degrees(std::atan2(dir.x, -dir.y)); }

// The room is laid out in world units around the centre of the view, and Px turns those points
// into picture pixels. Lengths do not go through Px and are multiplied by PPU instead.
constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }

// Paints from the bottom up, as each added layer covers the earlier ones: floor, boards, table
// shadow, rim, felt, slap lanes and the pad under the box.
ShapeRecipe RoomRecipe(const FasterArenaData& a) {
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    r.Add(ShapePrimitive::RoundedBox(Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), a.floor);
    // Floor boards.
    engine::ShapeLayer* boards = nullptr;
    for (int k = 0; k < 12; ++k) {
        // Rows are 0.9 apart, from y = -4.55 to 5.35, and each board is 0.82 high, which leaves a
        // gap of 0.08 where the floor colour shows through.
        const float y = -5.0f + k * 0.9f + 0.45f;
        // Odd rows are shifted by 1.1 units, about 53 pixels. The extra 200 pixels of width give
        // 100 on each side, so the shift never uncovers an edge.
        const ShapePrimitive b =
            ShapePrimitive::RoundedBox(Px({(k % 2) * 1.1f, y}), {VIEW_W * PPU + 200.0f, 0.82f * PPU}, 6.0f);
        // The first board creates the layer and the others join it as shapes, sharing one fill and
        // outline. The pointer is used only inside this loop, where no other layer is added.
        if (!boards) boards = &r.Add(b, a.floorAlt, 2.0f, Mix(a.floorAlt, OUTLINE, 0.4f));
        else boards->shapes.push_back(b);
    }
    // Has the same radius as the rim drawn over it, so only the part moved by the offset and the
    // soft edge stay visible.
    engine::ShapeLayer& shadow =
        r.Add(ShapePrimitive::Circle(Px({0, 0}), (a.tableRadius + 0.25f) * PPU), SHADOW);
    shadow.offset = {0, 12};
    shadow.softness = 10.0f;
    r.Add(ShapePrimitive::Circle(Px({0, 0}), (a.tableRadius + 0.25f) * PPU), a.tableRim, 5.0f, OUTLINE);
    engine::ShapeLayer& felt =
        r.Add(ShapePrimitive::Circle(Px({0, 0}), a.tableRadius * PPU), a.table, 3.0f, OUTLINE);
    felt.gradient = true;
    felt.fillBottom = Mix(a.table, OUTLINE, 0.2f);
    r.Add(ShapePrimitive::Ring(Px({0, 0}), (a.tableRadius - 0.35f) * PPU, 0.06f * PPU),
          Mix(a.table, engine::colors::White, 0.3f));
    // The pad under the box and the slap lanes toward it.
    for (glm::vec2 d : SEAT_DIR)
        r.Add(
            ShapePrimitive::Capsule(Px(d * (a.boxSize * 0.7f)), Px(d * (a.handDistance - 0.4f)), 0.34f * PPU),
            Mix(a.table, OUTLINE, 0.12f));
    // Added after the lanes to cover their inner ends: with a box of 1.8 the lanes start 1.26 from
    // the centre, while the pad's radius is 1.71.
    r.Add(ShapePrimitive::Circle(Px({0, 0}), a.boxSize * 0.95f * PPU), Mix(a.table, OUTLINE, 0.25f), 3.0f,
          OUTLINE);
    return r;
}

// The box's face for one result, drawn so that it reads the same from every edge: one coin in
// the middle, two on a diagonal, three in a ring, or a round bomb.
ShapeRecipe BoxRecipe(FasterBoxType type) {
    ShapeRecipe r;
    r.width = r.height = 128;
    // Drawn as 1.8 units wide, the default boxSize; MakeFaster passes the loaded size when it
    // places the picture.
    r.pixelsPerUnit = 128.0f / 1.8f;
    r.Add(ShapePrimitive::RoundedBox({64, 68}, {118, 118}, 26.0f), SHADOW).softness = 5.0f;
    engine::ShapeLayer& face =
        r.Add(ShapePrimitive::RoundedBox({64, 64}, {118, 118}, 26.0f),
              type == FasterBoxType::Bomb ? Color{1.0f, 0.86f, 0.84f, 1.0f} : Color{1.0f, 0.97f, 0.88f, 1.0f},
              6.0f, OUTLINE);
    face.gradient = true;
    face.fillBottom =
        type == FasterBoxType::Bomb ? Color{0.96f, 0.70f, 0.68f, 1.0f} : Color{0.94f, 0.88f, 0.72f, 1.0f};
    const Color gold{1.0f, 0.80f, 0.18f, 1.0f};
    // The inner ring and the highlight are given as shares of the radius, so the three coin sizes
    // keep the same look.
    auto coin = [&](glm::vec2 c, float rad) {
        r.Add(ShapePrimitive::Circle(c, rad), gold, 4.0f, OUTLINE);
        r.Add(ShapePrimitive::Ring(c, rad * 0.62f, 3.0f), Color{0.85f, 0.56f, 0.08f, 1.0f});
        r.Add(ShapePrimitive::Ellipse(c + glm::vec2(-rad * 0.35f, -rad * 0.4f), {rad * 0.3f, rad * 0.18f},
                                      -30.0f),
              Color{1.0f, 1.0f, 1.0f, 0.7f});
    };
    switch (type) {
        case FasterBoxType::OneCoin: coin({64, 64}, 30); break;
        case FasterBoxType::TwoCoin:
            // The centres are 40 pixels apart on each axis, about 57 along the diagonal, so two
            // coins of radius 22 do not touch.
            coin({44, 44}, 22);
            coin({84, 84}, 22);
            break;
        case FasterBoxType::ThreeCoin:
            for (int k = 0; k < 3; ++k) {
                // Gives -90, 30 and 150 degrees. As y grows downward in the picture, the first
                // coin is at the top, at (64, 39). Neighbours are about 47 pixels apart, more than
                // two radii of 20.
                const float ang = glm::radians(-90.0f + 120.0f * k);
                coin({64 + std::cos(ang) * 27, 66 + std::sin(ang) * 27}, 20);
            }
            break;
        case FasterBoxType::Bomb:
            // The body goes first, so that the shine, the cap and the spark are painted on top of
            // it.
            r.Add(ShapePrimitive::Circle({64, 68}, 32), Color{0.18f, 0.17f, 0.22f, 1.0f}, 5.0f, OUTLINE);
            r.Add(ShapePrimitive::Ellipse({52, 56}, {9, 6}, -35.0f), Color{1.0f, 1.0f, 1.0f, 0.45f});
            r.Add(ShapePrimitive::RoundedBox({64, 34}, {18, 12}, 3.0f), Color{0.45f, 0.45f, 0.5f, 1.0f}, 3.0f,
                  OUTLINE);
            r.Add(ShapePrimitive::Star({64, 22}, 8, 14, 6), Color{1.0f, 0.6f, 0.15f, 1.0f}, 3.0f, OUTLINE);
            break;
    }
    return r;
}

// A wide soft ring lies under a narrow sharp one of the same radius, which gives a glow on both
// sides of the line. The width of 2.6 units agrees with the default box, 1.8 x 1.45 = 2.61.
ShapeRecipe RingRecipe() {
    ShapeRecipe r;
    r.width = r.height = 160;
    r.pixelsPerUnit = 160.0f / 2.6f;
    engine::ShapeLayer& glow = r.Add(ShapePrimitive::Ring({80, 80}, 66, 18), engine::colors::White);
    glow.softness = 8.0f;
    r.Add(ShapePrimitive::Ring({80, 80}, 66, 8), engine::colors::White, 3.0f, OUTLINE);
    return r;
}

ShapeRecipe HandRecipe() {
    // An open hand seen from above, fingers up (toward the box); white, tinted in the seat colour.
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f / 1.2f;
    const Color skin = engine::colors::White;
    r.Add(ShapePrimitive::RoundedBox({64, 84}, {70, 62}, 26.0f), SHADOW).softness = 6.0f;
    // The four fingers and the thumb share one layer. The palm is added afterwards and hides where
    // they join it, and the cuff in turn covers the lower edge of the palm.
    engine::ShapeLayer& fingers =
        r.Add(ShapePrimitive::Capsule({40, 50}, {40, 22}, 10.0f), skin, 5.0f, OUTLINE);
    fingers.shapes.push_back(ShapePrimitive::Capsule({56, 46}, {56, 14}, 10.0f));
    fingers.shapes.push_back(ShapePrimitive::Capsule({72, 46}, {72, 14}, 10.0f));
    fingers.shapes.push_back(ShapePrimitive::Capsule({88, 50}, {88, 24}, 10.0f));
    fingers.shapes.push_back(ShapePrimitive::Capsule({98, 84}, {114, 66}, 10.0f));
    engine::ShapeLayer& palm =
        r.Add(ShapePrimitive::RoundedBox({64, 78}, {66, 58}, 24.0f), skin, 5.0f, OUTLINE);
    palm.gradient = true;
    palm.fillBottom = {0.82f, 0.82f, 0.86f, 1.0f};
    // The sleeve cuff.
    r.Add(ShapePrimitive::RoundedBox({64, 114}, {58, 22}, 8.0f), {0.92f, 0.92f, 0.95f, 1.0f}, 5.0f, OUTLINE);
    return r;
}

// Both circles are white so that a tint gives the seat's colour, while the dark emblem lets seats
// be told apart by shape too.
ShapeRecipe EmblemMatRecipe(int seat) {
    // A seat's mat with its emblem (white, tinted in the seat colour; the emblem stays dark).
    ShapeRecipe r;
    r.width = r.height = 96;
    r.pixelsPerUnit = 96.0f / 1.3f;
    r.Add(ShapePrimitive::Circle({48, 48}, 42), engine::colors::White, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::Ring({48, 48}, 32, 4), Color{1.0f, 1.0f, 1.0f, 0.5f});
    const glm::vec2 c{48, 48};
    const Color ink = OUTLINE;
    r.Add(SeatEmblem(seat, c, 14.0f), ink);
    return r;
}

ShapeRecipe StunRecipe() {
    ShapeRecipe r;
    r.width = r.height = 128;
    r.pixelsPerUnit = 128.0f / 1.5f;
    for (int k = 0; k < 5; ++k) {
        // Five stars, 72 degrees apart on a circle of radius 46. With their own 13 they reach 59
        // from the centre, inside the picture's half width of 64.
        const float ang = glm::radians(72.0f * k);
        r.Add(ShapePrimitive::Star({64 + std::cos(ang) * 46, 64 + std::sin(ang) * 46}, 5, 13, 6),
              Color{1.0f, 0.9f, 0.3f, 1.0f}, 3.0f, OUTLINE);
    }
    return r;
}

// Draws a small table for the map choice. Only the floor and felt colours follow the arena data;
// the layout, the box and the seat colours are fixed.
ShapeRecipe MapIconRecipe(const FasterArenaData& a) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), a.floor, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({160, 100}, 84), a.table, 5.0f, OUTLINE);
    r.Add(ShapePrimitive::RoundedBox({160, 100}, {46, 46}, 10.0f), {1.0f, 0.97f, 0.88f, 1.0f}, 4.0f, OUTLINE);
    r.Add(ShapePrimitive::Circle({160, 100}, 12), {1.0f, 0.80f, 0.18f, 1.0f}, 3.0f, OUTLINE);
    const Color seats[4] = {
        {0.10f, 0.50f, 0.96f, 1}, {1.0f, 0.55f, 0.10f, 1}, {1.0f, 0.88f, 0.20f, 1}, {0.90f, 0.32f, 0.62f, 1}};
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 d = SEAT_DIR[static_cast<std::size_t>(s)];
        // Subtracting y turns world up into picture up: seat 0, with direction (-0.8, -0.6), lands
        // at (104, 142), which is the bottom left.
        r.Add(ShapePrimitive::Circle({160 + d.x * 70, 100 - d.y * 70}, 15), seats[s], 4.0f, OUTLINE);
    }
    return r;
}

}  // namespace

// Builds the whole object tree under one root and wires the parts together by pointers. The box
// comes before the seats because the loop over the seats stores each mat's knot in it.
core::GamePlay& MakeFaster(const framework::MatchContext& context, engine::GameObject& parent) {
    const FasterArenaData a = LoadArena();
    engine::Scene& scene = parent.scene();
    engine::Graphics* g = engine::Graphics::Of(scene);

    engine::GameObject& root = scene.CreateObject("Faster", &parent);
    auto& controller = root.AddComponent<FasterController>();
    controller.Attach(context, FASTER);
    ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    engine::GameObject& room = scene.CreateObject("Table", &root);
    // Sorted ten below the room picture, so its gradient shows only where that picture does not
    // cover the view.
    auto& back = room.AddComponent<engine::GradientBackdrop>();
    back.top = a.floor;
    back.bottom = a.floorAlt;
    back.sortingOrder = FLOOR_ORDER - 10;
    // The recipe captures its own copy of the arena data, so it does not depend on this function's
    // local.
    Baked(room, Picture(g, "faster/room", [a] { return RoomRecipe(a); }), {VIEW_W, VIEW_H}, FLOOR_ORDER);

    engine::GameObject& boxObject = scene.CreateObject("Box", &root);
    auto& box = boxObject.AddComponent<FasterBox>();
    // The index is the numeric value of the box type, so sprites[k] holds the face of type k.
    // Changing the order of that enum also changes which face sits in which slot.
    for (int k = 0; k < 4; ++k)
        box.sprites[static_cast<std::size_t>(k)] = Picture(
            g, fmt::format("faster/box_{}", k), [k] { return BoxRecipe(static_cast<FasterBoxType>(k)); });
    box.sprite = &Baked(boxObject, box.sprites[0], glm::vec2(a.boxSize), BOX_ORDER);
    engine::GameObject& ring = scene.CreateObject("Done", &boxObject);
    // A child of the box, drawn one order below it; at 1.45 times its size the ring stays visible
    // around the edge.
    box.doneRing =
        &Baked(ring, Picture(g, "faster/ring", RingRecipe), glm::vec2(a.boxSize * 1.45f), BOX_ORDER - 1);
    ring.SetActive(false);
    // Attached to the root instead of the box, so it does not move or scale with the box, and
    // sorted above both the hands and the stun stars.
    engine::GameObject& take = scene.CreateObject("Take", &root);
    box.scoreTxt = &Baked(take, box.sprites[0], glm::vec2(a.boxSize * 0.7f), HAND_ORDER + 5);
    take.SetActive(false);
    controller.box = &box;

    const engine::Sprite* handSprite = Picture(g, "faster/hand", HandRecipe);
    const engine::Sprite* stunSprite = Picture(g, "faster/stun", StunRecipe);
    // One index s ties a seat together: its direction, mat picture, knot in the box and place in
    // fasterPlayers must all agree.
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 d = SEAT_DIR[static_cast<std::size_t>(s)];
        // Seat 0 at (-0.8, -0.6) gives atan2(-0.8, 0.6), about -53 degrees, which turns the up
        // axis to (0.8, 0.6), straight at the box.
        const float facing = FacingBox(d);
        // The seat's mat under its hand.
        engine::GameObject& mat = scene.CreateObject(fmt::format("Mat {}", s + 1), &root);
        // The directions have length 1, so a factor is a true distance. For seat 2 the mat lies at
        // (3.2, 2.4), one unit behind the hand at (2.4, 1.8).
        mat.transform().SetPosition(d * (a.handDistance + 1.0f));
        mat.transform().SetRotation(facing);
        auto& matSr =
            Baked(mat, Picture(g, fmt::format("faster/mat_{}", s), [s] { return EmblemMatRecipe(s); }),
                  {1.3f, 1.3f}, MAT_ORDER);
        box.knots[static_cast<std::size_t>(s)] = &mat.AddComponent<FasterKnot>();

        engine::GameObject& o = scene.CreateObject(fmt::format("Faster Player {}", s + 1), &root);
        o.transform().SetPosition(d * a.handDistance);
        o.transform().SetRotation(facing);
        auto& p = o.AddComponent<FasterPlayer>();
        p.restPos = d * a.handDistance;
        // The negative sign points the slap from the seat to the box: seat 0 with a length of 2.5
        // gets (2.0, 1.5).
        p.multiVector = -d * a.slapLength;
        p.touchDistance = a.touchDistance;
        p.hand = &Baked(o, handSprite, {1.4f, 1.4f}, HAND_ORDER);
        engine::GameObject& stun = scene.CreateObject("Stun", &o);
        Baked(stun, stunSprite, {1.5f, 1.5f}, HAND_ORDER + 2);
        // Hidden at the start; as a child of the hand it follows the hand's position and rotation.
        stun.SetActive(false);
        p.stunFx = &stun;
        p.bot = &o.AddComponent<FasterAI>();
        // The bot needs this link back to its hand, as its FixedUpdate returns at once without a
        // player.
        p.bot->player = &p;
        // Every seat gets a bot, whoever will play it, and it stays off until it is enabled for a
        // computer seat.
        p.bot->SetEnabled(false);
        p.mat = &matSr;
        controller.fasterPlayers[static_cast<std::size_t>(s)] = &p;
    }
    return controller;
}

// Reads the arena data afresh on each call and ignores the map number, so every map gets the same
// icon.
engine::ShapeRecipe FasterMapIcon(int) { return MapIconRecipe(LoadArena()); }

}  // namespace minigames
