/*
 * Decides which folder the game's content is read from and remembers the choice for the process.
 * Settle runs the lookup and, on success, fixes the folder through Use, after which Resolve hands
 * it out. One Find gathers the real inputs, and the other applies the order of preference to
 * whatever inputs it is given. The fixed folder is shared static state behind a mutex.
 */
#include "engine/storage/ContentFolder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// An error, such as a missing permission, counts as "no folder" instead of throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// Whether child lies inside parent, both made absolute and normal first.
bool IsInside(const fs::path& child, const fs::path& parent) {
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(child, ec);
    if (ec) return false;
    const fs::path p = fs::weakly_canonical(parent, ec);
    if (ec || p.empty()) return false;
    // Compared part by part, so /a/build2 is not inside /a/build, as a plain text prefix would
    // have it. A folder counts as inside itself.
    auto ci = c.begin();
    for (auto pi = p.begin(); pi != p.end(); ++pi, ++ci) {
        if (pi->empty()) continue;  // the trailing "" of a path ending in a separator
        if (ci == c.end() || *ci != *pi) return false;
    }
    return true;
}

std::mutex& UsedMutex() {
    static std::mutex m;
    return m;
}
std::optional<fs::path>& Used() {
    static std::optional<fs::path> used;
    return used;
}

}  // namespace

ContentLookup ContentFolder::Find(const Sources& s) {
    // Returns a result even when the folder is missing, so a wrong explicit choice ends the lookup
    // here.
    auto explicitChoice = [](const fs::path& p, const char* how) {
        ContentLookup r{p, IsFolder(p), {}};
        if (!r.ok) r.problem = "The content folder " + p.string() + " given by " + how + " does not exist";
        return r;
    };
    if (!s.commandLine.empty()) return explicitChoice(s.commandLine, "--content-dir");
    if (!s.environment.empty()) return explicitChoice(s.environment, "PARTYGAME_CONTENT_DIR");
    // A program in /opt/game/bin gives /opt/game/share/partygame.
    const fs::path installed =
        s.programDir.empty() ? fs::path() : (s.programDir / ".." / "share" / "partygame").lexically_normal();
    if (IsFolder(installed)) return {installed, true, {}};
    if (!s.programDir.empty() && !s.buildTree.empty() && IsInside(s.programDir, s.buildTree) &&
        IsFolder(s.sourceContent))
        return {s.sourceContent, true, {}};
    ContentLookup r;
    r.folder = installed;
    r.problem =
        installed.empty()
            ? std::string("The game cannot tell where it is installed, so it cannot find its content folder")
            : "The game's content folder " + installed.string() +
                  " is missing; the installation is incomplete";
    r.problem += " (give another with --content-dir or PARTYGAME_CONTENT_DIR)";
    return r;
}

ContentLookup ContentFolder::Find(const fs::path& commandLineDir) {
    Sources s;
    s.commandLine = commandLineDir;
    // A variable that is set but empty counts as not given.
    if (const char* env = std::getenv("PARTYGAME_CONTENT_DIR"); env && *env) s.environment = env;
    s.programDir = ProgramDir();
    s.buildTree = BuildTreeAround(s.programDir);
#ifdef PARTY_CONTENT_DIR
    // Without this macro the path stays empty, and the source tree step cannot match.
    s.sourceContent = PARTY_CONTENT_DIR;
#endif
    return Find(s);
}

int ContentFolder::Settle(const fs::path& commandLineDir) {
    const ContentLookup found = Find(commandLineDir);
    if (!found.ok) {
        fmt::print(stderr, "partygame: {}.\n", found.problem);
        return EXIT_CONTENT_MISSING;
    }
    // Reached only on success, so a failed lookup leaves an earlier choice in place.
    Use(found.folder);
    return 0;
}

void ContentFolder::Use(fs::path folder) {
    std::lock_guard lock(UsedMutex());
    if (folder.empty()) Used().reset();
    else Used() = std::move(folder);
}

fs::path ContentFolder::Resolve() {
    {
        // The lock ends with this block, before the lookup touches the disk. That lookup's result
        // is not stored, so each call before Use searches afresh.
        std::lock_guard lock(UsedMutex());
        if (Used()) return *Used();
    }
    return Find(fs::path()).folder;
}

fs::path ContentFolder::BuildTreeAround(const fs::path& dir) {
    if (dir.empty()) return {};
    std::error_code ec;
    // Climbs one folder at a time. The root is its own parent, so the check at the end of the body
    // is what stops the climb there.
    for (fs::path p = fs::weakly_canonical(dir, ec); !ec && !p.empty(); p = p.parent_path()) {
        if (fs::exists(p / "CMakeCache.txt", ec)) return p;
        if (p == p.parent_path()) break;
    }
    return {};
}

fs::path ContentFolder::ProgramDir() {
    // The folder of the running program, with a trailing separator as before.
    std::error_code ec;
    // On Linux this link points to the running executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return (exe.parent_path() / "").lexically_normal();
}

}  // namespace engine
