/*
 * Turns parsed JSON values into typed record fields and collects what did not fit. Each field call
 * looks its name up through Find, checks type and range, and writes the target only on success, so
 * a failure leaves the default standing. Problems carry the dotted path of the field and end up in
 * one summary line.
 */
#include "core/ConfigsJson.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace core {

std::string JsonProblems::Summary(std::size_t limit) const {
    std::string out;
    auto append = [&](const std::string& p) {
        if (!out.empty()) out += ", ";
        out += p;
    };
    for (std::size_t i = 0; i < items.size() && i < limit; ++i) append(items[i]);
    // With the default limit of 12, 15 damaged values print as twelve entries and "3 more
    // damaged".
    if (items.size() > limit) append(fmt::format("{} more damaged", items.size() - limit));
    // Every missing field is named: an author filling in a partial file needs the whole list, and
    // names alone stay one line.
    for (const auto& p : missing) append(p);
    return out;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file gives an empty string, not nullopt, so parsing reports it as not a JSON
    // object.
    return s.str();
}

void WarnJsonProblems(std::string_view source, const JsonProblems& problems) {
    if (problems.empty()) return;
    engine::Log::Warning("{}: using the built-in values for {}", source, problems.Summary());
}

// For an array element this runs before the array is judged, so one unknown member makes the whole
// array keep its default.
JsonFieldReader::~JsonFieldReader() {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!visited_.contains(it.key())) problems_.Add(prefix_ + it.key(), "unknown field");
}

const nlohmann::json* JsonFieldReader::Find(const char* name) {
    // Noted before any type check, so a field with a damaged value is not reported as unknown too.
    visited_.insert(name);
    const auto it = object_.find(name);
    if (it == object_.end()) {
        // JsonProblems::Add sorts by this exact word; other text would land among the damaged
        // values.
        Bad(name, "missing");
        return nullptr;
    }
    return &*it;
}

namespace {
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // The bound lies just below the largest float, about 3.4e38, so the cast cannot overflow.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
    out = static_cast<float>(v);
    return true;
}
bool ReadInt(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Large unsigned values need their own test: 18446744073709551615 read as int64_t would become
    // -1 and pass the range check below.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT32_MAX)) return false;
        out = static_cast<int>(v);
        return true;
    }
    const auto v = j.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
// Fills a separate list first, so [1, "x"] fails at its second element and leaves out untouched;
// an empty array succeeds.
template <class T, class F>
bool ReadList(const nlohmann::json& j, std::vector<T>& out, F read) {
    if (!j.is_array()) return false;
    std::vector<T> list(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!read(j[i], list[i])) return false;
    out = std::move(list);
    return true;
}
}  // namespace

void JsonFieldReader::operator()(const char* name, float& value) {
    // Find has already noted a missing field, so Bad is called here just for a value that is
    // present.
    if (const auto* j = Find(name); j && !ReadFloat(*j, value)) Bad(name, "wrong type");
}
void JsonFieldReader::operator()(const char* name, int& value) {
    if (const auto* j = Find(name); j && !ReadInt(*j, value)) Bad(name, "wrong type");
}
void JsonFieldReader::operator()(const char* name, bool& value) {
    const auto* j = Find(name);
    if (!j) return;
    if (!j->is_boolean()) return Bad(name, "wrong type");
    value = j->get<bool>();
}
void JsonFieldReader::operator()(const char* name, std::string& value) {
    const auto* j = Find(name);
    if (!j) return;
    if (!j->is_string()) return Bad(name, "wrong type");
    value = j->get<std::string>();
}
void JsonFieldReader::operator()(const char* name, std::vector<float>& value) {
    if (const auto* j = Find(name); j && !ReadList(*j, value, ReadFloat)) Bad(name, "wrong type");
}
void JsonFieldReader::operator()(const char* name, std::vector<int>& value) {
    if (const auto* j = Find(name); j && !ReadList(*j, value, ReadInt)) Bad(name, "wrong type");
}

bool JsonFieldReader::ReadEnum(const char* name, const std::vector<std::string_view>& names, int& index) {
    const auto* j = Find(name);
    if (!j) return false;
    if (j->is_string()) {
        const auto text = j->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                index = static_cast<int>(i);
                return true;
            }
        }
        Bad(name, "unknown value");
        return false;
    }
    int v = 0;
    // Three names allow 0 to 2; a number outside that is noted as a wrong type and index stays as
    // it was.
    if (ReadInt(*j, v) && v >= 0 && v < static_cast<int>(names.size())) {
        index = v;
        return true;
    }
    Bad(name, "wrong type");
    return false;
}

}  // namespace core
