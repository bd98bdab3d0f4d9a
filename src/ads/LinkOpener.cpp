/*
 * Checks web addresses and hands them to a separate launcher process. OpenUrl first collects
 * launchers that have ended, then checks the address and spawns a new one. Each process id stays
 * in children_ until a wait collects it, so that ended launchers do not pile up as zombies.
 */
#include "ads/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace ads {

bool IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    std::size_t rest = 0;
    if (startsWith("https://")) rest = 8;
    else if (startsWith("http://")) rest = 7;
    else return false;
    if (url.size() <= rest || url[rest] == '/') return false;  // no host
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and be refused as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

SystemLinkOpener::SystemLinkOpener(std::string program) : program_(std::move(program)) {}

SystemLinkOpener::~SystemLinkOpener() { Reap(); }

bool SystemLinkOpener::OpenUrl(const std::string& url) {
    Reap();
    if (!IsWebAddress(url)) {
        engine::Log::Warning("Not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // The argument vector needs writable char pointers, hence the local copies.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself instead of setting errno. Zero means that a
    // process was started, not that a page opened.
    if (rc != 0) {
        engine::Log::Info("No browser could open {} ({}: {})", url, program_, std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

bool SystemLinkOpener::Share(const std::string& text) {
    engine::Log::Info("This system has no share chooser; the text to share is: {}", text);
    return false;
}

void SystemLinkOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A result of 0 means still running, so the entry stays. ECHILD means there is nothing
        // left to collect, so it goes.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void SystemLinkOpener::WaitForChildren() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait; only then is it repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace ads
