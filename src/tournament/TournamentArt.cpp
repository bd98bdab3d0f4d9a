/*
 * Draws the tournament's pictures in code: small functions each fill a ShapeRecipe with a canvas
 * size and shapes, and EnsureTournamentArt hands those functions to the graphics under fixed
 * names. Shapes are added from back to front, so reordering the lines of a recipe changes what
 * covers what. Screens ask for a picture by its name, so a renamed picture has to be renamed there
 * too.
 */
#include "tournament/TournamentArt.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameEnums.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/TileArt.h"

namespace tournament {

namespace {

using engine::Color;
using engine::ShapeRecipe;
using P = engine::ShapePrimitive;
using framework::tile_art::Layer;
using framework::tile_art::OUT;
using framework::tile_art::Shade;
namespace palette = framework::palette;

ShapeRecipe Sized(int w, int h) {
    ShapeRecipe r;
    r.width = w;
    r.height = h;
    return r;
}

// The outline mirrors about x = 90, the middle of the canvas: 22 pairs with 158, 14 with 166, 56
// with 124. y grows downwards, so 118 is the base; a tip that moves must take its ball along.
ShapeRecipe Crown() {
    ShapeRecipe r = Sized(180, 140);
    Layer(r, {P::Polygon({{22, 118}, {14, 40}, {56, 78}, {90, 22}, {124, 78}, {166, 40}, {158, 118}})},
          palette::GOLD, OUT);
    Layer(r, {P::RoundedBox({90, 112}, {142, 22}, 6)}, Shade(palette::GOLD, 0.85f), 5.0f);
    Layer(r, {P::Circle({14, 38}, 10), P::Circle({90, 20}, 11), P::Circle({166, 38}, 10)}, palette::GOLD,
          5.0f);
    Layer(r, {P::Circle({90, 86}, 11)}, palette::RED, 4.0f);
    Layer(r, {P::Circle({52, 92}, 8), P::Circle({128, 92}, 8)}, palette::BLUE, 4.0f);
    return r;
}

// The body has the same centre and radius (19) as BulbOff's, so swapping the two pictures makes a
// light blink without moving it.
ShapeRecipe Bulb() {
    ShapeRecipe r = Sized(64, 64);
    r.Add(P::Circle({32, 32}, 30), {1.0f, 0.92f, 0.45f, 0.35f});
    Layer(r, {P::Circle({32, 32}, 19)}, {1.0f, 0.95f, 0.55f, 1.0f}, 4.0f);
    r.Add(P::Circle({26, 26}, 6), {1, 1, 1, 0.9f});
    return r;
}

ShapeRecipe LeverKnob() {
    ShapeRecipe r = Sized(120, 120);
    Layer(r, {P::Circle({60, 60}, 52)}, palette::RED, OUT);
    r.Add(P::Circle({44, 42}, 16), {1, 1, 1, 0.55f});
    return r;
}

ShapeRecipe LeverRod() {
    ShapeRecipe r = Sized(40, 200);
    // The box runs from y = 4 to 196 and its corners of radius 12 finish 16 from each end, inside
    // the 20 kept unstretched, so they stay round whatever length the rod is given.
    r.border = {0, 20, 0, 20};
    Layer(r, {P::RoundedBox({20, 100}, {26, 192}, 12)}, {0.78f, 0.80f, 0.86f, 1.0f}, 5.0f);
    return r;
}

// A slot machine with three windows.
ShapeRecipe Slot() {
    ShapeRecipe r = framework::tile_art::Base(palette::PURPLE);
    Layer(r, {P::RoundedBox({74, 88}, {104, 82}, 12)}, palette::RED, OUT);
    for (int i = 0; i < 3; ++i)
        Layer(r, {P::RoundedBox({42.0f + static_cast<float>(i) * 32.0f, 88}, {24, 50}, 5)}, palette::WHITE,
              4.0f);
    Layer(r, {P::Star({42, 88}, 5, 9, 4), P::Circle({74, 88}, 7)}, palette::GOLD, 3.0f);
    Layer(r, {P::Capsule({136, 54}, {136, 98}, 5)}, {0.80f, 0.82f, 0.86f, 1.0f}, 4.0f);
    Layer(r, {P::Circle({136, 48}, 11)}, palette::RED, 4.0f);
    return r;
}

ShapeRecipe Tank() {
    const Color body{0.45f, 0.55f, 0.25f, 1.0f};
    ShapeRecipe r = framework::tile_art::Base(palette::TEAL);
    Layer(r, {P::RoundedBox({80, 100}, {110, 50}, 14)}, Shade(body, 0.8f), OUT);
    Layer(r, {P::RoundedBox({80, 80}, {96, 40}, 10)}, body, OUT);
    Layer(r, {P::RoundedBox({116, 66}, {56, 14}, 5)}, {0.80f, 0.82f, 0.86f, 1.0f}, 5.0f);
    // The turret goes on after the barrel to cover its inner end: the barrel starts at x = 88 and
    // the turret reaches 96.
    Layer(r, {P::Circle({76, 70}, 20)}, Shade(body, 1.25f), OUT);
    for (int i = 0; i < 4; ++i)
        r.Add(P::Circle({46.0f + static_cast<float>(i) * 23.0f, 102}, 7), palette::INK);
    return r;
}

// A pair of eyes for the seats' heads.
ShapeRecipe Eyes() {
    ShapeRecipe r = Sized(120, 70);
    Layer(r, {P::Ellipse({36, 35}, {20, 26}), P::Ellipse({84, 35}, {20, 26})}, palette::WHITE, 5.0f);
    r.Add(P::Circle({40, 40}, 10), palette::INK);
    r.Add(P::Circle({88, 40}, 10), palette::INK);
    r.Add(P::Circle({36, 34}, 4), palette::WHITE);
    r.Add(P::Circle({84, 34}, 4), palette::WHITE);
    return r;
}

// An unlit chase light.
ShapeRecipe BulbOff() {
    ShapeRecipe r = Sized(64, 64);
    Layer(r, {P::Circle({32, 32}, 19)}, {0.98f, 0.86f, 0.62f, 1.0f}, 4.0f);
    r.Add(P::Circle({26, 26}, 5), {1, 1, 1, 0.6f});
    return r;
}

ShapeRecipe Podium() {
    ShapeRecipe r = Sized(300, 120);
    r.border = {30, 30, 30, 30};
    Layer(r, {P::RoundedBox({150, 60}, {292, 112}, 18)}, palette::WHITE, OUT);
    return r;
}

}  // namespace

// The registration below and the popup's series strip both build the name here, so the two cannot
// drift apart.
std::string TankArenaSprite(int arena) {
    return fmt::format("map_icon/{}/{}", core::GameStateName(core::GameState::Alive), arena);
}

// The arena lambda keeps d as a pointer, so the descriptor must live as long as the recipe may
// run. The loop goes up to the larger count: 8 battle maps and 5 playable ones give arenas 0 to 7.
// Without the game or its mapIcon no arena pictures are added.
void EnsureTournamentArt(engine::Graphics& g) {
    g.Picture("tournament/crown", Crown);
    g.Picture("tournament/bulb", Bulb);
    g.Picture("tournament/bulb_off", BulbOff);
    g.Picture("tournament/eyes", Eyes);
    g.Picture("tournament/lever_knob", LeverKnob);
    g.Picture("tournament/lever_rod", LeverRod);
    g.Picture("tournament/slot", Slot);
    g.Picture("tournament/tank", Tank);
    g.Picture("tournament/podium", Podium);
    // The tank battle draws arenas beyond those of the map screen: their thumbnails come from the
    // same recipe as the others.
    if (const framework::MiniGameDescriptor* d = framework::MiniGames::Find(core::GameState::Alive);
        d && d->mapIcon)
        for (int m = 0; m < std::max(d->battleMaps, d->playableMaps()); ++m)
            g.Picture(TankArenaSprite(m), [d, m] { return d->mapIcon(m); });
}

}  // namespace tournament
