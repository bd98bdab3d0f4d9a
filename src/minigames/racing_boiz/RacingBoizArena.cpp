// Builds Racing's tracks from their lines: the ground and road baked into one picture per track,
// the walls along both road edges (over a bridge, on the layer of the pass they belong to), the
// finish line, the checkpoint, the waypoint ring, the bridge with its deck, the tunnel mouths and
// their hill, and the car template.
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Figure.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "minigames/racing_boiz/RacingBoizController.h"
#include "minigames/racing_boiz/RacingBoizGame.h"
#include "minigames/racing_boiz/RacingBoizPlayer.h"
#include "minigames/racing_boiz/RacingTrack.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using engine::Color;
using engine::ShapePrimitive;
using engine::ShapeRecipe;

// Pixels per world unit for the ground, deck and hill pictures. Their recipes also hold bare pixel
// numbers (shadow offsets, outline widths, rail width), so a new value here changes how large
// those look next to the road.
constexpr float PPU = 48.0f;
constexpr float CAR_RADIUS = 0.3f;
// Below the cars: nobody drives the stretch under the hill (the mouths carry a car past it), and
// a car in the cutting is seen up to the mouth.
constexpr int HILL_ORDER = 10;
// A target, not the exact gap. The count is rounded down, so the real gap comes out at 2.2 or a
// little more: a 50 unit lap gives 22 waypoints, about 2.27 apart. Only the floor of six waypoints
// on a very short lap can make it smaller.
constexpr float WAYPOINT_SPACING = 2.2f;

// One track as the content describes it, in world units. A field the content leaves out keeps the
// default given here.
struct TrackData {
    std::string name = "Track";
    // Half the road's width, measured from the middle line to either edge: 1.2 makes a road 2.4
    // wide.
    float road = 1.2f;
    std::vector<glm::vec2> controls;
    glm::vec2 finish{0.0f};
    glm::vec2 checkpoint{0.0f};
    // Holds either no points or exactly two, one per mouth. Their order does not matter, since
    // Layout sorts them along the line.
    std::vector<glm::vec2> tunnel;
    Color grass{0.42f, 0.76f, 0.35f, 1.0f};
    Color grassAlt{0.31f, 0.64f, 0.28f, 1.0f};
    Color asphalt{0.29f, 0.31f, 0.37f, 1.0f};
    Color kerb{0.95f, 0.95f, 0.95f, 1.0f};
    Color kerbAlt{0.88f, 0.28f, 0.24f, 1.0f};
};

// The geometry worked out from a track's content.
struct TrackLayout {
    // Its own copy of the content, so a layout can be copied into a picture builder without
    // depending on the list it was loaded from.
    TrackData data;
    RacingTrack line;
    // Distances along the line count from the finish, which lies at 0.
    float checkpointS = 0.0f;
    // Holds two distances for the one spot where the line meets itself: `first` is treated as the
    // pass on the bridge, `second` as the pass beneath it.
    std::optional<RacingTrack::Crossing> crossing;
    glm::vec2 upperAxis{0.0f, 1.0f};
    glm::vec2 lowerAxis{1.0f, 0.0f};
    glm::vec2 bridgeBox{1.0f};  // across, along the upper pass
    bool hasTunnel = false;
    float tunnelA = 0.0f, tunnelB = 0.0f;  // distances along the line, A first
};

// The fallback that keeps LoadTracks from returning an empty list: one plain oval with no crossing
// and no tunnel.
std::vector<TrackData> DefaultTracks() {
    TrackData t;
    t.name = "Loop";
    t.controls = {{-6, -3.4f}, {6, -3.4f}, {7.5f, -1.6f}, {7.5f, 1.8f},
                  {6, 3.4f},   {-6, 3.4f}, {-7.5f, 1.8f}, {-7.5f, -1.6f}};
    t.finish = {0, -3.4f};
    t.checkpoint = {0, 3.4f};
    return {t};
}

// Reads the tracks from the content and returns at least one. Missing content, a missing or
// mistyped "tracks" list, or a list with no usable entry all end in DefaultTracks. A bad entry is
// skipped by itself, without giving up the others.
std::vector<TrackData> LoadTracks() {
    const auto j = arena::Load("racing_boiz");
    if (!j) return DefaultTracks();
    const auto it = j->find("tracks");
    if (it == j->end() || !it->is_array()) return DefaultTracks();
    std::vector<TrackData> tracks;
    for (const auto& t : *it) {
        if (!t.is_object()) continue;
        TrackData d;
        if (const auto n = t.find("name"); n != t.end() && n->is_string()) d.name = n->get<std::string>();
        // The walls, kerbs, bridge box and triggers are all sized from this half width, so the
        // clamp bounds them too, whatever the content asks for.
        d.road = std::clamp(arena::Float(t, "road", d.road), 0.8f, 1.8f);
        if (const auto c = t.find("controls"); c != t.end() && c->is_array())
            for (const auto& p : *c) d.controls.push_back(arena::Vec2(p, glm::vec2(0.0f)));
        d.finish = arena::Vec2(t, "finish", d.finish);
        d.checkpoint = arena::Vec2(t, "checkpoint", d.checkpoint);
        if (const auto c = t.find("tunnel"); c != t.end() && c->is_array() && c->size() == 2)
            for (const auto& p : *c) d.tunnel.push_back(arena::Vec2(p, glm::vec2(0.0f)));
        d.grass = arena::ColorOf(t, "grass", d.grass);
        d.grassAlt = arena::ColorOf(t, "grassAlt", d.grassAlt);
        d.asphalt = arena::ColorOf(t, "asphalt", d.asphalt);
        d.kerb = arena::ColorOf(t, "kerb", d.kerb);
        d.kerbAlt = arena::ColorOf(t, "kerbAlt", d.kerbAlt);
        // Fewer than three points cannot enclose a loop, so such a track is dropped. Tracks after
        // it move down one index; the arena and the map icons still agree because both number the
        // tracks from this same function.
        if (d.controls.size() >= 3) tracks.push_back(d);
    }
    return tracks.empty() ? DefaultTracks() : tracks;
}

// Turns content points into distances along the line. The checkpoint and the tunnel mouths are
// projected, so a point given slightly off the road still lands on its middle.
TrackLayout Layout(const TrackData& d) {
    TrackLayout l;
    l.data = d;
    l.line = RacingTrack::FromControlPoints(d.controls, d.finish);
    l.checkpointS = l.line.Project(d.checkpoint).s;
    l.crossing = l.line.FindCrossing();
    if (l.crossing) {
        l.upperAxis = l.line.DirectionAt(l.crossing->first);
        l.lowerAxis = l.line.DirectionAt(l.crossing->second);
        // The box must reach along the upper road until it has cleared the lower one, and a
        // slanted crossing takes longer to clear, hence the division by the sine of the angle.
        // With road 1.2 a square crossing gives a box 3.6 by 5.0, and a sine of 0.5 makes it 8.8
        // long. The floor of 0.3 stops near-parallel passes from stretching it without limit.
        const float sine = std::max(0.3f, std::abs(Cross(l.upperAxis, l.lowerAxis)));
        l.bridgeBox = {2.0f * (d.road + 0.6f), 2.0f * ((d.road + 0.7f) / sine + 0.6f)};
    }
    if (d.tunnel.size() == 2) {
        l.hasTunnel = true;
        l.tunnelA = l.line.Project(d.tunnel[0]).s;
        l.tunnelB = l.line.Project(d.tunnel[1]).s;
        // With A the smaller distance, the tunnel is the part between the two points that does not
        // contain the finish line. The hill, the waypoints and the mouths below rely on A coming
        // first.
        if (l.tunnelB < l.tunnelA) std::swap(l.tunnelA, l.tunnelB);
    }
    return l;
}

// Distance from p to the infinite line through `at` along unit `dir`.
float LineDistance(glm::vec2 p, glm::vec2 at, glm::vec2 dir) { return std::abs(Cross(dir, p - at)); }

// Distance between two places along the loop, going the shorter way round. On a 50 unit lap, 1 and
// 49 are 48 apart one way and 2 the other, so the gap is 2.
float ArcGap(const RacingTrack& line, float a, float b) {
    const float d = std::abs(line.Wrap(a) - line.Wrap(b));
    return std::min(d, line.length() - d);
}

constexpr arena::PixelFrame VIEW{{VIEW_W * 0.5f, VIEW_H * 0.5f}, PPU};
glm::vec2 Px(glm::vec2 w) { return VIEW.Px(w); }

// The road as a chain of capsules from s0 to s1 along the line, `radius` wide, in world units.
void RoadStretch(std::vector<ShapePrimitive>& out, const RacingTrack& line, float s0, float s1, float radius,
                 const arena::PixelFrame& frame, glm::vec2 origin = glm::vec2(0.0f)) {
    // The half step of slack in the loop lets a last piece through, which is then clamped to s1:
    // from 0 to 1.0 the pieces end at 0.35, 0.70 and 1.0. A remainder shorter than half a step is
    // left off, and a stretch shorter than that adds nothing at all.
    const float step = 0.35f;
    glm::vec2 prev = line.PointAt(s0);
    for (float s = s0 + step; s <= s1 + step * 0.5f; s += step) {
        const glm::vec2 p = line.PointAt(std::min(s, s1));
        out.push_back(
            ShapePrimitive::Capsule(frame.Px(prev - origin), frame.Px(p - origin), radius * frame.ppu));
        prev = p;
    }
}

// The road from s0 to s1, `half` either side of the line, with square ends (a cutting's walls and
// tarmac, which must not round off over the open road): one strip, or a quad per `blocks` step.
void Band(std::vector<ShapePrimitive>& out, const RacingTrack& line, float s0, float s1, float half,
          const arena::PixelFrame& frame, glm::vec2 origin, bool blocks) {
    const float step = 0.25f;
    const auto edge = [&](float s, float side) {
        const glm::vec2 d = line.DirectionAt(s);
        return frame.Px(line.PointAt(s) + glm::vec2(-d.y, d.x) * (half * side) - origin);
    };
    std::vector<glm::vec2> left, right;
    // There is no end condition because the clamped distance must hit s1 exactly before the loop
    // may stop. That puts the last pair of edge points squarely on s1, which gives the flat end.
    for (float s = s0;; s += step) {
        const float at = std::min(s, s1);
        left.push_back(edge(at, 1.0f));
        right.push_back(edge(at, -1.0f));
        if (at >= s1) break;
    }
    if (blocks) {
        // Neighbouring quads share two corners, so the blocks follow a bend without gaps between
        // them.
        for (std::size_t k = 0; k + 1 < left.size(); ++k)
            out.push_back(ShapePrimitive::Polygon({left[k], left[k + 1], right[k + 1], right[k]}));
        return;
    }
    // The right edge is appended backwards, so the outline runs up one side and returns down the
    // other. In forward order the polygon would cross itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    out.push_back(ShapePrimitive::Polygon(std::move(left)));
}

// Paints the whole arena floor from the bottom up: grass, tufts, road shadow, kerb, asphalt,
// dashes, finish line, grid boxes. The order of the Add calls matters, since each layer covers
// what lies beneath; the kerb, for one, shows only because it is 0.22 wider than the asphalt on
// each side.
ShapeRecipe GroundRecipe(const TrackLayout& l) {
    const TrackData& d = l.data;
    ShapeRecipe r;
    r.width = VIEW.width();
    r.height = VIEW.height();
    r.pixelsPerUnit = PPU;
    engine::ShapeLayer& back =
        r.Add(ShapePrimitive::RoundedBox(Px({0, 0}), {VIEW_W * PPU, VIEW_H * PPU}, 0.0f), d.grass);
    back.gradient = true;
    back.fillBottom = d.grassAlt;
    // Tufts and stones off the road, looks only.
    uint32_t seed = static_cast<uint32_t>(d.controls.size() * 977u + d.name.size());
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
    };
    // A layer is created with its first shape, so the first tuft makes it and later ones join it,
    // sharing one fill. The pointer is not used again once another layer has been added. The same
    // pattern returns for the squares, rails, bushes and joints below.
    engine::ShapeLayer* tufts = nullptr;
    for (int k = 0; k < 70; ++k) {
        const glm::vec2 c{(next() * 2.0f - 1.0f) * VIEW_W * 0.5f, (next() * 2.0f - 1.0f) * VIEW_H * 0.5f};
        // Half a unit beyond the road's edge keeps tufts off the kerb, which ends at 0.22. A
        // rejected spot is not replaced, so 70 is the most there can be, not the number drawn.
        if (l.line.Project(c).distance < d.road + 0.5f) continue;
        const ShapePrimitive p =
            ShapePrimitive::Ellipse(Px(c), glm::vec2(0.14f, 0.08f) * PPU * (0.6f + next()), next() * 180.0f);
        if (!tufts) tufts = &r.Add(p, Mix(d.grassAlt, OUTLINE, 0.15f));
        else tufts->shapes.push_back(p);
    }
    const float L = l.line.length();
    // Shadow, kerb stripes (alternating), then the asphalt.
    std::vector<ShapePrimitive> road;
    RoadStretch(road, l.line, 0.0f, L, d.road + 0.22f, VIEW);
    engine::ShapeLayer& shadow = r.Add(road.front(), SHADOW);
    // Replaces the single shape that created the layer with the full chain, which already includes
    // it, so the front piece is not drawn twice.
    shadow.shapes = road;
    shadow.offset = {0, 6};
    shadow.softness = 6.0f;
    engine::ShapeLayer& kerb = r.Add(road.front(), d.kerb);
    kerb.shapes = road;
    std::vector<ShapePrimitive> stripes;
    // These lie on top of the plain kerb, which shows through between them. Stopping half a unit
    // before the end keeps the last stripe from running past the finish.
    for (float s = 0.0f; s < L - 0.5f; s += 1.0f)
        RoadStretch(stripes, l.line, s, s + 0.5f, d.road + 0.22f, VIEW);
    engine::ShapeLayer& alt = r.Add(stripes.front(), d.kerbAlt);
    alt.shapes = stripes;
    std::vector<ShapePrimitive> asphalt;
    RoadStretch(asphalt, l.line, 0.0f, L, d.road, VIEW);
    engine::ShapeLayer& tar = r.Add(asphalt.front(), d.asphalt);
    tar.shapes = asphalt;
    // The dashed middle line.
    std::vector<ShapePrimitive> dashes;
    for (float s = 0.6f; s < L - 0.6f; s += 1.2f) RoadStretch(dashes, l.line, s, s + 0.45f, 0.05f, VIEW);
    engine::ShapeLayer& dash = r.Add(dashes.front(), {1.0f, 1.0f, 1.0f, 0.45f});
    dash.shapes = dashes;
    // The finish line: a chequered band across the road.
    const glm::vec2 f = l.line.PointAt(0.0f), fd = l.line.DirectionAt(0.0f), fa{-fd.y, fd.x};
    // Converts the road's world heading to the angle the recipes take, which has the opposite
    // sign. Boxes turned by it have their x side along the road and their y side across it.
    const float angle = -glm::degrees(std::atan2(fd.y, fd.x));
    const int squares = 8;
    // The squares fill the full width: road 1.2 gives 2.4 / 8 = 0.3 each, and two rows make a band
    // 0.6 deep, half of it on either side of the line.
    const float q = d.road * 2.0f / squares;
    engine::ShapeLayer* dark = nullptr;
    engine::ShapeLayer& light =
        r.Add(ShapePrimitive::RoundedBox(Px(f), glm::vec2(q * 2.0f, d.road * 2.0f) * PPU, 0.0f, angle),
              engine::colors::White);
    (void)light;
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < squares; ++k) {
            // Only the dark squares are drawn, over a white band: even k in the first row, odd k
            // in the second. Four in each row leave the white ones showing between them.
            if ((k + row) % 2) continue;
            const glm::vec2 c = f + fa * (-d.road + q * (k + 0.5f)) + fd * (q * (row - 0.5f));
            const ShapePrimitive p = ShapePrimitive::RoundedBox(Px(c), glm::vec2(q) * PPU, 0.0f, angle);
            if (!dark) dark = &r.Add(p, OUTLINE);
            else dark->shapes.push_back(p);
        }
    // The grid boxes behind the line.
    engine::ShapeLayer* grid = nullptr;
    for (int k = 0; k < 4; ++k) {
        // The same formula as posSpawnPlayer in MakeRacingBoiz. Change both together, or the cars
        // will not start in their painted boxes.
        const glm::vec2 c = f - fd * 0.9f + fa * (-d.road + d.road * 0.5f * (k + 0.5f));
        const ShapePrimitive p =
            ShapePrimitive::RoundedBox(Px(c), glm::vec2(0.5f, 0.7f) * PPU, 4.0f, angle + 90.0f);
        if (!grid) grid = &r.Add(p, {1.0f, 1.0f, 1.0f, 0.0f}, 3.0f, {1.0f, 1.0f, 1.0f, 0.7f});
        else grid->shapes.push_back(p);
    }
    return r;
}

ShapeRecipe DeckRecipe(const TrackLayout& l) {
    // The bridge deck, along its length upward: road, rails and the shadow it casts.
    const glm::vec2 box = l.bridgeBox + glm::vec2(0.0f, 0.6f);
    ShapeRecipe r;
    r.width = static_cast<int>((box.x + 0.4f) * PPU);
    r.height = static_cast<int>(box.y * PPU);
    r.pixelsPerUnit = PPU;
    const glm::vec2 c{r.width * 0.5f, r.height * 0.5f};
    const float w = (l.data.road + 0.25f) * 2.0f * PPU;
    r.Add(ShapePrimitive::RoundedBox(c + glm::vec2(0, 8), {w + 12, box.y * PPU - 10}, 6.0f), SHADOW)
        .softness = 8.0f;
    engine::ShapeLayer& deck =
        r.Add(ShapePrimitive::RoundedBox(c, {w, box.y * PPU - 4}, 4.0f), l.data.asphalt, 4.0f, OUTLINE);
    deck.gradient = true;
    deck.fillBottom = Mix(l.data.asphalt, OUTLINE, 0.2f);
    engine::ShapeLayer* rails = nullptr;
    for (float sx : {-1.0f, 1.0f}) {
        const ShapePrimitive p = ShapePrimitive::RoundedBox(c + glm::vec2(sx * (w * 0.5f - 5.0f), 0.0f),
                                                            {10, box.y * PPU - 4}, 4.0f);
        if (!rails) rails = &r.Add(p, l.data.kerb, 3.0f, OUTLINE);
        else rails->shapes.push_back(p);
    }
    engine::ShapeLayer* dash = nullptr;
    for (float y = 14.0f; y < box.y * PPU - 14.0f; y += 0.9f * PPU) {
        const ShapePrimitive p = ShapePrimitive::RoundedBox({c.x, y}, {5, 0.4f * PPU}, 2.0f);
        if (!dash) dash = &r.Add(p, {1.0f, 1.0f, 1.0f, 0.45f});
        else dash->shapes.push_back(p);
    }
    return r;
}

// The hill over the tunnel's stretch, with a dark mouth at each end.
struct HillPicture {
    ShapeRecipe recipe;
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};
};

HillPicture HillRecipe(const TrackLayout& l) {
    HillPicture h;
    glm::vec2 lo{std::numeric_limits<float>::infinity()}, hi{-std::numeric_limits<float>::infinity()};
    // Wider than the hill's own radius of road + 0.55, which leaves room at the picture's border
    // for the outline and the soft shadow.
    const float pad = l.data.road + 0.9f;
    // Round the stretch and the cuttings leading into it.
    for (float s = l.tunnelA - l.data.road - 0.6f; s <= l.tunnelB + l.data.road + 0.6f; s += 0.2f) {
        lo = glm::min(lo, l.line.PointAt(s) - glm::vec2(pad));
        hi = glm::max(hi, l.line.PointAt(s) + glm::vec2(pad));
    }
    h.center = (lo + hi) * 0.5f;
    h.size = hi - lo;
    // This picture covers only the hill, not the arena, so each position has h.center subtracted
    // before it is turned into pixels.
    const arena::PixelFrame frame{h.size * 0.5f, PPU};
    ShapeRecipe& r = h.recipe;
    r.width = frame.width();
    r.height = frame.height();
    r.pixelsPerUnit = PPU;
    std::vector<ShapePrimitive> body;
    RoadStretch(body, l.line, l.tunnelA + 0.2f, l.tunnelB - 0.2f, l.data.road + 0.55f, frame, h.center);
    engine::ShapeLayer& shadow = r.Add(body.front(), SHADOW);
    shadow.shapes = body;
    shadow.offset = {0, 7};
    shadow.softness = 7.0f;
    engine::ShapeLayer& rock = r.Add(body.front(), Mix(l.data.grassAlt, OUTLINE, 0.25f), 5.0f, OUTLINE);
    rock.shapes = body;
    rock.gradient = true;
    rock.fillBottom = Mix(l.data.grassAlt, OUTLINE, 0.45f);
    std::vector<ShapePrimitive> top;
    RoadStretch(top, l.line, l.tunnelA + 0.5f, l.tunnelB - 0.5f, l.data.road * 0.55f, frame, h.center);
    engine::ShapeLayer& grass = r.Add(top.front(), Mix(l.data.grass, engine::colors::White, 0.12f));
    grass.shapes = top;
    // Bushes on the hill, off its middle line.
    engine::ShapeLayer* bushes = nullptr;
    for (float s = l.tunnelA + 0.9f; s < l.tunnelB - 0.8f; s += 0.8f) {
        const glm::vec2 p = l.line.PointAt(s), d = l.line.DirectionAt(s);
        // Picks a side from the distance alone, so the bushes look uneven yet stay the same on
        // each bake. At s = 10.9 the remainder is 0.53, giving one side; at 11.7 it is 1.89,
        // giving the other.
        const float side = std::fmod(s * 1.7f, 2.0f) < 1.0f ? 1.0f : -1.0f;
        const glm::vec2 at = p + glm::vec2(-d.y, d.x) * side * l.data.road * 0.55f;
        const ShapePrimitive b = ShapePrimitive::Circle(frame.Px(at - h.center), 0.24f * PPU);
        if (!bushes) bushes = &r.Add(b, Mix(l.data.grass, OUTLINE, 0.3f), 3.0f, OUTLINE);
        else bushes->shapes.push_back(b);
    }
    // At each end the road runs into the hill in a cutting between stone walls, to a dark mouth
    // under a stone arch: a car is seen driving in and vanishing at the mouth.
    const float foot = l.data.road + 0.4f;  // how far the hill reaches out past the mouth
    const Color stone{0.62f, 0.60f, 0.58f, 1.0f};
    for (int end = 0; end < 2; ++end) {
        const float m = end == 0 ? l.tunnelA : l.tunnelB;
        // Band walks upward from s0 to s1, so the cutting lies before the mouth at the first end
        // and after it at the second. The hill's round end reaches road + 0.55 - 0.2 = road + 0.35
        // beyond the mouth, so a cutting of road + 0.4 just clears it; adjust these numbers
        // together.
        const float s0 = end == 0 ? m - foot : m, s1 = end == 0 ? m : m + foot;
        std::vector<ShapePrimitive> walls, road;
        // The stone goes down first, 0.2 wider than the road on each side. The asphalt then covers
        // its middle, and the strips left over are the walls.
        Band(walls, l.line, s0, s1, l.data.road + 0.2f, frame, h.center, true);
        Band(road, l.line, s0, s1, l.data.road, frame, h.center, false);
        engine::ShapeLayer& w = r.Add(walls.front(), stone, 3.0f, OUTLINE);
        w.shapes = walls;
        engine::ShapeLayer& tar = r.Add(road.front(), l.data.asphalt);
        tar.shapes = road;
        const glm::vec2 p = l.line.PointAt(m), d = l.line.DirectionAt(m);
        const glm::vec2 out = end == 0 ? -d : d;  // from the mouth toward the open road
        const float angle = -glm::degrees(std::atan2(d.y, d.x));
        // The dark oval is centred on the mouth itself. The arch added next covers its inner half,
        // so only the half facing the open road remains visible.
        r.Add(ShapePrimitive::Ellipse(frame.Px(p - h.center), glm::vec2(0.5f, l.data.road * 0.95f) * PPU,
                                      angle),
              {0.07f, 0.06f, 0.09f, 1.0f});
        // The arch is 0.6 deep and centred 0.3 into the hill, so its outer face lies right at the
        // mouth.
        engine::ShapeLayer& arch =
            r.Add(ShapePrimitive::RoundedBox(frame.Px(p - out * 0.3f - h.center),
                                             glm::vec2(0.6f, l.data.road * 2.0f + 0.6f) * PPU, 10.0f, angle),
                  stone, 4.0f, OUTLINE);
        arch.gradient = true;
        arch.fillBottom = Mix(stone, OUTLINE, 0.25f);
        // The arch's blocks.
        engine::ShapeLayer* joints = nullptr;
        const glm::vec2 across{-d.y, d.x};
        // Five joints at sixths of the arch's length cut it into six equal blocks. With road 1.2
        // the arch is 3.0 long and the joints sit at -1.0, -0.5, 0, 0.5 and 1.0.
        for (int k = -2; k <= 2; ++k) {
            const glm::vec2 at =
                p - out * 0.3f + across * (static_cast<float>(k) * (l.data.road * 2.0f + 0.6f) / 6.0f);
            const ShapePrimitive j = ShapePrimitive::RoundedBox(frame.Px(at - h.center),
                                                                glm::vec2(0.5f, 0.05f) * PPU, 1.0f, angle);
            if (!joints) joints = &r.Add(j, Mix(stone, OUTLINE, 0.45f));
            else joints->shapes.push_back(j);
        }
    }
    return h;
}

ShapeRecipe EmblemRecipe(int seat) {
    ShapeRecipe r;
    r.width = r.height = 48;
    r.pixelsPerUnit = 48.0f / 0.26f;
    r.Add(ShapePrimitive::Circle({24, 24}, 21), engine::colors::White, 3.0f, OUTLINE);
    r.Add(SeatEmblem(seat, {24, 24}, 10.0f), OUTLINE);
    return r;
}

ShapeRecipe PipRecipe() {
    ShapeRecipe r;
    r.width = r.height = 32;
    // Maps the 32 pixels to 0.12 units, the size at which the car template shows a lap dot.
    r.pixelsPerUnit = 32.0f / 0.12f;
    r.Add(ShapePrimitive::Circle({16, 16}, 13), engine::colors::White, 4.0f, OUTLINE);
    return r;
}

ShapeRecipe MapIconRecipe(const TrackLayout& l) {
    ShapeRecipe r;
    r.width = 320;
    r.height = 200;
    r.pixelsPerUnit = 100.0f;
    engine::ShapeLayer& bg =
        r.Add(ShapePrimitive::RoundedBox({160, 100}, {316, 196}, 26.0f), l.data.grass, 5.0f, OUTLINE);
    bg.gradient = true;
    bg.fillBottom = l.data.grassAlt;
    // Fits 18.6 by 11.6 world units into the icon: 320 / 18.6 is about 17.2 pixels per unit, and
    // 11.6 units at that scale fill its 200 pixel height.
    const arena::PixelFrame frame{{9.3f, 5.8f}, 320.0f / 18.6f};
    std::vector<ShapePrimitive> kerb, tar;
    RoadStretch(kerb, l.line, 0.0f, l.line.length(), l.data.road + 0.35f, frame);
    RoadStretch(tar, l.line, 0.0f, l.line.length(), l.data.road, frame);
    engine::ShapeLayer& k = r.Add(kerb.front(), l.data.kerbAlt);
    k.shapes = kerb;
    engine::ShapeLayer& t = r.Add(tar.front(), l.data.asphalt);
    t.shapes = tar;
    if (l.crossing) {
        const glm::vec2 c = frame.Px(l.crossing->point);
        const float angle = -glm::degrees(std::atan2(l.upperAxis.y, l.upperAxis.x));
        // Drawn again over the finished road so the icon shows which pass is on top. The box's x
        // side follows the upper road, so the bridge length, bridgeBox.y, goes in first.
        r.Add(ShapePrimitive::RoundedBox(c, glm::vec2(l.bridgeBox.y, l.data.road * 2.4f) * frame.ppu, 4.0f,
                                         angle),
              l.data.asphalt, 3.0f, l.data.kerb);
    }
    if (l.hasTunnel) {
        std::vector<ShapePrimitive> hill;
        RoadStretch(hill, l.line, l.tunnelA, l.tunnelB, l.data.road + 0.5f, frame);
        engine::ShapeLayer& h = r.Add(hill.front(), Mix(l.data.grassAlt, OUTLINE, 0.35f), 3.0f, OUTLINE);
        h.shapes = hill;
    }
    const glm::vec2 f = l.line.PointAt(0.0f), fd = l.line.DirectionAt(0.0f);
    const float angle = -glm::degrees(std::atan2(fd.y, fd.x));
    r.Add(ShapePrimitive::RoundedBox(frame.Px(f), glm::vec2(0.35f, l.data.road * 2.0f) * frame.ppu, 0.0f,
                                     angle),
          engine::colors::White, 2.0f, OUTLINE);
    return r;
}

// A static trigger of the track: a box turned along the road, or a circle.
engine::GameObject& TrackTrigger(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                 engine::Tag tag, glm::vec2 at, glm::vec2 up,
                                 const engine::ColliderDef& shape) {
    engine::GameObject& o = scene.CreateObject(name, &parent);
    o.SetTag(tag);
    o.transform().SetPosition(at);
    o.transform().SetUp(up);
    // Works on a copy, so the caller's shape is not turned into a trigger. With the object's up
    // along the travel, a box's x is the width across the road and its y the depth along it.
    engine::ColliderDef c = shape;
    c.isTrigger = true;
    engine::AddBody(o, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
    return o;
}

// Owns the car template for as long as the controller lives.
class RacingBoizContent : public engine::Component {
public:
    engine::Prefab carTemplate;
};

}  // namespace

// Builds each track in full under one hidden root and leaves it switched off. The controller
// receives one entry per track in both maps and groupMaps, and the car template is filled in last.
// The returned controller is a component of that root, not a separate object for the caller to
// own.
core::GamePlay& MakeRacingBoiz(const framework::MatchContext& context, engine::GameObject& parent) {
    const std::vector<TrackData> tracks = LoadTracks();
    engine::GameObject& root = HiddenArenaRoot(parent, "RacingBoiz");
    engine::Scene& scene = parent.scene();
    engine::PhysicsWorld* world = scene.GetSystem<engine::PhysicsWorld>();
    // A car over a bridge and one under it never meet.
    world->SetLayerCollision(framework::Layers::ABOVE_BRIDGE_LAYER, framework::Layers::UNDER_BRIDGE_LAYER,
                             false);
    engine::Graphics* g = engine::Graphics::Of(scene);
    framework::EnsureSharedArt(g);
    const auto& tags = framework::ObjectTags::Tags();

    auto& controller = root.AddComponent<RacingBoizController>();
    controller.Attach(context, RACING_BOIZ);
    auto& content = root.AddComponent<RacingBoizContent>();
    engine::Camera& camera = ArenaCamera(scene, root, context.flow ? context.flow->ratio : 1.0f);

    for (std::size_t m = 0; m < tracks.size(); ++m) {
        const TrackLayout l = Layout(tracks[m]);
        const TrackData& d = l.data;
        const RacingTrack& line = l.line;
        engine::GameObject& map = scene.CreateObject(fmt::format("Track {}", m), &root);
        BackdropUnder(map, camera, {VIEW_W, VIEW_H}, d.grass, d.grassAlt);
        // The builder takes its own copy of the layout, so it does not depend on this pass of the
        // loop still being alive. The name carries the track's index because each track has its
        // own ground.
        Baked(map, Picture(g, fmt::format("racing/ground_{}", m), [l] { return GroundRecipe(l); }),
              {VIEW_W, VIEW_H}, FLOOR_ORDER);

        GroupMap group;
        group.track = line;
        // The grid: four abreast behind the finish, facing along the road.
        const glm::vec2 f = line.PointAt(0.0f), fd = line.DirectionAt(0.0f), fa{-fd.y, fd.x};
        // Degrees of turn for a car whose front is its up direction, so 90 is taken off the
        // heading: a road running along +x gives 0 - 90 = -90.
        group.quaternion = glm::degrees(std::atan2(fd.y, fd.x)) - 90.0f;
        // Slots are half the road's half width apart, centred on the middle line and 0.9 behind
        // the finish. With road 1.2 they sit at -0.9, -0.3, 0.3 and 0.9 across.
        for (int k = 0; k < 4; ++k)
            group.posSpawnPlayer[static_cast<std::size_t>(k)] =
                f - fd * 0.9f + fa * (-d.road + d.road * 0.5f * (k + 0.5f));

        // Walls along both edges; over the crossing each piece goes on its pass's layer.
        for (float side : {1.0f, -1.0f}) {
            const std::vector<glm::vec2> edge = line.Offset(side * d.road);
            const int n = static_cast<int>(edge.size());
            // Entry i is the layer of the wall piece from edge point i to the next one, wrapping
            // at the end. Zero is the ordinary layer.
            std::vector<int> layerOf(static_cast<std::size_t>(n), 0);
            if (l.crossing)
                for (int i = 0; i < n; ++i) {
                    const glm::vec2 mid =
                        (edge[static_cast<std::size_t>(i)] + edge[static_cast<std::size_t>((i + 1) % n)]) *
                        0.5f;
                    const float s = line.SegmentStart(i);
                    // Position alone cannot tell the passes apart, since both run through the same
                    // spot, so the distance along the line decides which pass a piece belongs to.
                    // The second test then limits how far from the crossing the special layer
                    // reaches: with road 1.2, up to 1.9 from the lower road's line for the upper
                    // walls, and 1.75 from the upper road's line for the lower ones.
                    if (ArcGap(line, s, l.crossing->first) < 4.0f &&
                        LineDistance(mid, l.crossing->point, l.lowerAxis) < d.road + 0.7f)
                        layerOf[static_cast<std::size_t>(i)] = framework::Layers::ABOVE_BRIDGE_LAYER;
                    else if (ArcGap(line, s, l.crossing->second) < 4.0f &&
                             LineDistance(mid, l.crossing->point, l.upperAxis) < l.bridgeBox.x * 0.5f - 0.05f)
                        layerOf[static_cast<std::size_t>(i)] = framework::Layers::UNDER_BRIDGE_LAYER;
                }
            // Runs of one layer become one chain each; a plain edge with no crossing is one loop.
            int start = 0;
            while (start < n && layerOf[static_cast<std::size_t>(start)] == layerOf[0]) ++start;
            // No change of layer was found anywhere, so the edge can stay one closed loop.
            if (start == n) {
                engine::GameObject& o = scene.CreateObject("Wall", &map);
                engine::ColliderDef c = engine::ColliderDef::Edge(edge, true);
                // The same friction and bounce are set again for the open chains below. Keep them
                // equal, or walls near a crossing will feel different from the rest.
                c.friction = 0.0f;
                c.bounciness = 0.15f;
                engine::AddBody(o, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
            } else {
                // Begins at the first change of layer, so no run is cut in two at index 0. With
                // layers 0, 0, A, A, 0 the start is 2, and the runs are pieces 2 and 3, then 4, 0
                // and 1 together.
                for (int k = 0; k < n;) {
                    const int i0 = (start + k) % n;
                    const int layer = layerOf[static_cast<std::size_t>(i0)];
                    // A chain opens with its first piece's start point and gains each piece's end
                    // point, so a run of three pieces has four points. The next chain begins on
                    // the point where this one ended, which leaves no gap in the wall.
                    std::vector<glm::vec2> chain{edge[static_cast<std::size_t>(i0)]};
                    while (k < n && layerOf[static_cast<std::size_t>((start + k) % n)] == layer) {
                        chain.push_back(edge[static_cast<std::size_t>((start + k + 1) % n)]);
                        ++k;
                    }
                    engine::GameObject& o = scene.CreateObject("Wall", &map);
                    o.SetLayer(layer);
                    engine::ColliderDef c = engine::ColliderDef::Edge(chain, false);
                    c.friction = 0.0f;
                    c.bounciness = 0.15f;
                    engine::AddBody(o, {.type = engine::RigidbodyType2D::Static, .colliders = {c}});
                }
            }
        }

        // The finish line and the checkpoint: thin boxes across the road, up along the travel.
        TrackTrigger(scene, map, "Finish", tags.goal, f, fd, engine::ColliderDef::Box({d.road * 2.0f, 0.3f}));
        // Uses the projected distance rather than the content's own point, so the trigger sits in
        // the middle of the road and square to it.
        const glm::vec2 cp = line.PointAt(l.checkpointS);
        TrackTrigger(scene, map, "Checkpoint", tags.checkWin, cp, line.DirectionAt(l.checkpointS),
                     engine::ColliderDef::Box({d.road * 2.0f, 0.3f}));

        // The waypoint ring; none inside a tunnel's stretch (the car leaves it by the far mouth).
        const int count = std::max(6, static_cast<int>(line.length() / WAYPOINT_SPACING));
        // Starting at 1 puts the first waypoint one gap beyond the finish, and the last one falls
        // on the full lap length. The list must stay in driving order, which this loop and the
        // tunnel pair below both keep.
        for (int k = 1; k <= count; ++k) {
            float s = line.length() * static_cast<float>(k) / static_cast<float>(count);
            if (l.hasTunnel && s > l.tunnelA - 0.6f && s < l.tunnelB + 0.6f) {
                // One just short of the first mouth and one just past the second stand for the stretch.
                const bool first = s - line.length() / count <= l.tunnelA - 0.6f;
                // Only the first waypoint to fall in the stretch places the pair; the rest are
                // dropped, otherwise the pair would be repeated. With mouths at 10 and 15 and a
                // gap of 2.27, the one at 11.36 adds 9.3 and 15.7, and the one at 13.64 adds
                // nothing.
                if (!first) continue;
                for (float at : {l.tunnelA - 0.7f, l.tunnelB + 0.7f}) {
                    engine::GameObject& w =
                        TrackTrigger(scene, map, "Waypoint", tags.item, line.PointAt(at),
                                     line.DirectionAt(at), engine::ColliderDef::Circle(d.road + 0.1f));
                    group.posAIMovement.push_back(&w.transform());
                }
                continue;
            }
            if (s >= line.length() - 0.01f) s = 0.3f;  // the last one just past the line
            engine::GameObject& w =
                TrackTrigger(scene, map, "Waypoint", tags.item, line.PointAt(s), line.DirectionAt(s),
                             engine::ColliderDef::Circle(d.road + 0.1f));
            group.posAIMovement.push_back(&w.transform());
        }

        if (l.crossing) {
            group.hasBridge = true;
            group.bridgePos = l.crossing->point;
            group.bridgeAxis = l.upperAxis;
            group.bridgeSpan = d.road + 0.1f;
            TrackTrigger(scene, map, "Bridge", tags.bridge, l.crossing->point, l.upperAxis,
                         engine::ColliderDef::Box(l.bridgeBox));
            engine::GameObject& deck = scene.CreateObject("Deck", &map);
            deck.transform().SetPosition(l.crossing->point);
            deck.transform().SetUp(l.upperAxis);
            // Must equal the size DeckRecipe draws for: its width and length margins are the same
            // 0.4 and 0.6.
            const glm::vec2 size = l.bridgeBox + glm::vec2(0.4f, 0.6f);
            Baked(deck, Picture(g, fmt::format("racing/deck_{}", m), [l] { return DeckRecipe(l); }), size,
                  RacingBoizPlayer::DECK_ORDER);
        }
        if (l.hasTunnel) {
            // The mouth met first after the finish goes in first, so tunnels[0] is the one at
            // tunnelA.
            for (float at : {l.tunnelA, l.tunnelB}) {
                engine::GameObject& mouth =
                    TrackTrigger(scene, map, "Tunnel", tags.tunnel, line.PointAt(at), line.DirectionAt(at),
                                 engine::ColliderDef::Box({d.road * 2.0f, 0.4f}));
                group.tunnels.push_back(&mouth.transform());
            }
            // Worked out here rather than inside the picture builder, because its centre and size
            // are also needed to place the cover.
            const HillPicture hill = HillRecipe(l);
            engine::GameObject& cover = scene.CreateObject("Hill", &map);
            cover.transform().SetPosition(hill.center);
            Baked(cover, Picture(g, fmt::format("racing/hill_{}", m), [hill] { return hill.recipe; }),
                  hill.size, HILL_ORDER);
        }
        map.SetActive(false);
        controller.maps.push_back(&map);
        // Pushed in step with maps, so one index picks both the track's object and its data.
        // Moving the group is harmless to its waypoint and mouth pointers, which refer to scene
        // objects rather than to the group.
        controller.groupMaps.push_back(std::move(group));
    }

    std::array<const engine::Sprite*, 4> emblems{};
    for (int s = 0; s < 4; ++s)
        emblems[static_cast<std::size_t>(s)] =
            Picture(g, fmt::format("racing/emblem_{}", s), [s] { return EmblemRecipe(s); });
    const engine::Sprite* pip = Picture(g, "racing/pip", PipRecipe);
    // The sprite pointers are captured by value because the template outlives this function's
    // local variables.
    content.carTemplate = engine::Prefab{
        "Racing Car", [emblems, pip](engine::GameObject& o) {
            auto& p = o.AddComponent<RacingBoizPlayer>();
            framework::PlayerBodySpec body;
            body.radius = CAR_RADIUS;
            body.drag = 2.0f;
            body.look.car = true;
            body.look.scale = 0.62f;
            body.look.sortingOrder = RacingBoizPlayer::ABOVE_ORDER;
            const framework::PlayerBody built = framework::BuildPlayerBody(o, p, body);
            p.rb = built.rb;
            p.meshRenderer = built.parts.figure;
            // Remembers how far the hat sits above or below the car's base order, so the gap can
            // be kept when the car is drawn at another order. A car may have no hat.
            if (p.hat) p.hatOffset = p.hat->sortingOrder - RacingBoizPlayer::ABOVE_ORDER;
            p.emblems = emblems;
            engine::GameObject& mark = o.scene().CreateObject("Emblem", &o);
            mark.transform().SetLocalPosition({0.0f, -0.36f});
            p.emblem = &Baked(mark, emblems[0], {0.24f, 0.24f}, RacingBoizPlayer::ABOVE_ORDER + 9);
            for (auto& lap : p.lapPips) {
                engine::GameObject& dot = o.scene().CreateObject("Lap", &o);
                lap = &Baked(dot, pip, {0.12f, 0.12f}, RacingBoizPlayer::ABOVE_ORDER + 9);
            }
        }};
    // A plain pointer into the content component. Both components sit on the same root, so the
    // template lasts as long as the controller that uses it.
    controller.player = &content.carTemplate;
    return controller;
}

engine::ShapeRecipe RacingBoizMapIcon(int map) {
    const std::vector<TrackData> tracks = LoadTracks();
    // An index outside the list falls back to the nearest track. The clamp needs an upper bound of
    // at least 0, which holds because LoadTracks never returns an empty list.
    const std::size_t m = static_cast<std::size_t>(std::clamp(map, 0, static_cast<int>(tracks.size()) - 1));
    return MapIconRecipe(Layout(tracks[m]));
}

}  // namespace minigames
