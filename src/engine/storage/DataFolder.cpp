/*
 * Keeps small named files in one folder, or in a map in memory when memory_ is set; the file
 * operations check the name first and then take one of the two branches. Read tells apart why a
 * file gives no text. WriteText fills a temporary file and renames it over the target, so the old
 * text stays whole until the new one is complete, and NoteWrite turns a run of failures into a
 * single warning. The functions at the end choose where the folder lies.
 */
#include "engine/storage/DataFolder.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

// A failure is only logged: the object still exists, and WriteText tries to make the folder again.
DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) Log::Warning("Could not create the data folder {}: {}", root_.string(), ec.message());
}

// A set memory_ is what switches the operations away from the disk; root_ plays no part in them
// then.
DataFolder DataFolder::InMemory() {
    DataFolder folder;
    folder.memory_ = std::make_shared<MemoryFiles>();
    return folder;
}

// Without separators a name cannot leave the root or reach a subfolder. A zero byte would cut the
// name short in the C calls below. Two dots in a row are refused anywhere, so "a..b" fails too.
bool DataFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return name.find("..") == std::string_view::npos;
}

DataFolder::ReadResult DataFolder::Read(std::string_view name) const {
    ReadResult r;
    if (!IsSafeName(name)) {
        r.reason = "an unsafe name";
        return r;
    }
    if (memory_) {
        auto it = memory_->find(name);
        // A result whose status was not touched means that there is no such file; the disk branch
        // reports absence the same way.
        if (it == memory_->end()) return r;
        r.status = ReadStatus::Ok;
        r.text = it->second;
        return r;
    }
    const fs::path p = root_ / std::string(name);
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) {
        // Saved at once, because the lstat below may overwrite errno.
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            // A dangling link is something there that cannot be read, not an absent file.
            struct stat lst {};
            if (::lstat(p.c_str(), &lst) != 0) return r;
        }
        r.status = ReadStatus::Unreadable;
        r.reason = std::strerror(err);
        return r;
    }
    // Checked before opening, since merely opening a pipe or a device can block or have effects of
    // its own.
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        r.reason = S_ISDIR(st.st_mode)    ? "a folder, not a file"
                   : S_ISFIFO(st.st_mode) ? "a named pipe, not a file"
                                          : "not a regular file";
        return r;
    }
    // Turns an oversized file away without reading it; the loop below checks again, as the file
    // may grow in the meantime.
    if (static_cast<std::uintmax_t>(st.st_size) > MAX_FILE_BYTES) {
        r.status = ReadStatus::TooLarge;
        r.reason =
            fmt::format("{} bytes, more than a saved file can hold", static_cast<long long>(st.st_size));
        return r;
    }
    // Non-blocking, so a pipe swapped in after the check still cannot hang the read.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.status = ReadStatus::Unreadable;
        r.reason = std::strerror(errno);
        return r;
    }
    // Asks about the file actually opened, which need not be the one the name led to at the first
    // check.
    struct stat fst {};
    if (::fstat(fd, &fst) != 0 || !S_ISREG(fst.st_mode)) {
        ::close(fd);
        r.status = ReadStatus::NotRegular;
        r.reason = "not a regular file";
        return r;
    }
    char buf[8192];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (errno == EINTR) continue;
            r.status = ReadStatus::Unreadable;
            r.reason = std::strerror(errno);
            ::close(fd);
            // Cleared so that a failed read does not hand out part of a file.
            r.text.clear();
            return r;
        }
        r.text.append(buf, static_cast<std::size_t>(n));
        // Tested after each block, so the text passes the limit by at most one buffer, 8192 bytes,
        // before the read gives up.
        if (r.text.size() > MAX_FILE_BYTES) {
            ::close(fd);
            r.status = ReadStatus::TooLarge;
            r.reason = "more than a saved file can hold";
            r.text.clear();
            return r;
        }
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

// Folds every failure into "no text"; a caller that must tell a missing file from an unreadable
// one needs Read.
std::optional<std::string> DataFolder::ReadText(std::string_view name) const {
    ReadResult r = Read(name);
    if (!r.ok()) return std::nullopt;
    return std::move(r.text);
}

bool DataFolder::Exists(std::string_view name) const {
    if (!IsSafeName(name)) return false;
    if (memory_) return memory_->find(name) != memory_->end();
    std::error_code ec;
    // Follows links and accepts only regular files, so a folder or a dangling link does not exist
    // by this test, though Present reports both.
    return fs::is_regular_file(root_ / std::string(name), ec);
}

bool DataFolder::Present(std::string_view name) const {
    if (!IsSafeName(name)) return false;
    if (memory_) return memory_->find(name) != memory_->end();
    struct stat st {};
    // lstat looks at the entry itself, so whatever occupies the name counts, even a link that
    // leads nowhere.
    return ::lstat((root_ / std::string(name)).c_str(), &st) == 0;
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
    // False both when there was nothing to remove and when removing failed.
    return fs::remove(root_ / std::string(name), ec);
}

std::optional<std::string> DataFolder::SetAside(std::string_view name, bool copy) {
    if (!IsSafeName(name) || !Present(name)) return std::nullopt;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string aside = fmt::format("{}.damaged-{}", name, stamp);
    // Names set aside within the same second get -2, -3 and so on. Present is used rather than
    // Exists because the rename below could replace an entry that Exists does not report.
    for (int n = 2; Present(aside); ++n) aside = fmt::format("{}.damaged-{}-{}", name, stamp, n);
    if (memory_) {
        const auto it = memory_->find(name);
        // Taken out before the erase, which destroys the stored string. The iterator is valid
        // because Present found the name above.
        std::string text = it->second;
        if (!copy) memory_->erase(it);
        memory_->insert_or_assign(aside, std::move(text));
        return aside;
    }
    // Copying goes through the normal read and write, so it works only for a regular file within
    // the size limit. The rename further down needs neither and moves the entry as it is.
    if (copy) {
        const auto text = ReadText(name);
        if (!text || !WriteText(aside, *text)) return std::nullopt;
        return aside;
    }
    if (Crash("set-aside")) return std::nullopt;
    if (std::rename((root_ / std::string(name)).c_str(), (root_ / aside).c_str()) != 0) {
        Log::Warning("Could not set {} aside: {}", (root_ / std::string(name)).string(),
                     std::strerror(errno));
        return std::nullopt;
    }
    return aside;
}

// Logs only when the state changes: fail, fail, succeed, succeed gives one warning and one "works
// again". The last error text is kept after a success. Returning ok lets WriteText report and
// return in one step.
bool DataFolder::NoteWrite(bool ok, const std::string& what, const std::string& error) {
    if (!ok && !writeFailing_) Log::Warning("Could not write {}: {}", what, error);
    if (ok && writeFailing_) Log::Info("Saving to {} works again", root_.string());
    writeFailing_ = !ok;
    if (!ok) lastWriteError_ = error;
    return ok;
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
    // In the same folder as the target, because a rename cannot cross file systems. A leftover
    // from an interrupted write is emptied by O_TRUNC when the same name is next written.
    const fs::path temp = root_ / (std::string(name) + ".tmp");
    if (!fs::is_directory(root_)) {
        // The folder may have been made unwritable or removed since start-up; try once more.
        std::error_code ec;
        fs::create_directories(root_, ec);
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return NoteWrite(false, target.string(), std::strerror(errno));
    std::size_t off = 0;
    int err = 0;
    // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round starts
    // at 4096 with 5904 left.
    while (off < text.size()) {
        const ssize_t w = ::write(fd, text.data() + off, text.size() - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk; carrying on
            // instead could loop forever.
            err = w < 0 ? errno : ENOSPC;
            break;
        }
        off += static_cast<std::size_t>(w);
    }
    if (Crash("temp-written")) {
        ::close(fd);
        return false;  // the "process" died: the temporary file stays, the target is untouched
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file with missing contents. Close can report a late error as well, and
    // the first error is the one kept.
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return NoteWrite(false, target.string(), std::strerror(err));
    }
    if (Crash("before-rename")) return false;
    // Replaces the target in one step, so a reader finds either the old text or the new.
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return NoteWrite(false, target.string(), std::strerror(err));
    }
    if (Crash("after-rename")) return false;  // written, but the process died before going on
    // Make the rename itself durable.
    const int dfd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new text is already in place by now, so failing to open or sync the folder does not
    // change the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return NoteWrite(true, target.string(), {});
}

// The first non-empty choice wins, with a folder under the current directory as the last resort.
// Nothing is created here.
fs::path DataFolder::ResolveRoot(const std::string& commandLineDir, const std::string& platformDir) {
    if (!commandLineDir.empty()) return commandLineDir;
    if (const char* env = std::getenv("PARTYGAME_DATA_DIR"); env && *env) return env;
    if (!platformDir.empty()) return platformDir;
    return fs::current_path() / "partygame-data";
}

fs::path DataFolder::ResolveRoot(const std::string& commandLineDir) {
    // Both checks are made before PreferenceFolder is called, because that call creates folders,
    // which must not happen when another place was chosen. If it returns an empty path, the
    // current directory is used.
    if (!commandLineDir.empty()) return commandLineDir;
    if (const char* env = std::getenv("PARTYGAME_DATA_DIR"); env && *env) return env;
    return ResolveRoot("", PreferenceFolder().string());
}

fs::path DataFolder::PreferenceFolder() {
    // The folder SDL's preference path names on this platform ($XDG_DATA_HOME/partygame, else
    // ~/.local/share/partygame), worked out here so that a run without a window never loads SDL;
    // made when it is missing.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    // Variables that are set but empty count as missing.
    if (xdg && *xdg) base = xdg;
    else if (home && *home) base = fs::path(home) / ".local" / "share";
    else {
        Log::Warning("The platform gives no per-user data folder: neither XDG_DATA_HOME nor HOME is set");
        return {};
    }
    fs::path folder = (base / "partygame").lexically_normal();
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    // Made as SDL makes it: each missing folder on the way readable by its owner only.
    fs::path made;
    // For /home/u/.local/share/partygame this tries "/", "/home", "/home/u" and so on. Parts that
    // already exist answer EEXIST and are passed over, keeping their permissions.
    for (const fs::path& part : fs::path(text)) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Warning("The per-user data folder {} cannot be made: {}", text, std::strerror(errno));
            return {};
        }
    }
    return text;
}

}  // namespace engine
