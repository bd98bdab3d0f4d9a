#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Reading and writing the authored tuning files (content/configs.json, content/ads.json).
//
// A settings record lists its fields once, in a static Visit(self, visitor) that calls
// visitor(name, field) for every field; the same list writes the record (JsonFieldWriter) and
// reads it back (JsonFieldReader). A field that is missing from the file, of the wrong type or out
// of range keeps the value the record already holds (its default) and is noted as a problem; the
// loader then logs all problems of one file as a single warning, so a damaged file never stops the
// game and never floods the log.

// Notes what went wrong while reading one file.
struct JsonProblems {
    std::vector<std::string> items;    // damaged values, in the order found
    std::vector<std::string> missing;  // fields the file lacks
    void Add(std::string where, std::string_view what) {
        if (what == "missing") missing.push_back(where + " (missing)");
        else items.push_back(where + " (" + std::string(what) + ")");
    }
    bool empty() const { return items.empty() && missing.empty(); }
    // "b (wrong type), a (missing)": damage first (at most `limit` entries and a count of the
    // rest), then every missing field.
    std::string Summary(std::size_t limit = 12) const;
};

// Reads the text of a file: nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

// Reads a JSON object into a record, field by field.
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& object, std::string prefix, JsonProblems& problems)
        : object_(object), prefix_(std::move(prefix)), problems_(problems) {}
    JsonFieldReader(const JsonFieldReader&) = delete;
    JsonFieldReader& operator=(const JsonFieldReader&) = delete;
    // Members of the object that no field asked for are noted as unknown (a typo in a name
    // would otherwise silently leave the default in place).
    ~JsonFieldReader();

    void operator()(const char* name, float& value);
    void operator()(const char* name, int& value);
    void operator()(const char* name, bool& value);
    void operator()(const char* name, std::string& value);
    void operator()(const char* name, std::vector<float>& value);
    void operator()(const char* name, std::vector<int>& value);

    // A nested record (with a static Visit) or an array of them. An array with any damaged
    // element keeps its default as a whole.
    template <class T>
    requires requires(T& t, JsonFieldReader& r) { T::Visit(t, r); }
    void operator()(const char* name, T& value) {
        const nlohmann::json* j = Find(name);
        if (!j) return;
        if (!j->is_object()) return Bad(name, "wrong type");
        JsonFieldReader nested(*j, Where(name) + ".", problems_);
        T::Visit(value, nested);
    }
    template <class T>
    requires requires(T& t, JsonFieldReader& r) { T::Visit(t, r); }
    void operator()(const char* name, std::vector<T>& value) {
        const nlohmann::json* j = Find(name);
        if (!j) return;
        if (!j->is_array()) return Bad(name, "wrong type");
        JsonProblems local;
        std::vector<T> out(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            const std::string where = Where(name) + "[" + std::to_string(i) + "]";
            if (!(*j)[i].is_object()) {
                local.Add(where, "wrong type");
                continue;
            }
            JsonFieldReader element((*j)[i], where + ".", local);
            T::Visit(out[i], element);
        }
        if (!local.items.empty()) {
            for (auto& p : local.items) problems_.items.push_back(std::move(p));
            return;
        }
        // Missing members of an element are damage too: the whole table keeps its default.
        if (!local.missing.empty()) {
            for (auto& p : local.missing) problems_.items.push_back(std::move(p));
            return;
        }
        value = std::move(out);
    }

    // An enumeration stored as its name (or its integer value); names[i] is the name of value i.
    template <class E>
    void Enum(const char* name, E& value, const std::vector<std::string_view>& names) {
        int index = -1;
        if (ReadEnum(name, names, index)) value = static_cast<E>(index);
    }

    const std::string& prefix() const { return prefix_; }
    JsonProblems& problems() { return problems_; }

private:
    const nlohmann::json* Find(const char* name);
    void Bad(const char* name, std::string_view what) { problems_.Add(Where(name), what); }
    std::string Where(const char* name) const { return prefix_ + name; }
    bool ReadEnum(const char* name, const std::vector<std::string_view>& names, int& index);

    const nlohmann::json& object_;
    std::string prefix_;
    JsonProblems& problems_;
    std::set<std::string> visited_;
};

// Writes a record as a JSON object, in field order.
class JsonFieldWriter {
public:
    explicit JsonFieldWriter(nlohmann::ordered_json& out) : out_(out) {
        out_ = nlohmann::ordered_json::object();
    }

    template <class T>
    void operator()(const char* name, const T& value) {
        out_[name] = value;
    }
    template <class T>
    requires requires(const T& t, JsonFieldWriter& w) { T::Visit(t, w); }
    void operator()(const char* name, const T& value) {
        nlohmann::ordered_json j;
        JsonFieldWriter nested(j);
        T::Visit(value, nested);
        out_[name] = std::move(j);
    }
    template <class T>
    requires requires(const T& t, JsonFieldWriter& w) { T::Visit(t, w); }
    void operator()(const char* name, const std::vector<T>& value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& v : value) {
            nlohmann::ordered_json j;
            JsonFieldWriter nested(j);
            T::Visit(v, nested);
            array.push_back(std::move(j));
        }
        out_[name] = std::move(array);
    }
    template <class E>
    void Enum(const char* name, const E& value, const std::vector<std::string_view>& names) {
        const auto i = static_cast<std::size_t>(value);
        out_[name] = i < names.size() ? nlohmann::ordered_json(std::string(names[i]))
                                      : nlohmann::ordered_json(static_cast<int>(value));
    }

private:
    nlohmann::ordered_json& out_;
};

// Fills `record` from the JSON text of a file named `source` (for the warning). A missing file
// (nullopt text), text that is not JSON or not an object, and every damaged field fall back to the
// record's defaults. Returns the problems found; the caller logs them once.
template <class T>
JsonProblems ReadRecordFromText(const std::optional<std::string>& text, T& record) {
    JsonProblems problems;
    if (!text) {
        problems.Add("file", "missing or unreadable");
        return problems;
    }
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problems.Add("file", "not a JSON object");
        return problems;
    }
    JsonFieldReader reader(j, "", problems);
    T::Visit(record, reader);
    return problems;
}

// Logs the problems of one file as one warning (nothing when there are none).
void WarnJsonProblems(std::string_view source, const JsonProblems& problems);

}  // namespace core
