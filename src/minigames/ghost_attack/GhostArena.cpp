/*
 * Builds the arena from JSON, or from built-in values when that fails. Load reads the file and
 * hands it to FromJson, which reads the shared measures and passes each map to MapOf, which in
 * turn uses WallOf for the walls of its waves. Reading is lenient about single fields but strict
 * about one thing: a layout without a map is refused.
 */
#include "minigames/ghost_attack/GhostArena.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "core/ContentJson.h"
#include "engine/core/Log.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

using arena::ColorOf;
using arena::Vec2;

GhostWall WallOf(const nlohmann::json& j) {
    // A fresh struct supplies the fallbacks: each read below is given the field's present value,
    // or a plain zero for the rotation.
    GhostWall w;
    w.pos = Vec2(j, "pos", w.pos);
    w.size = Vec2(j, "size", w.size);
    w.rot = core::content_json::Float(j, "rot", 0.0f);
    return w;
}

GhostMapLayout MapOf(const nlohmann::json& j) {
    GhostMapLayout m;
    m.name = core::content_json::String(j, "name", "");
    m.floor = ColorOf(j, "floor", m.floor);
    m.floorAlt = ColorOf(j, "floorAlt", m.floorAlt);
    m.wall = ColorOf(j, "wall", m.wall);
    m.wallTop = ColorOf(j, "wallTop", m.wallTop);
    if (const auto it = j.find("decor"); it != j.end() && it->is_array())
        for (const auto& d : *it) m.decor.push_back(Vec2(d, glm::vec2(0.0f)));
    if (const auto it = j.find("waves"); it != j.end() && it->is_array())
        for (const auto& wave : *it) {
            // An entry that is not an array is skipped, but an empty array still counts as a wave
            // without walls: [[], 5, [{}]] gives two waves, the second with one default wall.
            if (!wave.is_array()) continue;
            std::vector<GhostWall> walls;
            for (const auto& w : wave)
                if (w.is_object()) walls.push_back(WallOf(w));
            m.waves.push_back(std::move(walls));
        }
    // Only a real JSON boolean is accepted, because get<bool> throws on other types; a 1 or a
    // "true" in quotes leaves the default.
    if (const auto it = j.find("dark"); it != j.end() && it->is_boolean()) m.dark = it->get<bool>();
    m.lightRadius = core::content_json::Float(j, "lightRadius", m.lightRadius);
    m.maxIntensity = core::content_json::Float(j, "maxIntensity", m.maxIntensity);
    m.timeLightShow = core::content_json::Float(j, "timeLightShow", m.timeLightShow);
    return m;
}

}  // namespace

std::vector<GhostWall> GhostArena::OuterWalls() const {
    return arena::OctagonWalls(halfSize, corner, wallThickness);
}

bool GhostArena::FromJsonText(std::string_view text, GhostArena& out) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value, which the next line turns into false.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool GhostArena::FromJson(const nlohmann::json& j, GhostArena& out) {
    if (!j.is_object()) return false;
    // Everything is read into a local arena and moved out only on success, so a false return
    // leaves the caller's arena untouched.
    GhostArena a;
    a.halfSize = Vec2(j, "halfSize", a.halfSize);
    a.corner = core::content_json::Float(j, "corner", a.corner);
    a.wallThickness = core::content_json::Float(j, "wallThickness", a.wallThickness);
    a.spawn = arena::Seats(j, "spawn", a.spawn);
    a.ghostSpeed = core::content_json::Float(j, "ghostSpeed", a.ghostSpeed);
    a.ghostDrag = core::content_json::Float(j, "ghostDrag", a.ghostDrag);
    if (const auto it = j.find("maps"); it != j.end() && it->is_array())
        for (const auto& m : *it)
            if (m.is_object()) a.maps.push_back(MapOf(m));
    // Map entries that are not objects were skipped above, so a list holding nothing else also
    // fails here.
    if (a.maps.empty()) return false;
    out = std::move(a);
    return true;
}

GhostArena GhostArena::Load(const std::filesystem::path& contentDir) {
    const auto j = core::content_json::ReadFile(contentDir, FILE_NAME);
    GhostArena a;
    if (j && FromJson(*j, a)) return a;
    // This warns only about a file that was read but held no usable layout; when ReadFile returns
    // nothing, the default is used without a message from here.
    if (j) engine::Log::Warning("{} has no arena layout; the built-in arena is used", FILE_NAME);
    return Default();
}

GhostArena GhostArena::Default() {
    GhostArena a;
    GhostMapLayout plain;
    plain.name = "Garden";
    GhostMapLayout walls;
    walls.name = "Shifting Crypt";
    // Each wall is written as position, then size, with the rotation left at its default. The two
    // walls of every wave mirror each other through the centre, such as (-2.3, 1.5) and (2.3,
    // -1.5), so opposite sides of the table face the same layout.
    walls.waves = {{{{-2.6f, 0.0f}, {0.5f, 3.2f}}, {{2.6f, 0.0f}, {0.5f, 3.2f}}},
                   {{{0.0f, 1.9f}, {4.2f, 0.5f}}, {{0.0f, -1.9f}, {4.2f, 0.5f}}},
                   {{{-2.3f, 1.5f}, {2.4f, 0.5f}}, {{2.3f, -1.5f}, {2.4f, 0.5f}}},
                   {{{-1.9f, -1.5f}, {0.5f, 2.2f}}, {{1.9f, 1.5f}, {0.5f, 2.2f}}}};
    GhostMapLayout dark;
    dark.name = "Haunted Night";
    dark.dark = true;
    dark.floor = {0.29f, 0.35f, 0.47f, 1.0f};
    dark.floorAlt = {0.26f, 0.32f, 0.43f, 1.0f};
    // The list copies the three layouts, so any change to them has to come before this line.
    a.maps = {plain, walls, dark};
    return a;
}

}  // namespace minigames
