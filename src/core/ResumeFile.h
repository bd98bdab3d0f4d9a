#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace core {

class EncryptHelper;

// A play mode left mid-way, kept beside the profile so it can be offered again after the home
// button, a closed window or a power cut. One file of the profile folder, protected like the
// profile's lists and written the same way (a temporary file flushed and renamed over the old
// one), so a crash leaves the previous record or the new one, never a torn file.
//
// A record that cannot be read back (damaged, hand-edited, saved under another protection key)
// is set aside as "<name>.damaged-<date>" with one warning and reads as no record.
class ResumeFile {
public:
    // storage must outlive the file.
    ResumeFile(EncryptHelper& storage, std::string name);

    const std::string& name() const { return name_; }
    // Replaces the record. False when the folder refused the write (the old record then stays).
    bool Save(const nlohmann::json& record);
    // The record, or nothing when there is none or it was damaged (then set aside).
    std::optional<nlohmann::json> Load();
    bool Exists() const;
    // Removes the record; true when none is left.
    bool Clear();

private:
    EncryptHelper* storage_;
    std::string name_;
};

}  // namespace core
