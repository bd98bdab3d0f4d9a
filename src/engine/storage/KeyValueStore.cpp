#include "engine/storage/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

KeyValueStore::KeyValueStore(DataFolder& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {
    Reload();
}

void KeyValueStore::Reload() {
    entries_.clear();
    const auto text = folder_.ReadText(fileName_);
    if (!text) return;
    // Values are arbitrary bytes (protected texts); they are stored as JSON strings, with
    // invalid UTF-8 tolerated on the way in so one odd byte never loses the whole file.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("The saved settings file {} is damaged; starting from defaults", fileName_);
        return;
    }
    for (const auto& [k, v] : j.items())
        if (v.is_string()) entries_[k] = v.get<std::string>();
}

bool KeyValueStore::Save() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : entries_) j[k] = v;
    return folder_.WriteText(fileName_, j.dump(1, ' ', true, nlohmann::json::error_handler_t::replace));
}

void KeyValueStore::Set(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == value) return;
    entries_[std::string(key)] = std::string(value);
    Save();
}

std::string KeyValueStore::Get(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? std::string() : it->second;
}

bool KeyValueStore::Has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void KeyValueStore::Delete(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    Save();
}

void KeyValueStore::DeleteAll() {
    entries_.clear();
    Save();
}

}  // namespace engine
