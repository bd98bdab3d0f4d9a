/*
 * Keeps one set of decision numbers per computer level and fills it in two stages. Default sets
 * the built-in values, then FromJson overwrites just the fields the content names and limits them
 * to usable ranges. Load joins the two and falls back to Default when no JSON could be read.
 */
#include "framework/ai/ComputerLevels.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/ContentJson.h"

namespace framework::ai {

const LevelParams& ComputerLevels::Get(core::ComputerLevel level) const {
    const int v = static_cast<int>(level);
    // An invalid level is mapped to index 1 so the array is never read out of bounds; Edit does
    // the same, so writing through an invalid level changes that entry.
    return levels_[static_cast<std::size_t>(core::IsValidComputerLevel(v) ? v : 1)];
}

LevelParams& ComputerLevels::Edit(core::ComputerLevel level) {
    const int v = static_cast<int>(level);
    return levels_[static_cast<std::size_t>(core::IsValidComputerLevel(v) ? v : 1)];
}

ComputerLevels ComputerLevels::Default() {
    ComputerLevels c;
    // Easy: slow to react, wide aim, no lead and no avoidance (the games' plain rules).
    c.Edit(core::ComputerLevel::Easy) = {0.7f, 20.0f, 0.0f, 0.5f, 0.0f, 0.0f};
    // The values follow the order of LevelParams' fields, so reordering the struct would silently
    // change what each number means.
    c.Edit(core::ComputerLevel::Normal) = {0.35f, 8.0f, 1.0f, 0.25f, 0.8f, 1.5f};
    c.Edit(core::ComputerLevel::Hard) = {0.2f, 3.0f, 1.5f, 0.15f, 1.0f, 2.0f};
    return c;
}

ComputerLevels ComputerLevels::FromJson(const nlohmann::json& j) {
    namespace cj = core::content_json;
    ComputerLevels c = Default();
    if (!j.is_object()) return c;
    for (int i = 0; i < core::COMPUTER_LEVEL_COUNT; ++i) {
        const auto level = static_cast<core::ComputerLevel>(i);
        const auto it = j.find(core::ComputerLevelName(level));
        // A level that is absent or not an object is skipped, and the remaining levels are still
        // applied.
        if (it == j.end() || !it->is_object()) continue;
        LevelParams& p = c.Edit(level);
        // The current value is the fallback, and negatives are raised to zero: -0.5 becomes 0.
        p.reactionSeconds = std::max(0.0f, cj::Float(*it, "reactionSeconds", p.reactionSeconds));
        p.aimErrorDegrees = std::max(0.0f, cj::Float(*it, "aimErrorDegrees", p.aimErrorDegrees));
        p.lookAheadSeconds = std::max(0.0f, cj::Float(*it, "lookAheadSeconds", p.lookAheadSeconds));
        p.decisionInterval = std::max(0.0f, cj::Float(*it, "decisionInterval", p.decisionInterval));
        // A share above 1 would aim past the intercept, so 1.5 is cut to 1.
        p.leadShare = std::clamp(cj::Float(*it, "leadShare", p.leadShare), 0.0f, 1.0f);
        p.avoidDistance = std::max(0.0f, cj::Float(*it, "avoidDistance", p.avoidDistance));
    }
    return c;
}

ComputerLevels ComputerLevels::Load(const std::filesystem::path& contentDir) {
    // ReadFile gives the one warning for a missing or damaged file.
    const auto j = core::content_json::ReadFile(contentDir, FILE_NAME);
    return j ? FromJson(*j) : Default();
}

}  // namespace framework::ai
