#pragma once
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

    std::optional<std::string> ReadText(std::string_view name) const;
    bool WriteText(std::string_view name, std::string_view text);
    bool Exists(std::string_view name) const;
    bool Remove(std::string_view name);

    // Test hook that simulates the process dying part-way through a write. Called at each stage
    // ("temp-written", "before-rename"); returning true abandons the write there, as a crash would.
    using CrashHook = std::function<bool(std::string_view stage)>;
    void SetCrashHook(CrashHook hook) { crashHook_ = std::move(hook); }

    // Where the game keeps its data: the folder given on the command line, else the environment
    // variable PARTYGAME_DATA_DIR, else platformDir, else ./partygame-data.
    static std::filesystem::path ResolveRoot(const std::string& commandLineDir, const std::string& platformDir);
    // The same with the platform's per-user preference folder (PreferenceFolder) as platformDir;
    // that folder is only asked for (and made) when neither of the first two is given.
    static std::filesystem::path ResolveRoot(const std::string& commandLineDir);
    // The per-user preference folder of the game as the platform layer names it (on Linux
    // $XDG_DATA_HOME/partygame or ~/.local/share/partygame), made if missing. Empty when the
    // platform cannot give one.
    static std::filesystem::path PreferenceFolder();

private:
    using MemoryFiles = std::map<std::string, std::string, std::less<>>;
    DataFolder() = default;
    std::filesystem::path root_;
    CrashHook crashHook_;
    std::shared_ptr<MemoryFiles> memory_;  // set in a folder made by InMemory
};

}  // namespace engine
