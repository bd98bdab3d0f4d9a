#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonHelper.h"

namespace engine {
class DataFolder;
class KeyValueStore;
}  // namespace engine

namespace core {

// Settings of the save storage. The protection key only keeps casual players from editing their
// coins in a text editor; it is no secret. It is a setting so a build (or a test) can choose its
// own, but the default must stay the same letters or existing profiles become unreadable.
struct StorageSettings {
    std::string protectionKey = "kqzrwm";
};

// Saved values are lightly protected: every byte of the plain text is exclusive-ored with the low
// byte of key character (position mod key length). The protection of a text has the same length
// as the text, and protecting twice gives the plain text back. Integers and dates go into the
// key-value store; lists into files of the data folder named exactly by their key.
class EncryptHelper {
public:
    // Both must outlive the helper. An empty key falls back to the default key with a warning.
    EncryptHelper(engine::KeyValueStore& store, engine::DataFolder& folder, StorageSettings settings = {});

    // The byte-wise exclusive-or; key must not be empty.
    static std::string Protect(std::string_view text, std::string_view key);

    const std::string& key() const { return key_; }
    engine::KeyValueStore& store() const { return *store_; }
    engine::DataFolder& folder() const { return *folder_; }

    std::string EncryptInt(int value) const;
    std::string EncryptFloat(float value) const;
    std::string EncryptString(std::string_view text) const;
    // Unprotect then parse. The Try forms give nothing for text that is not a whole number;
    // the plain forms give 0 then.
    std::optional<int> TryDecryptInt(std::string_view text) const;
    std::optional<float> TryDecryptFloat(std::string_view text) const;
    int DecryptInt(std::string_view text) const { return TryDecryptInt(text).value_or(0); }
    float DecryptFloat(std::string_view text) const { return TryDecryptFloat(text).value_or(0.0f); }
    std::string DecryptString(std::string_view text) const { return EncryptString(text); }

    // Key-value store entries (written through at once).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view text);
    bool HasKey(std::string_view key) const;
    // An absent key reads as empty text (so GetInt gives 0).
    std::string GetString(std::string_view key) const;
    int GetInt(std::string_view key) const { return DecryptInt(GetRaw(key)); }
    float GetFloat(std::string_view key) const { return DecryptFloat(GetRaw(key)); }
    // Nothing when the key is absent or its text does not parse.
    std::optional<int> TryGetInt(std::string_view key) const;

    // Files of the data folder, each written atomically.
    bool SaveInt(std::string_view path, int value);
    bool SaveFloat(std::string_view path, float value);
    std::optional<int> LoadInt(std::string_view path) const;
    std::optional<float> LoadFloat(std::string_view path) const;

    template <class T>
    bool SaveList(std::string_view path, const std::vector<T>& list) {
        return WriteFile(path, EncryptString(JsonHelper::ToJson(list)));
    }
    // Nothing when the file is missing, unreadable or damaged.
    template <class T>
    std::optional<std::vector<T>> LoadList(std::string_view path) const {
        const auto text = ReadFile(path);
        if (!text) return std::nullopt;
        return JsonHelper::FromJson<T>(DecryptString(*text));
    }

    bool WriteFile(std::string_view path, std::string_view text);
    std::optional<std::string> ReadFile(std::string_view path) const;

private:
    std::string GetRaw(std::string_view key) const;
    engine::KeyValueStore* store_;
    engine::DataFolder* folder_;
    std::string key_;
};

}  // namespace core
