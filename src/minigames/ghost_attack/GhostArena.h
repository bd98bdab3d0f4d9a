#pragma once
#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "minigames/shared/ArenaContent.h"

namespace minigames {

// One straight wall piece: centre, full size and rotation (degrees) in world units.
using GhostWall = arena::Wall;

// One arena layout of Ghost Attack as authored in content/minigames/ghost_attack/arena.json.
struct GhostMapLayout {
    std::string name;
    engine::Color floor{0.45f, 0.75f, 0.47f, 1.0f};
    engine::Color floorAlt{0.40f, 0.70f, 0.42f, 1.0f};
    engine::Color wall{0.48f, 0.35f, 0.55f, 1.0f};
    engine::Color wallTop{0.61f, 0.48f, 0.69f, 1.0f};
    // Where small decorations (graves, tufts) sit; they are drawn into the floor, never collide.
    std::vector<glm::vec2> decor;
    // The interchangeable inner-wall layouts (only the layout that switches walls has them).
    std::vector<std::vector<GhostWall>> waves;
    // Dark: a darkness layer covers the arena, each player carries a light and lightning flashes.
    bool dark = false;
    float lightRadius = 2.1f;
    float maxIntensity = 7.5f;
    float timeLightShow = 0.2f;
};

// The whole arena: its outline (a rectangle with cut corners, leaving the screen corners to the
// seats' controls), the spawn points and the three layouts.
struct GhostArena {
    static constexpr const char* FILE_NAME = "minigames/ghost_attack/arena.json";

    glm::vec2 halfSize{6.3f, 4.2f};
    float corner = 2.5f;
    float wallThickness = 0.45f;
    std::array<glm::vec2, 4> spawn{glm::vec2(-4.4f, -2.3f), glm::vec2(-4.4f, 2.3f), glm::vec2(4.4f, 2.3f),
                                   glm::vec2(4.4f, -2.3f)};
    float ghostSpeed = 140.0f;
    float ghostDrag = 1.75f;
    std::vector<GhostMapLayout> maps;

    // The outer walls (straight sides and the four cut corners), for the physics and the art.
    std::vector<GhostWall> OuterWalls() const;

    // Parses the authored text; false (out untouched) when it is not JSON or has no layout.
    static bool FromJsonText(std::string_view text, GhostArena& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, GhostArena& out);
    // Reads the file from the content folder; a missing or damaged file gives Default() with one
    // warning.
    static GhostArena Load(const std::filesystem::path& contentDir);
    // A plain arena of three layouts (the second with four simple wall layouts, the third dark),
    // used when the authored file cannot be read.
    static GhostArena Default();
};

}  // namespace minigames
