/*
 * Reads arena settings from JSON and computes the wall pieces of an octagonal arena. Load finds
 * and parses the file; the field readers then take values from it one at a time, each with its own
 * fallback, so one damaged field does not spoil the others.
 */
#include "minigames/shared/ArenaContent.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/ContentJson.h"
#include "engine/core/Log.h"

namespace minigames::arena {

std::optional<nlohmann::json> Load(std::string_view gameFolder) {
    const std::filesystem::path dir =
        core::content_json::ResolveContentDir("") / "minigames" / std::string(gameFolder);
    auto j = core::content_json::ReadFile(dir, "arena.json");
    if (j && j->is_object()) return j;
    // Only a file that parsed but holds something other than an object is reported here.
    if (j)
        engine::Log::Warning("minigames/{}/arena.json is not an arena; the built-in arena is used",
                             gameFolder);
    return std::nullopt;
}

engine::Color ColorOf(const nlohmann::json& j, std::string_view name, engine::Color fallback) {
    const auto c = engine::ParseHtmlColor(core::content_json::String(j, name, ""));
    return c ? *c : fallback;
}

glm::vec2 Vec2(const nlohmann::json& j, glm::vec2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

glm::vec2 Vec2(const nlohmann::json& j, std::string_view name, glm::vec2 fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(name);
    return it == j.end() ? fallback : Vec2(*it, fallback);
}

float Float(const nlohmann::json& j, std::string_view name, float fallback) {
    return core::content_json::Float(j, name, fallback);
}

std::array<glm::vec2, 4> Seats(const nlohmann::json& j, std::string_view name,
                               std::array<glm::vec2, 4> fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(name);
    // A list of the wrong length is dropped whole, while a bad entry in a list of four loses only
    // its own seat. The fallback is a by-value copy, so it can be overwritten as the result.
    if (it == j.end() || !it->is_array() || it->size() != 4) return fallback;
    for (std::size_t i = 0; i < 4; ++i) fallback[i] = Vec2((*it)[i], fallback[i]);
    return fallback;
}

std::vector<Wall> OctagonWalls(glm::vec2 h, float corner, float t) {
    std::vector<Wall> walls;
    // The centre sits half a thickness outside, leaving the inner face on the arena's edge. With h
    // = (8, 5), corner 2 and t 0.5 the top wall is centred at y = 5.25 and is 12.5 long, the extra
    // t reaching into the joints.
    walls.push_back({{0.0f, h.y + t * 0.5f}, {2.0f * (h.x - corner) + t, t}, 0.0f});
    walls.push_back({{0.0f, -h.y - t * 0.5f}, {2.0f * (h.x - corner) + t, t}, 0.0f});
    walls.push_back({{h.x + t * 0.5f, 0.0f}, {t, 2.0f * (h.y - corner) + t}, 0.0f});
    walls.push_back({{-h.x - t * 0.5f, 0.0f}, {t, 2.0f * (h.y - corner) + t}, 0.0f});
    // The cut is the diagonal of a corner-sized square: for corner 2 and t 0.5, about 2.83 + 0.5 =
    // 3.33. Its middle lies corner / 2 in from both edges, and push moves it half a thickness
    // outward, split evenly between x and y.
    const float length = corner * std::sqrt(2.0f) + t;
    const float inset = corner * 0.5f;
    const float push = t * 0.5f * std::sqrt(0.5f);
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            const glm::vec2 mid(sx * (h.x - inset), sy * (h.y - inset));
            const glm::vec2 out(sx * push, sy * push);
            // Perpendicular to the diagonal out of the arena.
            const float rot = (sx * sy > 0) ? -45.0f : 45.0f;
            walls.push_back({mid + out, {length, t}, rot});
        }
    return walls;
}

}  // namespace minigames::arena
