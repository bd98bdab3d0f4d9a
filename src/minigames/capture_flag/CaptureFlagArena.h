#pragma once
#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FrameworkTypes.h"
#include "minigames/shared/tanks/TankArena.h"

namespace minigames {

// A hazard placed with an arena: a laser post or a cannon, and the team it fights for.
struct CaptureFlagHazard {
    glm::vec2 pos{0.0f};
    framework::PlayerTeam team = framework::PlayerTeam::TeamBlue;
    // Cannons: the way the barrel points at rest (degrees; 0 points it at +x).
    float rot = 0.0f;
};

// One arena of Capture Flag as authored in content/minigames/capture_flag/arena.json. Blue's
// base is on the left, red's on the right: each base is its team's goal with the team's own flag
// standing on it.
struct CaptureFlagMap {
    std::string name;
    tank_arena::Look look;
    std::vector<tank_arena::Wall> walls;
    std::array<glm::vec2, 4> spawn{glm::vec2(-4.8f, -2.7f), glm::vec2(4.8f, 2.7f), glm::vec2(-4.8f, 2.7f),
                                   glm::vec2(4.8f, -2.7f)};
    // Entry t: the base (goal and own flag) of team t.
    std::array<glm::vec2, 2> base{glm::vec2(-5.5f, 0.0f), glm::vec2(5.5f, 0.0f)};
    glm::vec2 goalSize{1.6f, 2.0f};
    std::vector<CaptureFlagHazard> lasers;
    std::vector<CaptureFlagHazard> cannons;
    std::vector<glm::vec2> boxes;
};

struct CaptureFlagArena {
    static constexpr int ARENA_COUNT = 3;
    tank_arena::Shape shape;
    std::vector<CaptureFlagMap> maps;

    static bool FromJsonText(std::string_view text, CaptureFlagArena& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, CaptureFlagArena& out);
    // The shipped arena; a missing or damaged file gives Default() with one warning.
    static CaptureFlagArena Load();
    // Three plain arenas: bases, one laser and one cannon a side, boxes on the third.
    static CaptureFlagArena Default();
};

}  // namespace minigames
