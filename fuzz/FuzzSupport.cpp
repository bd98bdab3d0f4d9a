/*
 * Makes one temporary directory on first use, hands out its path, empties it on request and
 * deletes it at normal process exit; it also replaces the log sink, once, with one that drops
 * every message.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>

namespace fuzz {

namespace {
struct Scratch {
    std::filesystem::path path;
    Scratch() {
        // mkdtemp overwrites the trailing XXXXXX in place, so it needs this writable string.
        std::string tmpl = (std::filesystem::temp_directory_path() / "partygame-fuzz-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
Scratch& TheScratch() {
    static Scratch s;
    return s;
}
}  // namespace

const std::filesystem::path& ScratchFolder() { return TheScratch().path; }

void ClearScratch() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ScratchFolder(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

}  // namespace fuzz
