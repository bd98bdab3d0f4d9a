/*
 * Turns the authored JSON into exactly MAP_COUNT maps, taking what a map leaves out from the
 * built-in arena. FromJsonText only parses and passes the document to FromJson, which builds a
 * separate arena and moves it to the caller once at least one map was read, so a refused document
 * leaves the caller's arena untouched. Load tries the content document first and ends at Default.
 */
#include "minigames/warzone/WarzoneArena.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"
#include "engine/core/Log.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

namespace {

std::vector<glm::vec2> Points(const nlohmann::json& j, const char* name) {
    std::vector<glm::vec2> out;
    // An absent list gives no points at all, not the built-in ones, and an entry that is not a
    // pair is dropped alone.
    if (const auto it = j.find(name); it != j.end() && it->is_array())
        for (const auto& p : *it)
            if (p.is_array() && p.size() == 2) out.push_back(arena::Vec2(p, glm::vec2(0.0f)));
    return out;
}

}  // namespace

bool WarzoneArena::FromJsonText(std::string_view text, WarzoneArena& out) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool WarzoneArena::FromJson(const nlohmann::json& j, WarzoneArena& out) {
    if (!j.is_object()) return false;
    WarzoneArena a;
    a.shape = tank_arena::ShapeOf(j, a.shape);
    const WarzoneArena fallback = Default();
    if (const auto it = j.find("maps"); it != j.end() && it->is_array())
        for (const auto& m : *it) {
            // The number of maps kept so far is the next slot, so a skipped entry uses none up.
            // The size test also keeps the fallback index in range.
            if (!m.is_object() || a.maps.size() >= MAP_COUNT) continue;
            const WarzoneMap& base = fallback.maps[a.maps.size()];
            WarzoneMap map;
            map.name = core::content_json::String(m, "name", base.name);
            map.look = tank_arena::LookOf(m, base.look);
            map.walls = tank_arena::WallsOf(m, "walls");
            map.boxes = Points(m, "boxes");
            map.charges = Points(m, "charges");
            map.spawn = arena::Seats(m, "spawn", base.spawn);
            map.botLeft = arena::Vec2(m, "botLeft", base.botLeft);
            map.topRight = arena::Vec2(m, "topRight", base.topRight);
            a.maps.push_back(std::move(map));
        }
    // Padding alone could fill an empty list, but refusing it lets Load give its warning. With one
    // authored map, slots 1 and 2 are built-in.
    if (a.maps.empty()) return false;
    while (a.maps.size() < MAP_COUNT) a.maps.push_back(fallback.maps[a.maps.size()]);
    out = std::move(a);
    return true;
}

WarzoneArena WarzoneArena::Load() {
    WarzoneArena a;
    if (const auto j = arena::Load("warzone")) {
        if (FromJson(*j, a)) return a;
        engine::Log::Warning("minigames/warzone/arena.json has no map; the built-in maps are used");
    }
    return Default();
}

WarzoneArena WarzoneArena::Default() {
    WarzoneArena a;
    const char* names[MAP_COUNT] = {"Supply Depot", "Forest Outpost", "Frozen Docks"};
    const engine::Color floors[MAP_COUNT] = {
        {0.84f, 0.72f, 0.50f, 1.0f}, {0.50f, 0.70f, 0.42f, 1.0f}, {0.82f, 0.88f, 0.94f, 1.0f}};
    // The built-in maps share one layout and differ in name and floor colours; spawns and the
    // pick-up rectangle keep WarzoneMap's defaults.
    for (int k = 0; k < MAP_COUNT; ++k) {
        WarzoneMap m;
        m.name = names[k];
        m.look.floor = floors[k];
        m.look.floorAlt = {floors[k].r * 0.94f, floors[k].g * 0.94f, floors[k].b * 0.94f, 1.0f};
        m.walls = {{{0.0f, 0.0f}, {1.2f, 1.2f}, 45.0f}};
        m.boxes = {{-2.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 2.2f}, {0.0f, -2.2f}};
        m.charges = {{-1.4f, 1.4f}, {1.4f, -1.4f}};
        a.maps.push_back(m);
    }
    return a;
}

}  // namespace minigames
