#pragma once
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

// Reading an arena's authored content (content/minigames/<game>/arena.json) and laying out its
// baked pictures. Every reader keeps the built-in value when a field is missing or damaged.
namespace minigames::arena {

// The arena file of a game folder, parsed; nothing (and one warning) when it is missing,
// damaged or not a JSON object.
std::optional<nlohmann::json> Load(std::string_view gameFolder);

engine::Color ColorOf(const nlohmann::json& j, std::string_view name, engine::Color fallback);
// A [x, y] pair, or the fallback.
glm::vec2 Vec2(const nlohmann::json& j, glm::vec2 fallback);
glm::vec2 Vec2(const nlohmann::json& j, std::string_view name, glm::vec2 fallback);
float Float(const nlohmann::json& j, std::string_view name, float fallback);
// Four [x, y] pairs (one per seat); entries that are not pairs keep the fallback's.
std::array<glm::vec2, 4> Seats(const nlohmann::json& j, std::string_view name,
                               std::array<glm::vec2, 4> fallback);

// A straight wall piece: its centre, size and turn (degrees), world units.
struct Wall {
    glm::vec2 pos{0.0f};
    glm::vec2 size{1.0f};
    float rot = 0.0f;
};

// The outer walls of an octagonal arena (a box of `halfSize` with its corners cut by `corner`),
// `thickness` thick: four straight sides stopping where the cut corners begin, and a piece across
// each corner closing the gaps.
std::vector<Wall> OctagonWalls(glm::vec2 halfSize, float corner, float thickness);

// A baked picture's frame: world units to its pixels (origin top-left, y down), centred on the
// arena's origin.
struct PixelFrame {
    glm::vec2 half{8.89f, 5.0f};  // half size in world units
    float ppu = 64.0f;            // pixels per world unit
    int width() const { return static_cast<int>(half.x * 2.0f * ppu); }
    int height() const { return static_cast<int>(half.y * 2.0f * ppu); }
    glm::vec2 Px(glm::vec2 w) const { return {half.x * ppu + w.x * ppu, half.y * ppu - w.y * ppu}; }
};

}  // namespace minigames::arena
