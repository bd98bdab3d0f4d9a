/*
 * Keeps one encrypted JSON record in the storage's folder. Save dumps, encrypts and writes; Load
 * runs the same steps backwards and moves an unreadable file out of the way.
 */
#include "core/ResumeFile.h"

#include "core/EncryptHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace core {

ResumeFile::ResumeFile(EncryptHelper& storage, std::string name)
    : storage_(&storage), name_(std::move(name)) {}

bool ResumeFile::Save(const nlohmann::json& record) {
    return storage_->WriteFile(name_, storage_->EncryptString(record.dump()));
}

std::optional<nlohmann::json> ResumeFile::Load() {
    engine::DataFolder& folder = storage_->folder();
    if (!folder.Present(name_)) return std::nullopt;
    const auto text = storage_->ReadFile(name_);
    if (text) {
        // With exceptions turned off, bad text gives a discarded value. Valid JSON that is not an
        // object is rejected too, so Save needs an object.
        nlohmann::json record = nlohmann::json::parse(storage_->DecryptString(*text), nullptr, false);
        if (!record.is_discarded() && record.is_object()) return record;
    }
    const auto aside = folder.SetAside(name_);
    engine::Log::Warning("The saved \"{}\" could not be read and was set aside as {}", name_,
                         aside ? *aside : std::string("(could not be moved)"));
    // Otherwise the next Load would meet the same damaged file and warn again.
    if (!aside) folder.Remove(name_);
    return std::nullopt;
}

bool ResumeFile::Exists() const { return storage_->folder().Exists(name_); }

bool ResumeFile::Clear() {
    engine::DataFolder& folder = storage_->folder();
    if (!folder.Present(name_)) return true;
    return folder.Remove(name_);
}

}  // namespace core
