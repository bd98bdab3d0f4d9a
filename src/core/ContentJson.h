#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Reading the authored catalogues. Missing members take the record's default; a member of the
// wrong type is taken as missing. The catalogue files sit in the content folder.
namespace content_json {

int Int(const nlohmann::json& j, std::string_view name, int fallback);
float Float(const nlohmann::json& j, std::string_view name, float fallback);
std::string String(const nlohmann::json& j, std::string_view name, std::string fallback);
// An enumeration member written either as its name (one of names, in value order) or as its
// integer value in [0, count).
int EnumValue(const nlohmann::json& j, std::string_view name, const char* const* names, int count,
              int fallback);

// The content folder: the override when not empty, else the one the program settled on
// (engine::ContentFolder: --content-dir, $PARTYGAME_CONTENT_DIR, the installed share/partygame, or
// the source tree's for programs in the build tree).
std::filesystem::path ResolveContentDir(const std::filesystem::path& overrideDir);

// Parses file inside dir; nothing (with one warning naming the file) when it is missing or not JSON.
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& dir, std::string_view file);

}  // namespace content_json
}  // namespace core
