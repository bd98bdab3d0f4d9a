#pragma once
#include <nlohmann/json_fwd.hpp>

#include <glm/vec2.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/shared/tanks/TankArena.h"

namespace minigames {

// One arena of Alive as authored in content/minigames/alive/arena.json.
struct AliveMap {
    std::string name;
    tank_arena::Look look;
    std::vector<tank_arena::Wall> walls;
    std::array<glm::vec2, 4> spawn{glm::vec2(-4.6f, -2.4f), glm::vec2(-4.6f, 2.4f), glm::vec2(4.6f, 2.4f),
                                   glm::vec2(4.6f, -2.4f)};
};

struct AliveArena {
    // The tank-battle tournament draws arena ids 0-5, so there are always six.
    static constexpr int ARENA_COUNT = 6;

    tank_arena::Shape shape;
    // Where the aeroplanes come in: the lower right (heading up-left) and the lower left.
    std::array<glm::vec2, 2> planeSpawn{glm::vec2(7.6f, -5.6f), glm::vec2(-7.6f, -5.6f)};
    std::vector<AliveMap> maps;

    // Parses the authored text; false when it is not an arena. Fewer than six arenas are made up
    // to six from the built-in ones.
    static bool FromJsonText(std::string_view text, AliveArena& out);
    // The same from a parsed document (the content helpers hand one over already parsed).
    static bool FromJson(const nlohmann::json& j, AliveArena& out);
    // The shipped arena; a missing or damaged file gives Default() with one warning.
    static AliveArena Load();
    // Six plain arenas.
    static AliveArena Default();
};

}  // namespace minigames
