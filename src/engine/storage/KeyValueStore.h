#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;

// String entries kept in one file of the data folder. Every change is written through at once
// (atomically, see DataFolder). A damaged file loads as empty with one warning.
class KeyValueStore {
public:
    explicit KeyValueStore(DataFolder& folder, std::string fileName = "prefs.json");

    void Set(std::string_view key, std::string_view value);
    // The value, or an empty text when the key holds none.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();
    // Reads the file again (as a new launch would).
    void Reload();
    const std::string& fileName() const { return fileName_; }
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

private:
    bool Save();
    DataFolder& folder_;
    std::string fileName_;
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
