#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The per-user data folder. Whole-file text reads and writes; every write is atomic: the text
// goes to a temporary file beside the target, is flushed to disk and renamed over the old file,
// so a crash or power cut leaves the old or the new content, never a torn file.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);
    // A folder whose files live in memory only: nothing touches the disk and nothing is synced.
    // For throw-away profiles (spectator and balance runs). Copies share the same files.
    static DataFolder InMemory();
    bool inMemory() const { return memory_ != nullptr; }

    const std::filesystem::path& root() const { return root_; }
    // File names are taken as plain names inside the folder: a name with a path separator or a
    // ".." is refused, so saved keys can never point outside it.
    static bool IsSafeName(std::string_view name);

    // Saved files are small; anything larger is not ours to parse (and would stall start-up).
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;

    enum class ReadStatus {
        Ok,
        Missing,     // nothing under that name
        NotRegular,  // a folder, a pipe, a device: never opened
        TooLarge,    // over MAX_FILE_BYTES
        Unreadable,  // there, but it cannot be read (permissions, a symlink loop, an I/O error)
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text;    // the content when Ok
        std::string reason;  // what went wrong, for a warning
        bool ok() const { return status == ReadStatus::Ok; }
    };
    // Reads a regular file of at most MAX_FILE_BYTES whole; anything else is only described.
    ReadResult Read(std::string_view name) const;
    // The content, or nothing for any status but Ok.
    std::optional<std::string> ReadText(std::string_view name) const;
    bool WriteText(std::string_view name, std::string_view text);
    // A regular file under that name.
    bool Exists(std::string_view name) const;
    // Anything under that name (a file, a folder, a pipe, a dangling link).
    bool Present(std::string_view name) const;
    bool Remove(std::string_view name);
    // Keeps a damaged file for later inspection, never deleting it: renames it (or, with copy,
    // copies a readable file) to "<name>.damaged-YYYYMMDD-HHMMSS" (plus "-N" when taken). Gives
    // the new name, or nothing when it could not be done.
    std::optional<std::string> SetAside(std::string_view name, bool copy = false);

    // True while the last write failed (a read-only or full folder). "Could not write" is logged
    // once when writing starts to fail, and a note when it works again, not at every retry.
    bool writeFailing() const { return writeFailing_; }
    const std::string& lastWriteError() const { return lastWriteError_; }

    // Test hook that simulates the process dying at a file event. Called at each stage of a write
    // ("temp-written", "before-rename", "after-rename") and before a rename aside ("set-aside");
    // returning true abandons the operation there, as a crash would.
    using CrashHook = std::function<bool(std::string_view stage)>;
    void SetCrashHook(CrashHook hook) { crashHook_ = std::move(hook); }

    // Where the game keeps its data: the folder given on the command line, else the environment
    // variable PARTYGAME_DATA_DIR, else platformDir, else ./partygame-data.
    static std::filesystem::path ResolveRoot(const std::string& commandLineDir,
                                             const std::string& platformDir);
    // The same with the platform's per-user preference folder (PreferenceFolder) as platformDir;
    // that folder is only asked for (and made) when neither of the first two is given.
    static std::filesystem::path ResolveRoot(const std::string& commandLineDir);
    // The per-user preference folder of the game as the platform layer names it (on Linux
    // $XDG_DATA_HOME/partygame or ~/.local/share/partygame), made if missing. Empty when the
    // platform cannot give one.
    static std::filesystem::path PreferenceFolder();

private:
    bool Crash(std::string_view stage) const { return crashHook_ && crashHook_(stage); }
    bool NoteWrite(bool ok, const std::string& what, const std::string& error);
    using MemoryFiles = std::map<std::string, std::string, std::less<>>;
    DataFolder() = default;
    std::filesystem::path root_;
    CrashHook crashHook_;
    bool writeFailing_ = false;
    std::string lastWriteError_;
    std::shared_ptr<MemoryFiles> memory_;  // set in a folder made by InMemory
};

}  // namespace engine
