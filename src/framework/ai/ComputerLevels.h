#pragma once
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>

#include "core/GameEnums.h"

namespace framework::ai {

// How one computer level decides: the numbers every game's computer player reads for its seat's
// level. Easy is each game's plain rule, so its lead and avoidance are off by default.
struct LevelParams {
    // Seconds before a new target or threat is acted on (a person's reaction).
    float reactionSeconds = 0.35f;
    // Aimed directions are turned by up to this many degrees either way.
    float aimErrorDegrees = 8.0f;
    // Seconds ahead that aiming with lead and avoidance look (0: aim at where the target is).
    float lookAheadSeconds = 1.0f;
    // Seconds between two decisions (target choice, a new wander point).
    float decisionInterval = 0.25f;
    // Share of the computed lead that is applied (0: none, 1: the full intercept).
    float leadShare = 0.8f;
    // Length of the avoidance rays, world units (0: no avoidance).
    float avoidDistance = 1.5f;
};

// The three levels' numbers, from content/computer_levels.json: one object per level name, each
// with any of LevelParams' fields; a level or field the file lacks keeps its built-in value.
class ComputerLevels {
public:
    static constexpr const char* FILE_NAME = "computer_levels.json";

    // The level's numbers (Normal's for a value outside the three levels).
    const LevelParams& Get(core::ComputerLevel level) const;
    LevelParams& Edit(core::ComputerLevel level);

    static ComputerLevels Default();
    // Applies the levels j names on top of the built-in values.
    static ComputerLevels FromJson(const nlohmann::json& j);
    // Reads the file from the content folder; a missing or damaged file gives the built-in values
    // with one warning.
    static ComputerLevels Load(const std::filesystem::path& contentDir);

private:
    std::array<LevelParams, core::COMPUTER_LEVEL_COUNT> levels_{};
};

}  // namespace framework::ai
