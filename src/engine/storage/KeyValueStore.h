#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;

// String entries kept in one file of the data folder. Every change is written through at once
// (atomically, see DataFolder), or, inside a Transaction, all together in one write when the
// outermost transaction ends, so related values are never saved half-way.
//
// The last good file is kept beside it as "<file>.bak" (refreshed at every load that read the
// file cleanly). A file that cannot be used (damaged text, not a regular file, too large,
// unreadable) is set aside under a ".damaged-" name, never deleted, and the backup is loaded in
// its place when there is one; one warning says which file and what was done.
//
// A write that fails (read-only or full folder) keeps the entries in memory and marks them
// pending; the next change or RetrySave writes them all.
class KeyValueStore {
public:
    explicit KeyValueStore(DataFolder& folder, std::string fileName = "prefs.json");

    // Changes made while a Transaction lives are written together when the last one ends.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore& store) : store_(&store) { ++store_->batchDepth_; }
        ~Transaction() {
            if (--store_->batchDepth_ == 0 && store_->dirty_) store_->Save();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore* store_;
    };

    void Set(std::string_view key, std::string_view value);
    // The value, or an empty text when the key holds none.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();
    // Reads the file again (as a new launch would).
    void Reload();
    const std::string& fileName() const { return fileName_; }
    std::string backupName() const { return fileName_ + ".bak"; }
    // The file was there at the last load but could not be used (its entries, if any, came from
    // the backup).
    bool damaged() const { return damaged_; }
    bool loadedFromBackup() const { return fromBackup_; }
    // Entries changed in memory that are not on disk yet (the last write failed).
    bool pending() const { return dirty_ && batchDepth_ == 0; }
    // Writes pending entries; true when nothing is left pending.
    bool RetrySave();
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }

private:
    bool Save();
    bool Parse(const std::string& text, std::string& problem);
    DataFolder& folder_;
    std::string fileName_;
    int batchDepth_ = 0;
    bool dirty_ = false;
    bool damaged_ = false;
    bool fromBackup_ = false;
    // The damaged file is still in place (setting it aside failed): set it aside before writing.
    bool asidePending_ = false;
    std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
