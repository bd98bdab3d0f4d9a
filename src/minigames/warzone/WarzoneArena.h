#pragma once
#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/shared/tanks/TankArena.h"

namespace minigames {

// One Warzone map as authored in content/minigames/warzone/arena.json: its look, inner walls,
// wooden boxes and charges (centres), each seat's start spot and the pick-up rectangle.
struct WarzoneMap {
    std::string name;
    tank_arena::Look look;
    std::vector<tank_arena::Wall> walls;
    std::vector<glm::vec2> boxes;
    std::vector<glm::vec2> charges;
    std::array<glm::vec2, 4> spawn{glm::vec2(-4.6f, -2.5f), glm::vec2(-4.6f, 2.5f), glm::vec2(4.6f, 2.5f),
                                   glm::vec2(4.6f, -2.5f)};
    glm::vec2 botLeft{-6.2f, -3.95f};
    glm::vec2 topRight{6.2f, 3.95f};
};

struct WarzoneArena {
    // The game catalogue's number of maps.
    static constexpr int MAP_COUNT = 3;
    static constexpr float BOX_SIZE = 0.7f;
    static constexpr float CHARGE_RADIUS = 0.3f;

    tank_arena::Shape shape;
    std::vector<WarzoneMap> maps;

    // Parses the authored text; false when it is not an arena. Fewer maps than MAP_COUNT are made
    // up from the built-in ones, more are cut.
    static bool FromJsonText(std::string_view text, WarzoneArena& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, WarzoneArena& out);
    // The shipped arena; a missing or damaged file gives Default() with one warning.
    static WarzoneArena Load();
    // Three plain maps.
    static WarzoneArena Default();
};

}  // namespace minigames
