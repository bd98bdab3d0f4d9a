/*
 * Turns JSON into a set of exactly three arenas, filling gaps from a built-in set. Load reads the
 * content file and passes the parsed document to FromJson, which reads each map against the
 * built-in map of the same position. Any failure ends in Default, so Load always returns a full
 * set. Default must therefore never depend on the content file or on FromJson.
 */
#include "minigames/capture_flag/CaptureFlagArena.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"
#include "engine/core/Log.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

// A missing list gives no hazards rather than the built-in ones, so a map can do without them. Any
// team text other than "red" counts as blue.
std::vector<CaptureFlagHazard> HazardsOf(const nlohmann::json& j, const char* name) {
    std::vector<CaptureFlagHazard> out;
    if (const auto it = j.find(name); it != j.end() && it->is_array())
        for (const auto& h : *it) {
            if (!h.is_object()) continue;
            CaptureFlagHazard z;
            z.pos = arena::Vec2(h, "pos", z.pos);
            z.team = core::content_json::String(h, "team", "blue") == "red" ? framework::PlayerTeam::TeamRed
                                                                            : framework::PlayerTeam::TeamBlue;
            // The team must be read first, since the default angle depends on it: 180 for blue, 0
            // for red.
            z.rot = core::content_json::Float(h, "rot",
                                              z.team == framework::PlayerTeam::TeamBlue ? 180.0f : 0.0f);
            out.push_back(z);
        }
    return out;
}

}  // namespace

// With exceptions turned off, bad text comes back as a discarded value instead of a throw, and out
// is left as it was.
bool CaptureFlagArena::FromJsonText(std::string_view text, CaptureFlagArena& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool CaptureFlagArena::FromJson(const nlohmann::json& j, CaptureFlagArena& out) {
    if (!j.is_object()) return false;
    CaptureFlagArena a;
    a.shape = tank_arena::ShapeOf(j, a.shape);
    const CaptureFlagArena fallback = Default();
    if (const auto it = j.find("maps"); it != j.end() && it->is_array())
        for (const auto& m : *it) {
            // A skipped entry takes up no place: in a list of a number and then an object, the
            // object becomes arena 0. Entries after the third good one are ignored.
            if (!m.is_object() || a.maps.size() >= ARENA_COUNT) continue;
            const CaptureFlagMap& base = fallback.maps[a.maps.size()];
            CaptureFlagMap map;
            map.name = core::content_json::String(m, "name", base.name);
            map.look = tank_arena::LookOf(m, base.look);
            map.walls = tank_arena::WallsOf(m, "walls");
            map.spawn = arena::Seats(m, "spawn", base.spawn);
            // Both bases are read or neither: a list of any other length leaves the struct's own
            // defaults.
            if (const auto b = m.find("base"); b != m.end() && b->is_array() && b->size() == 2)
                for (std::size_t t = 0; t < 2; ++t) map.base[t] = arena::Vec2((*b)[t], base.base[t]);
            map.goalSize = arena::Vec2(m, "goalSize", base.goalSize);
            map.lasers = HazardsOf(m, "lasers");
            map.cannons = HazardsOf(m, "cannons");
            if (const auto b = m.find("boxes"); b != m.end() && b->is_array())
                for (const auto& p : *b) map.boxes.push_back(arena::Vec2(p, glm::vec2(0.0f)));
            a.maps.push_back(std::move(map));
        }
    // One good map is enough, as the other two places are then filled with built-in arenas 1 and
    // 2.
    if (a.maps.empty()) return false;
    while (a.maps.size() < ARENA_COUNT) a.maps.push_back(fallback.maps[a.maps.size()]);
    // Written only on success, so a caller's arena is never left half read.
    out = std::move(a);
    return true;
}

CaptureFlagArena CaptureFlagArena::Load() {
    CaptureFlagArena a;
    if (const auto j = arena::Load("capture_flag")) {
        if (FromJson(*j, a)) return a;
        engine::Log::Warning("minigames/capture_flag/arena.json has no arena; the built-in arena is used");
    }
    return Default();
}

// Pieces come in pairs that a half turn swaps, such as the lasers at (-3, 2.6) and (3, -2.6), so
// neither side has the better ground. Keep that when moving one.
CaptureFlagArena CaptureFlagArena::Default() {
    CaptureFlagArena a;
    const char* names[ARENA_COUNT] = {"Green Valley", "Desert Fort", "Lumber Yard"};
    for (int k = 0; k < ARENA_COUNT; ++k) {
        CaptureFlagMap m;
        m.name = names[k];
        m.walls = {{{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f}};
        m.lasers = {{{-3.0f, 2.6f}, framework::PlayerTeam::TeamBlue, 0.0f},
                    {{3.0f, -2.6f}, framework::PlayerTeam::TeamRed, 0.0f}};
        m.walls.push_back({{-3.0f, 0.9f}, {0.6f, 0.6f}, 0.0f});
        m.walls.push_back({{3.0f, -0.9f}, {0.6f, 0.6f}, 0.0f});
        m.cannons = {{{-3.2f, -2.2f}, framework::PlayerTeam::TeamBlue, 180.0f},
                     {{3.2f, 2.2f}, framework::PlayerTeam::TeamRed, 0.0f}};
        if (k == 2) m.boxes = {{-1.2f, 1.6f}, {1.2f, -1.6f}, {-1.2f, -1.6f}, {1.2f, 1.6f}};
        a.maps.push_back(m);
    }
    return a;
}

}  // namespace minigames
