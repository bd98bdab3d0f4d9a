/*
 * Loads string entries from a JSON file into a map and writes the whole map back after a change.
 * Reload sorts the file into good, missing or unusable, and takes the entries from the file, its
 * backup or the part still intact. Parse decodes what Save encodes, so the two must agree on the
 * format. The dirty_ flag ties loading and saving together: Save raises it before a write and
 * lowers it after a successful one, and RetrySave or the next Set acts on it.
 */
#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {
// Decodes one code point per turn, with the lead byte giving the number of continuation bytes, and
// stops at the first fault. Save relies on the answer to choose between a plain string and hex.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text: a two-byte lead at index 2 of 3 bytes gives 3
        // >= 3.
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF decode to 0x2F, which is below the 0x80 that two-byte forms start at, so
        // they are refused.
        if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string ToHex(std::string_view s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        // Through unsigned char, a byte such as 0xFF gives the indexes 15 and 15; a negative char
        // would index before the table.
        const auto c = static_cast<unsigned char>(ch);
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Undoes ToHex, taking either letter case: "4a" gives 4 * 16 + 10 = 74. An odd length or a
// character that is not a hex digit spoils the whole value, and an empty text gives an empty
// value.
std::optional<std::string> FromHex(std::string_view h) {
    if (h.size() % 2) return std::nullopt;
    auto val = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(h.size() / 2);
    for (std::size_t i = 0; i < h.size(); i += 2) {
        const int a = val(h[i]), b = val(h[i + 1]);
        if (a < 0 || b < 0) return std::nullopt;
        out += static_cast<char>(a * 16 + b);
    }
    return out;
}
}  // namespace

// The folder is held by reference and must outlive the store.
KeyValueStore::KeyValueStore(DataFolder& folder, std::string fileName)
    : folder_(folder), fileName_(std::move(fileName)) {
    Reload();
}

// Fills entries_ directly, even when it returns false: the intact entries stay there, and Reload
// decides whether to keep or clear them.
bool KeyValueStore::Parse(const std::string& text, std::string& problem) {
    entries_.clear();
    // Values are arbitrary bytes. Text that is valid UTF-8 is kept as a JSON string; any other
    // value as {"bytes": "<hex>"}, so every byte comes back exactly as it was set.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a syntax error comes back as a discarded value.
    if (j.is_discarded() || !j.is_object()) {
        problem = text.empty() ? "it is empty" : "it is not a settings object";
        return false;
    }
    int skipped = 0;
    for (const auto& [k, v] : j.items()) {
        if (v.is_string()) {
            entries_[k] = v.get<std::string>();
            continue;
        }
        // The contains test must come first, because indexing a const JSON object with a missing
        // key is undefined.
        const auto bytes = v.is_object() && v.contains("bytes") && v["bytes"].is_string()
                               ? FromHex(v["bytes"].get<std::string>())
                               : std::nullopt;
        if (bytes) entries_[k] = *bytes;
        else ++skipped;
    }
    if (skipped > 0) {
        problem = fmt::format("{} of its entries are damaged", skipped);
        return false;
    }
    return true;
}

void KeyValueStore::Reload() {
    entries_.clear();
    damaged_ = fromBackup_ = asidePending_ = false;
    dirty_ = false;
    const DataFolder::ReadResult main = folder_.Read(fileName_);
    std::string problem;
    if (main.ok()) {
        if (Parse(main.text, problem)) {
            // Refresh the backup with this good file (skipped when it already holds it).
            if (folder_.ReadText(backupName()) != main.text) folder_.WriteText(backupName(), main.text);
            return;
        }
    } else if (main.status == DataFolder::ReadStatus::Missing) {
        // No file: a first launch, unless a backup says a profile existed (the main file was lost).
        const auto backup = folder_.ReadText(backupName());
        std::string ignored;
        if (backup && Parse(*backup, ignored)) {
            fromBackup_ = true;
            dirty_ = true;  // write the main file again at the next change
            Log::Warning("The saved settings file {} is missing; loaded its backup {}", fileName_,
                         backupName());
        } else {
            // A backup that failed to parse may have left some entries behind.
            entries_.clear();
        }
        return;
    } else {
        problem = main.reason;
    }
    damaged_ = true;
    // The intact entries of a partly damaged file, for when there is no good backup.
    auto partial = std::move(entries_);
    // This has to come before any save, which would replace the damaged file.
    const auto aside = folder_.SetAside(fileName_);
    asidePending_ = !aside;
    const auto backup = folder_.ReadText(backupName());
    std::string ignored;
    fromBackup_ = backup && Parse(*backup, ignored);
    if (!fromBackup_) entries_ = std::move(partial);
    // Entries that were rescued count as unsaved, so the next change or RetrySave writes a new
    // main file. With nothing rescued there is nothing to write.
    dirty_ = !entries_.empty();
    Log::Warning("The saved settings file {} could not be read ({}); {}; {}", fileName_, problem,
                 aside ? fmt::format("it was set aside as {}", *aside)
                       : std::string("it is left in place until the next save"),
                 fromBackup_        ? fmt::format("loaded the last good copy {}", backupName())
                 : entries_.empty() ? std::string("starting from defaults")
                                    : fmt::format("kept its {} intact entries", entries_.size()));
}

bool KeyValueStore::Save() {
    dirty_ = true;
    // Inside a transaction the change is only marked, and true does not mean it is on disk yet.
    if (batchDepth_ > 0) return true;
    if (asidePending_) {
        // Never write over a damaged file: it is kept for whoever wants to look at it.
        if (!folder_.SetAside(fileName_) && folder_.Present(fileName_)) return false;
        asidePending_ = false;
    }
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : entries_) {
        if (IsValidUtf8(v)) j[k] = v;
        else j[k] = nlohmann::json{{"bytes", ToHex(v)}};
    }
    // Only values were checked for UTF-8, so the replace handler keeps dump from throwing on a key
    // that is not. Other non-ASCII text is written as escapes.
    if (!folder_.WriteText(fileName_, j.dump(1, ' ', true, nlohmann::json::error_handler_t::replace)))
        return false;
    dirty_ = false;
    return true;
}

bool KeyValueStore::RetrySave() {
    // During a transaction this writes nothing and just reports whether changes are waiting.
    if (!dirty_ || batchDepth_ > 0) return !dirty_;
    return Save();
}

void KeyValueStore::Set(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == value) {
        // Setting an unchanged value costs no write, unless an earlier one is still pending, which
        // is then tried again.
        if (dirty_) Save();
        return;
    }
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
    // Unlike Set, a call that changes nothing does not retry a pending write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    Save();
}

// Writes an empty object to the main file. The backup keeps the old entries until the next clean
// load refreshes it.
void KeyValueStore::DeleteAll() {
    entries_.clear();
    Save();
}

}  // namespace engine
