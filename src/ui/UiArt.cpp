/*
 * Describes the interface's pictures as layered shapes and turns them into atlas sprites on
 * demand. RegisterUiArt stores one drawing function per sprite name and draws nothing itself;
 * EnsureSprite later runs the function for a name the atlas lacks, rasterizes the result and adds
 * it, so the next request finds it there. Game icons and map thumbnails come from the game's
 * descriptor when it supplies them and from the generic drawings here otherwise. Colours fall back
 * in the same way, from descriptor or profile to fixed tables.
 */
#include "ui/UiArt.h"

#include <cmath>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameDescriptor.h"

namespace ui {

namespace {

using engine::Color;
using engine::ShapeLayer;
using engine::ShapeRecipe;
using P = engine::ShapePrimitive;
using glm::vec2;
using palette::INK;
using palette::WHITE;

using framework::tile_art::OUT;

using framework::tile_art::Layer;
using framework::tile_art::Shade;

ShapeRecipe Sized(int w, int h) {
    ShapeRecipe r;
    r.width = w;
    r.height = h;
    return r;
}

// Linear blend of all the channels, alpha included: t = 0 gives a and t = 1 gives b. t isn't
// clamped, so callers keep it within 0..1.
Color Mix(Color a, Color b, float t) { return a + (b - a) * t; }

// The icon of a game still to come (a built game's is its descriptor's).
ShapeRecipe GameIcon(int g) {
    // The cases below add their layers on top of this coloured base, and their drawings are laid
    // out around the point 80, 80.
    ShapeRecipe r = framework::tile_art::Base(GameColor(g));
    const Color grey{0.80f, 0.82f, 0.86f, 1.0f};
    switch (g) {
        case 5: {  // four coloured floor tiles
            // Centres at 58 and 102 with sides of 40 cover 38..78 and 82..122, which leaves a gap
            // of 4 centred on 80.
            Layer(r, {P::RoundedBox({58, 58}, {40, 40}, 8)}, palette::RED, OUT);
            Layer(r, {P::RoundedBox({102, 58}, {40, 40}, 8)}, palette::GOLD, OUT);
            Layer(r, {P::RoundedBox({58, 102}, {40, 40}, 8)}, palette::BLUE, OUT);
            Layer(r, {P::RoundedBox({102, 102}, {40, 40}, 8)}, palette::GREEN, OUT);
            break;
        }
        case 6: {  // throwing star
            Layer(r, {P::Star({80, 80}, 4, 50, 16, 45)}, grey, OUT);
            Layer(r, {P::Circle({80, 80}, 9)}, INK);
            break;
        }
        case 9: {  // dynamite sticks
            // The centres fall at x = 56, 80 and 104; at a width of 22 the sticks stand 2 units
            // apart.
            for (int i = 0; i < 3; ++i)
                Layer(r, {P::RoundedBox({56.0f + i * 24.0f, 94}, {22, 66}, 8)}, palette::RED, 5.0f);
            Layer(r, {P::Capsule({80, 60}, {96, 36}, 3)}, INK);
            Layer(r, {P::Star({100, 30}, 6, 16, 7)}, palette::GOLD, 4.0f);
            break;
        }
        case 12: {  // money bag
            Layer(r, {P::Circle({80, 96}, 40), P::Polygon({{62, 58}, {98, 58}, {108, 80}, {52, 80}})},
                  {0.86f, 0.70f, 0.45f, 1.0f}, OUT);
            Layer(r, {P::Capsule({62, 52}, {98, 52}, 7)}, {0.70f, 0.52f, 0.30f, 1.0f}, 5.0f);
            Layer(r, {P::Circle({80, 100}, 18)}, palette::GOLD, 5.0f);
            Layer(r, {P::RoundedBox({80, 100}, {6, 22}, 3)}, {0.80f, 0.55f, 0.10f, 1.0f});
            break;
        }
        case 17: {  // race car from above
            Layer(r,
                  {P::RoundedBox({46, 58}, {16, 26}, 5), P::RoundedBox({114, 58}, {16, 26}, 5),
                   P::RoundedBox({46, 108}, {16, 26}, 5), P::RoundedBox({114, 108}, {16, 26}, 5)},
                  INK);
            Layer(r, {P::RoundedBox({80, 84}, {60, 104}, 22)}, palette::RED, OUT);
            Layer(r, {P::RoundedBox({80, 70}, {40, 22}, 8)}, {0.70f, 0.90f, 1.0f, 1.0f}, 4.0f);
            Layer(r, {P::RoundedBox({80, 110}, {8, 26}, 3)}, WHITE);
            break;
        }
        case 18: {  // ball and hoop
            Layer(r, {P::Circle({72, 92}, 36)}, palette::ORANGE, OUT);
            Layer(r, {P::Capsule({38, 92}, {106, 92}, 2.5f), P::Capsule({72, 58}, {72, 126}, 2.5f)}, INK);
            Layer(r, {P::Ring({72, 92}, 22, 3)}, INK);
            Layer(r, {P::Capsule({96, 40}, {138, 40}, 6)}, palette::RED, 4.0f);
            break;
        }
        // Any number without a case of its own gets this picture, so a new game has an icon before
        // one is drawn for it.
        default: {  // crosshair
            Layer(r, {P::Ring({80, 80}, 40, 10)}, WHITE, 4.0f);
            Layer(r,
                  {P::Capsule({80, 26}, {80, 52}, 5), P::Capsule({80, 108}, {80, 134}, 5),
                   P::Capsule({26, 80}, {52, 80}, 5), P::Capsule({108, 80}, {134, 80}, 5)},
                  WHITE, 3.0f);
            Layer(r, {P::Circle({80, 80}, 9)}, palette::RED, 4.0f);
            break;
        }
    }
    return r;
}

// A map thumbnail: the game's colour, a floor pattern that differs per map.
ShapeRecipe MapIcon(int g, int m) {
    ShapeRecipe r = Sized(240, 150);
    // Pulls the game's colour 28% of the way to a tint chosen by the map, so maps of one game
    // differ yet stay related. A channel of 0.5 on a white-tinted map becomes 0.5 + 0.5 * 0.28 =
    // 0.64.
    const Color base = Mix(GameColor(g),
                           m == 1   ? Color{0.2f, 0.3f, 0.5f, 1}
                           : m == 2 ? Color{1, 0.9f, 0.6f, 1}
                                    : WHITE,
                           0.28f);
    // The shadow has the card's size but sits 6 units lower (79 against 73), so only its lower
    // edge shows. It has to be added before the card to lie beneath it.
    Layer(r, {P::RoundedBox({120, 79}, {228, 138}, 26)}, {0, 0, 0, 0.28f});
    ShapeLayer& bg = Layer(r, {P::RoundedBox({120, 73}, {228, 138}, 26)}, base, OUT);
    bg.gradient = true;
    bg.fillBottom = Shade(base, 0.75f);
    const Color deco = Mix(base, WHITE, 0.45f);
    // Seeded from the game and map numbers alone, so a thumbnail comes out the same each time it
    // is drawn. Game 5, map 1 starts from 485 + 31 + 7 = 523.
    uint32_t seed = static_cast<uint32_t>(g * 97 + m * 31 + 7);
    auto next = [&seed] {
        // A linear congruential step; the unsigned product wraps modulo 2^32 by design. The result
        // uses bits 8 to 23, because the lowest bits of such a generator repeat after few steps,
        // and dividing by 65535 gives 0..1 with both ends possible.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    ShapeLayer walls;
    walls.fill = deco;
    walls.outlineWidth = 4.0f;
    walls.outline = INK;
    // Later maps look busier: 5 shapes for map 0, 7 for map 1 and 9 for map 2.
    const int n = 5 + m * 2;
    for (int i = 0; i < n; ++i) {
        // Braces evaluate left to right, so x takes the first random number and y the second;
        // parentheses wouldn't fix that order, and the pattern could change between compilers.
        // Centres fall within 30..210 by 28..118.
        const vec2 c{30 + next() * 180, 28 + next() * 90};
        // About every third shape is a circle, shifted by the map number: shapes 0 and 3 on map 0,
        // shapes 2 and 5 on map 1. A circle uses one more random number and a box two, so changing
        // this test moves the shapes that follow.
        if ((i + m) % 3 == 0) walls.shapes.push_back(P::Circle(c, 10 + next() * 10));
        else walls.shapes.push_back(P::RoundedBox(c, {20 + next() * 40, 14 + next() * 18}, 6));
    }
    r.layers.push_back(walls);
    const Color seats[4] = {DefaultSeatColor(0), DefaultSeatColor(1), DefaultSeatColor(2),
                            DefaultSeatColor(3)};
    const vec2 pos[4] = {{34, 116}, {34, 32}, {206, 32}, {206, 116}};
    // Added after the walls so the seat markers stay visible over them. Seats 0 to 3 run from the
    // bottom left corner up, across and down to the bottom right.
    for (int s = 0; s < 4; ++s) Layer(r, {P::Circle(pos[s], 11)}, seats[s], 4.0f);
    return r;
}

ShapeRecipe Ribbon(int seat) {
    ShapeRecipe r = Sized(320, 96);
    // The two tails reach under the plate added next: they end at x = 40 and start again at x =
    // 280, while the plate covers 28..292, so 12 units of each are hidden.
    Layer(r,
          {P::Polygon({{4, 30}, {40, 30}, {40, 86}, {4, 86}, {20, 58}}),
           P::Polygon({{316, 30}, {280, 30}, {280, 86}, {316, 86}, {300, 58}})},
          {0.85f, 0.85f, 0.88f, 1.0f}, 6.0f);
    Layer(r, {P::RoundedBox({160, 50}, {264, 76}, 18)}, WHITE, OUT);
    // Each seat has its own emblem, so the label reads without its colour too.
    const vec2 c{62, 50};
    switch (seat) {
        case 0: Layer(r, {P::Circle(c, 17)}, INK); break;
        case 1: Layer(r, {P::RoundedBox(c, {32, 32}, 5)}, INK); break;
        case 2:
            // Around the centre 62, 50 this gives the tip at 62, 31 and a base from 43 to 81 at y
            // = 65; y grows downwards.
            Layer(r, {P::Polygon({{c.x, c.y - 19}, {c.x + 19, c.y + 15}, {c.x - 19, c.y + 15}})}, INK);
            break;
        case 3: Layer(r, {P::Star(c, 5, 20, 9, -90)}, INK); break;
        default: break;
    }
    return r;
}

}  // namespace

// A descriptor's colour wins over the table, so the table entry of a game matters only while it
// has no descriptor. Numbers outside 0..19 with no descriptor get blue instead of reading past the
// table.
Color GameColor(int g) {
    static const Color colors[20] = {
        {0.55f, 0.38f, 0.90f, 1}, {1.00f, 0.60f, 0.20f, 1}, {0.28f, 0.74f, 0.36f, 1},
        {0.25f, 0.55f, 0.98f, 1}, {0.12f, 0.72f, 0.72f, 1}, {0.98f, 0.45f, 0.55f, 1},
        {0.72f, 0.20f, 0.28f, 1}, {0.40f, 0.78f, 1.00f, 1}, {0.45f, 0.55f, 0.25f, 1},
        {1.00f, 0.78f, 0.20f, 1}, {0.55f, 0.82f, 0.22f, 1}, {0.96f, 0.40f, 0.78f, 1},
        {0.16f, 0.55f, 0.42f, 1}, {0.30f, 0.45f, 0.85f, 1}, {0.92f, 0.92f, 0.96f, 1},
        {0.58f, 0.80f, 0.98f, 1}, {0.62f, 0.42f, 0.24f, 1}, {0.50f, 0.52f, 0.60f, 1},
        {0.95f, 0.50f, 0.18f, 1}, {0.35f, 0.45f, 0.30f, 1},
    };
    if (const framework::MiniGameDescriptor* d = framework::MiniGames::Find(static_cast<core::GameState>(g)))
        return d->color;
    return g >= 0 && g < 20 ? colors[g] : palette::BLUE;
}

// A seat outside 0..3 gets white, which keeps the index within the table.
Color DefaultSeatColor(int seat) {
    static const Color c[4] = {
        {0.10f, 0.50f, 0.96f, 1}, {1.0f, 0.55f, 0.10f, 1}, {1.0f, 0.88f, 0.20f, 1}, {0.90f, 0.32f, 0.62f, 1}};
    return seat >= 0 && seat < 4 ? c[seat] : WHITE;
}

// Looks in the atlas, then among the recipes. The drawing function runs only on a miss, and its
// cost is paid once because Add stores the sprite under the same name.
const engine::Sprite* EnsureSprite(engine::Graphics& graphics, const std::string& name) {
    if (const engine::Sprite* s = graphics.atlas().Find(name)) return s;
    const auto& entries = graphics.recipes().entries();
    auto it = entries.find(name);
    if (it == entries.end()) return nullptr;
    const ShapeRecipe recipe = it->second();
    const bool shown = graphics.fonts().available();
    // The blank bitmap keeps the recipe's width and height, and border, pivot and scale are passed
    // on either way, so layout code sees the same measures with or without a display.
    return graphics.atlas().Add(
        name, shown ? engine::Rasterize(recipe) : engine::Bitmap(recipe.width, recipe.height), recipe.border,
        recipe.pivot, recipe.pixelsPerUnit);
}

// Must run before EnsureSprite is asked for these names. The stored functions hold copies of the
// numbers they need and no reference to the catalogue's items.
void RegisterUiArt(engine::RecipeRegistry& reg, const core::GameData& games) {
    for (const core::GameDataItem& item : games.gameDataItems) {
        const int g = static_cast<int>(item.gameState);
        const framework::MiniGameDescriptor* d = framework::MiniGames::Find(item.gameState);
        if (!item.icon.empty()) {
            // A descriptor may lack tile art or map icons, so each is tested on its own and can
            // fall back separately. An empty name is skipped.
            if (d && d->tileArt) reg.Register(item.icon, d->tileArt);
            else reg.Register(item.icon, [g] { return GameIcon(g); });
        }
        for (std::size_t m = 0; m < item.mapIcons.size(); ++m) {
            if (item.mapIcons[m].empty()) continue;
            const int map = static_cast<int>(m);
            // The function keeps the descriptor's pointer and calls mapIcon when the thumbnail is
            // drawn, so the descriptor has to live as long as the registration.
            if (d && d->mapIcon) reg.Register(item.mapIcons[m], [d, map] { return d->mapIcon(map); });
            else reg.Register(item.mapIcons[m], [g, map] { return MapIcon(g, map); });
        }
    }
    for (int s = 0; s < 4; ++s)
        reg.Register("ui/name_player_" + std::to_string(s), [s] { return Ribbon(s); });
    // Seat -1 matches no emblem case, which leaves the plain label.
    reg.Register("ui/ribbon", [] { return Ribbon(-1); });
    reg.Register("ui/video", [] {
        ShapeRecipe r = Sized(96, 96);
        Layer(r, {P::RoundedBox({48, 48}, {84, 66}, 16)}, palette::RED, 6.0f);
        Layer(r, {P::Polygon({{38, 32}, {66, 48}, {38, 64}})}, WHITE);
        return r;
    });
    reg.Register("ui/close", [] {
        ShapeRecipe r = Sized(96, 96);
        Layer(r, {P::Circle({48, 48}, 42)}, palette::RED, 6.0f);
        Layer(r, {P::RoundedBox({48, 48}, {52, 14}, 6, 45), P::RoundedBox({48, 48}, {52, 14}, 6, -45)},
              WHITE);
        return r;
    });
    reg.Register("ui/badge", [] {
        ShapeRecipe r = Sized(64, 64);
        Layer(r, {P::Circle({32, 32}, 28)}, palette::RED, 5.0f);
        // The bar covers y = 15..37 and the dot 40..50, so together they read as an exclamation
        // mark.
        Layer(r, {P::RoundedBox({32, 26}, {9, 22}, 4), P::Circle({32, 45}, 5)}, WHITE);
        return r;
    });
    reg.Register("ui/focus", [] {
        ShapeRecipe r = Sized(96, 96);
        // A broad band with a dark edge on both sides, so it reads on white cards and on gold
        // buttons alike.
        ShapeLayer& l = Layer(r, {P::RoundedBox({48, 48}, {94, 94}, 30)}, palette::GOLD, 3.5f);
        // Cutting a 58 box out of the 94 box leaves a band of (94 - 58) / 2 = 18 units on each
        // side.
        l.cuts = {P::RoundedBox({48, 48}, {58, 58}, 16)};
        // The outer corners end 31 units in (1 + 30), inside the 34 border, so stretching the
        // middle 28 units doesn't distort them.
        r.border = {34, 34, 34, 34};
        return r;
    });
    reg.Register("ui/tile", [] {
        ShapeRecipe r = Sized(128, 128);
        Layer(r, {P::RoundedBox({64, 68}, {118, 116}, 26)}, {0, 0, 0, 0.3f});
        Layer(r, {P::RoundedBox({64, 61}, {118, 114}, 26)}, WHITE, OUT);
        // Borders of 40 hold the rounded corners, which end 31 units from the side; the 48 units
        // between them stretch.
        r.border = {40, 40, 40, 40};
        return r;
    });
    reg.Register("ui/bar", [] {
        ShapeRecipe r = Sized(96, 48);
        Layer(r, {P::RoundedBox({48, 24}, {90, 40}, 18)}, WHITE);
        // The corners end at 3 + 18 = 21 across and 4 + 18 = 22 down, just within the border. Only
        // 4 units of height remain to stretch.
        r.border = {22, 22, 22, 22};
        return r;
    });
    reg.Register("ui/medal", [] {
        ShapeRecipe r = Sized(200, 240);
        // The two bands cross and end at y = 110; the disc added after them starts at 150 - 76 =
        // 74 and covers their ends.
        Layer(r, {P::Polygon({{60, 10}, {100, 10}, {120, 110}, {80, 110}})}, palette::BLUE, OUT);
        Layer(r, {P::Polygon({{140, 10}, {100, 10}, {80, 110}, {120, 110}})}, palette::RED, OUT);
        ShapeLayer& l = Layer(r, {P::Circle({100, 150}, 76)}, palette::GOLD, OUT);
        l.gradient = true;
        l.fillBottom = {0.95f, 0.58f, 0.08f, 1.0f};
        Layer(r, {P::Ring({100, 150}, 56, 5)}, {1, 1, 1, 0.6f});
        Layer(r, {P::Star({100, 152}, 5, 40, 18, -90)}, WHITE, 5.0f);
        return r;
    });
    reg.Register("ui/bullet", [] {
        ShapeRecipe r = Sized(40, 72);
        Layer(r, {P::Capsule({20, 20}, {20, 52}, 14)}, palette::GOLD, 5.0f);
        Layer(r, {P::RoundedBox({20, 56}, {28, 16}, 4)}, {0.85f, 0.55f, 0.15f, 1.0f}, 4.0f);
        return r;
    });
    reg.Register("ui/flag", [] {
        ShapeRecipe r = Sized(96, 96);
        Layer(r, {P::RoundedBox({22, 52}, {8, 84}, 3)}, WHITE, 4.0f);
        Layer(r, {P::Polygon({{26, 12}, {88, 12}, {88, 54}, {26, 54}})}, WHITE, 5.0f);
        // The squares alternate over two rows, y = 15..29 and 29..43. The outer two of the lower
        // row are narrower, 8 and 6 wide, to stay within the cloth's 26..88.
        Layer(r,
              {P::RoundedBox({41, 22}, {14, 14}, 1), P::RoundedBox({69, 22}, {14, 14}, 1),
               P::RoundedBox({55, 36}, {14, 14}, 1), P::RoundedBox({83, 36}, {8, 14}, 1),
               P::RoundedBox({33, 36}, {6, 14}, 1)},
              INK);
        return r;
    });
    // One drawing serves both states, so the speaker itself can't differ between them; on adds two
    // sound waves, off a red cross.
    auto speaker = [](bool on) {
        ShapeRecipe r = Sized(96, 96);
        Layer(r, {P::Polygon({{14, 36}, {32, 36}, {54, 16}, {54, 80}, {32, 60}, {14, 60}})}, WHITE, 6.0f);
        if (on) {
            Layer(r, {P::Capsule({66, 34}, {72, 48}, 4), P::Capsule({72, 48}, {66, 62}, 4)}, WHITE, 3.0f);
            Layer(r, {P::Capsule({78, 24}, {88, 48}, 4), P::Capsule({88, 48}, {78, 72}, 4)}, WHITE, 3.0f);
        } else {
            Layer(r, {P::RoundedBox({76, 48}, {32, 9}, 4, 45), P::RoundedBox({76, 48}, {32, 9}, 4, -45)},
                  palette::RED, 3.0f);
        }
        return r;
    };
    auto note = [](bool on) {
        ShapeRecipe r = Sized(96, 96);
        Layer(r,
              {P::Ellipse({30, 72}, {14, 11}, -20), P::Ellipse({72, 62}, {14, 11}, -20),
               P::RoundedBox({41, 44}, {7, 56}, 3), P::RoundedBox({83, 34}, {7, 56}, 3),
               P::Polygon({{38, 16}, {86, 6}, {86, 22}, {38, 32}})},
              WHITE, 6.0f);
        if (!on) Layer(r, {P::RoundedBox({48, 48}, {96, 11}, 5, -40)}, palette::RED, 3.0f);
        return r;
    };
    // The drawing lambdas are locals of this function, so each registered function carries its own
    // copy.
    reg.Register("ui/sound_on", [speaker] { return speaker(true); });
    reg.Register("ui/sound_off", [speaker] { return speaker(false); });
    reg.Register("ui/music_on", [note] { return note(true); });
    reg.Register("ui/music_off", [note] { return note(false); });
    reg.Register("ui/person", [] {
        ShapeRecipe r = Sized(96, 112);
        Layer(r, {P::Circle({48, 34}, 24)}, WHITE, 6.0f);
        Layer(r, {P::Polygon({{14, 106}, {20, 74}, {48, 62}, {76, 74}, {82, 106}})}, WHITE, 6.0f);
        return r;
    });
    reg.Register("ui/confetti", [] {
        ShapeRecipe r = Sized(48, 48);
        Layer(r, {P::RoundedBox({24, 24}, {16, 36}, 5, 30)}, WHITE, 3.0f);
        return r;
    });
}

// An alpha of zero stands for no colour. The missing manager is given such a colour too, so both
// cases end in the same fallback.
engine::Color SeatColorOrDefault(int seat) {
    const core::GameManager* gm = core::GameManager::Ins;
    const engine::Color c = gm ? gm->GetColorPlayer(seat) : engine::Color{0, 0, 0, 0};
    return c.a > 0.0f ? c : DefaultSeatColor(seat);
}

}  // namespace ui
