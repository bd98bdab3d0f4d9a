/*
 * Turns an authored arena document into an AliveArena, with built-in values standing in for
 * whatever the document lacks. Load and FromJsonText both go through FromJson, which fills a local
 * arena and moves it to the caller's object only on success, so a rejected document leaves that
 * object as it was. Default serves twice: as the source of per-arena fallbacks and as the whole
 * result when loading fails.
 */
#include "minigames/alive/AliveArena.h"

#include <nlohmann/json.hpp>

#include "core/ContentJson.h"
#include "engine/core/Log.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

bool AliveArena::FromJsonText(std::string_view text, AliveArena& out) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which
    // becomes a false return.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && FromJson(j, out);
}

bool AliveArena::FromJson(const nlohmann::json& j, AliveArena& out) {
    if (!j.is_object()) return false;
    AliveArena a;
    a.shape = tank_arena::ShapeOf(j, a.shape);
    if (const auto it = j.find("planeSpawn"); it != j.end() && it->is_array() && it->size() == 2)
        for (std::size_t k = 0; k < 2; ++k) a.planeSpawn[k] = arena::Vec2((*it)[k], a.planeSpawn[k]);
    const AliveArena fallback = Default();
    if (const auto it = j.find("maps"); it != j.end() && it->is_array())
        for (const auto& m : *it) {
            if (!m.is_object() || a.maps.size() >= ARENA_COUNT) continue;
            // The fallback goes by the number of arenas accepted so far, not by place in the file.
            // For [7, {"name": "X"}] the 7 is skipped, and X becomes arena 0 with the first
            // built-in arena's look and spawns.
            const AliveMap& base = fallback.maps[a.maps.size()];
            AliveMap map;
            map.name = core::content_json::String(m, "name", base.name);
            map.look = tank_arena::LookOf(m, base.look);
            map.walls = tank_arena::WallsOf(m, "walls");
            map.spawn = arena::Seats(m, "spawn", base.spawn);
            a.maps.push_back(std::move(map));
        }
    // Checked before the filling up below, which would otherwise turn an empty list into six
    // built-in arenas and report success.
    if (a.maps.empty()) return false;
    while (a.maps.size() < ARENA_COUNT) a.maps.push_back(fallback.maps[a.maps.size()]);
    out = std::move(a);
    return true;
}

AliveArena AliveArena::Load() {
    AliveArena a;
    if (const auto j = arena::Load("alive")) {
        if (FromJson(*j, a)) return a;
        engine::Log::Warning("minigames/alive/arena.json has no arena; the built-in arena is used");
    }
    return Default();
}

AliveArena AliveArena::Default() {
    AliveArena a;
    const char* names[ARENA_COUNT] = {"Sand Yard",   "Grass Field", "Snow Camp",
                                      "Rock Canyon", "Night Base",  "Lava Pit"};
    const engine::Color floors[ARENA_COUNT] = {{0.86f, 0.74f, 0.52f, 1.0f}, {0.52f, 0.76f, 0.44f, 1.0f},
                                               {0.88f, 0.92f, 0.97f, 1.0f}, {0.72f, 0.58f, 0.48f, 1.0f},
                                               {0.36f, 0.42f, 0.55f, 1.0f}, {0.55f, 0.40f, 0.38f, 1.0f}};
    for (int k = 0; k < ARENA_COUNT; ++k) {
        AliveMap m;
        m.name = names[k];
        m.look.floor = floors[k];
        m.look.floorAlt = {floors[k].r * 0.94f, floors[k].g * 0.94f, floors[k].b * 0.94f, 1.0f};
        m.walls = {{{0.0f, 0.0f}, {1.2f, 1.2f}, 45.0f}};
        a.maps.push_back(m);
    }
    return a;
}

}  // namespace minigames
