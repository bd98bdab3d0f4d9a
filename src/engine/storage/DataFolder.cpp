#include "engine/storage/DataFolder.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) Log::Warning("Could not create the data folder {}: {}", root_.string(), ec.message());
}

DataFolder DataFolder::InMemory() {
    DataFolder folder;
    folder.memory_ = std::make_shared<MemoryFiles>();
    return folder;
}

bool DataFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    if (memory_) {
        auto it = memory_->find(name);
        if (it == memory_->end()) return std::nullopt;
        return it->second;
    }
    const fs::path p = root_ / std::string(name);
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return std::nullopt;
    return text;
}

bool DataFolder::Exists(std::string_view name) const {
    if (!IsSafeName(name)) return false;
    if (memory_) return memory_->find(name) != memory_->end();
    std::error_code ec;
    return fs::is_regular_file(root_ / std::string(name), ec);
}

bool DataFolder::Remove(std::string_view name) {
    if (!IsSafeName(name)) return false;
    if (memory_) {
        auto it = memory_->find(name);
        if (it == memory_->end()) return false;
        memory_->erase(it);
        return true;
    }
    std::error_code ec;
    return fs::remove(root_ / std::string(name), ec);
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
    if (!IsSafeName(name)) {
        Log::Warning("Refused to write a file with an unsafe name");
        return false;
    }
    if (memory_) {
        // A write dying part-way leaves the old text, as on disk.
        if (crashHook_ && (crashHook_("temp-written") || crashHook_("before-rename"))) return false;
        memory_->insert_or_assign(std::string(name), std::string(text));
        return true;
    }
    const fs::path target = root_ / std::string(name);
    const fs::path temp = root_ / (std::string(name) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Could not write {}", target.string());
        return false;
    }
    std::size_t off = 0;
    bool ok = true;
    while (off < text.size()) {
        const ssize_t w = ::write(fd, text.data() + off, text.size() - off);
        if (w <= 0) {
            ok = false;
            break;
        }
        off += static_cast<std::size_t>(w);
    }
    if (crashHook_ && crashHook_("temp-written")) {
        ::close(fd);
        return false;  // the "process" died: the temporary file stays, the target is untouched
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Warning("Could not write {}", target.string());
        return false;
    }
    if (crashHook_ && crashHook_("before-rename")) return false;
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        Log::Warning("Could not replace {}", target.string());
        return false;
    }
    // Make the rename itself durable.
    const int dfd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

fs::path DataFolder::ResolveRoot(const std::string& commandLineDir, const std::string& platformDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (const char* env = std::getenv("PARTYGAME_DATA_DIR"); env && *env) return env;
    if (!platformDir.empty()) return platformDir;
    return fs::current_path() / "partygame-data";
}

fs::path DataFolder::ResolveRoot(const std::string& commandLineDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (const char* env = std::getenv("PARTYGAME_DATA_DIR"); env && *env) return env;
    return ResolveRoot("", PreferenceFolder().string());
}

fs::path DataFolder::PreferenceFolder() {
    // Needs no SDL_Init; SDL makes the folder when it is missing.
    char* path = SDL_GetPrefPath("", "partygame");
    if (!path) {
        Log::Warning("The platform gives no per-user data folder: {}", SDL_GetError());
        return {};
    }
    std::string text(path);
    SDL_free(path);
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace engine
