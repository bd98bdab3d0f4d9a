/*
 * Turns numbers and text into protected text and back, and keeps them in the key-value store or in
 * files of the data folder. Saving formats the value, applies the exclusive-or in Protect and
 * stores the result; loading undoes this and then parses strictly. The key is settled in the
 * constructor, and data must be read with the key that wrote it. WriteFile and ReadFile move text
 * as it is, so their callers do the protecting.
 */
#include "core/EncryptHelper.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

namespace core {

namespace {
// Taken from the default member value, so the key's letters are written in one place only.
const std::string& DefaultKey() {
    static const std::string key = StorageSettings{}.protectionKey;
    return key;
}
}  // namespace

EncryptHelper::EncryptHelper(engine::KeyValueStore& store, engine::DataFolder& folder,
                             StorageSettings settings)
    : store_(&store), folder_(&folder), key_(std::move(settings.protectionKey)) {
    // Plain ASCII keeps every protected byte below 128, so the texts stay valid UTF-8 in the store.
    bool ascii = !key_.empty();
    // A zero character is refused because an exclusive-or with it leaves the byte as plain text.
    for (char c : key_) ascii = ascii && static_cast<unsigned char>(c) < 128 && c != '\0';
    if (!ascii) {
        engine::Log::Warning("The save protection key must be non-empty plain ASCII; using the built-in key");
        key_ = DefaultKey();
    }
}

std::string EncryptHelper::Protect(std::string_view text, std::string_view key) {
    std::string out(text);
    // An empty key would make the modulo below divide by zero, so the text is returned unchanged.
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The key repeats along the text: with a two-letter key, byte 2 uses letter 0 again. The
        // text "7" under the key "a" becomes 0x37 ^ 0x61 = 0x56, which is "V".
        const auto k = static_cast<unsigned char>(key[i % key.size()]);
        out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ k);
    }
    return out;
}

std::string EncryptHelper::EncryptInt(int value) const { return EncryptString(std::to_string(value)); }

// The "{}" format writes the shortest decimal that reads back as the same float, so 0.1f becomes
// "0.1".
std::string EncryptHelper::EncryptFloat(float value) const { return EncryptString(fmt::format("{}", value)); }

std::string EncryptHelper::EncryptString(std::string_view text) const { return Protect(text, key_); }

std::optional<int> EncryptHelper::TryDecryptInt(std::string_view text) const {
    const std::string plain = DecryptString(text);
    int v = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    // Parsing stops at the first character that does not fit, so "12a" is caught by ptr != last,
    // and a number too large for int by ec.
    if (plain.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return v;
}

std::optional<float> EncryptHelper::TryDecryptFloat(std::string_view text) const {
    const std::string plain = DecryptString(text);
    if (plain.empty()) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(plain.c_str(), &end);
    // The end must be reached exactly: "1.5x" gives nothing, as does text with a zero byte inside.
    if (end != plain.c_str() + plain.size()) return std::nullopt;
    return v;
}

void EncryptHelper::SetInt(std::string_view key, int value) { store_->Set(key, EncryptInt(value)); }

void EncryptHelper::SetFloat(std::string_view key, float value) { store_->Set(key, EncryptFloat(value)); }

void EncryptHelper::SetString(std::string_view key, std::string_view text) {
    store_->Set(key, EncryptString(text));
}

bool EncryptHelper::HasKey(std::string_view key) const { return store_->Has(key); }

std::string EncryptHelper::GetRaw(std::string_view key) const { return store_->Get(key); }

std::string EncryptHelper::GetString(std::string_view key) const { return DecryptString(GetRaw(key)); }

std::optional<int> EncryptHelper::TryGetInt(std::string_view key) const {
    if (!store_->Has(key)) return std::nullopt;
    return TryDecryptInt(GetRaw(key));
}

bool EncryptHelper::SaveInt(std::string_view path, int value) { return WriteFile(path, EncryptInt(value)); }

bool EncryptHelper::SaveFloat(std::string_view path, float value) {
    return WriteFile(path, EncryptFloat(value));
}

// A file that cannot be read and one whose text does not parse both give nothing, so the caller
// cannot tell them apart.
std::optional<int> EncryptHelper::LoadInt(std::string_view path) const {
    const auto text = ReadFile(path);
    if (!text) return std::nullopt;
    return TryDecryptInt(*text);
}

std::optional<float> EncryptHelper::LoadFloat(std::string_view path) const {
    const auto text = ReadFile(path);
    if (!text) return std::nullopt;
    return TryDecryptFloat(*text);
}

bool EncryptHelper::WriteFile(std::string_view path, std::string_view text) {
    return folder_->WriteText(path, text);
}

std::optional<std::string> EncryptHelper::ReadFile(std::string_view path) const {
    return folder_->ReadText(path);
}

}  // namespace core
