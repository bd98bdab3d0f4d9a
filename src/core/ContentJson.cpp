/*
 * Tolerant reads of JSON objects, where a member that is absent or of the wrong type yields the
 * caller's fallback. The typed readers share one lookup helper and check the member's JSON type
 * before converting it. Reading a whole file gives the caller either a JSON object or nothing,
 * with a warning in the log.
 */
#include "core/ContentJson.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/ContentFolder.h"

namespace core::content_json {

namespace {
// The result points into j, so it is valid only while j lives unchanged.
const nlohmann::json* Member(const nlohmann::json& j, std::string_view name) {
    if (!j.is_object()) return nullptr;
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}
}  // namespace

int Int(const nlohmann::json& j, std::string_view name, int fallback) {
    const auto* m = Member(j, name);
    // A value written as 3.0 is not an integer to the parser and gives the fallback, whereas Float
    // also accepts a plain 3.
    if (!m || !m->is_number_integer()) return fallback;
    return m->get<int>();
}

float Float(const nlohmann::json& j, std::string_view name, float fallback) {
    const auto* m = Member(j, name);
    if (!m || !m->is_number()) return fallback;
    return m->get<float>();
}

std::string String(const nlohmann::json& j, std::string_view name, std::string fallback) {
    const auto* m = Member(j, name);
    if (!m || !m->is_string()) return fallback;
    return m->get<std::string>();
}

int EnumValue(const nlohmann::json& j, std::string_view name, const char* const* names, int count,
              int fallback) {
    const auto* m = Member(j, name);
    if (!m) return fallback;
    if (m->is_number_integer()) {
        const int v = m->get<int>();
        // An integer out of range is not clamped: with count 3, a 3 gives the fallback.
        return v >= 0 && v < count ? v : fallback;
    }
    if (m->is_string()) {
        const auto& s = m->get_ref<const std::string&>();
        // The match is exact, including case, and names must hold at least count entries.
        for (int i = 0; i < count; ++i)
            if (s == names[i]) return i;
    }
    return fallback;
}

std::filesystem::path ResolveContentDir(const std::filesystem::path& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    return engine::ContentFolder::Resolve();
}

std::optional<nlohmann::json> ReadFile(const std::filesystem::path& dir, std::string_view file) {
    const auto path = dir / std::string(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("The catalogue {} is missing; using the built-in one", path.string());
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    // With exceptions turned off, a syntax error comes back as a discarded value. Valid JSON whose
    // root is an array is refused too.
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Warning("The catalogue {} is damaged; using the built-in one", path.string());
        return std::nullopt;
    }
    return j;
}

}  // namespace core::content_json
