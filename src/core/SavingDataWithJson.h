#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EncryptHelper.h"
#include "core/JsonHelper.h"
#include "engine/storage/DataFolder.h"

namespace core {

// Whole objects and lists as JSON files in the data folder, plain or protected. An element type
// T is written through JsonItem<T> (specialise it for a new record). Every write is atomic.
// The profile itself does not use these; they serve tools and later saved records.
class SavingDataWithJson {
public:
    // storage (and its folder) must outlive this.
    explicit SavingDataWithJson(EncryptHelper& storage) : storage_(&storage) {}

    template <class T>
    bool SaveData(const T& data, std::string_view path) {
        return storage_->WriteFile(path, JsonItem<T>::Write(data).dump());
    }
    template <class T>
    std::optional<T> LoadData(std::string_view path) const {
        return Parse<T>(storage_->ReadFile(path));
    }
    template <class T>
    bool SaveDataWithEncrypt(const T& data, std::string_view path) {
        return storage_->WriteFile(path, storage_->EncryptString(JsonItem<T>::Write(data).dump()));
    }
    template <class T>
    std::optional<T> LoadDataWithEncrypt(std::string_view path) const {
        auto text = storage_->ReadFile(path);
        if (text) text = storage_->DecryptString(*text);
        return Parse<T>(text);
    }

    template <class T>
    bool SaveListData(const std::vector<T>& list, std::string_view path) {
        return storage_->WriteFile(path, JsonHelper::ToJson(list));
    }
    template <class T>
    std::optional<std::vector<T>> LoadListData(std::string_view path) const {
        const auto text = storage_->ReadFile(path);
        if (!text) return std::nullopt;
        return JsonHelper::FromJson<T>(*text);
    }
    template <class T>
    bool SaveListDataWithEncrypt(const std::vector<T>& list, std::string_view path) {
        return storage_->SaveList(path, list);
    }
    // The saved list; when the file is missing or damaged, defaultValue is written in its place
    // and returned (so the caller and the file agree).
    template <class T>
    std::vector<T> LoadListData(std::string_view path, const std::vector<T>& defaultValue) {
        if (auto list = LoadListData<T>(path)) return *list;
        SaveListData(defaultValue, path);
        return defaultValue;
    }
    template <class T>
    std::vector<T> LoadListDataWithDecrypt(std::string_view path, const std::vector<T>& defaultValue) {
        if (auto list = storage_->LoadList<T>(path)) return *list;
        SaveListDataWithEncrypt(defaultValue, path);
        return defaultValue;
    }

    // One object as plain JSON at exactly path (not under the data folder): an authoring aid that
    // writes catalogues into the content folder. Atomic like every other write.
    template <class T>
    static bool SaveAsset(const T& data, const std::filesystem::path& path) {
        engine::DataFolder folder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
        return folder.WriteText(path.filename().string(), JsonItem<T>::Write(data).dump(4));
    }

private:
    template <class T>
    static std::optional<T> Parse(const std::optional<std::string>& text) {
        if (!text) return std::nullopt;
        const auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
        T out{};
        if (j.is_discarded() || !JsonItem<T>::Read(j, out)) return std::nullopt;
        return out;
    }
    EncryptHelper* storage_;
};

}  // namespace core
